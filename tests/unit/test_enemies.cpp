// The enemy factory: every kind's start values, the entry height, the routines
// chosen by p3, the screen frame, the death delay and the spawn rule.
#include "harness.h"

#include "enemies/behaviours.h"
#include "enemies/bonuses.h"
#include "enemies/bosses.h"
#include "enemies/enemy.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/sprite_slots.h"
#include "game/view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Routine = void (*)(Ennemi_Struct*);

class Factory : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_game(BARE_GAME));
        Boss_actif = 0;
    }
    void TearDown() override { stop_game(); }
};

// The shot timers, drawn in their order from a seeded rand.
struct Timers {
    int freq_tir, cpt_tir;
};
using TimerRule = Timers (*)(int S);
int r16() { return (std::rand() % 256) / 16; }
Timers none(int) { return {0, 0}; }

TEST_F(Factory, EveryKindStartsWithItsRow)
{
    constexpr int X = 13000, Y = 200, P1 = 170, P2 = 2617;
    struct Row {
        int kind, slot;
        bool one_picture;
        int vie, points, rayon2, type_coll, g, d, h, b;
        float param1, param2, param3;
        TimerRule timers;
        int param, cpt2;   // cpt2 -1: starts at freq_tir
        bool boss;
        Routine routine;
        int p3;
    };
    // Stage 2: the S/2 terms add 5 hit points.
    const Row rows[] = {
        {0, 139, false, 100, 1000, 260, 3, 16, 16, 16, 16, P1, P2, 3, none, 0, 0, false, Chat_act, 0},
        {1, 36, false, 5, 25, 150, 1, 22, 22, 13, 13, P1, 261, 4.5f,
         [](int S) { int f = 110 - 10 * S - r16(); return Timers{f, f - 5}; }, 1, 0, false, Ennem1_act1, 1},
        {2, 40, false, 15, 40, 140, 1, 10, 34, 13, 13, 0, 0, 5.5f, none, 0, 0, false, Ennem2_act, 0},
        {3, 44, false, 10, 40, 256, 1, 16, 16, 17, 17, 4, 261, 3,
         [](int S) { int f = 130 - 12 * S - r16(); return Timers{f, f - 5}; }, 20, 0, false, Ennem3_act1, 0},
        {4, 48, false, 20, 50, 330, 1, 17, 17, 23, 23, 0, 0, -1,
         [](int S) {
             int f = 180 - 10 * S - r16();
             return Timers{f, f - (std::rand() % 800) / 16 - 50};
         },
         0, 0, false, Ennem4_act, 0},
        {5, 52, false, 15, 45, 170, 1, 10, 10, 20, 15, 0, 0, 0,
         [](int S) {
             int f = 100 - 10 * S - r16();
             return Timers{f, f - (std::rand() % 160) / 16 - 5};
         },
         0, 0, false, Ennem5_act, 0},
        {6, 56, false, 20, 45, 220, 1, 17, 17, 8, 22, 0, -2, 0,
         [](int S) { int f = 120 - 12 * S - r16(); return Timers{f, f - 15}; }, 0, 0, false, Ennem6_act, 0},
        {7, 60, false, 15, 55, 200, 1, 15, 15, 20, 19, 0, 0, 0,
         [](int S) {
             int f = 130 - 10 * S - r16();
             return Timers{f, f - (std::rand() % 160) / 16 - 5};
         },
         0, 0, false, Ennem7_act, 0},
        {8, 64, false, 33, 70, 270, 1, 17, 17, 17, 17, 0, 0, 0, none, 0, 0, false, Ennem8_act, 0},
        {9, 76, false, 15, 70, 260, 1, 16, 16, 16, 16, 0, 0, 0, none, 0, 0, false, Ennem11_act_prem, 0},
        {10, 72, false, 200, 70, 470, 1, 22, 22, 25, 25, 0, 0, 0, none, 0, 0, false, Ennem10_act1, 1},
        {11, 80, false, 1, 1, 0, 2, 20, 20, 12, 12, P1, P2, 3, none, 0, 0, false, Bonus_act, 0},
        {12, 84, false, 1, 2, 0, 2, 12, 12, 1, 12, P1, P2, 3, none, 0, 0, false, Bonus_act, 0},
        {13, 6, false, 1, 3, 0, 2, 16, 16, 16, 16, P1, P2, 3, none, 0, 0, false, Bonus_act, 0},
        {14, 22, false, 1, 4, 0, 2, 6, 7, 8, 9, P1, P2, 3, none, 0, 0, false, Bonus_act, 1},
        {15, 113, true, 200, 5, 256, 1, 16, 16, 16, 16, 0, 40, 17,
         [](int S) { int f = 150 + std::rand() % 150 - 5 * S; return Timers{f, f - 100}; }, 1, -1, true,
         Ennem_sub_boss1_act1, 0},
        {16, 112, true, 250, 500, 200, 1, 8, 77, 68, 68, 0, 261, 17,
         [](int S) { return Timers{60 - 5 * S, 55 - 5 * S}; }, 1, 0, true, Ennem_boss1_act1, 0},
        {17, 113, true, 200, 5, 560, 1, 24, 24, 24, 24, P1, 2, 0,
         [](int S) { int f = 150 + std::rand() % 150 - 5 * S; return Timers{f, f - 100}; }, 90, -1, true,
         Ennem_sub_boss2_act1, 1},
        {18, 112, true, 450, 750, 900, 1, 48, 48, 48, 48, P1, 2, 0, [](int) { return Timers{30, -70}; }, 90, 30,
         true, Ennem_boss2_act1, 0},
        {19, 113, true, 200, 200, 256, 1, 16, 33, 16, 16, P1, P2, P2, none, 1, 0, true, Ennem_sub_boss3_act1, 0},
        {20, 112, true, 375, 1000, 650, 1, 10, 72, 68, 68, 0, 0, 2, [](int) { return Timers{50, 0}; }, 0, 70, true,
         Ennem_boss3_act, 0},
        {21, 117, false, 1, 10, 0, 2, 20, 20, 5, 6, P1, P2, 4, none, 0, 0, false, Bonus_act, 0},
        {22, 135, false, 100, 20, 288, 1, 17, 17, 17, 17, P1, P2, 3, [](int) { return Timers{3, 0}; }, 0, 0, false,
         Cage_act, 0},
    };
    static_assert(sizeof(rows) / sizeof(rows[0]) == 23, "every kind");

    Stage = 2;
    for (const Row& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.kind));
        Boss_actif = 0;
        std::srand(100 + r.kind);
        Ennemi_Struct* e = spawn(X, Y, r.kind, P1, P2, r.p3);
        std::srand(100 + r.kind);
        Timers t = r.timers(Stage);

        ASSERT_EQ(e, ennemi_list);
        EXPECT_EQ(e->prev, nullptr);
        EXPECT_FLOAT_EQ(e->posx, X);
        EXPECT_FLOAT_EQ(e->posy, Y);
        EXPECT_EQ(e->vitx, 0);
        EXPECT_EQ(e->vity, 0);
        EXPECT_EQ(e->anim, r.kind == 9 ? (P2 & 3) : 0);   // a segment's start frame comes in p2
        EXPECT_EQ(e->cpt_anim, 0);
        EXPECT_EQ(e->vie, r.vie);
        EXPECT_EQ(e->points, r.points);
        EXPECT_EQ(e->rayon2, r.rayon2);
        EXPECT_EQ(e->type_coll, r.type_coll);
        EXPECT_EQ(e->bord_g, r.g);
        EXPECT_EQ(e->bord_d, r.d);
        EXPECT_EQ(e->bord_h, r.h);
        EXPECT_EQ(e->bord_b, r.b);
        EXPECT_FLOAT_EQ(e->param1, r.param1);
        EXPECT_FLOAT_EQ(e->param2, r.param2);
        EXPECT_FLOAT_EQ(e->param3, r.param3);
        EXPECT_EQ(e->freq_tir, t.freq_tir);
        EXPECT_EQ(e->cpt_tir, t.cpt_tir);
        EXPECT_EQ(e->param, r.param);
        EXPECT_EQ(e->cpt2, r.cpt2 < 0 ? t.freq_tir : r.cpt2);
        EXPECT_EQ(Boss_actif, r.boss ? 1 : 0);
        EXPECT_EQ(e->fct_act, r.routine);
        for (int i = 0; i < 4; i++) EXPECT_EQ(e->sprite[i], Tab_sprite[r.one_picture ? r.slot : r.slot + i]) << i;
    }
    EXPECT_EQ(count(ennemi_list), 23);
    EXPECT_EQ(check_lists(), "");
}

