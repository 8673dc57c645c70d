// Every projectile, a player's or an enemy's, is one Shoot_struct in the list
// of its camp.
#pragma once

struct Sprite_Struct;

struct Shoot_struct {
    Shoot_struct* next;
    Shoot_struct* prev;
    float posx;        // world position
    float posy;
    float vitx;        // pixels per frame, not scaled by Move_delta
    float vity;
    int degats;        // damage dealt on a hit
    int rayon2;        // player shots: added to the enemy's squared radius; emitter: last wave
    int compteur;      // per kind: frames lived, frames to the next wave
    int camp;          // 0 player shot, 1 enemy shot: which list head to update
    Sprite_Struct* sprite;  // borrowed from Tab_sprite
    void (*fct_mvmt)(Shoot_struct*);
};

// Records are allocated with std::calloc. Unlinks s from the list of its
// camp and frees it.
void destruction_tir(Shoot_struct* s);
