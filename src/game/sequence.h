// One whole game, from the choice to play to the return to the menu.
#pragma once

void sub_game();
