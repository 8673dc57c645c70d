// Rockets and bursts stepped frame by frame: heading, speed, trail, burst,
// the edges of the area, and the explosions a burst scatters.
#include "harness.h"

#include "combat/explosions.h"
#include "combat/fireworks.h"
#include "enemies/enemy.h"
#include "game/lists.h"
#include "game/resources.h"
#include "game/sprite_slots.h"
#include "shell/trig.h"

#include "shell/sound.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// The first frame slot of an explosion, from its pictures.
int slot_of(const Explo_Struct* e)
{
    // Compares picture addresses, so the lowest slot holding that picture wins, and -1 means that
    // it is in no slot.
    for (int slot = 0; slot < NB_SPRITE_SLOTS; slot++)
        if (e->sprite[0] == Tab_sprite[slot]) return slot;
    return -1;
}

// Each test gets its own bare game. New fireworks and explosions go to the head of their global
// lists, which is why the tests read ennemi_list and explo_list directly after a creation.
class Fireworks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_game(BARE_GAME));
        // A fixed seed makes the random lifetimes and scatter repeat from run to run.
        std::srand(3);
    }
    void TearDown() override { stop_game(); }

    // The firework just created, with a lifetime of our choosing.
    Ennemi_Struct* launch(int kind, int x, int y, int angle, int lifetime)
    {
        creation_artifice(kind, x, y, angle);
        // ASSERT macros need a function returning void, so a failed creation is reported here and
        // the null is passed on to the caller.
        EXPECT_NE(ennemi_list, nullptr);
        if (ennemi_list) ennemi_list->freq_tir = lifetime;
        return ennemi_list;
    }
};

// Rockets, kinds 1 and 3, share one act function, and bursts, kinds 2 and 4, share the other.
// Within each pair it is the points that tell the kinds apart in these tests.
TEST_F(Fireworks, EachKindStartsFromItsRow)
{
    struct Case {
        int kind;
        int points;
        void (*act)(Ennemi_Struct*);
    };
    const Case cases[] = {{1, 5, Artifice1}, {2, 1, Artifice1_Explosion}, {3, 6, Artifice1},
                          {4, 7, Artifice1_Explosion}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        creation_artifice(c.kind, 200, 445, 87);
        Ennemi_Struct* e = ennemi_list;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->prev, nullptr);
        EXPECT_EQ(e->points, c.points);
        EXPECT_EQ(e->fct_act, c.act);
        EXPECT_FLOAT_EQ(e->posx, 200);
        EXPECT_FLOAT_EQ(e->posy, 445);
        EXPECT_FLOAT_EQ(e->param1, 87);
        EXPECT_FLOAT_EQ(e->param3, 7.0f);
        EXPECT_FLOAT_EQ(e->vitx, 0);
        EXPECT_FLOAT_EQ(e->vity, 0);
        EXPECT_EQ(e->param, 1);
        EXPECT_NE(e->type_coll, 1) << "fireworks must stay out of the ship collisions";
        for (Sprite_Struct* s : e->sprite) EXPECT_EQ(s, Tab_sprite[SLOT_INVISIBLE]);
    }
    EXPECT_EQ(check_lists(), "");

    // The lifetime covers 50 to 109 frames, ends included.
    int lo = 1000, hi = 0;
    // With 60 possible lifetimes, 3000 draws are ample to meet both ends. Removing each rocket at
    // once keeps the list from growing.
    for (int i = 0; i < 3000; i++) {
        creation_artifice(1, 200, 445, 90);
        lo = std::min(lo, ennemi_list->freq_tir);
        hi = std::max(hi, ennemi_list->freq_tir);
        destruction_ennemi(ennemi_list);
    }
    EXPECT_EQ(lo, 50);
    EXPECT_EQ(hi, 109);
}

TEST_F(Fireworks, KindsOutsideOneToFourCreateNothing)
{
    for (int kind : {0, -1, 5, 7, 1000}) creation_artifice(kind, 200, 445, 90);
    EXPECT_EQ(ennemi_list, nullptr);
}

