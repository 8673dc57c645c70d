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

// Explosion kinds, the first argument of creation_explosion: the rows of the
// explosion table. The big, small and hit explosions sound, panned by x.
enum GenreExplosion {
    EXPLOSION_EFFET,           // the row of every kind outside the table
    EXPLOSION_GROSSE,
    EXPLOSION_PETITE,
    EXPLOSION_TOUCHE,
    EXPLOSION_FUMEE,
    EXPLOSION_TRAINEE_PETITE,  // silent trails of the rockets
    EXPLOSION_TRAINEE_TOUCHE,
    EXPLOSION_BONUS,           // no row of its own: the effect, as the pick-ups ask for it
    NB_GENRES_EXPLOSION = EXPLOSION_BONUS
};

void creation_explosion(int kind, float x, float y);
// Records are allocated with std::calloc. Unlinks e from explo_list and frees it.
void destruction_explosion(Explo_Struct* e);
// Frees every record of explo_list.
void delete_list_explosion();
