/*
 * Turns level entries into live enemies, bosses and bonuses, and frees them again. An entry of
 * tab_ennemis waits until entree_ennemi finds it near the view; creation_ennemi then combines the
 * table row of its kind with the ints p1, p2 and p3 into a record and links it into ennemi_list.
 * Cage_act and the boss of stage 2 call creation_ennemi directly. The record then lives through
 * its fct_act, which the routines replace to change state. Removal goes through
 * destruction_ennemi, so code that may have reached it must not touch the record again.
 */
#include "enemies/enemy.h"

#include "enemies/behaviours.h"
#include "enemies/bonuses.h"
#include "enemies/bosses.h"
#include "game/difficulty.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/sprite_slots.h"
#include "game/view.h"

#include <cstdlib>
#include <cstring>

// Read in index order through Ennemi_pos, one entry at a time, so the entries need to be in
// ascending x: one that is out of order holds back those behind it.
Entree_ennemi tab_ennemis[NB_ENTREES_ENNEMIS];

namespace {

using Routine = void (*)(Ennemi_Struct*);

// Where a start float comes from: a constant, or one of the entry's ints.
// The divisions are made on the ints, then the quotient becomes a float.
enum Source { CONST, P1, P2, P1_SUR_10, P2_SUR_10, P2_SUR_1000, POSX_MOINS };

// v counts only for CONST and POSX_MOINS; the other sources ignore it, which is why their rows
// write 0.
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
// The divisor is 1 rather than 0 so that the pair stays a valid division even though tirage stops
// at the modulo.
constexpr Alea SANS_ALEA = {0, 1};
constexpr Alea R16 = {256, 16};   // 0..15

// Routines chosen by p3; p3 outside the array, or a null entry, gives the default.
struct ParP3 {
    // Indexed by p3 itself, from 0, unlike sous_types_14, which starts at p3 = 1.
    Routine fct[4];
};

// Kind 14: the weapon bonuses for p3 1 to 4; any other p3 is the shield of the row.
struct SousType {
    int slot;
    // For a bonus this is no score: Bonus_act hands it to applique_bonus as the index into
    // effets_bonus, so the two tables must agree.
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
// Only p3 = 0 makes a head. Any other value, even one outside the array, gives a segment, because
// the default of row 9 is Ennem11_act too.
constexpr ParP3 routines_9 = {{Ennem11_act_prem, Ennem11_act, Ennem11_act, Ennem11_act}};
constexpr ParP3 routines_10 = {{Ennem10_act1, Ennem10_act1, Ennem10_act3, Ennem10_act1}};
// p3 = 1 selects the loop with sens 1; every other value gives the mirrored one, as does the
// default of the row.
constexpr ParP3 routines_17 = {{Ennem_sub_boss2_act2, Ennem_sub_boss2_act1, Ennem_sub_boss2_act2,
                                Ennem_sub_boss2_act2}};

constexpr Flottant c(float v) { return {CONST, v}; }
constexpr Flottant F_P1 = {P1, 0};
constexpr Flottant F_P2 = {P2, 0};
constexpr Flottant F0 = c(0);

// A row names the fields it sets; those without a start value here it must set.
struct TypeEnnemi {
    // Rows use designated initialisers, which must follow the order of declaration, so a new field
    // has to be named in the rows at the same place as here. A field left out of a row without a
    // start value compiles and becomes 0 or null.
    int slot;                    // first of four frames, or the one picture of a boss
    bool image_unique = false;   // the four entries share slot
    Routine fct_act;
    const ParP3* par_p3 = nullptr;
    const SousType* sous_types = nullptr;
    int vie;
    // Stage / 2 is an integer division: kind 2 has 10 hit points in stage 1 and 15 in stages 2 and
    // 3.
    int vie_demi_stage = 0;      // added per step of Stage / 2
    int points;
    int rayon2;
    int type_coll;
    int bord_g, bord_d, bord_h, bord_b;
    Flottant param1 = F0, param2 = F0, param3 = F0;
    // Kind 1 in stage 3 gets 110 - 10 * 3 - (0..15), so 65 to 80, before selon applies the
    // difficulty. With freq_signe at 0 the draw has no effect on the result.
    int freq_base = 0, freq_par_stage = 0, freq_signe = 0;
    Alea freq_alea = SANS_ALEA;
    int cpt_tir_ecart = 0;       // cpt_tir = freq_tir - ecart - draw
    Alea cpt_tir_alea = SANS_ALEA;
    int param = 0;
    // Its meaning belongs to the routine. Kind 20 starts at 70, already past the 45 that
    // Ennem_boss3_act tests, so its first three sub-bosses leave on its first frame and the next
    // ones 46 frames later.
    int cpt2 = 0;
    bool cpt2_freq = false;      // cpt2 starts at freq_tir
    bool boss = false;           // sets Boss_actif
    // Needed apart from boss because sub-bosses set Boss_actif as well, yet do not count as the
    // fight itself in boss_combattant.
    bool combat_boss = false;    // fct_act is a boss's fight, which only its death sequence ends
    bool anim_p2 = false;        // the frame to start on comes in p2
};

// One row per kind. Kind 1's param3 is its speed 4.5 whatever p3 is.
constexpr TypeEnnemi types_ennemi[] = {
    // 0 cat
    {.slot = SLOT_CHAT, .fct_act = Chat_act,
     .vie = 100, .points = 1000, .rayon2 = 260, .type_coll = COLL_CHAT,
     .bord_g = 16, .bord_d = 16, .bord_h = 16, .bord_b = 16,
     .param1 = F_P1, .param2 = F_P2, .param3 = c(3.0f)},
    // 1 wave flyer
    {.slot = SLOT_ENNEMI1, .fct_act = Ennem1_act1, .par_p3 = &routines_1,
     .vie = 5, .points = 25, .rayon2 = 150, .type_coll = COLL_ENNEMI,
     .bord_g = 22, .bord_d = 22, .bord_h = 13, .bord_b = 13,
     .param1 = F_P1, .param2 = {P2_SUR_10, 0}, .param3 = c(4.5f),
     .freq_base = 110, .freq_par_stage = -10, .freq_signe = -1, .freq_alea = R16,
     .cpt_tir_ecart = 5, .param = 1},
    // 2 interceptor
    {.slot = SLOT_ENNEMI2, .fct_act = Ennem2_act,
     .vie = 10, .vie_demi_stage = 5, .points = 40, .rayon2 = 140, .type_coll = COLL_ENNEMI,
     .bord_g = 10, .bord_d = 34, .bord_h = 13, .bord_b = 13,
     .param3 = c(5.5f)},
    // 3 drifter
    {.slot = SLOT_ENNEMI3, .fct_act = Ennem3_act1,
     .vie = 10, .points = 40, .rayon2 = 256, .type_coll = COLL_ENNEMI,
     .bord_g = 16, .bord_d = 16, .bord_h = 17, .bord_b = 17,
     .param1 = c(4.0f), .param2 = {P2_SUR_10, 0}, .param3 = c(3.0f),
     .freq_base = 130, .freq_par_stage = -12, .freq_signe = -1, .freq_alea = R16,
     .cpt_tir_ecart = 5, .param = 20},
    // 4 hunter
    {.slot = SLOT_ENNEMI4, .fct_act = Ennem4_act,
     .vie = 15, .vie_demi_stage = 5, .points = 50, .rayon2 = 330, .type_coll = COLL_ENNEMI,
     .bord_g = 17, .bord_d = 17, .bord_h = 23, .bord_b = 23,
     .param3 = c(-1.0f),
     .freq_base = 180, .freq_par_stage = -10, .freq_signe = -1, .freq_alea = R16,
     .cpt_tir_ecart = 50, .cpt_tir_alea = {800, 16}},
    // 5 fan turret
    {.slot = SLOT_ENNEMI5, .fct_act = Ennem5_act,
     .vie = 10, .vie_demi_stage = 5, .points = 45, .rayon2 = 170, .type_coll = COLL_ENNEMI,
     .bord_g = 10, .bord_d = 10, .bord_h = 20, .bord_b = 15,
     .freq_base = 100, .freq_par_stage = -10, .freq_signe = -1, .freq_alea = R16,
     .cpt_tir_ecart = 5, .cpt_tir_alea = {160, 16}},
    // 6 walker
    {.slot = SLOT_ENNEMI6, .fct_act = Ennem6_act,
     .vie = 15, .vie_demi_stage = 5, .points = 45, .rayon2 = 220, .type_coll = COLL_ENNEMI,
     .bord_g = 17, .bord_d = 17, .bord_h = 8, .bord_b = 22,
     .param2 = c(-2.0f),
     .freq_base = 120, .freq_par_stage = -12, .freq_signe = -1, .freq_alea = R16,
     .cpt_tir_ecart = 15},
    // 7 ceiling turret
    {.slot = SLOT_ENNEMI7, .fct_act = Ennem7_act,
     .vie = 10, .vie_demi_stage = 5, .points = 55, .rayon2 = 200, .type_coll = COLL_ENNEMI,
     .bord_g = 15, .bord_d = 15, .bord_h = 20, .bord_b = 19,
     .freq_base = 130, .freq_par_stage = -10, .freq_signe = -1, .freq_alea = R16,
     .cpt_tir_ecart = 5, .cpt_tir_alea = {160, 16}},
    // 8 mine
    {.slot = SLOT_ENNEMI8, .fct_act = Ennem8_act,
     .vie = 33, .points = 70, .rayon2 = 270, .type_coll = COLL_ENNEMI,
     .bord_g = 17, .bord_d = 17, .bord_h = 17, .bord_b = 17},
    // 9 column
    {.slot = SLOT_ENNEMI9, .fct_act = Ennem11_act, .par_p3 = &routines_9,
     .vie = 15, .points = 70, .rayon2 = 260, .type_coll = COLL_ENNEMI,
     .bord_g = 16, .bord_d = 16, .bord_h = 16, .bord_b = 16,
     .anim_p2 = true},
    // 10 missile
    {.slot = SLOT_ENNEMI10, .fct_act = Ennem10_act1, .par_p3 = &routines_10,
     .vie = 200, .points = 70, .rayon2 = 470, .type_coll = COLL_ENNEMI,
     .bord_g = 22, .bord_d = 22, .bord_h = 25, .bord_b = 25},
    // 11 power
    {.slot = SLOT_BONUS_PUISSANCE, .fct_act = Bonus_act,
     .vie = 1, .points = 1, .rayon2 = 0, .type_coll = COLL_BONUS,
     .bord_g = 20, .bord_d = 20, .bord_h = 12, .bord_b = 12,
     .param1 = F_P1, .param2 = F_P2, .param3 = c(3.0f)},
    // 12 energy
    {.slot = SLOT_BONUS_ENERGIE, .fct_act = Bonus_act,
     .vie = 1, .points = 2, .rayon2 = 0, .type_coll = COLL_BONUS,
     .bord_g = 12, .bord_d = 12, .bord_h = 1, .bord_b = 12,
     .param1 = F_P1, .param2 = F_P2, .param3 = c(3.0f)},
    // 13 extra ship
    {.slot = SLOT_BONUS_VIE, .fct_act = Bonus_act,
     .vie = 1, .points = 3, .rayon2 = 0, .type_coll = COLL_BONUS,
     .bord_g = 16, .bord_d = 16, .bord_h = 16, .bord_b = 16,
     .param1 = F_P1, .param2 = F_P2, .param3 = c(3.0f)},
    // 14 weapon or shield
    {.slot = SLOT_BONUS_BOUCLIER, .fct_act = Bonus_act, .sous_types = sous_types_14,
     .vie = 1, .points = 9, .rayon2 = 0, .type_coll = COLL_BONUS,
     .bord_g = 6, .bord_d = 7, .bord_h = 8, .bord_b = 9,
     .param1 = F_P1, .param2 = F_P2, .param3 = c(3.0f)},
    // 15 sub-boss of stage 1
    {.slot = SLOT_SOUS_BOSS, .image_unique = true, .fct_act = Ennem_sub_boss1_act1,
     .vie = 200, .points = 5, .rayon2 = 256, .type_coll = COLL_ENNEMI,
     .bord_g = 16, .bord_d = 16, .bord_h = 16, .bord_b = 16,
     .param2 = {POSX_MOINS, 12960.0f}, .param3 = {P1_SUR_10, 0},
     .freq_base = 150, .freq_par_stage = -5, .freq_signe = 1, .freq_alea = {150, 1},
     .cpt_tir_ecart = 100, .param = 1, .cpt2_freq = true, .boss = true},
    // 16 boss of stage 1
    {.slot = SLOT_BOSS, .image_unique = true, .fct_act = Ennem_boss1_act1,
     .vie = 250, .points = 500, .rayon2 = 200, .type_coll = COLL_ENNEMI,
     .bord_g = 8, .bord_d = 77, .bord_h = 68, .bord_b = 68,
     .param2 = {P2_SUR_10, 0}, .param3 = {P1_SUR_10, 0},
     .freq_base = 60, .freq_par_stage = -5,
     .cpt_tir_ecart = 5, .param = 1, .boss = true, .combat_boss = true},
    // 17 sub-boss of stage 3
    {.slot = SLOT_SOUS_BOSS, .image_unique = true, .fct_act = Ennem_sub_boss2_act2,
     .par_p3 = &routines_17,
     .vie = 200, .points = 5, .rayon2 = 560, .type_coll = COLL_ENNEMI,
     .bord_g = 24, .bord_d = 24, .bord_h = 24, .bord_b = 24,
     .param1 = F_P1, .param2 = {P2_SUR_1000, 0},
     .freq_base = 150, .freq_par_stage = -5, .freq_signe = 1, .freq_alea = {150, 1},
     .cpt_tir_ecart = 100, .param = 90, .cpt2_freq = true, .boss = true},
    // 18 boss of stage 3
    {.slot = SLOT_BOSS, .image_unique = true, .fct_act = Ennem_boss2_act1,
     .vie = 450, .points = 750, .rayon2 = 900, .type_coll = COLL_ENNEMI,
     .bord_g = 48, .bord_d = 48, .bord_h = 48, .bord_b = 48,
     .param1 = F_P1, .param2 = {P2_SUR_1000, 0},
     .freq_base = 30,
     .cpt_tir_ecart = 100, .param = 90, .cpt2 = 30, .boss = true, .combat_boss = true},
    // 19 sub-boss of stage 2
    {.slot = SLOT_SOUS_BOSS, .image_unique = true, .fct_act = Ennem_sub_boss3_act1,
     .vie = 200, .points = 200, .rayon2 = 256, .type_coll = COLL_ENNEMI,
     .bord_g = 16, .bord_d = 33, .bord_h = 16, .bord_b = 16,
     .param1 = F_P1, .param2 = F_P2, .param3 = F_P2,
     .param = 1, .boss = true},
    // 20 boss of stage 2
    {.slot = SLOT_BOSS, .image_unique = true, .fct_act = Ennem_boss3_act,
     .vie = 375, .points = 1000, .rayon2 = 650, .type_coll = COLL_ENNEMI,
     .bord_g = 10, .bord_d = 72, .bord_h = 68, .bord_b = 68,
     .param3 = c(2.0f),
     .freq_base = 50,
     .cpt_tir_ecart = 50, .cpt2 = 70, .boss = true, .combat_boss = true},
    // 21 special shot
    {.slot = SLOT_BONUS_SPECIAL, .fct_act = Bonus_act,
     .vie = 1, .points = 10, .rayon2 = 0, .type_coll = COLL_BONUS,
     .bord_g = 20, .bord_d = 20, .bord_h = 5, .bord_b = 6,
     .param1 = F_P1, .param2 = F_P2, .param3 = c(4.0f)},
    // 22 cage
    {.slot = SLOT_CAGE, .fct_act = Cage_act,
     .vie = 100, .points = 20, .rayon2 = 288, .type_coll = COLL_ENNEMI,
     .bord_g = 17, .bord_d = 17, .bord_h = 17, .bord_b = 17,
     .param1 = F_P1, .param2 = F_P2, .param3 = c(3.0f),
     .freq_base = 3,
     .cpt_tir_ecart = 3},
};

// Cage_act asks for kind 23 and counts on it lying outside the table, which gives row 0, the cat.
// A new row 23 would change what comes out of a broken cage, so TYPE_CHAT_LIBERE would have to
// move with it.
constexpr int NB_TYPES_ENNEMI = 23;
static_assert(sizeof(types_ennemi) / sizeof(types_ennemi[0]) == NB_TYPES_ENNEMI, "one row per kind");

constexpr int Y_HORS_BORNES = 240;

constexpr int HAUT_ZONE = 32;      // the top screen row
constexpr int BAS_ZONE = 480;      // the bottom of the play area
constexpr int MARGE_GAUCHE = 5;
// Lies beyond LARGEUR_VUE, so an entry created right at the edge of the view is not removed at
// once by cadrage_ennemi.
constexpr int MARGE_DROITE = 645;
constexpr int LARGEUR_VUE = 640;   // an entry comes in once the right edge reaches it

// The division narrows the range: {256, 16} gives 0 to 15, {800, 16} gives 0 to 49, {150, 1} gives
// 0 to 149. Testing the modulo first also avoids a remainder by zero.
int tirage(Alea a) { return a.modulo ? (std::rand() % a.modulo) / a.diviseur : 0; }

// Reads posx from the record for POSX_MOINS, so the position must be set before the call.
float flottant(Flottant f, const Ennemi_Struct* e, int p1, int p2)
{
    switch (f.source) {
    case P1: return float(p1);
    case P2: return float(p2);
    case P1_SUR_10: return float(p1 / 10);
    // The fraction is lost before the conversion: p2 = 45 gives 4.0, not 4.5, and -45 gives -4.0.
    case P2_SUR_10: return float(p2 / 10);
    case P2_SUR_1000: return float(p2 / 1000);
    // Used by kind 15: created at x = 13500 it gets 540, and Ennem_sub_boss1_retour flies it back
    // until it is 540 to the right of pos_mondex.
    case POSX_MOINS: return e->posx - f.v;
    case CONST: break;
    }
    return f.v;
}

}  // namespace

// Sets only the fields passed in; position, timers, routine, sprites and type_coll are left to the
// caller.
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
    // The zeroed memory is what starts the speeds, anim and cpt_anim at 0, since the rows have no
    // field for them.
    Ennemi_Struct* e = static_cast<Ennemi_Struct*>(std::calloc(1, sizeof(Ennemi_Struct)));
    // Any kind outside 1 to 22, negative ones included, falls back to row 0 instead of reading
    // past the table.
    const TypeEnnemi& t = types_ennemi[type >= 1 && type < NB_TYPES_ENNEMI ? type : 0];

