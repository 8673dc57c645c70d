#include "game/sequence.h"

#include "game/frame.h"

// Until the stage sequence exists, a game is one run of the frame loop.
void sub_game()
{
    game();
}