// The starting angle settles the side of the lean, and the heading then turns 0.4 degrees a frame
// that way. Angles run counterclockwise while y grows downwards, hence the minus before the sine.
TEST_F(Fireworks, RocketsLeanSlowDownAndLeaveTheirTrail)
{
    struct Case {
        const char* name;
        int kind, angle;
        float lean;        // degrees a frame
        int trail_slot;
    };
    const Case cases[] = {
        {"kind 1 at 90 leans left", 1, 90, +0.4f, SLOT_PETITE_EXPLOSION},
        {"kind 1 at 89 leans right", 1, 89, -0.4f, SLOT_PETITE_EXPLOSION},
        {"kind 3 at 94 leans left", 3, 94, +0.4f, SLOT_EXPLOSION_TOUCHE},
        {"kind 3 at 85 leans right", 3, 85, -0.4f, SLOT_EXPLOSION_TOUCHE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing both lists makes the counts and heads below belong to this case's rocket alone.
        delete_list_ennemi();
        delete_list_explosion();
        Ennemi_Struct* e = launch(c.kind, 352, 445, c.angle, 100);
        float heading = static_cast<float>(c.angle), speed = 7.0f;
        for (int frame = 1; frame <= 80; frame++) {
            SCOPED_TRACE(frame);
            float x = e->posx, y = e->posy;
            int explosions = count(explo_list);
            e->fct_act(e);
            ASSERT_EQ(ennemi_list, e);

            heading += c.lean;
            // The test comes before the subtraction, so the speed ends just under 2: after 71
            // frames it is 2.03, the 72nd makes it 1.96, and there it stays. The 80 frames run
            // past that point.
            if (speed > 2.0f) speed -= 0.07f;
            ASSERT_NEAR(e->param1, heading, 1e-3);
            ASSERT_NEAR(e->param3, speed, 1e-4);
            // The move uses the heading cut to whole degrees, after the lean and the slowing of
            // the same frame: 90.4 still climbs straight up at 90.
            int a = static_cast<int>(e->param1);
            ASSERT_FLOAT_EQ(e->posx, x + cosinus(a) * e->param3);
            ASSERT_FLOAT_EQ(e->posy, y - sinus(a) * e->param3);

            // Frames 4, 8, 12 and so on leave one explosion each, at the place the rocket has just
            // moved to.
            bool trail = frame % 4 == 0;
            ASSERT_EQ(count(explo_list), explosions + (trail ? 1 : 0));
            if (trail) {
                EXPECT_EQ(slot_of(explo_list), c.trail_slot);
                EXPECT_FLOAT_EQ(explo_list->posx, e->posx);
                EXPECT_FLOAT_EQ(explo_list->posy, e->posy);
            }
        }
        // The speed stops slowing at its floor; the lean has carried the
        // rocket to its own side.
        EXPECT_NEAR(e->param3, 1.96f, 1e-3);
        if (c.lean > 0) EXPECT_LT(e->posx, 352);
        else EXPECT_GT(e->posx, 352);
    }
}

// A rocket acts through its whole lifetime, and the next call replaces it with a burst: kind 1
// gives the burst with 1 point, kind 3 the one with 7.
TEST_F(Fireworks, ARocketBurstsAtItsLifetimeIntoItsOwnKind)
{
    struct Case {
        int kind, lifetime;
        int burst_points;
    };
    for (const Case& c : {Case{1, 50, 1}, Case{3, 109, 7}, Case{1, 77, 1}}) {
        SCOPED_TRACE(c.kind);
        delete_list_ennemi();
        Ennemi_Struct* e = launch(c.kind, 300, 445, 92, c.lifetime);
        for (int frame = 1; frame <= c.lifetime; frame++) e->fct_act(e);
        ASSERT_EQ(ennemi_list, e) << "still climbing on the frame of its lifetime";
        // Copied first because the next call removes the rocket, after which e must not be read.
        float x = e->posx, y = e->posy;
        e->fct_act(e);
        ASSERT_EQ(count(ennemi_list), 1);
        Ennemi_Struct* b = ennemi_list;
        EXPECT_EQ(b->fct_act, Artifice1_Explosion);
        EXPECT_EQ(b->points, c.burst_points);
        // The burst starts at the whole-number part of the rocket's place, so 300.7 would become
        // 300.
        EXPECT_FLOAT_EQ(b->posx, static_cast<float>(static_cast<int>(x)));
        EXPECT_FLOAT_EQ(b->posy, static_cast<float>(static_cast<int>(y)));
        EXPECT_FLOAT_EQ(b->param1, 0);
        EXPECT_EQ(b->cpt2, 0);
        EXPECT_EQ(check_lists(), "");
    }
}

// Each pair of cases lies one pixel apart on either side of a limit. On the right, 665 moves to
// 671.93 and stays, 666 moves to 672.93 and goes; at the top, 12 ends at 5.07 and 11 at 4.07.
TEST_F(Fireworks, RocketsLeavingTheAreaVanishWithoutABurst)
{
    struct Case {
        const char* name;
        int x, y, angle;
        bool stays;
    };
    // One frame at speed 6.93; the heading after the first lean.
    const Case cases[] = {
        {"left edge reached", 39, 300, 180, true},     // 32.07
        {"left edge passed", 38, 300, 180, false},     // 31.07
        {"right edge reached", 665, 300, 0, true},     // 0 leans to -0.4, still heading 0
        {"right edge passed", 666, 300, 0, false},
        {"top reached", 300, 12, 90, true},            // 5.07
        {"top passed", 300, 11, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete_list_ennemi();
        delete_list_explosion();
        Ennemi_Struct* e = launch(1, c.x, c.y, c.angle, 1);
        e->cpt_anim = 3;   // a trail explosion is due on this frame
        e->fct_act(e);
        EXPECT_EQ(count(ennemi_list), c.stays ? 1 : 0);
        // A rocket that has left the area is removed without the trail explosion that was due.
        EXPECT_EQ(count(explo_list), c.stays ? 1 : 0);
    }
}

// A burst sinks one pixel a frame, scatters an explosion every seventh frame and disappears on
// frame lifetime / 2 + 1, rounded down: 50 gives 26, 109 gives 55.
TEST_F(Fireworks, BurstsScatterTheirExplosionsWithTheirSound)
{
    ASSERT_TRUE(open_test_sound({&SON_BIGEXPL, &SON_PETITEEXPL, &SON_TOUCH}));
    struct Case {
        const char* name;
        int kind, x, y, lifetime;
        int frames;              // the frame it is removed on
        int slot;
        bool sounds;
        int x_lo, x_hi;          // where its explosions may start
    };
    // Explosions start from 50 left to 49 right of the burst, held between 64 and 640. Around 10
    // that is -40 to 59, all moved to 64; around 620 it is 570 to 669, cut at 640.
    const Case cases[] = {
        {"big, shortest", 2, 300, 200, 50, 26, SLOT_GROSSE_EXPLOSION, true, 250, 349},
        {"silent, longest", 4, 300, 200, 109, 55, SLOT_EXPLOSION, false, 250, 349},
        {"held at the left", 2, 10, 200, 80, 41, SLOT_GROSSE_EXPLOSION, true, 64, 64},
        {"held at the right", 4, 700, 200, 80, 41, SLOT_EXPLOSION, false, 640, 640},
        {"near the right limit", 2, 620, 0, 80, 41, SLOT_GROSSE_EXPLOSION, true, 570, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete_list_ennemi();
        delete_list_explosion();
        // Sounds still playing from the previous case would be counted in this one.
        arrete_canaux();
        Ennemi_Struct* e = launch(c.kind, c.x, c.y, 0, c.lifetime);
        int made = 0;
        for (int frame = 1; frame < c.frames; frame++) {
            SCOPED_TRACE(frame);
            int before = count(explo_list);
            e->fct_act(e);
            ASSERT_EQ(ennemi_list, e);
            EXPECT_FLOAT_EQ(e->posy, static_cast<float>(c.y + frame));
            bool due = frame % 7 == 0;
            ASSERT_EQ(count(explo_list), before + (due ? 1 : 0));
            if (!due) continue;
            made++;
            EXPECT_EQ(slot_of(explo_list), c.slot);
            EXPECT_GE(explo_list->posx, c.x_lo);
            EXPECT_LE(explo_list->posx, c.x_hi);
            // The height is not limited: a burst at the top scatters above it.
            EXPECT_GE(explo_list->posy, c.y + frame - 50);
            EXPECT_LE(explo_list->posy, c.y + frame + 49);
        }
        e->fct_act(e);
        EXPECT_EQ(ennemi_list, nullptr);
        // A burst removed on frame 26 has acted 25 times before that and scattered at frames 7, 14
        // and 21, which makes 3.
        EXPECT_EQ(made, (c.frames - 1) / 7);
        EXPECT_EQ(canaux_en_jeu(-1), c.sounds ? made : 0);
    }
    // Rocket trails are silent.
    delete_list_explosion();
    arrete_canaux();
    for (int kind : {1, 3}) {
        Ennemi_Struct* e = launch(kind, 300, 445, 90, 100);
        for (int frame = 0; frame < 8; frame++) e->fct_act(e);
    }
    // Two rockets of eight frames each leave a trail explosion on frames 4 and 8.
    EXPECT_EQ(count(explo_list), 4);
    EXPECT_EQ(canaux_en_jeu(-1), 0);
    close_test_sound();
}

}  // namespace
