#include "enemies/enemy.h"

#include "enemies/behaviours.h"
#include "enemies/bonuses.h"
#include "enemies/bosses.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/sprite_slots.h"
#include "game/view.h"

#include <cstdlib>
#include <cstring>

Entree_ennemi tab_ennemis[NB_ENTREES_ENNEMIS];

namespace {

using Routine = void (*)(Ennemi_Struct*);

// Where a start float comes from: a constant, or one of the entry's ints.
// The divisions are made on the ints, then the quotient becomes a float.
enum Source { CONST, P1, P2, P1_SUR_10, P2_SUR_10, P2_SUR_1000, POSX_MOINS };

struct Flottant {
    Source source;
    float v;   // the constant, or what POSX_MOINS takes off posx
};

// A shot timer: base + par_stage * Stage + signe * (rand() % modulo) / diviseur,
// no draw when modulo is 0. cpt_tir is freq_tir less its own offset and draw.
struct Alea {
    int modulo;
    int diviseur;
};
constexpr Alea SANS_ALEA = {0, 1};
constexpr Alea R16 = {256, 16};   // 0..15

// Routines chosen by p3; p3 outside the array, or a null entry, gives the default.
struct ParP3 {
    Routine fct[4];
};

// Kind 14: the weapon bonuses for p3 1 to 4; any other p3 is the shield of the row.
struct SousType {
    int slot;
    int points;
};
constexpr int NB_SOUS_TYPES = 4;
constexpr SousType sous_types_14[NB_SOUS_TYPES] = {
    {SLOT_BONUS_ARME2, 4},
    {SLOT_BONUS_ARME1, 5},
    {SLOT_BONUS_ARME3, 6},
    {SLOT_BONUS_ARME4, 7},
};

constexpr ParP3 routines_1 = {{Ennem1_act1, Ennem1_act1, Ennem1_act2, Ennem1_act3}};
constexpr ParP3 routines_9 = {{Ennem11_act_prem, Ennem11_act, Ennem11_act, Ennem11_act}};
constexpr ParP3 routines_10 = {{Ennem10_act1, Ennem10_act1, Ennem10_act3, Ennem10_act1}};
constexpr ParP3 routines_17 = {{Ennem_sub_boss2_act2, Ennem_sub_boss2_act1, Ennem_sub_boss2_act2,
                                Ennem_sub_boss2_act2}};

struct TypeEnnemi {
    int slot;              // first of four frames, or the one picture of a boss
    bool image_unique;     // the four entries share slot
    int vie;
    int vie_demi_stage;    // added per step of Stage / 2
    int points;
    int rayon2;
    int type_coll;
    int bord_g, bord_d, bord_h, bord_b;
    Flottant param1, param2, param3;
    int freq_base, freq_par_stage, freq_signe;
    Alea freq_alea;
    int cpt_tir_ecart;     // cpt_tir = freq_tir - ecart - draw
    Alea cpt_tir_alea;
    int param;
    int cpt2;
    bool cpt2_freq;        // cpt2 starts at freq_tir
    bool boss;             // sets Boss_actif
    bool anim_p2;          // the frame to start on comes in p2
    Routine fct_act;
    const ParP3* par_p3;
    const SousType* sous_types;
};

constexpr Flottant c(float v) { return {CONST, v}; }
constexpr Flottant F_P1 = {P1, 0};
constexpr Flottant F_P2 = {P2, 0};
constexpr Flottant F0 = c(0);

// One row per kind. Kind 1's param3 is its speed 4.5 whatever p3 is.
constexpr TypeEnnemi types_ennemi[] = {
    // slot, single, vie, +S/2, points, rayon2, coll, box g d h b, param1..3,
    // freq base, per S, sign, draw, cpt_tir offset, draw, param, cpt2, cpt2=freq, boss, anim=p2,
    // routine, by p3, sub-types
    {SLOT_CHAT, false, 100, 0, 1000, 260, 3, 16, 16, 16, 16, F_P1, F_P2, c(3.0f),
     0, 0, 0, SANS_ALEA, 0, SANS_ALEA, 0, 0, false, false, false, Chat_act, nullptr, nullptr},  // 0 cat
    {SLOT_ENNEMI1, false, 5, 0, 25, 150, 1, 22, 22, 13, 13, F_P1, {P2_SUR_10, 0}, c(4.5f),
     110, -10, -1, R16, 5, SANS_ALEA, 1, 0, false, false, false, Ennem1_act1, &routines_1, nullptr},  // 1 wave flyer
    {SLOT_ENNEMI2, false, 10, 5, 40, 140, 1, 10, 34, 13, 13, F0, F0, c(5.5f),
     0, 0, 0, SANS_ALEA, 0, SANS_ALEA, 0, 0, false, false, false, Ennem2_act, nullptr, nullptr},  // 2 interceptor
    {SLOT_ENNEMI3, false, 10, 0, 40, 256, 1, 16, 16, 17, 17, c(4.0f), {P2_SUR_10, 0}, c(3.0f),
     130, -12, -1, R16, 5, SANS_ALEA, 20, 0, false, false, false, Ennem3_act1, nullptr, nullptr},  // 3 drifter
    {SLOT_ENNEMI4, false, 15, 5, 50, 330, 1, 17, 17, 23, 23, F0, F0, c(-1.0f),
     180, -10, -1, R16, 50, {800, 16}, 0, 0, false, false, false, Ennem4_act, nullptr, nullptr},  // 4 hunter
    {SLOT_ENNEMI5, false, 10, 5, 45, 170, 1, 10, 10, 20, 15, F0, F0, F0,
     100, -10, -1, R16, 5, {160, 16}, 0, 0, false, false, false, Ennem5_act, nullptr, nullptr},  // 5 fan turret
    {SLOT_ENNEMI6, false, 15, 5, 45, 220, 1, 17, 17, 8, 22, F0, c(-2.0f), F0,
     120, -12, -1, R16, 15, SANS_ALEA, 0, 0, false, false, false, Ennem6_act, nullptr, nullptr},  // 6 walker
    {SLOT_ENNEMI7, false, 10, 5, 55, 200, 1, 15, 15, 20, 19, F0, F0, F0,
     130, -10, -1, R16, 5, {160, 16}, 0, 0, false, false, false, Ennem7_act, nullptr, nullptr},  // 7 ceiling turret
    {SLOT_ENNEMI8, false, 33, 0, 70, 270, 1, 17, 17, 17, 17, F0, F0, F0,
     0, 0, 0, SANS_ALEA, 0, SANS_ALEA, 0, 0, false, false, false, Ennem8_act, nullptr, nullptr},  // 8 mine
    {SLOT_ENNEMI9, false, 15, 0, 70, 260, 1, 16, 16, 16, 16, F0, F0, F0,
     0, 0, 0, SANS_ALEA, 0, SANS_ALEA, 0, 0, false, false, true, Ennem11_act, &routines_9, nullptr},  // 9 column
    {SLOT_ENNEMI10, false, 200, 0, 70, 470, 1, 22, 22, 25, 25, F0, F0, F0,
     0, 0, 0, SANS_ALEA, 0, SANS_ALEA, 0, 0, false, false, false, Ennem10_act1, &routines_10, nullptr},  // 10 missile
    {SLOT_BONUS_PUISSANCE, false, 1, 0, 1, 0, 2, 20, 20, 12, 12, F_P1, F_P2, c(3.0f),
     0, 0, 0, SANS_ALEA, 0, SANS_ALEA, 0, 0, false, false, false, Bonus_act, nullptr, nullptr},  // 11 power
    {SLOT_BONUS_ENERGIE, false, 1, 0, 2, 0, 2, 12, 12, 1, 12, F_P1, F_P2, c(3.0f),
     0, 0, 0, SANS_ALEA, 0, SANS_ALEA, 0, 0, false, false, false, Bonus_act, nullptr, nullptr},  // 12 energy
    {SLOT_BONUS_VIE, false, 1, 0, 3, 0, 2, 16, 16, 16, 16, F_P1, F_P2, c(3.0f),
     0, 0, 0, SANS_ALEA, 0, SANS_ALEA, 0, 0, false, false, false, Bonus_act, nullptr, nullptr},  // 13 extra ship
    {SLOT_BONUS_BOUCLIER, false, 1, 0, 9, 0, 2, 6, 7, 8, 9, F_P1, F_P2, c(3.0f),
     0, 0, 0, SANS_ALEA, 0, SANS_ALEA, 0, 0, false, false, false, Bonus_act, nullptr, sous_types_14},  // 14 weapon or shield
    {SLOT_SOUS_BOSS, true, 200, 0, 5, 256, 1, 16, 16, 16, 16, F0, {POSX_MOINS, 12960.0f}, {P1_SUR_10, 0},
     150, -5, 1, {150, 1}, 100, SANS_ALEA, 1, 0, true, true, false, Ennem_sub_boss1_act1, nullptr, nullptr},  // 15
    {SLOT_BOSS, true, 250, 0, 500, 200, 1, 8, 77, 68, 68, F0, {P2_SUR_10, 0}, {P1_SUR_10, 0},
     60, -5, 0, SANS_ALEA, 5, SANS_ALEA, 1, 0, false, true, false, Ennem_boss1_act1, nullptr, nullptr},  // 16
    {SLOT_SOUS_BOSS, true, 200, 0, 5, 560, 1, 24, 24, 24, 24, F_P1, {P2_SUR_1000, 0}, F0,
     150, -5, 1, {150, 1}, 100, SANS_ALEA, 90, 0, true, true, false, Ennem_sub_boss2_act2, &routines_17, nullptr},  // 17
    {SLOT_BOSS, true, 450, 0, 750, 900, 1, 48, 48, 48, 48, F_P1, {P2_SUR_1000, 0}, F0,
     30, 0, 0, SANS_ALEA, 100, SANS_ALEA, 90, 30, false, true, false, Ennem_boss2_act1, nullptr, nullptr},  // 18
    {SLOT_SOUS_BOSS, true, 200, 0, 200, 256, 1, 16, 33, 16, 16, F_P1, F_P2, F_P2,
     0, 0, 0, SANS_ALEA, 0, SANS_ALEA, 1, 0, false, true, false, Ennem_sub_boss3_act1, nullptr, nullptr},  // 19
    {SLOT_BOSS, true, 375, 0, 1000, 650, 1, 10, 72, 68, 68, F0, F0, c(2.0f),
     50, 0, 0, SANS_ALEA, 50, SANS_ALEA, 0, 70, false, true, false, Ennem_boss3_act, nullptr, nullptr},  // 20
    {SLOT_BONUS_SPECIAL, false, 1, 0, 10, 0, 2, 20, 20, 5, 6, F_P1, F_P2, c(4.0f),
     0, 0, 0, SANS_ALEA, 0, SANS_ALEA, 0, 0, false, false, false, Bonus_act, nullptr, nullptr},  // 21 special shot
    {SLOT_CAGE, false, 100, 0, 20, 288, 1, 17, 17, 17, 17, F_P1, F_P2, c(3.0f),
     3, 0, 0, SANS_ALEA, 3, SANS_ALEA, 0, 0, false, false, false, Cage_act, nullptr, nullptr},  // 22 cage
};
constexpr int NB_TYPES_ENNEMI = 23;
static_assert(sizeof(types_ennemi) / sizeof(types_ennemi[0]) == NB_TYPES_ENNEMI, "one row per kind");

constexpr int Y_HORS_BORNES = 240;

constexpr int HAUT_ZONE = 32;      // the top screen row
constexpr int BAS_ZONE = 480;      // the bottom of the play area
constexpr int MARGE_GAUCHE = 5;
constexpr int MARGE_DROITE = 645;
constexpr int LARGEUR_VUE = 640;   // an entry comes in once the right edge reaches it

int tirage(Alea a) { return a.modulo ? (std::rand() % a.modulo) / a.diviseur : 0; }

float flottant(Flottant f, const Ennemi_Struct* e, int p1, int p2)
{
    switch (f.source) {
    case P1: return float(p1);
    case P2: return float(p2);
    case P1_SUR_10: return float(p1 / 10);
    case P2_SUR_10: return float(p2 / 10);
    case P2_SUR_1000: return float(p2 / 1000);
    case POSX_MOINS: return e->posx - f.v;
    case CONST: break;
    }
    return f.v;
}

}  // namespace

