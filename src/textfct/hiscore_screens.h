// The high-score table on screen: the best place as a banner stretched over
// the whole width, the other nine as a list; a new score's place and the
// typed name; the main menu's sliding panel.
#pragma once

#include <allegro.h>

// cx is the centre of the list, y0 the top of the banner.
void show_hiscore_list(BITMAP* bmp, int cx, int y0);
// 1 when score entered the table, with its name typed on bmp (and the table
// saved at once); 0, with nothing drawn, when it did not.
int get_placed_hiscore(BITMAP* bmp, int cx, int cy, long score);
// The panel slides in over main_buffer, marks the entries that keep their
// replay, waits for a click or Space, slides out. A click on a marked line,
// or its number key (1 to 9, 0 for the tenth), closes it too, and the menu
// then plays that replay.
void affichage_hiscore_liste();
// The place (0 to 9) whose replay the panel chose, once; -1 when none.
int prend_replay_choisi();

// The entry a new score takes, or -1: equal scores already in the table stay ahead.
int place_hiscore(long score);
