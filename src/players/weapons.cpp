/*
 * Fires a ship's volleys from a constant table indexed by weapon, then by power step. The public
 * functions each hand one row to a shared routine, which turns the global Level into a step, plays
 * the row's sound and creates the shots one by one. Level is read at each firing, so a change of
 * power shows in the very next volley. The table's shape is checked at compile time, which leaves
 * only the step to be bounded while the game runs.
 */
#include "players/weapons.h"

#include "combat/shots.h"
#include "game/pan.h"
#include "game/progress.h"
#include "game/resources.h"
#include "players/player.h"

namespace {

constexpr int NB_PAS_PUISSANCE = 5;
// Has to be at least NB_PAS_PUISSANCE, since step s needs room for s shots.
constexpr int TIRS_PAR_VOLEE_MAX = 5;

// One shot of a volley: kind, origin from the ship's position, speed.
struct Tir_volee {
    int kind;
    float dx, dy;
    float vx, vy;
};

struct Volee {
    int nb;
    Tir_volee tirs[TIRS_PAR_VOLEE_MAX];
};

struct Arme {
    // Address of the global sample pointer, not the sample itself: the table is a compile-time
    // constant, while the pointer is read when the weapon fires.
    FSOUND_SAMPLE** son;
    Volee volees[NB_PAS_PUISSANCE];   // power steps 1 to 5
};

// Shot origins: weapons 1, 2 and the bomb fire from (+10, +5), weapon 3 from
// (0, +3), the missiles of weapon 4 from (+10, -5) and (+10, +9).
constexpr Arme armes[] = {
    {&SON_TIRLSR,
     {
         {1, {{TIR_ARME1, 10, 5, 16, 0}}},
         {2, {{TIR_ARME1, 10, 5, 15.8f, -1}, {TIR_ARME1, 10, 5, 15.8f, 1}}},
         {3, {{TIR_ARME1, 10, 5, 15.7f, -1.5f}, {TIR_ARME1, 10, 5, 16, 0},
              {TIR_ARME1, 10, 5, 15.7f, 1.5f}}},
         {4, {{TIR_ARME1, 10, 5, 15.5f, -2}, {TIR_ARME1, 10, 5, 15.9f, -0.7f},
              {TIR_ARME1, 10, 5, 15.9f, 0.7f}, {TIR_ARME1, 10, 5, 15.5f, 2}}},
         {5, {{TIR_ARME1, 10, 5, 15.2f, -3}, {TIR_ARME1, 10, 5, 15.8f, -1.5f},
              {TIR_ARME1, 10, 5, 16, 0}, {TIR_ARME1, 10, 5, 15.8f, 1.5f},
              {TIR_ARME1, 10, 5, 15.2f, 3}}},
     }},
    {&SON_TIRPWR,
     {
         {1, {{TIR_ARME2, 10, 5, 16, 0}}},
         {2, {{TIR_ARME2, 10, 5, 15.8f, -2}, {TIR_ARME2, 10, 5, 15.8f, 2}}},
         {3, {{TIR_ARME2, 10, 5, 15.7f, -3}, {TIR_ARME2, 10, 5, 16, 0},
              {TIR_ARME2, 10, 5, 15.7f, 3}}},
         {4, {{TIR_ARME2, 10, 5, 15.5f, -4}, {TIR_ARME2, 10, 5, 15.9f, -0.7f},
              {TIR_ARME2, 10, 5, 15.9f, 0.7f}, {TIR_ARME2, 10, 5, 15.5f, 4}}},
         {5, {{TIR_ARME2, 10, 5, 15.2f, -5}, {TIR_ARME2, 10, 5, 15.8f, -2},
              {TIR_ARME2, 10, 5, 16, 0}, {TIR_ARME2, 10, 5, 15.8f, 2},
              {TIR_ARME2, 10, 5, 15.2f, 5}}},
     }},
    {&SON_TIRBBL,
     {
         {1, {{TIR_ARME3_AVANT, 0, 3, 16, 0}}},
         {2, {{TIR_ARME3_AVANT, 0, 3, 16, 0}, {TIR_ARME3_ARRIERE, 0, 3, -16, 0}}},
         {3, {{TIR_ARME3_AVANT, 0, 3, 16, 0}, {TIR_ARME3_ARRIERE, 0, 3, -16, 0},
              {TIR_ARME3_BAS, 0, 3, 0, 16}}},
         {4, {{TIR_ARME3_AVANT, 0, 3, 16, 0}, {TIR_ARME3_ARRIERE, 0, 3, -16, 0},
              {TIR_ARME3_BAS, 0, 3, 0, 16}, {TIR_ARME3_HAUT, 0, 3, 0, -16}}},
         {5, {{TIR_ARME3_AVANT, 0, 3, 16, -2}, {TIR_ARME3_AVANT, 0, 3, 16, 2},
              {TIR_ARME3_ARRIERE, 0, 3, -16, 0}, {TIR_ARME3_BAS, 0, 3, 0, 16},
              {TIR_ARME3_HAUT, 0, 3, 0, -16}}},
     }},
    {&SON_TIRMSL,
     {
         {1, {{TIR_ARME4, 10, 5, 16, 0}}},
         {2, {{TIR_ARME4, 10, -5, 16, 0}, {TIR_ARME4, 10, 9, 16, 0}}},
         {3, {{TIR_ARME4, 10, -5, 16, 0}, {TIR_ARME4, 10, 9, 16, 0},
              {TIR_ARME4_COURBE, 10, 5, 12, 3}}},
         {4, {{TIR_ARME4, 10, -5, 16, 0}, {TIR_ARME4, 10, 9, 16, 0},
              {TIR_ARME4_COURBE, 10, 5, 12, 3}, {TIR_ARME4_BOMBE, 10, 5, 2, 9}}},
         {5, {{TIR_ARME4, 10, -5, 16, 0}, {TIR_ARME4, 10, 9, 16, 0},
              {TIR_ARME4_COURBE, 10, 5, 14, 3}, {TIR_ARME4_COURBE, 10, 5, 10, 3},
              {TIR_ARME4_BOMBE, 10, 5, 2, 9}}},
     }},
};
constexpr int NB_ARMES = sizeof(armes) / sizeof(armes[0]);
static_assert(NB_ARMES == 4, "four weapons");

// Only nb is compared with the step. A shot left out of the braces would be zero-filled and not
// noticed here, so nb and its list have to change together.
constexpr bool volees_completes()
{
    for (const Arme& a : armes)
        for (int s = 0; s < NB_PAS_PUISSANCE; s++)
            if (a.volees[s].nb != s + 1) return false;
    return true;
}
static_assert(volees_completes(), "step s fires s shots");

void tire(const Arme& a, Player_Struct* p)
{
    int s = Level >> 3;
    // Level 20 gives step 2, read from volees[1]. Levels 0 to 7 give step 0, which becomes 5 just
    // like levels from 48 up, so the index below stays within 0 to 4.
    if (s < 1 || s > NB_PAS_PUISSANCE) s = NB_PAS_PUISSANCE;
    joue_son_a(*a.son, p->posx);
    const Volee& v = a.volees[s - 1];
    for (int i = 0; i < v.nb; i++) {
        const Tir_volee& t = v.tirs[i];
        // The speeds go out as the table holds them; the ship's own vitx and vity are not added.
        creation_tir(CAMP_JOUEUR, t.kind, p->posx + t.dx, p->posy + t.dy, t.vx, t.vy);
    }
}

}  // namespace

void Tir_player_type1(Player_Struct* p) { tire(armes[0], p); }
void Tir_player_type2(Player_Struct* p) { tire(armes[1], p); }
void Tir_player_type3(Player_Struct* p) { tire(armes[2], p); }
void Tir_player_type4(Player_Struct* p) { tire(armes[3], p); }
