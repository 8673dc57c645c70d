// Short translucent six-frame animations at a world position. They live in
// explo_list; the screen composition animates, draws and retires them.
#pragma once

struct Sprite_Struct;

constexpr int NB_FRAMES_EXPLOSION = 6;

struct Explo_Struct {
    Explo_Struct* next;
    Explo_Struct* prev;
    float posx;        // world position of the centre
    float posy;
    int anim;          // frame 0..5; 6 means finished
    int cpt_anim;      // frames since the last frame change
    Sprite_Struct* sprite[NB_FRAMES_EXPLOSION];  // borrowed from Tab_sprite
};

// Kinds 1 big, 2 small, 3 hit (these three sound, panned by x), 4 smoke,
// 5 and 6 silent trails, any other kind the bonus effect.
void creation_explosion(int kind, float x, float y);
// Records are allocated with std::calloc. Unlinks e from explo_list and frees it.
void destruction_explosion(Explo_Struct* e);
// Frees every record of explo_list.
void delete_list_explosion();
