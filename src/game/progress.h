// Progress and the shared counters. Both players draw on one common pool: one
// score, one energy gauge, one stock of ships, one weapon power and one stock
// of special shots.
#pragma once

extern int Stage;
extern int Niveau;
extern unsigned int Score;
extern int Life;
extern int Vie;
extern int Level;
extern int Nb_special;
extern int Boss_actif;
extern int Exit_stage;
extern int Blink;

// The per-stage tables (level, boss pictures, music) have a row for stage 1,
// one for stage 2 and one for any later stage: rang_stage() gives it.
constexpr int NB_RANGS_STAGE = 3;
int rang_stage();

// The common energy a game and every new ship start with.
constexpr int ENERGIE_DEPART = 79;

// The start of a game: the lists empty, the view at the start of the map,
// stage 1 and the counters of a new game; each Last_ value differs from its
// counter, so the first frame draws the whole status bar.
void valeurs_debut_jeu();
