// Menu boxes: a panel of text buttons composed on a bitmap of its own and
// shown on a target bitmap. The button under the pointer is highlighted in the
// lite font; a click or Enter runs its action, Escape asks the menu to leave.
// A menu polls its box once per pass of its own loop. Boxes slide up from the
// bottom of the screen to open and down off it to close.
#pragma once

#include <allegro.h>

struct FSOUND_SAMPLE;
struct DIALOGUE;
struct DBOUTON;

constexpr int NB_SLOTS_BOUTON = 15;
constexpr int MAX_BOUTONS = 14;       // the 15th slot stays null
constexpr int TEXTE_BOUTON = 32;      // bytes of a label, NUL included
constexpr int AUCUN_BOUTON = 17;      // ancien / actuel: no button
constexpr int PAS_ENCORE_SONDE = 18;  // actuel of a box that has not polled yet
constexpr int DIALOGUE_ESCAPE = 100;  // what a poll returns on Escape

// Button kinds.
enum {
    BT_LABEL = 5,   // a label that highlights but does nothing
    BT_TITRE,       // a title: underlined, never highlighted
    BT_BOUTON,      // a plain button
    BT_TOUCHE,      // label and the name of a key, which a click captures
    BT_MOT,         // label and a text
    BT_NOMBRE,      // label and a number
    BT_JOUEURS,     // "1 Player " / "2 Players"
    BT_CONTROLE,    // "Keyboard" / "Joystick"
    BT_NIVEAU,      // a level bar
    BT_MOINS,       // lowers a level
    BT_PLUS,        // raises a level
    BT_FIN
};
constexpr int NB_TYPES_BOUTON = BT_FIN - BT_LABEL;

// Label alignment in add_texte_bouton; any other value places it at the x given.
constexpr int ALIGNE_CENTRE = 1;
constexpr int ALIGNE_GAUCHE = 2;
constexpr int ALIGNE_DROITE = 3;
constexpr int ALIGNE_X = 4;

using ActionBouton = int (*)(DIALOGUE*, DBOUTON*);

struct DBOUTON {
    char texte[TEXTE_BOUTON];
    int x, y;               // the label inside the box
    int gauche, droite;     // the hit rectangle, tested with strict inequalities
    int haut, bas;
    int type;
    int* valeur;            // what kinds 8 and 10 to 15 show or edit
    char* mot;              // what kind 9 shows
    int code;               // handed back to the menu by the action
    ActionBouton action;    // null: a click does nothing
};

struct DIALOGUE {
    int redessine;          // the next poll redraws the whole box
    int x, y;
    int largeur, hauteur;
    BITMAP* bmp;            // all drawing of the box happens here
    int couleur;
    DBOUTON* bouton[NB_SLOTS_BOUTON];
    int nb_bouton;
    int ancien;             // highlighted at the last poll
    int actuel;             // under the pointer at this poll
    BITMAP* cible;
    FSOUND_SAMPLE* son_survol;
    FSOUND_SAMPLE* son_clic;
};

// Null when the record or its bitmap cannot be made.
DIALOGUE* start_dialogue(int largeur, int hauteur, int x, int y, int couleur, BITMAP* cible,
                         FSOUND_SAMPLE* son_survol, FSOUND_SAMPLE* son_clic);
// Adds a button and draws it into the box at once; a label is cut to 31
// characters, a null label gives an empty one. Ignored once 14 are in.
void add_texte_bouton(DIALOGUE* d, const char* texte, int alignement, int x, int y, int type,
                      int code, int* valeur, char* mot);
// One poll: 0 nothing chosen, 100 Escape, otherwise what the action returned.
// A menu without a box gets 100, so it leaves as on Escape.
int dialogue(DIALOGUE* d);
void redraw_dial(DIALOGUE* d);
void close_dialogue(DIALOGUE* d);

void ouverture_dialogue(DIALOGUE* d);
void fermeture_dialogue(DIALOGUE* d);
void ouverture_dialogue_scroll_up(DIALOGUE* d);
void fermeture_dialogue_scroll_down(DIALOGUE* d);

// How far a slide moves in one pass from t, for a box resting at y: slow
// near the resting place, fast away from it.
int pas_glissement(int t, int y);

// A picture that slides up from the bottom of the screen to rest at (x, y)
// on cible, or from there down off it: a step each time Game_time exceeds 2.
struct Glissement {
    BITMAP* image;
    BITMAP* cible;
    int x, y;
    int largeur, hauteur;
    void (*montre)(BITMAP* cible);   // puts cible on the screen
    bool a_chaque_tour;              // shown at every turn of the wait, not only after a step
    int elan = 0;                    // a slide down moves on this much more after every picture
};
void glisse_vers_le_haut(const Glissement& g);
void glisse_vers_le_bas(const Glissement& g);

// The texts of a players button for 1 player or more, and of a controller
// button for the keyboard (1) or anything else.
const char* texte_joueurs(int nb_joueurs);
const char* texte_controle(int controle);

// Waits until a key is down and up again; returns its key code.
int get_all_key();

int bt_p_bouton(DIALOGUE* d, DBOUTON* b);
int bt_p_getkey(DIALOGUE* d, DBOUTON* b);
int bt_p_getmot(DIALOGUE* d, DBOUTON* b);
int bt_p_getint(DIALOGUE* d, DBOUTON* b);
int bt_p_flip_12p(DIALOGUE* d, DBOUTON* b);
int bt_p_flip_contp(DIALOGUE* d, DBOUTON* b);
int bt_p_level_d(DIALOGUE* d, DBOUTON* b);
int bt_p_level_u(DIALOGUE* d, DBOUTON* b);