TEST_F(Factory, EntriesOutsideThePlayAreaEnterAtMidHeight)
{
    for (auto [y, expected] : {std::pair{20, 240}, {33, 240}, {34, 34}, {477, 477}, {478, 240}, {480, 240}}) {
        SCOPED_TRACE(y);
        EXPECT_FLOAT_EQ(spawn(300, y, 3)->posy, float(expected));
    }
}

TEST_F(Factory, KindsOutsideTheCatalogueGiveACatWithTheCagesAngles)
{
    for (int kind : {23, 40, -1}) {
        SCOPED_TRACE(kind);
        Ennemi_Struct* e = spawn(300, 200, kind, 215, 7, 0);
        EXPECT_EQ(e->fct_act, Chat_act);
        EXPECT_EQ(e->type_coll, 3);
        EXPECT_EQ(e->sprite[0], Tab_sprite[SLOT_CHAT]);
        EXPECT_FLOAT_EQ(e->param1, 215);
        EXPECT_FLOAT_EQ(e->param2, 7);
    }
}

TEST_F(Factory, P3ChoosesTheRoutineOrTheBonus)
{
    struct Case {
        int kind, p3;
        Routine routine;
    };
    // Kinds 1 and 10 with a p3 of no variant take their first routine rather than none.
    for (const Case& c : {Case{1, 1, Ennem1_act1}, {1, 2, Ennem1_act2}, {1, 3, Ennem1_act3}, {1, 0, Ennem1_act1},
                          {1, 4, Ennem1_act1}, {1, -2, Ennem1_act1}, {10, 1, Ennem10_act1}, {10, 2, Ennem10_act3},
                          {10, 0, Ennem10_act1}, {10, 3, Ennem10_act1}, {9, 0, Ennem11_act_prem}, {9, 1, Ennem11_act},
                          {9, 7, Ennem11_act}, {17, 1, Ennem_sub_boss2_act1}, {17, 0, Ennem_sub_boss2_act2},
                          {17, 2, Ennem_sub_boss2_act2}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " p3 " + std::to_string(c.p3));
        Ennemi_Struct* e = spawn(300, 200, c.kind, 180, 20, c.p3);
        EXPECT_EQ(e->fct_act, c.routine);
        if (c.kind == 1) {
            EXPECT_FLOAT_EQ(e->param3, 4.5f);
        }
    }

    struct Bonus {
        int p3, points, slot;
    };
    for (const Bonus& b : {Bonus{1, 4, 22}, {2, 5, 14}, {3, 6, 10}, {4, 7, 18}, {0, 9, 127}, {5, 9, 127}, {-1, 9, 127}}) {
        SCOPED_TRACE(b.p3);
        Ennemi_Struct* e = spawn(300, 200, 14, 0, 0, b.p3);
        EXPECT_EQ(e->points, b.points);
        for (int i = 0; i < 4; i++) EXPECT_EQ(e->sprite[i], Tab_sprite[b.slot + i]);
    }
}