    e->posx = float(x);
    // A height outside the allowed range is replaced by 240, not clamped to the nearer limit.
    e->posy = float(y >= Y_MIN_ENTREE && y <= Y_MAX_ENTREE ? y : Y_HORS_BORNES);
    e->type_coll = COLL_ENNEMI;

    // freq_tir draws before cpt_tir
    e->freq_tir = selon(t.freq_base + t.freq_par_stage * Stage + t.freq_signe * tirage(t.freq_alea),
                        regles_difficulte().intervalle_tirs);
    // Counted back from freq_tir, so the first wait depends on the offset and not on the interval.
    // Kind 16 has an offset of 5 and Ennem_boss1_act1 increments before it compares with >, so its
    // first shot comes on the sixth frame. The result may be negative, which only lengthens the
    // wait.
    e->cpt_tir = e->freq_tir - t.cpt_tir_ecart - tirage(t.cpt_tir_alea);
    e->param = t.param;
    // Must follow freq_tir. Kind 15 keeps this first interval in cpt2 as the base to which
    // Ennem_sub_boss1_retour adds a new draw of 0 to 149 after each charge.
    e->cpt2 = t.cpt2_freq ? e->freq_tir : t.cpt2;
    if (t.boss) Boss_actif = 1;
    // the screen draws sprite[anim]: a start frame beyond 3 is taken modulo 4
    if (t.anim_p2) e->anim = p2 & 3;

