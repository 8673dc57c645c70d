// The 143 slots of Tab_sprite by name, and the table that fills them from the
// objects of sprites.dat. A name marks the first slot of a run of frames; the
// frames of a run are consecutive slots.
#pragma once

constexpr int NB_SPRITE_SLOTS = 143;

struct Sprite_Struct;
extern int Nb_sprite;
extern Sprite_Struct* Tab_sprite[NB_SPRITE_SLOTS];

// Explosions and effects.
constexpr int SLOT_GROSSE_EXPLOSION = 0;    // six frames, each its own size
constexpr int SLOT_EXPLOSION = 30;          // six frames: bonus and cat effects, rocket bursts
constexpr int SLOT_PETITE_EXPLOSION = 88;   // six frames
constexpr int SLOT_EXPLOSION_TOUCHE = 106;  // six frames, each its own size
constexpr int SLOT_FUMEE = 121;             // six frames

// Bonuses, four frames each.
constexpr int SLOT_BONUS_VIE = 6;
constexpr int SLOT_BONUS_ARME3 = 10;
constexpr int SLOT_BONUS_ARME1 = 14;
constexpr int SLOT_BONUS_ARME4 = 18;
constexpr int SLOT_BONUS_ARME2 = 22;
constexpr int SLOT_INUTILISE_1 = 26;        // four frames no kind shows
constexpr int SLOT_BONUS_PUISSANCE = 80;
constexpr int SLOT_BONUS_ENERGIE = 84;
constexpr int SLOT_BONUS_SPECIAL = 117;
constexpr int SLOT_BONUS_BOUCLIER = 127;

// Enemies, four frames each. Kind 9 stands after kind 10.
constexpr int SLOT_ENNEMI1 = 36;
constexpr int SLOT_ENNEMI2 = 40;
constexpr int SLOT_ENNEMI3 = 44;
constexpr int SLOT_ENNEMI4 = 48;
constexpr int SLOT_ENNEMI5 = 52;
constexpr int SLOT_ENNEMI6 = 56;
constexpr int SLOT_ENNEMI7 = 60;
constexpr int SLOT_ENNEMI8 = 64;
constexpr int SLOT_INUTILISE_2 = 68;        // four frames no kind shows
constexpr int SLOT_ENNEMI10 = 72;
constexpr int SLOT_ENNEMI9 = 76;
constexpr int SLOT_CAGE = 135;
constexpr int SLOT_CHAT = 139;

// Shots, one frame each.
constexpr int SLOT_TIR_ARME1 = 94;
constexpr int SLOT_TIR_ARME2 = 95;
constexpr int SLOT_TIR_ARME4 = 96;
constexpr int SLOT_TIR_ARME3_BAS = 97;
constexpr int SLOT_TIR_ARME3_AVANT = 98;
constexpr int SLOT_TIR_ARME3_ARRIERE = 99;
constexpr int SLOT_TIR_ARME3_HAUT = 100;
constexpr int SLOT_TIR_ENNEMI1 = 101;       // five enemy shot pictures, 101 to 105
constexpr int SLOT_TIR_ENNEMI2 = 102;
constexpr int SLOT_TIR_ENNEMI3 = 103;
constexpr int SLOT_TIR_ENNEMI4 = 104;
constexpr int SLOT_TIR_ENNEMI5 = 105;
constexpr int SLOT_BALLE_SPECIALE = 116;

// Made per stage or at run time rather than read from sprites.dat.
constexpr int SLOT_BOSS = 112;
constexpr int SLOT_SOUS_BOSS = 113;
constexpr int SLOT_TIR_BOSS = 114;
constexpr int SLOT_INVISIBLE = 115;

constexpr int SLOT_BOUCLIER = 131;          // four frames, one per ship frame

// One object of sprites.dat: the slots it fills, its frames and their hot spot.
struct SlotRow {
    int first;    // first Tab_sprite slot
    int object;   // object of sprites.dat
    int frames;   // frames the picture is cut into
    int hot_x;
    int hot_y;
};

