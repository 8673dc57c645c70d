// Cages, cats and bonuses: what each gives, who takes it, and how they float.
#include "arena.h"
#include "harness.h"

#include "enemies/bonuses.h"
#include "enemies/enemy.h"
#include "enemies/moves.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/sprite_slots.h"
#include "players/player.h"
#include "players/players.h"
#include "players/weapons.h"
#include "shell/trig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Weapon = void (*)(Player_Struct*);

// The globals a pickup may change, held together so that one comparison also catches a bonus that
// alters a counter it should leave alone. The rows below fill it in this order: level, life, vie,
// specials, score.
struct Counters {
    int level, life, vie, specials;
    unsigned score;
};
// Life already stands at its cap of 79 here, so an energy bonus taken from START pays points
// instead; the energy rows that need room give their own values.
constexpr Counters START = {10, 79, 2, 3, 0};

void set(const Counters& c)
{
    Level = c.level, Life = c.life, Vie = c.vie, Nb_special = c.specials, Score = c.score;
}

void expect(const Counters& c)
{
    EXPECT_EQ(Level, c.level);
    EXPECT_EQ(Life, c.life);
    EXPECT_EQ(Vie, c.vie);
    EXPECT_EQ(Nb_special, c.specials);
    EXPECT_EQ(Score, c.score);
}

int sparkles() { return explosions(SLOT_EXPLOSION); }

// The setup is stored as a function because it must run after reset(), not while the table is
// being built; the check then runs once the given number of frames has been played.
struct Case {
    std::string what;
    std::function<void()> setup;
    int frames;
    std::function<void()> check;
};

using Bonuses = Arena;

