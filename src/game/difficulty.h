// What the difficulty of the game in progress changes. Normal is the game's
// own rules; each field names the rule that reads it, and no other code
// reads the difficulty.
#pragma once

#include "shell/options_file.h"

struct Regles_difficulte {
    int degats_tirs;             // an enemy shot's damage, in percent of its own
    int degats_contact;          // the energy a ram costs
    int degats_decor;            // the energy a scenery contact costs
    bool depart_protege;         // the blink of a restarted ship lets the shots through
    int intervalle_tirs;         // the enemies' shot intervals, in percent of their own
    int energie_bonus;           // the energy an energy bonus gives, in percent of its own
};

constexpr Regles_difficulte regles_difficultes[] = {
    {25, 4, 2, true, 200, 200},     // FACILE
    {100, 16, 8, false, 100, 100},  // NORMAL
    {200, 32, 16, false, 50, 50},   // DIFFICILE
};
static_assert(sizeof regles_difficultes / sizeof regles_difficultes[0] == NB_DIFFICULTES,
              "one row a difficulty");

// The choices of the game in progress (the defaults between games): taken
// from Choix when a game starts, from its file when a replay does.
extern Choix_jeu Choix_partie;

inline const Regles_difficulte& regles_difficulte()
{
    const int d = Choix_partie.difficulte;
    return regles_difficultes[d >= 0 && d < NB_DIFFICULTES ? d : NORMAL];
}

// A shot's damage or interval v scaled by a percentage: exactly v at 100.
constexpr int selon(int v, int pourcent) { return v * pourcent / 100; }