    int slot = t.slot;
    int points = t.points;
    // With p3 = 2, kind 14 takes SLOT_BONUS_ARME1 and points 5, which applique_bonus turns into
    // Tir_player_type1. With p3 = 0 or 5 the shield of the row stays.
    if (t.sous_types && p3 >= 1 && p3 <= NB_SOUS_TYPES) {
        slot = t.sous_types[p3 - 1].slot;
        points = t.sous_types[p3 - 1].points;
    }
    val_enn(e, flottant(t.param1, e, p1, p2), flottant(t.param2, e, p1, p2), flottant(t.param3, e, p1, p2),
            t.bord_g, t.bord_d, t.bord_h, t.bord_b, t.vie + t.vie_demi_stage * (Stage / 2), points,
            t.rayon2);
    e->type_coll = t.type_coll;
    // All four entries are filled even for a single picture, so any anim from 0 to 3 finds a
    // sprite.
    for (int i = 0; i < 4; i++) e->sprite[i] = Tab_sprite[t.image_unique ? slot : slot + i];

    e->fct_act = t.fct_act;
    // Replaces the default just set, so a p3 out of range or a null entry still leaves a valid
    // routine.
    if (t.par_p3 && p3 >= 0 && p3 < 4 && t.par_p3->fct[p3]) e->fct_act = t.par_p3->fct[p3];