TEST_F(Bonuses, EachTypeCagesCatsAndWhoTakesThem)
{
    // Filled by a setup and read by the check that follows, so the lambdas hold it by reference; a
    // copy would still be null in the check.
    Ennemi_Struct* e = nullptr;

    // Player 0 takes a bonus lying on it; player 1, away, keeps everything.
    auto bonus = [&](const char* what, int kind, int p3, Counters before, Counters after,
                     Weapon from = Tir_player_type1, Weapon to = Tir_player_type1, int shield = 0) {
        // The Case outlives this call, so its lambdas copy the parameters and keep a reference to
        // e alone.
        return Case{std::string("bonus: ") + what,
                    [=, &e] {
                        set(before);
                        p0->fct_tir = from;
                        e = enemy(kind, 205, 240, 180, 2, p3);
                    },
                    1,
                    [=, &e] {
                        expect(after);
                        EXPECT_EQ(p0->fct_tir, to);
                        EXPECT_EQ(p0->bouclier, shield ? 1 : 0);
                        EXPECT_EQ(p0->cpt_bouclier, shield);
                        EXPECT_EQ(p1->fct_tir, Tir_player_type1);
                        EXPECT_EQ(p1->bouclier, 0);
                        EXPECT_EQ(e->fct_act, Ennemi_touche);
                        EXPECT_EQ(sparkles(), 1);
                        // A taken bonus lingers under Ennemi_touche: it is still in play after one
                        // more frame and gone after the second. The ship lies on it all the while,
                        // hence the second look at the counters.
                        frames(1);
                        EXPECT_TRUE(alive(e));
                        frames(1);
                        EXPECT_FALSE(alive(e));
                        expect(after);   // taken once
                    }};
    };

    // Level is capped at 47 and Life at 79. Power from 45 reaches 47 without points, while from 46
    // it also pays 100. For kind 14, p3 picks the weapon with the first two crossed: 1 gives type
    // 2 and 2 gives type 1, while 3 and 4 match. Those weapons add 4 to Level; p3 0 or 5 gives the
    // shield and leaves Level alone.
    const Case cases[] = {
        bonus("power +8", 11, 0, START, {18, 79, 2, 3, 0}),
        bonus("power at 45 stops at 47", 11, 0, {45, 79, 2, 3, 0}, {47, 79, 2, 3, 0}),
        bonus("power at 46 pays 100", 11, 0, {46, 79, 2, 3, 0}, {47, 79, 2, 3, 100}),
        bonus("energy +32", 12, 0, {10, 40, 2, 3, 0}, {10, 72, 2, 3, 0}),
        bonus("energy stops at 79", 12, 0, {10, 60, 2, 3, 0}, {10, 79, 2, 3, 0}),
        bonus("energy at 79 pays 100", 12, 0, START, {10, 79, 2, 3, 100}),
        bonus("extra ship", 13, 0, START, {10, 79, 3, 3, 0}),
        bonus("weapon 2", 14, 1, START, {14, 79, 2, 3, 0}, Tir_player_type1, Tir_player_type2),
        bonus("weapon 1", 14, 2, START, {14, 79, 2, 3, 0}, Tir_player_type4, Tir_player_type1),
        bonus("weapon 3 at 45 stops at 47", 14, 3, {45, 79, 2, 3, 0}, {47, 79, 2, 3, 0}, Tir_player_type1,
              Tir_player_type3),
        bonus("weapon 4", 14, 4, START, {14, 79, 2, 3, 0}, Tir_player_type1, Tir_player_type4),
        bonus("shield from p3 5", 14, 5, START, START, Tir_player_type2, Tir_player_type2, 700),
        bonus("shield from p3 0", 14, 0, START, START, Tir_player_type1, Tir_player_type1, 700),
        bonus("special shot", 21, 0, START, {10, 79, 2, 4, 0}),

        {"two ships on one weapon bonus: player 1 takes it, once",
         [&] {
             place_ship(p1, 200, 250);
             e = enemy(14, 205, 245, 180, 2, 4);
         },
         1,
         [&] {
             EXPECT_EQ(p1->fct_tir, Tir_player_type4);
             EXPECT_EQ(p0->fct_tir, Tir_player_type1);
             // One pickup adds 4 to the starting 10; 18 would mean that both ships had been
             // served.
             EXPECT_EQ(Level, 14);
             EXPECT_EQ(sparkles(), 1);
         }},
        {"a cat rescued: 1000 points once, gone two frames later",
         [&] { e = enemy(0, 205, 240); },
         1,
         [&] {
             EXPECT_EQ(Score, 1000u);
             // The points are cleared at the rescue, and Score must still read 1000 after the two
             // frames the cat takes to go.
             EXPECT_EQ(e->points, 0);
             EXPECT_EQ(e->fct_act, Ennemi_touche);
             EXPECT_EQ(sparkles(), 1);
             frames(2);
             EXPECT_FALSE(alive(e));
             EXPECT_EQ(Score, 1000u);
         }},
        {"a rammed cage frees its cat next frame, along the same wave; the cat is rescued",
         [&] { e = enemy(22, 205, 240); },
         1,
         [&] {
             EXPECT_EQ(Life, 63);
             EXPECT_EQ(e->vie, 80);
             // Read before the next frame, which removes the cage.
             float x = e->posx;
             frames(1);
             EXPECT_FALSE(alive(e));
             Ennemi_Struct* cat = ennemi_list;
             ASSERT_NE(cat, nullptr);
             EXPECT_EQ(cat->fct_act, Chat_act);
             EXPECT_EQ(cat->type_coll, 3);
             // The cat starts at a whole column, so the cage's fractional position is truncated
             // before comparing.
             EXPECT_EQ(cat->posx, static_cast<int>(x));   // where the cage stood
             EXPECT_EQ(cat->param1, 184);   // 182 when rammed, 184 when broken
             EXPECT_EQ(cat->param2, 2);
             // The cat appears on the ship but is not rescued in the frame that frees it; the 1000
             // points come one frame later.
             EXPECT_EQ(Score, 0u);
             frames(1);
             EXPECT_EQ(Score, 1000u);
         }},
        {"a shot cage frees its cat next frame, without score",
         [&] {
             e = enemy(22, 400, 240);
             // The shot starts on the cage, far from the ships, so the freed cat stays unrescued
             // and Score remains 0.
             player_shot(0, 400, 240);
         },
         2,
         [&] {
             EXPECT_FALSE(alive(e));
             ASSERT_NE(ennemi_list, nullptr);
             EXPECT_EQ(ennemi_list->fct_act, Chat_act);
             EXPECT_EQ(Score, 0u);
         }},
        // A dying ship can no longer take anything.
        {"a dying ship takes neither bonus nor cat",
         [&] {
             // Both ships get the dying routine and a zero rayon2, since either one could
             // otherwise take the bonus or the cat.
             p0->fct_vol = p1->fct_vol = Player_touche;
             p0->rayon2 = p1->rayon2 = 0;
             Life = 10;
             e = enemy(13, 205, 240);
             // Created second, the cat is at the head of ennemi_list, where the check looks for
             // it; e still points to the bonus.
             enemy(0, 195, 240);
         },
         1,
         [&] {
             EXPECT_EQ(e->fct_act, Bonus_act);
             EXPECT_EQ(ennemi_list->fct_act, Chat_act);
             EXPECT_EQ(Vie, 2);
             EXPECT_EQ(Score, 0u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        c.setup();
        frames(c.frames);
        c.check();
        // An empty string means that no fault was found in the lists, here after objects were
        // taken, freed or destroyed.
        EXPECT_EQ(check_lists(), "");
    }

    // A cat shot costs 1000, never taking the score below 1.
    struct Shot {
        // Score is unsigned, so a plain 999 - 1000 would wrap to a huge value. The floor is 1, not
        // 0: 1000 ends at 1, and a Score of 0 even rises to 1.
        unsigned before, after;
    };
    for (Shot s : {Shot{5000, 4000}, Shot{1001, 1}, Shot{1000, 1}, Shot{999, 1}, Shot{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "cat shot at Score " << s.before);
        reset();
        Score = s.before;
        e = enemy(0, 400, 240);
        player_shot(0, 400, 240);
        frames(1);
        // The hit lowers the cat's vie in the first frame; the penalty falls in the second, when
        // the cat is removed.
        EXPECT_EQ(Score, s.before);
        EXPECT_EQ(e->vie, 95);
        frames(1);
        EXPECT_FALSE(alive(e));
        EXPECT_EQ(Score, s.after);
    }
}

// Cages, cats and bonuses drift left in a slow wave: the angle swings between
// 110 and 250 degrees, the speed follows it at param3 but never leftwards
// faster than the kind's limit, and cats and bonuses stop short of the top
// and bottom of the play area.
TEST_F(Bonuses, TheyFloatInASlowWave)
{
    struct Row {
        int kind;
        float speed, limit;
    };
    for (Row r : {Row{22, 3.0f, -0.9f}, Row{0, 3.0f, -0.9f}, Row{11, 3.0f, -0.8f}, Row{21, 4.0f, -0.8f}}) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind);
        reset();
        Ennemi_Struct* e = enemy(r.kind, 600, 240);
        EXPECT_EQ(e->param3, r.speed);
        frames(1);
        // The first frame turns the angle from 180 to 182. At speed 3 the cosine would give about
        // -3.0 across, held to -0.9 for a cage, so x becomes 599.1. The vertical part is not
        // limited: 240 - 0.105 = 239.895.
        EXPECT_FLOAT_EQ(e->posx, 600 + r.limit);
        EXPECT_FLOAT_EQ(e->posy, 240 + sinus(182) * r.speed);
        float low = 180, high = 180;
        // At 2 degrees a frame, going from 182 to 250 takes 34 frames and coming back to 110 takes
        // 70, so 200 frames reach both ends.
        for (int i = 0; i < 200; i++) {
            frames(1);
            low = std::min(low, e->param1);
            high = std::max(high, e->param1);
            EXPECT_GE(e->vitx, r.limit);
        }
        // Exact comparison works because steps of 2 from 180 land on both 110 and 250.
        EXPECT_EQ(low, 110);
        EXPECT_EQ(high, 250);
    }

    for (int kind : {0, 13}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " at the top");
        reset();
        Ennemi_Struct* e = enemy(kind, 600, 49);   // box 16 above: the wave would take it to 32.9
        frames(1);
        // The whole vertical step is dropped: the height stays at 49 and is not moved to the
        // border.
        EXPECT_EQ(e->vity, 0);
        EXPECT_EQ(e->posy, 49);
    }
}

}  // namespace
