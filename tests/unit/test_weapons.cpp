// The four weapons: every volley at every power step, and one panned sound a volley.
#include "harness.h"
#include "stereo_meter.h"

#include "combat/shots.h"
#include "game/lists.h"
#include "game/pan.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprite_slots.h"
#include "game/view.h"
#include "players/player.h"
#include "players/weapons.h"
#include "shell/sound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using Move = void (*)(Shoot_struct*);

// Shot kinds told apart by picture and movement.
int kind_of(const Shoot_struct* s)
{
    // Neither field is enough alone: slots 94, 95 and 97 to 100 tell their kinds apart by picture,
    // while kinds 6, 12 and 13 share slot 96 and differ in their movement function.
    struct Id {
        int kind, slot;
        Move move;
    };
    const Id ids[] = {{0, 94, Tir1_mvmt}, {1, 95, Tir2_mvmt},  {2, 98, Tir1_mvmt},
                      {3, 99, Tir1_mvmt}, {4, 97, Tir1_mvmt},  {5, 100, Tir1_mvmt},
                      {6, 96, Tir1_mvmt}, {12, 96, Tir2_mvmt}, {13, 96, Tir4_mvmt1}};
    for (const Id& id : ids)
        if (s->sprite == Tab_sprite[id.slot] && s->fct_mvmt == id.move) return id.kind;
    // No volley in the tables holds kind -1, so a shot with an unknown pairing fails the
    // comparison of kinds.
    return -1;
}

// dx and dy are offsets from the ship's posx and posy, vx and vy the speeds expected in vitx and
// vity.
struct Shot {
    int kind;
    float dx, dy, vx, vy;
};

// The shots made since the list was empty, oldest first.
std::vector<Shoot_struct*> in_creation_order()
{
    std::vector<Shoot_struct*> v;
    // The list is walked from its head, where the newest shot stands, and inserting at the front
    // of the vector turns that order round. The volley tables rely on this, since they are
    // compared index by index.
    for (Shoot_struct* s = haut_list_tir_play; s; s = s->next) v.insert(v.begin(), s);
    return v;
}

// The ship stands at 300, 200 with the game started bare, so a table offset of 10, 5 means a shot
// at 310, 205.
class Weapons : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_game(BARE_GAME));
        p = add_test_ship(0);
        p->posx = 300;
        p->posy = 200;
    }
    void TearDown() override { stop_game(); }
    Player_Struct* p = nullptr;
};

TEST_F(Weapons, EveryVolleyAtEveryPowerStep)
{
    using Volley = std::vector<Shot>;
    // steps[0] is the volley of power step 1, steps[4] that of step 5.
    struct Weapon {
        void (*fire)(Player_Struct*);
        Volley steps[5];
    };
    // Shots stand in the order the weapon makes them, so changing that order in a weapon fails
    // here even when the volley looks the same on screen.
    const Weapon weapons[] = {
        {Tir_player_type1,
         {{{0, 10, 5, 16, 0}},
          {{0, 10, 5, 15.8f, -1}, {0, 10, 5, 15.8f, 1}},
          {{0, 10, 5, 15.7f, -1.5f}, {0, 10, 5, 16, 0}, {0, 10, 5, 15.7f, 1.5f}},
          {{0, 10, 5, 15.5f, -2}, {0, 10, 5, 15.9f, -0.7f}, {0, 10, 5, 15.9f, 0.7f}, {0, 10, 5, 15.5f, 2}},
          {{0, 10, 5, 15.2f, -3}, {0, 10, 5, 15.8f, -1.5f}, {0, 10, 5, 16, 0}, {0, 10, 5, 15.8f, 1.5f},
           {0, 10, 5, 15.2f, 3}}}},
        {Tir_player_type2,
         {{{1, 10, 5, 16, 0}},
          {{1, 10, 5, 15.8f, -2}, {1, 10, 5, 15.8f, 2}},
          {{1, 10, 5, 15.7f, -3}, {1, 10, 5, 16, 0}, {1, 10, 5, 15.7f, 3}},
          {{1, 10, 5, 15.5f, -4}, {1, 10, 5, 15.9f, -0.7f}, {1, 10, 5, 15.9f, 0.7f}, {1, 10, 5, 15.5f, 4}},
          {{1, 10, 5, 15.2f, -5}, {1, 10, 5, 15.8f, -2}, {1, 10, 5, 16, 0}, {1, 10, 5, 15.8f, 2},
           {1, 10, 5, 15.2f, 5}}}},
        {Tir_player_type3,
         {{{2, 0, 3, 16, 0}},
          {{2, 0, 3, 16, 0}, {3, 0, 3, -16, 0}},
          {{2, 0, 3, 16, 0}, {3, 0, 3, -16, 0}, {4, 0, 3, 0, 16}},
          {{2, 0, 3, 16, 0}, {3, 0, 3, -16, 0}, {4, 0, 3, 0, 16}, {5, 0, 3, 0, -16}},
          {{2, 0, 3, 16, -2}, {2, 0, 3, 16, 2}, {3, 0, 3, -16, 0}, {4, 0, 3, 0, 16}, {5, 0, 3, 0, -16}}}},
        {Tir_player_type4,
         {{{6, 10, 5, 16, 0}},
          {{6, 10, -5, 16, 0}, {6, 10, 9, 16, 0}},
          {{6, 10, -5, 16, 0}, {6, 10, 9, 16, 0}, {12, 10, 5, 12, 3}},
          {{6, 10, -5, 16, 0}, {6, 10, 9, 16, 0}, {12, 10, 5, 12, 3}, {13, 10, 5, 2, 9}},
          {{6, 10, -5, 16, 0}, {6, 10, 9, 16, 0}, {12, 10, 5, 14, 3}, {12, 10, 5, 10, 3},
           {13, 10, 5, 2, 9}}}},
    };
    // Power levels and the step whose volley they fire; steps outside 1..5 fire step 5's.
    struct Power {
        int level, step;
    };
    // The rows agree with step = Level / 8 in whole numbers: 15 gives 1, 16 gives 2, 39 gives 4.
    // 48 gives 6, 7 and 0 give 0, all outside 1 to 5, so they expect the volley of step 5.
    const Power powers[] = {{8, 1},  {9, 1},  {10, 1}, {15, 1}, {16, 2}, {23, 2}, {24, 3},
                            {32, 4}, {39, 4}, {40, 5}, {47, 5}, {48, 5}, {7, 5},  {0, 5}};
    for (int w = 0; w < 4; w++) {
        for (const Power& pw : powers) {
            SCOPED_TRACE(testing::Message() << "weapon " << w + 1 << " Level " << pw.level);
            // Without emptying the list first, the shots of the previous volley would be counted
            // with this one.
            delete_list_tir();
            Level = pw.level;
            weapons[w].fire(p);
            std::vector<Shoot_struct*> made = in_creation_order();
            const Volley& want = weapons[w].steps[pw.step - 1];
            // This has to stop the test on a mismatch, since the loop below indexes made by the
            // size of want.
            ASSERT_EQ(made.size(), want.size());
            for (size_t i = 0; i < want.size(); i++) {
                SCOPED_TRACE(i);
                EXPECT_EQ(kind_of(made[i]), want[i].kind);
                EXPECT_EQ(made[i]->camp, 0);
                EXPECT_EQ(made[i]->degats, 5);
                // Speeds such as 15.8 have no exact float form, hence the comparisons with a small
                // tolerance. Weapon 4 at step 2 expects its first shot at 310, 195 and its second
                // at 310, 209.
                EXPECT_FLOAT_EQ(made[i]->posx, 300 + want[i].dx);
                EXPECT_FLOAT_EQ(made[i]->posy, 200 + want[i].dy);
                EXPECT_FLOAT_EQ(made[i]->vitx, want[i].vx);
                EXPECT_FLOAT_EQ(made[i]->vity, want[i].vy);
            }
        }
    }
    EXPECT_EQ(haut_list_tir_ennemi, nullptr);
}

