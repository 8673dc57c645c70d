// Where on the screen a sound comes from: its pan is the screen x of the
// object that makes it over 2.5, held inside 3..637. The game holds the x in
// two ways, side by side here: the shots test the limits on the truncated x,
// every other effect on the x itself. They part only at the right edge: a
// shot from 637.5 to 638 keeps its x and pans 255, any other effect is held
// at 637 and pans 254.
#pragma once

struct FSOUND_SAMPLE;

// Pan of an effect tied to a world x: the screen x clamped to 3..637, over 2.5.
int pan_monde_x(float world_x);
// Pan of a shot's sound: the limits apply to the truncated screen x.
int pan_tir(float world_x);

// Plays a sample on a free channel panned by the world x of its object.
void joue_son_a(FSOUND_SAMPLE* sptr, float world_x);
