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
// 1: play pauses when the window loses the focus. Not kept in the settings file.
extern int Pause_perte_focus;

void charge_settings();
void sauve_settings();

// The key codes of player p (0 or 1), in the order of NB_TOUCHES.
inline int* touches_joueur(int p) { return &Game_settings.touches[NB_TOUCHES * p]; }

// Reads and writes the 92-byte layout; values outside their ranges fall back
// to the defaults field by field, and a short file keeps the defaults for the
// fields it does not reach. Return false when the file does not open.
bool lire_settings(const char* path, Game_settings_Struct* s);
bool ecrire_settings(const char* path, const Game_settings_Struct* s);
void settings_par_defaut(Game_settings_Struct* s);
