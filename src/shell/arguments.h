// The command line: the display mode and the window's scale.
#pragma once

#include <string>

#include "shell/display.h"

enum Issue_arguments { ARGS_JOUE, ARGS_AIDE, ARGS_ERREUR };

// Reads argv[1..argc-1] into choix (MODE_AUTO and scale 0 without options).
// ARGS_AIDE for --help; ARGS_ERREUR with the message to show for an unknown
// option, a missing value or a scale outside 1 to 4.
Issue_arguments lit_arguments(int argc, char** argv, Choix_affichage* choix, std::string* message);

// The text of --help.
const char* texte_aide();
