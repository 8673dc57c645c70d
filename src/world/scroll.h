// Moving the view along the map, and the tests of points and enemy boxes
// against the scenery.
#pragma once

struct Ennemi_Struct;

constexpr int ROTATION_FOND = 190;   // background counter period
constexpr int DECALAGE_FOND = 96;    // pixels the background turns by each period

// Advances the view by pas pixels (0 once the map has stopped); the
// background drifts on in every case and the ships keep their screen place.
void avance_monde(int pas);

// 1 when the world point lies in a solid part of the map; points outside the
// map are free.
int collision_monde(int x, int y);

// Attribute bits of the map cell under a world point; outside the map, none.
unsigned char attribut_sous(int x, int y);

// Tests the four edge midpoints of e's box moved by (dx, dy); on contact stops
// e's speed in the blocked directions and returns 1.
int collision_monde_ennemi(Ennemi_Struct* e, float dx, float dy);
