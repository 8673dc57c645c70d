// Moving the view along the map, and the tests of points and enemy boxes
// against the scenery.
#pragma once

struct Ennemi_Struct;

// The speeds a scenery contact acts on, by their sign: what bounces a ship
// and what stops an enemy.
enum Selon_signe : unsigned char {
    GARDE,        // none
    SI_POSITIF,   // above 0
    SI_NEGATIF,   // below 0
    TOUJOURS,     // all
};

constexpr bool concerne(float v, Selon_signe s)
{
    return s == TOUJOURS || (s == SI_POSITIF && v > 0) || (s == SI_NEGATIF && v < 0);
}

constexpr int ROTATION_FOND = 190;   // background counter period
constexpr int DECALAGE_FOND = 96;    // pixels the background turns by each period

// Advances the view by pas pixels (0 once the map has stopped); the
// background drifts on in every case and the ships keep their screen place.
void avance_monde(int pas);

// The map stops once the view has passed this column: the step of every later
// frame is 0 and the stage goes on in place.
constexpr int DERNIERE_COLONNE_DEFILEE = 405;
bool defilement_fini();

// 1 when the world point lies in a solid part of the map; points outside the
// map are free.
int collision_monde(int x, int y);

// Tests the four edge midpoints of e's box moved by (dx, dy); on contact stops
// e's speed in the blocked directions and returns 1.
int collision_monde_ennemi(Ennemi_Struct* e, float dx, float dy);
