// Hits between shots, enemies and ships, stepped through the frame loop.
#include "arena.h"
#include "harness.h"

#include "combat/collisions.h"
#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/bonuses.h"
#include "enemies/bosses.h"
#include "enemies/enemy.h"
#include "game/frame.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprite_slots.h"
#include "players/flight.h"
#include "players/player.h"
#include "players/players.h"
#include "players/weapons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The two counters tell outcomes apart by sprite slot: a kill or a shield contact leaves a big
// explosion, while a hit that the target survives leaves a flash.
int big_explosions() { return explosions(SLOT_GROSSE_EXPLOSION); }
int hit_flashes() { return explosions(SLOT_EXPLOSION_TOUCHE); }

using Combat = Arena;

// Each row sets up a situation in a fresh arena, steps whole frames, then reads the globals
// (Score, Life, Level, Blink) and the structs. Nothing calls the collision code directly, so the
// expected values also include what the flight and enemy routines do in those frames. Where
// neither the setup nor a hit touches Life, it reads 79, and the Life figures below count down
// from there.
TEST_F(Combat, ShotsEnemiesAndShipsHitByTheRules)
{
    Ennemi_Struct* e = nullptr;
    Shoot_struct* t = nullptr;
    // The lambdas capture e and t by reference, so check() sees the objects that setup() has just
    // made. A check may step further frames itself to follow a delayed effect.
    struct Case {
        const char* what;
        std::function<void()> setup;
        int frames;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a kind-0 shot hits a squared radius of 100 below D 116, truncated",
         [&] {
             e = still_enemy(300, 240, 50, 100);
             // dx is 10 and dy squared is 15.6, so D is about 115.6. Truncated to 115 it is under
             // 116 and hits; rounding to 116 instead would turn this into a miss.
             t = player_shot(0, 310, 240 + std::sqrt(15.6f));
         },
         1,
         [&] {
             EXPECT_EQ(e->vie, 45);
             EXPECT_FALSE(alive(t));
             EXPECT_EQ(hit_flashes(), 1);
         }},
        {"at D 116 it misses",
         [&] {
             e = still_enemy(300, 240, 50, 100);
             // Here dy is 4, so D is exactly 100 + 16 = 116. The comparison is strict, and one
             // unit more than the previous case is enough to miss.
             t = player_shot(0, 310, 244);
         },
         1,
         [&] {
             EXPECT_EQ(e->vie, 50);
             EXPECT_TRUE(alive(t));
         }},
        {"vie 6 against 5 damage: killed, paid once, removed three frames later",
         [&] {
             e = still_enemy(300, 240, 6);
             e->points = 40;
             t = player_shot(0, 300, 240);
         },
         1,
         [&] {
             // 6 - 5 leaves 1, not 0: an enemy counts as killed once its vie is below 2. The next
             // case, ending at 2, pins the other side of that limit.
             EXPECT_EQ(e->vie, 1);
             EXPECT_EQ(Score, 40u);
             // The points are zeroed as they are paid, so a second hit during the three-frame
             // delay has nothing left to add to Score.
             EXPECT_EQ(e->points, 0);
             EXPECT_EQ(e->fct_act, Ennemi_touche);
             EXPECT_EQ(e->cpt_tir, 0);
             EXPECT_EQ(big_explosions(), 1);
             EXPECT_FALSE(alive(t));
             // The killed enemy stays in the list under Ennemi_touche: it is still there after two
             // more frames and gone after the third.
             frames(2);
             EXPECT_TRUE(alive(e));
             frames(1);
             EXPECT_FALSE(alive(e));
         }},
        {"vie 7 against 5 damage: survives at 2 with a flash",
         [&] {
             e = still_enemy(300, 240, 7);
             t = player_shot(0, 300, 240);
         },
         1,
         [&] {
             EXPECT_EQ(e->vie, 2);
             EXPECT_EQ(e->fct_act, immobile);
             EXPECT_EQ(Score, 0u);
             EXPECT_EQ(hit_flashes(), 1);
             EXPECT_FALSE(alive(t));
         }},
        {"a dying enemy hit again: no score, a big explosion, its delay starts over",
         [&] {
             e = still_enemy(300, 240, 1);
             e->points = 0;
             e->fct_act = Ennemi_touche;
             // The delay is set already under way, so that finding cpt_tir at 0 afterwards proves
             // the hit restarted it.
             e->cpt_tir = 1;
             Score = 500;
             t = player_shot(0, 300, 240);
         },
         1,
         [&] {
             EXPECT_EQ(Score, 500u);
             EXPECT_EQ(big_explosions(), 1);
             EXPECT_EQ(e->cpt_tir, 0);
             EXPECT_FALSE(alive(t));
         }},
        {"bonuses and dying bosses are passed through",
         [&] {
             e = enemy(11, 300, 240);
             e->fct_act = immobile;
             Ennemi_Struct* boss = still_enemy(300, 240, 10);
             // The boss is laid over the bonus and the shot, so a hit on either of them would use
             // up the shot. Type_coll 4 is what marks the boss as dying here.
             boss->type_coll = 4;
             t = player_shot(0, 300, 240);
         },
         1, [&] { EXPECT_TRUE(alive(t)); }},
        {"an enemy shot between two ships hits only the head of the list, player 1",
         [&] {
             // Both ships are 10 pixels from the shot, so distance cannot decide which one is hit;
             // the list order does.
             place_ship(p0, 200, 230);
             place_ship(p1, 200, 250);
             Level = 20;
             t = enemy_shot(200, 240);
         },
         1,
         [&] {
             EXPECT_FALSE(alive(t));
             // The shot costs 20 of Life (79 to 59) and 8 of Level (20 to 12).
             EXPECT_EQ(Life, 59);
             EXPECT_EQ(Level, 12);
             // A squared radius of 0 is what keeps further shots from hitting the blinking ship.
             // Player 0 still has 255 below, which shows that the shot was gone before it could
             // count twice.
             EXPECT_EQ(p1->rayon2, 0);
             EXPECT_EQ(p1->cpt_blink, 60);
             EXPECT_EQ(p1->fct_vol, Vol_Blink_kb);
             EXPECT_NE(Blink, 0);
             EXPECT_EQ(p0->rayon2, 255);
             EXPECT_EQ(p0->fct_vol, Vol_Normal_kb);
         }},
        {"a blinking ship lets shots through, but an enemy still costs 16 and bounces it",
         [&] {
             p0->fct_vol = Vol_Blink_kb;
             p0->rayon2 = 0;
             p0->cpt_blink = 40;
             p0->vitx = 4;
             Blink = 1;
             t = enemy_shot(200, 240);
             e = still_enemy(210, 240, 50);
         },
         1,
         [&] {
             EXPECT_TRUE(alive(t));
             EXPECT_EQ(Life, 63);
             // The ship was moving at 4 and now drifts the other way at 3. The contact also costs
             // the enemy 20, from 50 to 30, even though the ship is blinking.
             EXPECT_EQ(p0->vitx, -3);
             EXPECT_EQ(p0->fct_vol, Vol_Collision_kb);
             EXPECT_EQ(e->vie, 30);
             EXPECT_EQ(hit_flashes(), 1);
         }},
        {"the shield destroys a touching enemy without score and absorbs shots",
         [&] {
             p0->bouclier = 1;
             p0->cpt_bouclier = 100;
             e = still_enemy(205, 240, 50);
             e->points = 40;
             t = enemy_shot(200, 240);
         },
         1,
         [&] {
             EXPECT_FALSE(alive(e));
             EXPECT_FALSE(alive(t));
             EXPECT_EQ(big_explosions(), 1);
             EXPECT_EQ(hit_flashes(), 0);
             // The enemy carries 40 points, so a Score of 0 shows that a shield contact bypasses
             // the paying kill rule. Life and the flight routine stay as they were too.
             EXPECT_EQ(Score, 0u);
             EXPECT_EQ(Life, 79);
             EXPECT_EQ(p0->rayon2, 255);
             EXPECT_EQ(p0->fct_vol, Vol_Normal_kb);
         }},
        {"rammed without a boss: the enemy loses 20 and goes at 0, without score",
         [&] {
             e = still_enemy(205, 240, 20);
             e->points = 40;
             Level = 13;
         },
         1,
         [&] {
             // 20 - 20 gives 0 and the enemy is gone within the same frame, without the
             // three-frame delay of an enemy that was shot. The ship pays 16 of Life and 4 of
             // Level.
             EXPECT_FALSE(alive(e));
             EXPECT_EQ(Score, 0u);
             EXPECT_EQ(Life, 63);
             EXPECT_EQ(Level, 9);
             EXPECT_EQ(big_explosions(), 1);
         }},
        {"once a boss has come, ramming leaves the enemy whole however often",
         [&] {
             Boss_actif = 1;
             e = still_enemy(205, 240, 10);
         },
         3,
         [&] {
             EXPECT_TRUE(alive(e));
             EXPECT_EQ(e->vie, 10);
             // The ship goes on paying 16 in each of the three frames, 79 down to 31, while the
             // enemy's vie stays at 10.
             EXPECT_EQ(Life, 79 - 3 * 16);
         }},
        {"the special emitter touching an enemy costs it nothing and is used up",
         [&] {
             e = still_enemy(300, 240, 50);
             t = player_shot(14, 300, 240);
             t->compteur = 0;   // no ring leaves this frame
         },
         1,
         [&] {
             EXPECT_EQ(e->vie, 50);
             EXPECT_EQ(hit_flashes(), 1);
             EXPECT_FALSE(alive(t));
         }},

        // A blink is not lost to a collision drift.
        {"a ship touched while blinking drifts, blinks on, then gets its radius back",
         [&] {
             p0->fct_vol = Vol_Blink_kb;
             p0->rayon2 = 0;
             p0->cpt_blink = 30;
             p0->vitx = 4;
             Blink = 1;
             e = still_enemy(210, 240, 50);
         },
         1,
         [&] {
             // The enemy has to go first: if it stayed, it could touch the ship again and restart
             // the drift. Three frames bring the speed from -3 to 0, and the ship then returns to
             // blinking with its radius still 0. The pointer e must not be used after this call.
             destruction_ennemi(e);
             frames(3);   // the speed decays from -3
             EXPECT_EQ(p0->fct_vol, Vol_Blink_kb);
             EXPECT_EQ(p0->rayon2, 0);
             frames(30);
             EXPECT_EQ(p0->fct_vol, Vol_Normal_kb);
             EXPECT_EQ(p0->rayon2, 255);
             EXPECT_EQ(Blink, 0);
         }},
        // A dying ship goes on dying.
        {"a dying ship touched by an enemy pays and bounces, and still ends the stage on time",
         [&] {
             p0->fct_vol = p1->fct_vol = Player_touche;
             p0->rayon2 = p1->rayon2 = 0;
             // Both ships start their death at the same count, so neither one is left flying when
             // the stage has to end.
             p0->cpt_mort = p1->cpt_mort = 10;
             p0->vitx = 2;
             Life = 10;
             e = still_enemy(205, 240, 5000);
             Boss_actif = 1;
         },
         1,
         [&] {
             EXPECT_EQ(p0->fct_vol, Player_touche);
             EXPECT_EQ(p0->vitx, -2);
             EXPECT_EQ(p0->cpt_mort, 11);   // the energy rule did not start it over
             EXPECT_EQ(Life, 10);
             // The count stands at 11 after the first frame. 39 more bring it to 50, where the
             // stage still runs, and the next one, 51, sets Exit_stage to 2.
             frames(39);
             EXPECT_EQ(Exit_stage, 0);
             frames(1);
             EXPECT_EQ(Exit_stage, 2);
         }},
        // A cat is charged by its own routine, never paid by the kill rule.
        {"special bullets that take a cat to 0 cost the score, never pay it",
         [&] {
             e = enemy(0, 300, 240);
             Score = 5000;
             for (int i = 0; i < 5; i++) player_shot(16, 300, 240);
         },
         1,
         [&] {
             EXPECT_TRUE(alive(e));
             // The cat's routine runs before the hits of the same frame, so at 0 it is still in
             // the list and Score is untouched. Its routine sees the 0 on the next frame, removes
             // it and takes 1000, from 5000 to 4000.
             EXPECT_EQ(e->vie, 0);
             EXPECT_EQ(Score, 5000u);
             EXPECT_EQ(hit_flashes(), 5);
             frames(1);
             EXPECT_FALSE(alive(e));
             EXPECT_EQ(Score, 4000u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The arena is rebuilt before each setup, so no row depends on the one before it. Pointers
        // left from an earlier row are stale by then, and each setup assigns those its check
        // reads.
        reset();
        c.setup();
        frames(c.frames);
        c.check();
        EXPECT_EQ(check_lists(), "");
    }
}

// A fighting boss of each stage reaches its own death sequence whatever hits
// it: neither the kill rule, nor a shield, nor a contact removes it. The hits
// come in the frame's tests, after the boss's own routine has run.
TEST_F(Combat, FightingBossesAreNeverRemovedByAHit)
{
    struct Boss {
        int kind, p1, p2;   // as the line-up places them
    };
    const Boss bosses[] = {{16, 20, 0}, {18, 2, 9422}, {20, 0, 0}};
    auto bullets = [](const Ennemi_Struct* b) {
        // Each bullet takes 20, so three of them bring 15 to -45, far below the limit of 2 at
        // which an ordinary enemy would be killed and paid.
        for (int i = 0; i < 3; i++) player_shot(16, b->posx, b->posy);   // 15 down to -45
    };
    struct Case {
        const char* what;
        std::function<void(Ennemi_Struct*)> setup;
    };
    const Case cases[] = {
        {"shot from 15 to below 2", bullets},
        {"touched by a shielded ship",
         [this](Ennemi_Struct* b) {
             place_ship(p0, b->posx, b->posy);
             p0->bouclier = 1;
             p0->cpt_bouclier = 100;
         }},
        {"shot to 0 and touched in the same frame",
         [&](Ennemi_Struct* b) {
             bullets(b);
             place_ship(p0, b->posx, b->posy);
         }},
    };
    for (const Boss& k : bosses) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << k.kind << ": " << c.what);
            reset();
            Ennemi_Struct* b = enemy(k.kind, 400, 240, k.p1, k.p2, 0);
            b->vie = 15;
            b->cpt2 = 0;   // no sub-boss launched meanwhile
            ASSERT_TRUE(boss_combattant(b));
            // The routine is remembered before the hits, because a boss turned over to
            // Ennemi_touche would still be alive and only its changed fct_act would show it.
            void (*routine)(Ennemi_Struct*) = b->fct_act;
            c.setup(b);
            frames(1);
            // This has to be an ASSERT: if the boss were gone, the next line would read a removed
            // enemy.
            ASSERT_TRUE(alive(b));
            EXPECT_EQ(b->fct_act, routine);
            EXPECT_EQ(Score, 0u);
            EXPECT_EQ(big_explosions(), 0);
            EXPECT_EQ(check_lists(), "");
        }
    }
    reset();
    // The counterpart of the check above: a kind 15 enemy and a plain still one must not count as
    // fighting bosses, or the ordinary kill rules would pass them by.
    EXPECT_FALSE(boss_combattant(enemy(15, 400, 240)));
    EXPECT_FALSE(boss_combattant(still_enemy(300, 240, 50)));
}

}  // namespace
