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
// Frees every shot of both lists; the second only the enemy shots.
void delete_list_tir();
void delete_list_tir_ennemi();

// Shot kinds, the second argument of creation_tir.
constexpr int NB_TYPES_TIR = 17;
constexpr int TIR_EMETTEUR_SPECIAL = 14;   // the invisible emitter of the special shot
constexpr int TIR_BALLE_SPECIALE = 16;     // its bullets

// Makes a shot of the kind at (x, y) with speed (vx, vy) at the head of the
// player list (camp 0 or less) or of the enemy list, and plays the kind's sound.
void creation_tir(int camp, int kind, float x, float y, float vx, float vy);

// Movement routines: each may destroy its own shot.
void Tir1_mvmt(Shoot_struct* s);         // straight
void Tir2_mvmt(Shoot_struct* s);         // curving: bends by compteur x 0.2 x vity
void Tir4_mvmt1(Shoot_struct* s);        // bomb: gravity, hops off blocking cells
void Tir_special_base(Shoot_struct* s);  // emitter: three rings, then clears the enemy shots
void Tir_special_mvmt(Shoot_struct* s);  // special bullets: straight, through scenery
