// The building blocks every enemy, cage, bonus and boss routine is made of.
#pragma once

struct Ennemi_Struct;
struct Player_Struct;

// Advances the frame counter; every periode frames the next of the four frames.
void anime(Ennemi_Struct* e, int periode);

// The slow wave to the left of cages, cats and bonuses: param1 swings by
// param2 between 112 and 248 degrees, and the speed follows it at param3.
void mouvement_vague(Ennemi_Struct* e);

// The first ship in list order close enough to take e, or null. A dying ship
// takes nothing.
Player_Struct* ramasseur(const Ennemi_Struct* e);

// The standard move in its three steps: looks two frames ahead (the scenery
// stops blocked speeds), then frames the record, then moves it by its speed.
// 1 when the record left the view and was freed: the caller must return at once.
int deplacement_standard(Ennemi_Struct* e);
// Its first step alone.
void regarde_devant(Ennemi_Struct* e);
// Its last two: the move of what floats through the scenery.
int cadre_et_avance(Ennemi_Struct* e);
// Its last step alone.
void avance(Ennemi_Struct* e);

// The ship with the smallest truncated vertical distance below limite, the
// first one found on a tie; null when none. dmin, when given, gets the distance.
Player_Struct* joueur_proche_en_y(const Ennemi_Struct* e, int limite, int* dmin = nullptr);

// The ship with the smallest squared distance from (x, y) below 615000 (about
// 784 pixels); null when none. d2, when given, gets that distance, or 615000.
constexpr unsigned PORTEE_VISEE2 = 615000;
Player_Struct* joueur_proche(float x, float y, unsigned* d2 = nullptr);

// Where an aimed shot from (x, y) goes: 20 pixels ahead of the ship and 10
// frames ahead of its vertical motion.
struct Visee {
    float dx;
    float dy;
};
Visee visee(const Player_Struct* p, float x, float y);

// The angle of (|dx|, |dy|), 0..pi/2 radians or 0..90 table degrees: 0 when
// both are 0, a right angle when only dx is, so that no NaN reaches a speed.
double angle_visee(Visee v);
int angle_visee_degres(Visee v);

// v with the sign of d.
inline float oriente(float v, float d) { return d < 0 ? -v : v; }
