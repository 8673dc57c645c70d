// Entry and exit of the program, above every other part: libraries, timers,
// opening picture, fonts, settings, and the shutdown in its fixed order.
#pragma once

int init_prog();                 // 1 success, 0 failure
void quit_prog();                // the shutdown after the main menu returned

// main's whole life, from the command line; returns the exit status (2 for
// a command line it does not take).
int catwing_main(int argc, char** argv);

// The game without a display, for the tests, the benchmarks and the fuzz
// targets: the library without a system in 16-bit colour, the trig table,
// the tile attributes, and the fonts of the game folder dossier unless they
// are loaded already. False when the library or the fonts fail.
bool demarre_jeu_sans_affichage(const char* dossier);