TEST_F(Factory, AColumnSegmentStartsOnAFrameItHas)
{
    for (auto [p2, anim] : {std::pair{0, 0}, {3, 3}, {4, 0}, {7, 3}, {-1, 3}}) {
        SCOPED_TRACE(p2);
        EXPECT_EQ(spawn(300, 200, 9, 0, p2, 1)->anim, anim);
    }
}

TEST_F(Factory, StageTermsOfTheHitPoints)
{
    for (auto [stage, vie] : {std::pair{1, 15}, {2, 20}, {3, 20}}) {
        Stage = stage;
        EXPECT_EQ(spawn(300, 200, 4)->vie, vie) << stage;
    }
}

TEST_F(Factory, TheFrameRemovesWhatLeavesSidewaysAndClampsHeight)
{
    pos_mondex = 1000;
    struct Case {
        float x, vitx;
        bool kept;
    };
    // Kind 3: bord_g 16, bord_d 16; the test is on the next position, truncated.
    for (const Case& c : {Case{979.0f, 0, true}, {978.9f, 0, false}, {980.0f, -1.0f, true}, {979.5f, -0.6f, false},
                          {1661.0f, 0, true}, {1661.5f, 0.4f, true}, {1662.0f, 0, false}, {1661.0f, 1.0f, false}}) {
        SCOPED_TRACE(c.x);
        Ennemi_Struct* e = spawn(0, 200, 3);
        e->posx = c.x;
        e->vitx = c.vitx;
        EXPECT_EQ(cadrage_ennemi(e), c.kept ? 0 : 1);
        EXPECT_EQ(in_enemy_list(e), c.kept);
    }
    EXPECT_EQ(check_lists(), "");

    // bord_h 17 and bord_b 17: the highest place is y 49, the lowest 463.
    Ennemi_Struct* e = spawn(1300, 200, 3);
    e->posy = 50;
    e->vity = -2;
    EXPECT_EQ(cadrage_ennemi(e), 0);
    EXPECT_FLOAT_EQ(e->posy, 49);
    EXPECT_EQ(e->vity, 0);
    e->posy = 462;
    e->vity = 2;
    EXPECT_EQ(cadrage_ennemi(e), 0);
    EXPECT_FLOAT_EQ(e->posy, 463);
    EXPECT_EQ(e->vity, 0);
    e->posy = 462;
    e->vity = 1;
    EXPECT_EQ(cadrage_ennemi(e), 0);
    EXPECT_FLOAT_EQ(e->posy, 462);
    EXPECT_EQ(e->vity, 1);
}