void val_enn(Ennemi_Struct* e, float param1, float param2, float param3, int bord_g, int bord_d,
             int bord_h, int bord_b, int vie, int points, int rayon2)
{
    e->param1 = param1;
    e->param2 = param2;
    e->param3 = param3;
    e->bord_g = bord_g;
    e->bord_d = bord_d;
    e->bord_h = bord_h;
    e->bord_b = bord_b;
    e->vie = vie;
    e->points = points;
    e->rayon2 = rayon2;
}

void creation_ennemi(int x, int y, int type, int p1, int p2, int p3)
{
    Ennemi_Struct* e = static_cast<Ennemi_Struct*>(std::calloc(1, sizeof(Ennemi_Struct)));
    const TypeEnnemi& t = types_ennemi[type >= 1 && type < NB_TYPES_ENNEMI ? type : 0];

    e->posx = float(x);
    e->posy = float(y >= Y_MIN_ENTREE && y <= Y_MAX_ENTREE ? y : Y_HORS_BORNES);
    e->type_coll = COLL_ENNEMI;

    // freq_tir draws before cpt_tir
    e->freq_tir = t.freq_base + t.freq_par_stage * Stage + t.freq_signe * tirage(t.freq_alea);
    e->cpt_tir = e->freq_tir - t.cpt_tir_ecart - tirage(t.cpt_tir_alea);
    e->param = t.param;
    e->cpt2 = t.cpt2_freq ? e->freq_tir : t.cpt2;
    if (t.boss) Boss_actif = 1;
    // the screen draws sprite[anim]: a start frame beyond 3 is taken modulo 4
    if (t.anim_p2) e->anim = p2 & 3;

    int slot = t.slot;
    int points = t.points;
    if (t.sous_types && p3 >= 1 && p3 <= NB_SOUS_TYPES) {
        slot = t.sous_types[p3 - 1].slot;
        points = t.sous_types[p3 - 1].points;
    }
    val_enn(e, flottant(t.param1, e, p1, p2), flottant(t.param2, e, p1, p2), flottant(t.param3, e, p1, p2),
            t.bord_g, t.bord_d, t.bord_h, t.bord_b, t.vie + t.vie_demi_stage * (Stage / 2), points,
            t.rayon2);
    e->type_coll = t.type_coll;
    for (int i = 0; i < 4; i++) e->sprite[i] = Tab_sprite[t.image_unique ? slot : slot + i];

    e->fct_act = t.fct_act;
    if (t.par_p3 && p3 >= 0 && p3 < 4 && t.par_p3->fct[p3]) e->fct_act = t.par_p3->fct[p3];

    insere_en_tete(ennemi_list, e);
}

