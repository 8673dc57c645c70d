// Entry and exit of the program: libraries, timers, opening picture, fonts,
// settings, and the shutdown in its fixed order.
#pragma once

#include <string>

// Moves to the folder of the game binary so that every "./..." path of the
// game resolves there, or to the share folder of an installed binary's prefix
// (installe then says so); false (with a message naming the folder) when the
// data folders are not there.
bool entre_dossier_jeu(const char* argv0, std::string* why, bool* installe = nullptr);

int install_alleg(int verbose);  // 0 success, 1 failure
void quit_alleg();
int init_prog();                 // 1 success, 0 failure
void quit_prog();                // the shutdown after the main menu returned

// main's whole life, from the command line; returns the exit status (2 for
// a command line it does not take).
int catwing_main(int argc, char** argv);
