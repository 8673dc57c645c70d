#include "menus/principal.h"

#include <allegro.h>

#include "game/sequence.h"

// Until the menus exist: the opening picture waits for a key, then one game runs.
void principal()
{
    clear_keybuf();
    readkey();
    sub_game();
}
