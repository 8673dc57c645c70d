// Who hits whom: player shots against the enemies, enemy shots against the
// ships, enemies against the ships. Circle tests on the records' centres.
#pragma once

struct Shoot_struct;
struct Ennemi_Struct;
struct Player_Struct;

// Squared distance of two centres, truncated toward zero (saturated far away).
int distance2(float ax, float ay, float bx, float by);

// The shot against the enemies from the head of the list: the first enemy hit
// loses the shot's damage and the shot is used up.
void collision_tir_joueur(Shoot_struct* t);
// The enemy shot against the ships in list order: the first ship hit loses
// energy and blinks, unless its shield absorbs the shot.
void collision_tir_ennemi(Shoot_struct* t);
// The enemy (collision class 1) against the ships in list order: the first
// ship touched bounces off at a cost, or its shield destroys the enemy.
void collision_vaisseaux(Ennemi_Struct* e);
