// Everything hostile or collectable on a stage is one record of ennemi_list:
// enemies, sub-bosses, bosses, bonuses, cages, cats and the fireworks.
#pragma once

struct Sprite_Struct;

struct Ennemi_Struct {
    Ennemi_Struct* next;
    Ennemi_Struct* prev;
    float posx;        // world position
    float posy;
    int param;         // per kind: turn period, shots of a burst, circling angle
    float vitx;        // pixels per frame
    float vity;
    float param1;      // the kind's three floats (angles, speeds, offsets)
    float param2;
    float param3;
    int bord_g;        // hit-box extents around the position
    int bord_d;
    int bord_h;
    int bord_b;
    int anim;          // frame shown, index into sprite
    int cpt_anim;
    int cpt_tir;       // frames since the last shot; the death delay in Ennemi_touche
    int cpt2;
    int freq_tir;      // shoots when cpt_tir exceeds it
    int vie;
    int points;        // score when shot down; the bonus type for bonuses
    int rayon2;        // squared collision radius
    int type_coll;     // collision class, COLL_ below
    Sprite_Struct* sprite[4];  // borrowed from Tab_sprite
    void (*fct_act)(Ennemi_Struct*);
};

// Collision classes: who is hit by player shots and tested against the ships.
constexpr int COLL_AUCUNE = 0;        // fireworks: nothing touches them
constexpr int COLL_ENNEMI = 1;        // hit by shots, tested against the ships
constexpr int COLL_BONUS = 2;         // picked up by its own routine
constexpr int COLL_CHAT = 3;          // hit by shots only
constexpr int COLL_BOSS_MOURANT = 4;  // a boss dying: nothing touches it

// One entry of the spawn table: the six ints handed to the factory once the
// view reaches x. The table is sorted by x.
struct Entree_ennemi {
    int x;
    int y;
    int type;
    int p1;
    int p2;
    int p3;
};
static_assert(sizeof(Entree_ennemi) == 24, "six ints");

constexpr int NB_ENTREES_ENNEMIS = 480;
extern Entree_ennemi tab_ennemis[NB_ENTREES_ENNEMIS];
// Empties the spawn table, as a new game does before its first stage.
void vide_tab_ennemis();

// Entries outside these heights enter at y 240.
constexpr int Y_MIN_ENTREE = 34;
constexpr int Y_MAX_ENTREE = 477;

// The spawn rule, once a frame: the next entry of tab_ennemis comes in once
// the right edge of the view reaches its x; never past the end of the table.
void entree_ennemi();

// Builds a record of the kind from the six ints of a spawn entry at the head
// of ennemi_list. Kinds outside 1..22 give a cat.
void creation_ennemi(int x, int y, int type, int p1, int p2, int p3);
// A boss still fighting: it must reach its own death sequence, so no kill,
// shield or contact removal takes it out.
bool boss_combattant(const Ennemi_Struct* e);
// Stores the kind's constants in the fields of the same names.
void val_enn(Ennemi_Struct* e, float param1, float param2, float param3, int bord_g, int bord_d,
             int bord_h, int bord_b, int vie, int points, int rayon2);
// Records are allocated with std::calloc. Unlinks e from ennemi_list and
// frees it; the caller must not touch e again.
void destruction_ennemi(Ennemi_Struct* e);
// Frees every record of ennemi_list.
void delete_list_ennemi();
// The short death delay: the record stays still and is freed once cpt_tir
// passes 2.
void Ennemi_touche(Ennemi_Struct* e);
// 1 when e has left the view sideways and was freed; otherwise clamps it
// between the top and bottom of the play area and returns 0.
int cadrage_ennemi(Ennemi_Struct* e);
