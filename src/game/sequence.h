// One whole game, from the choice to play to the return to the menu.
#pragma once

void sub_game();

// The routine that plays one stage and returns its result code: the frame
// loop itself; tests put a script of results in its place.
extern int (*joue_stage)();

// The end steps' show and high-score entry: fin_du_jeu and get_placed_hiscore,
// whose own tests drive them; the stage-sequence tests put quiet stand-ins here.
struct BITMAP;
extern void (*spectacle_fin)();
extern int (*place_score_fin)(BITMAP* bmp, int cx, int cy, long score);

// Waits for a key or a joystick button, yielding between polls. Returns the
// key's scan code, KEY_ENTER for the shoot button, KEY_ESC for the special one.
int attente_frappe();

// Releases everything a game made: the ships, the object lists, the sprites,
// the buffers and the samples.
void libere_partie();