    // Linked last, once the record is complete. From here on the list holds it until
    // destruction_ennemi.
    insere_en_tete(ennemi_list, e);
}

// True only while the boss is fighting: controle_mort swaps fct_act for the death routine, which
// no row holds, and the answer turns false. A boss given a second fighting routine would need to
// be recognised here too.
bool boss_combattant(const Ennemi_Struct* e)
{
    for (const TypeEnnemi& t : types_ennemi)
        if (t.combat_boss && e->fct_act == t.fct_act) return true;
    return false;
}

// Clears the entries but not Ennemi_pos, which has to be set back separately for reading to start
// again from the first one.
void vide_tab_ennemis() { std::memset(tab_ennemis, 0, sizeof tab_ennemis); }

void destruction_ennemi(Ennemi_Struct* e)
{
    // Unlinked before it is freed, while its memory can still be read. A loop over the list must
    // have fetched the next record before it runs a routine that may end here.
    retire_de_liste(ennemi_list, e);
    std::free(e);
}

void Ennemi_touche(Ennemi_Struct* e)
{
    // Whoever installs this routine must also set cpt_tir. ramasse sets 1, so the calls make it 2,
    // then 3, and the second one frees the record; a leftover shot count above 1 would end it on
    // the first call.
    if (++e->cpt_tir > 2) destruction_ennemi(e);
}

