// The main menu: the program's whole interactive life, from the opening
// picture to the goodbye screen, with a game after each PLAY.
#pragma once

struct DIALOGUE;

// Every menu box: 300 x 330 at (170, 150) on main_buffer, reaching the bottom
// of the screen, in the backdrop's colour at (320, 400).
constexpr int MENU_X = 170;
constexpr int MENU_Y = 150;
constexpr int MENU_LARGEUR = 300;
constexpr int MENU_HAUTEUR = 330;
constexpr int MENU_COULEUR_X = 320;
constexpr int MENU_COULEUR_Y = 400;

// Codes of the main menu's buttons, of the menu left alone for the demo, and
// of an entry's replay chosen in the HI-SCORES panel.
enum { MENU_PLAY = 1, MENU_HISCORES, MENU_OPTIONS, MENU_QUIT, MENU_DEMO, MENU_REPLAY };

constexpr const char* MENU_FILE = "./Datas/menu.dat";

// 0 when the player quit, 1 when the menu could not be built (after its
// message). With --host or --join the link to the other machine comes first.
struct Choix_reseau;
int principal(const Choix_reseau& reseau);

// Loads the backdrop into a new main_buffer: 0 on success, 1 when the backdrop
// file cannot be read or a bitmap cannot be made.
int init_menu();
void quit_menu();
void rafraichi();

// A menu box of the shared geometry over main_buffer, with the menu sounds
// and its title at the top (none when null); null when it cannot be made.
DIALOGUE* cree_menu(const char* titre);
// The EXIT button at the foot of a box, answering code.
void ajoute_sortie(DIALOGUE* d, int code);
// Slides the box in.
void ouvre_menu(DIALOGUE* d);
// One pass of a menu: the poll, then main_buffer on the screen with the
// pointer, after the retrace. Returns the poll's result.
int passe_menu(DIALOGUE* d);
// Passes until a button answers; its answer.
int attend_choix(DIALOGUE* d);
// Slides the box out and frees it.
void libere_menu(DIALOGUE* d);

// A box slides out for a screen of its own and back in with the pointer where
// it was: left where the screen's last click was, on the EXIT at the foot of
// its box, the pointer would rest on the button at the foot of this one (QUIT,
// on the main menu), and the next click would take it.
struct PlacePointeur {
    int x, y;
};
// Slides the box out; the pointer's place as it starts.
PlacePointeur cache_menu(DIALOGUE* d);
// Slides it back in, the pointer at p.
void rend_menu(DIALOGUE* d, PlacePointeur p);

// One round of the main menu, from the backdrop to the box's exit: MENU_PLAY
// when a game is to run, MENU_DEMO when the demo is to play, MENU_REPLAY
// when the HI-SCORES panel chose an entry's replay, MENU_QUIT after the
// goodbye screen, -1 when the backdrop cannot be had. After a replay the
// round opens on the panel again.
int cycle_menu();
