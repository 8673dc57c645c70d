// Bitmaps of a game (created by init_jeu, freed by quit_jeu), and the mouse
// pointer of the whole run.
#pragma once

#include <allegro.h>

extern BITMAP* main_buffer;      // 704 x 480, shown from column pos_ecranx + 16
extern BITMAP* autre_buffer;     // 704 x 480 or null, play's other frame buffer (game/frame)
extern BITMAP* second_buffer;    // 800 x 448, the level background
extern BITMAP* trans_buffer;     // 96 x 448, scratch strip of the background rotation
extern BITMAP* statut_buffer;    // 640 x 32
extern BITMAP* vie_buffer;       // 135 x 32
extern BITMAP* tir_special_buffer;  // 15 x 32
extern BITMAP* slife;            // 24 x 15
constexpr int NB_BARRES = 5;     // steps of the energy and power gauges
extern BITMAP* lifebar[NB_BARRES];    // 73 x 10 each
extern BITMAP* levelbar[NB_BARRES];   // 73 x 10 each
extern BITMAP* mouse_buffer;     // 22 x 20, lives for the whole run
