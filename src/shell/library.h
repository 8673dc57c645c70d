// The graphics library's start and end, with a display or without a system.
#pragma once

#include "shell/display.h"

// The display the command line asked for; install_alleg opens it.
extern Choix_affichage choix_affichage;

int install_alleg(int verbose);  // 0 success, 1 failure
void quit_alleg();

// The library with no system driver, in the colour depth profondeur: memory
// bitmaps only, no screen, no keyboard. Started once per process; false when
// the library refuses.
bool demarre_bibliotheque_sans_systeme(int profondeur);
