// The player's choices, loaded at start-up and saved at exit when the options
// were visited.
#pragma once

constexpr int NB_TOUCHES = 7;  // keys of one player: up, down, right, left, shoot, special, spare

struct Game_settings_Struct {
    int modifie;
    int vol_musique;
    int vol_sons;
    int nb_joueurs;
    int controle[2];  // 1 keyboard, 2 joystick, 3 keyboard too
    int touches[2 * NB_TOUCHES];
    int bouton_tir;
    int bouton_special;
    int reserve[2];
};
static_assert(sizeof(Game_settings_Struct) == 24 * 4, "24 ints");

extern Game_settings_Struct Game_settings;
// 1 once the joystick calibration was loaded or made: key waits then take
// the joystick buttons too.
extern int Joystick_actif;

// The pad buttons that shoot and fire the special shot, as masks of
// BoutonManette bits; kept in their own file beside the calibration, which
// keeps the library's layout.
struct Boutons_manette {
    unsigned tir, special;
};
extern Boutons_manette Boutons_manettes;
// Set by the pad set-up: the file is written with the settings, as it is
// for a joystick player without a calibration.
extern bool Boutons_manettes_choisis;

void charge_settings();
// Under the lock of the players' folder: the calibration, then the settings,
// each replaced whole; the last copy of the game to save leaves its values.
void sauve_settings();
// The library's calibration file, its bytes as the library writes them,
// through a temporary file renamed over path. False with errno when it failed.
bool ecrire_calibration(const char* path);

// The key codes of player p (0 or 1), in the order of NB_TOUCHES.
inline int* touches_joueur(int p) { return &Game_settings.touches[NB_TOUCHES * p]; }

// Reads and writes the 92-byte layout; values outside their ranges fall back
// to the defaults field by field, and a short file keeps the defaults for the
// fields it does not reach. Return false when the file does not open.
bool lire_settings(const char* path, Game_settings_Struct* s);
bool ecrire_settings(const char* path, const Game_settings_Struct* s);
void settings_par_defaut(Game_settings_Struct* s);

// One line per control, "fire = a" and "special = x b", SDL's names for the
// buttons. A line or a name it does not know keeps the default.
bool lire_boutons_manette(const char* path, Boutons_manette* b);
bool ecrire_boutons_manette(const char* path, const Boutons_manette& b);
Boutons_manette boutons_manette_par_defaut();
