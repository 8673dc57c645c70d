// The choices beyond the game's own rules, in options.cfg beside the
// settings: one "key = value" a line. Their defaults are the game's own.
#pragma once

#include <string>
#include <vector>

enum Difficulte { FACILE, NORMAL, DIFFICILE, NB_DIFFICULTES };

struct Choix_jeu {
    int difficulte;
    int tir_auto;            // 1: fire held shoots as a steady fast tap would
    int joueur2_sur_touche;  // 1: player 2's ship joins at their first control of a stage
    int pause_perte_focus;   // 1: play pauses when the window loses the focus
};
constexpr Choix_jeu CHOIX_DEFAUT = {NORMAL, 0, 0, 1};

extern Choix_jeu Choix;

// Reads the known lines over c; a bad value gives that field its default,
// with a console line; every other line goes to autres as it stands, so that a
// write keeps it. False when the file does not open.
bool lire_choix(const char* path, Choix_jeu* c, std::vector<std::string>* autres);
// The known keys, then the other lines.
bool ecrire_choix(const char* path, const Choix_jeu& c, const std::vector<std::string>& autres);

// From the players' folder at start-up (the defaults when the file is
// missing); written with the settings.
void charge_choix();
bool sauve_choix();

// The value's name in the file ("easy", "normal", "hard"), and as the
// screens show it ("EASY", "NORMAL", "HARD").
const char* nom_difficulte(int difficulte);
const char* titre_difficulte(int difficulte);