// Tests the position the record is about to take, so it belongs after the speeds are set and
// before the move. A return of 1 means that e has been freed and the caller must leave at once, as
// Cage_act does.
int cadrage_ennemi(Ennemi_Struct* e)
{
    // Removal waits until the whole body is outside: the right edge is tested on the left side,
    // and the left edge on the right side.
    if (int(e->posx + e->vitx + e->bord_d) < pos_mondex - MARGE_GAUCHE ||
        int(e->posx + e->vitx - e->bord_g) > pos_mondex + MARGE_DROITE) {
        destruction_ennemi(e);
        return 1;
    }
    if (int(e->posy + e->vity) - e->bord_h < HAUT_ZONE) {
        // Puts the edge exactly on the limit and stops the vertical motion. With bord_h 13, posy
        // 44 and vity -2 the top would reach 29, so posy becomes 45.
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
    // The index is checked before the entry is read, so calls after the last entry do nothing.
    if (Ennemi_pos >= NB_ENTREES_ENNEMIS) return;
    const Entree_ennemi& n = tab_ennemis[Ennemi_pos];
    if (n.x > pos_mondex + LARGEUR_VUE) return;
    // At most one entry comes in per call, so several with the same x appear on successive calls.
    creation_ennemi(n.x, n.y, n.type, n.p1, n.p2, n.p3);
    Ennemi_pos++;
}

void delete_list_ennemi()
{
    while (ennemi_list) destruction_ennemi(ennemi_list);
}
