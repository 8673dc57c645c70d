// The command line: the display mode, the window's scale, a replay to watch.
#pragma once

#include <cstdint>
#include <string>

#include "shell/display.h"

enum Issue_arguments { ARGS_JOUE, ARGS_AIDE, ARGS_ERREUR };

// --host [PORT] or --join HOST[:PORT]: a game for two on two machines.
enum Mode_reseau { RESEAU_AUCUN, RESEAU_HOTE, RESEAU_INVITE };
struct Choix_reseau {
    Mode_reseau mode = RESEAU_AUCUN;
    std::string hote;
    uint16_t port = 0;
};

// Reads argv[1..argc-1] into choix (MODE_AUTO and scale 0 without options).
// ARGS_AIDE for --help; ARGS_ERREUR with the message to show for an unknown
// option, a missing value or a scale outside 1 to 4. replay gets the file of
// --replay, empty without it; reseau the choice of --host or --join.
Issue_arguments lit_arguments(int argc, char** argv, Choix_affichage* choix, std::string* message,
                              std::string* replay = nullptr, Choix_reseau* reseau = nullptr);

// The text of --help.
const char* texte_aide();