// Every slot filled from sprites.dat, in slot order. The asset builder draws
// sprites.dat with the same frames and hot spots.
inline constexpr SlotRow lignes_slots[] = {
    {SLOT_GROSSE_EXPLOSION, 0, 1, 6, 6},
    {SLOT_GROSSE_EXPLOSION + 1, 1, 1, 22, 22},
    {SLOT_GROSSE_EXPLOSION + 2, 2, 1, 28, 28},
    {SLOT_GROSSE_EXPLOSION + 3, 3, 1, 30, 30},
    {SLOT_GROSSE_EXPLOSION + 4, 4, 1, 30, 30},
    {SLOT_GROSSE_EXPLOSION + 5, 5, 1, 32, 32},
    {SLOT_BONUS_VIE, 6, 4, 16, 16},
    {SLOT_BONUS_ARME3, 7, 4, 11, 11},
    {SLOT_BONUS_ARME1, 9, 4, 11, 11},
    {SLOT_BONUS_ARME4, 10, 4, 11, 11},
    {SLOT_BONUS_ARME2, 11, 4, 11, 11},
    {SLOT_INUTILISE_1, 14, 4, 11, 11},
    {SLOT_EXPLOSION, 12, 6, 18, 18},
    {SLOT_ENNEMI1, 17, 4, 21, 11},
    {SLOT_ENNEMI2, 20, 4, 10, 13},
    {SLOT_ENNEMI3, 21, 4, 15, 16},
    {SLOT_ENNEMI4, 22, 4, 16, 22},
    {SLOT_ENNEMI5, 23, 4, 10, 16},
    {SLOT_ENNEMI6, 24, 4, 17, 10},
    {SLOT_ENNEMI7, 25, 4, 14, 20},
    {SLOT_ENNEMI8, 26, 4, 17, 17},
    {SLOT_INUTILISE_2, 27, 4, 19, 19},
    {SLOT_ENNEMI10, 18, 4, 22, 25},
    {SLOT_ENNEMI9, 19, 4, 16, 16},
    {SLOT_BONUS_PUISSANCE, 30, 4, 20, 12},
    {SLOT_BONUS_ENERGIE, 31, 4, 12, 11},
    {SLOT_PETITE_EXPLOSION, 32, 6, 7, 7},
    {SLOT_TIR_ARME1, 33, 1, 14, 4},
    {SLOT_TIR_ARME2, 34, 1, 15, 5},
    {SLOT_TIR_ARME4, 35, 1, 15, 6},
    {SLOT_TIR_ARME3_BAS, 36, 1, 5, 15},
    {SLOT_TIR_ARME3_AVANT, 37, 1, 15, 5},
    {SLOT_TIR_ARME3_ARRIERE, 38, 1, 5, 5},
    {SLOT_TIR_ARME3_HAUT, 39, 1, 5, 5},
    {SLOT_TIR_ENNEMI1, 40, 1, 5, 5},
    {SLOT_TIR_ENNEMI2, 41, 1, 5, 5},
    {SLOT_TIR_ENNEMI3, 42, 1, 5, 5},
    {SLOT_TIR_ENNEMI4, 43, 1, 5, 4},
    {SLOT_TIR_ENNEMI5, 44, 1, 4, 4},
    {SLOT_EXPLOSION_TOUCHE, 46, 1, 6, 6},
    {SLOT_EXPLOSION_TOUCHE + 1, 47, 1, 8, 8},
    {SLOT_EXPLOSION_TOUCHE + 2, 48, 1, 11, 11},
    {SLOT_EXPLOSION_TOUCHE + 3, 49, 1, 11, 11},
    {SLOT_EXPLOSION_TOUCHE + 4, 50, 1, 12, 12},
    {SLOT_EXPLOSION_TOUCHE + 5, 51, 1, 13, 13},
    {SLOT_BALLE_SPECIALE, 45, 1, 10, 10},
    {SLOT_BONUS_SPECIAL, 13, 4, 23, 7},
    {SLOT_FUMEE, 28, 6, 12, 12},
    {SLOT_BONUS_BOUCLIER, 8, 4, 11, 11},
    {SLOT_BOUCLIER, 29, 4, 25, 25},
    {SLOT_CAGE, 15, 4, 16, 16},
    {SLOT_CHAT, 16, 4, 18, 18},
};
constexpr int NB_OBJETS_SPRITES = 52;
static_assert(sizeof(lignes_slots) / sizeof(lignes_slots[0]) == NB_OBJETS_SPRITES, "one row per object of sprites.dat");

// The rows tile the slots 0..142 without a gap or an overlap, leaving out
// exactly the four slots made at run time.
constexpr bool slots_contigus()
{
    int next = 0;
    for (const SlotRow& r : lignes_slots) {
        if (next == SLOT_BOSS) next = SLOT_INVISIBLE + 1;
        if (r.first != next || r.frames < 1) return false;
        next += r.frames;
    }
    return next == NB_SPRITE_SLOTS;
}
static_assert(slots_contigus(), "slot rows cover every slot once");

// The index in lignes_slots of an object of sprites.dat; -1 for a number the file lacks.
constexpr int ligne_objet(int object)
{
    for (int i = 0; i < NB_OBJETS_SPRITES; i++)
        if (lignes_slots[i].object == object) return i;
    return -1;
}

constexpr bool un_objet_par_ligne()
{
    for (int o = 0; o < NB_OBJETS_SPRITES; o++)
        if (ligne_objet(o) < 0) return false;
    return true;
}
static_assert(un_objet_par_ligne(), "objects 0 to 51 each have their row");