TEST_F(Factory, DestructionKeepsTheListWhole)
{
    Ennemi_Struct* a = spawn(300, 200, 3);
    Ennemi_Struct* b = spawn(300, 200, 3);
    Ennemi_Struct* c = spawn(300, 200, 3);
    destruction_ennemi(b);
    EXPECT_EQ(ennemi_list, c);
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(a->prev, c);
    destruction_ennemi(c);
    EXPECT_EQ(ennemi_list, a);
    EXPECT_EQ(a->prev, nullptr);
    destruction_ennemi(a);
    EXPECT_EQ(ennemi_list, nullptr);
}

// Frames of play on an empty map, with one ship.
class EnemiesInPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        GameOptions o;
        o.start = EMPTY_MAP;
        ASSERT_TRUE(start_game(o, &why)) << why;
    }
    void TearDown() override { stop_game(); }
};

TEST_F(EnemiesInPlay, AKilledEnemyIsDrawnThreeFramesAndAPickUpTwo)
{
    for (auto [start, frames] : {std::pair{0, 3}, {1, 2}}) {
        SCOPED_TRACE(start);
        Ennemi_Struct* e = spawn(pos_mondex + 400, 200, 8);
        e->fct_act = Ennemi_touche;
        e->cpt_tir = start;
        float x = e->posx;
        for (int f = 1; f < frames; f++) {
            step();
            ASSERT_TRUE(in_enemy_list(e)) << f;
            EXPECT_FLOAT_EQ(e->posx, x);
        }
        step();
        EXPECT_FALSE(in_enemy_list(e));
    }
}

TEST_F(EnemiesInPlay, AStepOfFifteenTenthsTurnsOneDegreeAFrame)
{
    Ennemi_Struct* e = spawn(pos_mondex + 500, 200, 1, 150, 15, 2);
    EXPECT_FLOAT_EQ(e->param2, 1.0f);
    for (int f = 1; f <= 5; f++) {
        step();
        EXPECT_FLOAT_EQ(e->param1, 150.0f + f);
    }
}

TEST_F(EnemiesInPlay, OneEntryComesInAFrameOnceTheViewReachesIt)
{
    no_spawn_entries();
    int x0 = pos_mondex + 645;
    tab_ennemis[0] = {x0, 200, 8, 0, 0, 0};
    tab_ennemis[1] = {x0, 300, 8, 0, 0, 0};
    tab_ennemis[2] = {x0 + 2, 100, 8, 0, 0, 0};
    std::vector<int> counts;
    for (int f = 0; f < 8; f++) {
        step();
        counts.push_back(count(ennemi_list));
    }
    // The view reaches x0 after 5 frames; the shared x enters one frame later.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 0, 1, 2, 3, 3}));
    EXPECT_EQ(Ennemi_pos, 3);
    EXPECT_FLOAT_EQ(ennemi_list->posy, 100);
}

TEST_F(EnemiesInPlay, TheSpawnRuleStopsAtTheEndOfTheTable)
{
    for (Entree_ennemi& n : tab_ennemis) n = {pos_mondex + 600, 200, 9, 0, 0, 1};
    Ennemi_pos = 0;
    step(NB_ENTREES_ENNEMIS + 20);
    EXPECT_EQ(Ennemi_pos, NB_ENTREES_ENNEMIS);
    EXPECT_EQ(check_lists(), "");
}

}  // namespace
