// Whole-screen dissolves to and from the background colour (fondr, fondg, fondb).
#pragma once

#include <allegro.h>

// The background colour: what the fades and translucent drawing blend towards.
extern int fondr, fondg, fondb;

// The alpha steps of a fade: speed 0 or less means 16.
int vitesse_fondu(int speed);

void highcolor_fade_out(int speed);
// From the background colour to bitmap, whose visible part starts at column x.
void fondu_entrant(BITMAP* bitmap, int speed, int x);

// The composition of one fade picture, without waiting or showing it.
void compose_image_fondu(BITMAP* work, BITMAP* picture, int alpha);

// Waits for the vertical retrace (simulated by the library on X11).
void attente_retrace();
// The same on a screen that waits for the player: up to that many retraces,
// or until the window's first events.
void attente_repos(int retraces);
// The same before a frame of a loop that Game_time already paces: a retrace
// the library only simulates with its timer (X11) is not waited for, as it
// would add a wait and a round trip to the X server to every frame.
void attente_retrace_reelle();