class WeaponSound : public Weapons {
protected:
    // The game and the ship come first, then the sound with the four weapon samples; TearDown
    // undoes them in reverse.
    void SetUp() override
    {
        Weapons::SetUp();
        ASSERT_TRUE(open_test_sound({&SON_TIRLSR, &SON_TIRPWR, &SON_TIRBBL, &SON_TIRMSL}));
    }
    void TearDown() override
    {
        ecoute_mixage(nullptr, nullptr);
        close_test_sound();
        Weapons::TearDown();
    }
};

TEST_F(WeaponSound, OneSoundAVolleyWhateverItsSize)
{
    // 47 / 8 is 5, the step at which each of the four weapons fires five shots, so one sound per
    // shot would show as five new channels.
    Level = 47;
    int before = canaux_en_jeu(-1);
    for (auto fire : {Tir_player_type1, Tir_player_type2, Tir_player_type3, Tir_player_type4}) {
        fire(p);
        // Channels are not stopped between weapons, so the expected count climbs by one with each
        // volley, up to four above the start.
        EXPECT_EQ(canaux_en_jeu(-1), ++before);
    }
}

TEST_F(WeaponSound, TheVolleyIsPannedByTheShipsScreenPlace)
{
    // With the view moved to 2000, a pan worked out from the world x without taking off the view's
    // start would give wrong values.
    pos_mondex = 2000;
    // The leftmost and rightmost screen places cadrage leaves a ship.
    EXPECT_EQ(pan_monde_x(2000 + 30), 12);
    EXPECT_EQ(pan_monde_x(2000 + 623), 249);

    struct Case {
        const char* name;
        float screen_x;
        bool left_louder, right_louder;
    };
    // At the centre neither side may be more than five times the other, so both flags are false.
    const Case cases[] = {{"leftmost", 30, true, false}, {"centre", 320, false, false},
                          {"rightmost", 623, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sound still playing from the case before would be mixed into this measurement and blur
        // its balance.
        arrete_canaux();
        p->posx = 2000 + c.screen_x;
        // Listening has to begin before the shot is fired, so that the volley's sound falls inside
        // the measured stretch.
        start_listening();
        Tir_player_type1(p);
        Stereo heard = stop_listening();
        double l = heard.left, r = heard.right;
        // Silence would otherwise pass the centre case, as 0 > 5 * 0 is false on both sides.
        ASSERT_GT(l + r, 0) << "no sound mixed";
        EXPECT_EQ(l > 5 * r, c.left_louder);
        EXPECT_EQ(r > 5 * l, c.right_louder);
    }
}

}  // namespace