void vide_tab_ennemis() { std::memset(tab_ennemis, 0, sizeof tab_ennemis); }

void destruction_ennemi(Ennemi_Struct* e)
{
    retire_de_liste(ennemi_list, e);
    std::free(e);
}

void Ennemi_touche(Ennemi_Struct* e)
{
    if (++e->cpt_tir > 2) destruction_ennemi(e);
}

int cadrage_ennemi(Ennemi_Struct* e)
{
    if (int(e->posx + e->vitx + e->bord_d) < pos_mondex - MARGE_GAUCHE ||
        int(e->posx + e->vitx - e->bord_g) > pos_mondex + MARGE_DROITE) {
        destruction_ennemi(e);
        return 1;
    }
    if (int(e->posy + e->vity) - e->bord_h < HAUT_ZONE) {
        e->posy = float(e->bord_h + HAUT_ZONE);
        e->vity = 0;
    }
    if (int(e->posy + e->vity) + e->bord_b > BAS_ZONE) {
        e->posy = float(BAS_ZONE - e->bord_b);
        e->vity = 0;
    }
    return 0;
}

void entree_ennemi()
{
    if (Ennemi_pos >= NB_ENTREES_ENNEMIS) return;
    const Entree_ennemi& n = tab_ennemis[Ennemi_pos];
    if (n.x > pos_mondex + LARGEUR_VUE) return;
    creation_ennemi(n.x, n.y, n.type, n.p1, n.p2, n.p3);
    Ennemi_pos++;
}

void delete_list_ennemi()
{
    while (ennemi_list) destruction_ennemi(ennemi_list);
}
