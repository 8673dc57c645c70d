// The command line: the display mode, the window's scale, a replay to watch.
#pragma once

#include <string>

#include "shell/display.h"

enum Issue_arguments { ARGS_JOUE, ARGS_AIDE, ARGS_ERREUR };

// Reads argv[1..argc-1] into choix (MODE_AUTO and scale 0 without options).
// ARGS_AIDE for --help; ARGS_ERREUR with the message to show for an unknown
// option, a missing value or a scale outside 1 to 4. replay gets the file of
// --replay, empty without it.
Issue_arguments lit_arguments(int argc, char** argv, Choix_affichage* choix, std::string* message,
                              std::string* replay = nullptr);

// The text of --help.
const char* texte_aide();
