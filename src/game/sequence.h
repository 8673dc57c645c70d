// One whole game, from the choice to play to the return to the menu.
#pragma once

void sub_game();

// Releases everything a game made: the ships, the object lists, the sprites,
// the buffers and the samples.
void libere_partie();
