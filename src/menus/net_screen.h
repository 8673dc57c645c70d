// The screens of a game for two machines before it starts: the host waiting
// for its player, the joiner knocking and then waiting for the host's game,
// over the main menu's backdrop. Escape leaves each of them.
#pragma once

struct Choix_reseau;

// Opens the session of --host or --join and waits on its screen. The host
// returns once its player is there (the menus then choose the game); the
// joiner plays the host's game through and returns after it. A refusal, a
// timeout or Escape ends with a message and the session closed.
void connexion_reseau(const Choix_reseau& choix);
