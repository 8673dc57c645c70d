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
    int camp;          // CAMP_ below: which list head to update
    Sprite_Struct* sprite;  // borrowed from Tab_sprite
    void (*fct_mvmt)(Shoot_struct*);
};

// Camps, the first argument of creation_tir.
constexpr int CAMP_JOUEUR = 0;
constexpr int CAMP_ENNEMI = 1;

// Records are allocated with std::calloc. Unlinks s from the list of its
// camp and frees it.
void destruction_tir(Shoot_struct* s);
// Frees every shot of both lists; the second only the enemy shots.
void delete_list_tir();
void delete_list_tir_ennemi();

// Shot kinds, the second argument of creation_tir: the rows of the shot table.
enum GenreTir {
    TIR_ARME1,             // the ships' weapons
    TIR_ARME2,
    TIR_ARME3_AVANT,
    TIR_ARME3_ARRIERE,
    TIR_ARME3_BAS,
    TIR_ARME3_HAUT,
    TIR_ARME4,             // the straight missile
    TIR_VAGUE,             // the enemies', by who fires them
    TIR_DERIVE,
    TIR_DROIT,
    TIR_TOURELLE,
    TIR_MARCHEUR,
    TIR_ARME4_COURBE,      // weapon 4's curving missile and bomb
    TIR_ARME4_BOMBE,
    TIR_EMETTEUR_SPECIAL,  // the invisible emitter of the special shot
    TIR_BOSS,
    TIR_BALLE_SPECIALE,    // the emitter's bullets
    NB_TYPES_TIR
};

// Makes a shot of the kind at (x, y) with speed (vx, vy) at the head of the
// player list (camp CAMP_JOUEUR or less) or of the enemy list, and plays the
// kind's sound.
void creation_tir(int camp, int kind, float x, float y, float vx, float vy);

// Movement routines: each may destroy its own shot.
void Tir1_mvmt(Shoot_struct* s);         // straight
void Tir2_mvmt(Shoot_struct* s);         // curving: bends by compteur x 0.2 x vity
void Tir4_mvmt1(Shoot_struct* s);        // bomb: gravity, hops off blocking cells
void Tir_special_base(Shoot_struct* s);  // emitter: three rings, then clears the enemy shots
void Tir_special_mvmt(Shoot_struct* s);  // special bullets: straight, through scenery
