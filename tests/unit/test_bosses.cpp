// The bosses and sub-bosses in frames of play at the stopped end of an empty
// map: their patrols, bursts and launches, the death sequence and the code
// that ends the stage.
#include "harness.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/bosses.h"
#include "enemies/enemy.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"
#include "game/view.h"
#include "players/player.h"
#include "shell/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int VIEW_TILE = 406;  // the scroll has stopped

class Bosses : public ::testing::Test {
protected:
    void start(int stage, int players = 1)
    {
        GameOptions o;
        o.stage = stage;
        o.players = players;
        o.start = EMPTY_MAP;
        std::string why;
        ASSERT_TRUE(start_game(o, &why)) << why;
        // One frame past column 405 stops the scroll for good.
        pos_tilex = VIEW_TILE;
        pos_ecranx = 0;
        pos_mondex = 32 * VIEW_TILE;
        for (Player_Struct* p = Players; p; p = p->next) p->posx += pos_mondex;
        step(1);
        view = pos_mondex;
    }
    void TearDown() override { stop_game(); }

    // Frames with the energy held up, so that no ship dies of the boss's fire.
    static void frames(int n, const std::function<void(int)>& before = {})
    {
        step(n, [&](int i) {
            Life = 79;
            if (before) before(i);
        });
    }

    int view = 0;
};

int boss_shots()
{
    int n = 0;
    for (Shoot_struct* s = haut_list_tir_ennemi; s; s = s->next) n += s->sprite == Tab_sprite[SLOT_TIR_BOSS];
    return n;
}

struct BossRow {
    int stage, kind;
    void (*fighting)(Ennemi_Struct*);
    void (*dying)(Ennemi_Struct*);
    int code;
};
const BossRow lignes_boss[] = {
    {1, 16, Ennem_boss1_act1, Ennem_boss1_mort, 10},
    {2, 20, Ennem_boss3_act, Ennem_boss3_mort, 20},
    {3, 18, Ennem_boss2_act1, Ennem_boss2_mort, 30},
};

// At 15 hit points a boss fights on, at 14 it dies: 181 frames of explosions
// where it stands, then the stage-end code.
TEST_F(Bosses, EachBossDiesFromFourteenAndEndsItsStage)
{
    for (const BossRow& b : lignes_boss) {
        SCOPED_TRACE("stage " + std::to_string(b.stage));
        start(b.stage);
        Ennemi_Struct* boss = spawn(view + 560, 240, b.kind, 20, 0, 0);
        ASSERT_EQ(boss->fct_act, b.fighting);
        frames(5);
        boss->vie = 15;
        frames(1);
        EXPECT_EQ(boss->fct_act, b.fighting) << "15 hit points";
        boss->vie = 14;
        frames(1);
        ASSERT_EQ(boss->fct_act, b.dying);
        EXPECT_EQ(boss->type_coll, 4);
        EXPECT_EQ(boss->rayon2, -50);

        const float x = boss->posx, y = boss->posy;

        // Dying, it is out of the fight: a shot on it flies on, a ship on it
        // takes nothing.
        delete_list_tir();
        creation_tir(0, 0, boss->posx, boss->posy, 0, 0);
        Shoot_struct* shot = haut_list_tir_play;
        const int vie = boss->vie;
        Player_Struct* p = ship(0);
        p->posx = boss->posx;
        p->posy = boss->posy;
        Life = 79;
        step(1);
        EXPECT_EQ(haut_list_tir_play, shot) << "the shot is not spent on a dying boss";
        EXPECT_EQ(boss->vie, vie);
        EXPECT_EQ(Life, 79) << "no ram";
        delete_list_tir();
        p->posx = pos_mondex + 60;
        p->posy = 100;

        int explosions = 0;
        for (int f = 2; f <= 181; f++) {
            EXPECT_EQ(Exit_stage, 0) << "before death frame " << f;
            frames(1);
            // Made in this frame: composed once, still on its first picture.
            for (const Explo_Struct* e = explo_list; e; e = e->next) {
                if (e->anim != 0 || e->cpt_anim != 1 || e->sprite[0] != Tab_sprite[SLOT_GROSSE_EXPLOSION]) continue;
                explosions++;
                EXPECT_GE(e->posx, x);
                EXPECT_LT(e->posx, x + 85);
                EXPECT_GE(e->posy, y - 70);
                EXPECT_LT(e->posy, y + 70);
            }
            if (f == 180) {
                EXPECT_EQ(explosions, 30) << "one every 6 frames, the first on the 6th";
            }
        }
        EXPECT_EQ(Exit_stage, b.code);
        EXPECT_EQ(boss->posx, x) << "a dying boss stays still";
        EXPECT_EQ(boss->posy, y);
        EXPECT_TRUE(in_enemy_list(boss)) << "the purge of the stage removes it, not its routine";
        EXPECT_EQ(check_lists(), "");
        stop_game();
    }
}

// Stage 1: bursts from one cannon, the first of 5 shots and the next ones of
// 6, 9 frames apart, 56 frames of rest between bursts; a patrol between
// 102 and 410.
TEST_F(Bosses, TheFirstBossFiresBurstsFromOneCannon)
{
    start(1);
    Ennemi_Struct* boss = spawn(view + 560, 240, 16, 20, 0, 0);
    std::vector<int> shot_frames;
    std::vector<float> cannon;
    float low = boss->posy, high = boss->posy;
    for (int f = 1; f <= 400; f++) {
        float y_before = boss->posy;
        const Shoot_struct* head = haut_list_tir_ennemi;
        frames(1);
        // Shots leave at the left edge meanwhile: a new one is a new head.
        if (haut_list_tir_ennemi != head && haut_list_tir_ennemi->sprite == Tab_sprite[SLOT_TIR_BOSS]) {
            shot_frames.push_back(f);
            // The shot left from the cannon picked for the burst, beside the boss.
            cannon.push_back(haut_list_tir_ennemi->posy - haut_list_tir_ennemi->vity - y_before);
        }
        low = std::min(low, boss->posy);
        high = std::max(high, boss->posy);
    }
    std::vector<std::vector<int>> bursts;
    std::vector<std::vector<float>> cannons;
    for (size_t i = 0; i < shot_frames.size(); i++) {
        if (i == 0 || shot_frames[i] - shot_frames[i - 1] != 9) {
            if (i > 0) {
                EXPECT_EQ(shot_frames[i] - shot_frames[i - 1], 56) << "rest after a burst";
            }
            bursts.emplace_back();
            cannons.emplace_back();
        }
        bursts.back().push_back(shot_frames[i]);
        cannons.back().push_back(cannon[i]);
    }
    ASSERT_GE(bursts.size(), 3u);
    EXPECT_EQ(shot_frames[0], 6) << "cpt_tir starts 5 below the period of 55";
    EXPECT_EQ(bursts[0].size(), 5u);
    for (size_t i = 1; i + 1 < bursts.size(); i++) EXPECT_EQ(bursts[i].size(), 6u) << "burst " << i;
    for (const auto& c : cannons) {
        EXPECT_TRUE(std::fabs(std::fabs(c[0]) - 40) < 3) << c[0];
        for (float y : c) EXPECT_EQ(std::signbit(y), std::signbit(c[0])) << "one cannon per burst";
    }
    EXPECT_GE(low, 102);
    EXPECT_LE(high, 410);
    EXPECT_LT(low, 106) << "reaches the top";
    EXPECT_GT(high, 406) << "reaches the bottom";
}

// Stage 2: one shot at each ship per volley, aimed by that ship's own
// direction (no NaN straight above), bursts of 5 volleys.
TEST_F(Bosses, TheSecondBossAimsOneShotAtEachShip)
{
    struct Case {
        const char* what;
        float dx0, dy0;  // ship 0 from the boss
        int vity0;
        float dx1, dy1;  // ship 1
    };
    for (const Case& c : {Case{"left above, left below", -300, -100, 0, -200, 150},
                          Case{"climbing ship, ship straight below", -300, 60, -4, 0, 120},
                          Case{"ship on the boss, ship behind it", 0, 0, 0, 80, -30}}) {
        SCOPED_TRACE(c.what);
        start(2, 2);
        Ennemi_Struct* boss = spawn(view + 560, 240, 20, 0, 0, 0);
        boss->param3 = 0;  // hold it still: the aim is then easy to check
        boss->cpt_tir = boss->freq_tir;
        Player_Struct* s0 = ship(0);
        Player_Struct* s1 = ship(1);
        auto place = [&] {
            s0->posx = boss->posx + c.dx0;
            s0->posy = boss->posy + c.dy0;
            s0->vity = c.vity0;
            s1->posx = boss->posx + c.dx1;
            s1->posy = boss->posy + c.dy1;
            s1->vity = 0;
        };
        // Only the boss acts: the ships are parked where the case puts them.
        auto only_boss = [&] {
            place();
            boss->fct_act(boss);
        };
        only_boss();
        std::vector<Shoot_struct*> shots;
        for (Shoot_struct* s = haut_list_tir_ennemi; s; s = s->next)
            if (s->sprite == Tab_sprite[SLOT_TIR_BOSS]) shots.push_back(s);
        ASSERT_EQ(shots.size(), 2u);
        // The list is newest first: ship 1's shot (Players' order is 1, then 0)
        // was made first.
        struct Expect { float dx, dy; int vity; };
        for (const Expect& x : {Expect{c.dx0, c.dy0, c.vity0}, Expect{c.dx1, c.dy1, 0}}) {
            float dy = x.vity * Move_delta * 10 + x.dy;
            int a = x.dx == 0 ? (dy == 0 ? 0 : 90) : int(std::atan(std::fabs(dy) / std::fabs(x.dx)) * 57.295);
            float vx = 6 * cosinus(a) * (x.dx < 0 ? -1 : 1);
            float vy = 6 * sinus(a) * (dy < 0 ? -1 : 1);
            bool found = false;
            for (Shoot_struct* s : shots) {
                ASSERT_FALSE(std::isnan(s->vitx) || std::isnan(s->vity));
                found |= std::fabs(s->vitx - vx) < 1e-4 && std::fabs(s->vity - vy) < 1e-4;
            }
            EXPECT_TRUE(found) << "a shot at (" << vx << ", " << vy << ")";
        }
        // The rest of the burst: 4 more volleys 9 frames apart, then 51 frames of rest.
        std::vector<int> volleys;
        for (int f = 1; f <= 120; f++) {
            int before = boss_shots();
            only_boss();
            int made = boss_shots() - before;
            if (made) {
                EXPECT_EQ(made, 2);
                volleys.push_back(f);
            }
        }
        ASSERT_GE(volleys.size(), 5u);
        EXPECT_EQ(volleys[0], 9);
        EXPECT_EQ(volleys[3], 36);
        EXPECT_EQ(volleys[4], 36 + 51) << "the next burst after the rest";
        stop_game();
    }
}

// Stage 2: three sub-bosses leave the boss on its first frame, then three
// every 46 frames; they wave leftwards and are gone at the left edge.
TEST_F(Bosses, TheSecondBossLaunchesItsSubBosses)
{
    start(2);
    Ennemi_Struct* boss = spawn(view + 560, 240, 20, 0, 0, 0);
    std::vector<int> launches;
    for (int f = 1; f <= 200; f++) {
        float bx = boss->posx, by = boss->posy;
        frames(1);
        int fresh = 0;
        for (Ennemi_Struct* e = ennemi_list; e != boss; e = e->next) {
            ASSERT_NE(e, nullptr);
            if (e->fct_act == Ennem_sub_boss3_act1 && e->param1 == 0) {  // not yet acted
                fresh++;
                EXPECT_GE(e->posx, int(bx));
                EXPECT_LT(e->posx, bx + 15);
                EXPECT_GE(e->posy, int(by - 67) - 1);
                EXPECT_LT(e->posy, by + 68);
            }
        }
        if (fresh) {
            EXPECT_EQ(fresh, 3) << "frame " << f;
            launches.push_back(f);
        }
        if (f > 1 && f < 60)
            for (Ennemi_Struct* e = ennemi_list; e != boss; e = e->next) {
                EXPECT_GE(e->posy, 32 + e->bord_h);
                if (e->param1 != 0) {
                    EXPECT_GE(e->param1, 140);
                    EXPECT_LE(e->param1, 220);
                }
            }
    }
    EXPECT_EQ(launches, (std::vector<int>{1, 47, 93, 139, 185}));
    // They cross the screen in about 130 frames and leave it.
    int oldest_left = 0;
    for (Ennemi_Struct* e = ennemi_list; e; e = e->next)
        if (e->fct_act == Ennem_sub_boss3_act1) oldest_left++;
    EXPECT_LE(oldest_left, 9) << "the first waves are gone at the left edge";
    EXPECT_EQ(check_lists(), "");
}

// Stage 1: a sub-boss waits at its home column, dashes to the left edge of
// the screen and flies home, each charge on its own timer.
TEST_F(Bosses, TheFirstSubBossesPatrolChargeAndReturn)
{
    start(1);
    Ennemi_Struct* sub = spawn(12960 + 455, 200, 15, 30, 0, 0);
    ASSERT_EQ(sub->param2, 455);
    const float home = sub->posx;
    int f = 0;
    float low = sub->posy, high = sub->posy;
    while (sub->fct_act == Ennem_sub_boss1_act1 && f < 400) {
        frames(1);
        f++;
        EXPECT_EQ(sub->posx, home);
        low = std::min(low, sub->posy);
        high = std::max(high, sub->posy);
    }
    EXPECT_EQ(f, 101) << "the first charge";
    EXPECT_GE(low, 49);
    EXPECT_LE(high, 463);
    ASSERT_EQ(sub->fct_act, Ennem_sub_boss1_fonce);
    int charge = 0;
    while (sub->fct_act == Ennem_sub_boss1_fonce && charge < 400) {
        frames(1);
        charge++;
    }
    EXPECT_LE(sub->posx, pos_mondex + 20);
    EXPECT_GT(sub->posx, pos_mondex + 10);
    ASSERT_EQ(sub->fct_act, Ennem_sub_boss1_retour);
    while (sub->fct_act == Ennem_sub_boss1_retour && charge < 800) {
        frames(1);
        charge++;
    }
    ASSERT_EQ(sub->fct_act, Ennem_sub_boss1_act1);
    EXPECT_GE(sub->posx, pos_mondex + sub->param2);
    EXPECT_LT(sub->posx, pos_mondex + sub->param2 + 5);
    EXPECT_GE(sub->freq_tir, sub->cpt2);
    EXPECT_LT(sub->freq_tir, sub->cpt2 + 150);
    EXPECT_TRUE(in_enemy_list(sub));
}

// A shielded ship destroys a sub-boss it touches, but not a fighting boss.
TEST_F(Bosses, AShieldedShipDestroysASubBoss)
{
    struct Case {
        int stage, kind, p1, p2, p3;
        bool destroyed;
    } cases[] = {{1, 15, 20, 0, 0, true}, {3, 17, 2, 2617, 1, true}, {2, 19, 0, 5, 0, true},
                 {1, 16, 20, 0, 0, false}, {3, 18, 2, 9422, 0, false}, {2, 20, 0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        start(c.stage);
        Player_Struct* p = ship(0);
        Ennemi_Struct* e = spawn(view + 300, 240, c.kind, c.p1, c.p2, c.p3);
        e->fct_act(e);  // its first move, so that the ship can sit on it
        p->bouclier = 1;
        p->cpt_bouclier = 100;
        const int life = Life;
        step(1, [&](int) {
            p->posx = e->posx;
            p->posy = e->posy;
        });
        EXPECT_EQ(!in_enemy_list(e), c.destroyed);
        EXPECT_EQ(Life, life) << "the shield saves the energy";
        stop_game();
    }
}

// No amount of ordinary fire wears a sub-boss down: below 100 its hit points
// come back to 200, in every state of every kind.
TEST_F(Bosses, SubBossesGetTheirHitPointsBack)
{
    start(3);
    struct Case {
        int kind, p1, p2, p3;
        void (*state)(Ennemi_Struct*);
    } cases[] = {
        {15, 20, 0, 0, Ennem_sub_boss1_act1},  {15, 20, 0, 0, Ennem_sub_boss1_fonce},
        {15, 20, 0, 0, Ennem_sub_boss1_retour}, {17, 2, 4886, 1, Ennem_sub_boss2_act1},
        {17, 2, 4886, 0, Ennem_sub_boss2_act2}, {19, 0, 5, 0, Ennem_sub_boss3_act1},
    };
    for (const Case& c : cases) {
        for (int vie : {99, 1, 100, 150}) {
            Ennemi_Struct* e = spawn(view + 400, 240, c.kind, c.p1, c.p2, c.p3);
            e->fct_act = c.state;
            e->vie = vie;
            e->fct_act(e);
            if (!in_enemy_list(e)) continue;
            EXPECT_EQ(e->vie, vie < 100 ? 200 : vie) << "kind " << c.kind << " from " << vie;
            destruction_ennemi(e);
        }
    }
}

// Stage 3: the sub-bosses circle in loops of their own radius, the second
// routine mirrored, and never leave the screen; the boss circles too, at 9.
TEST_F(Bosses, TheThirdStageCircles)
{
    start(3);
    struct Case {
        int kind, p2, p3;
        float radius;
    } cases[] = {{17, 2617, 1, 57}, {17, 4886, 0, 115}, {17, 7154, 1, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.p2 / 1000));
        Ennemi_Struct* e = spawn(view + 500, 240, c.kind, 2, c.p2, c.p3);
        float xmin = e->posx, xmax = e->posx, ymin = e->posy, ymax = e->posy;
        float first_vity = 0;
        for (int f = 0; f < 180; f++) {
            e->fct_act(e);
            ASSERT_TRUE(in_enemy_list(e));
            if (f == 5) first_vity = e->vity;
            xmin = std::min(xmin, e->posx);
            xmax = std::max(xmax, e->posx);
            ymin = std::min(ymin, e->posy);
            ymax = std::max(ymax, e->posy);
            EXPECT_LE(std::fabs(e->vity), 6.5f);
        }
        // A whole turn at 2 degrees a frame: the loop's diameter.
        EXPECT_NEAR(xmax - xmin, 2 * c.radius, 0.15f * c.radius);
        EXPECT_EQ(first_vity > 0, c.p3 == 1) << "act2 mirrors the loop";
        destruction_ennemi(e);
    }
    Ennemi_Struct* boss = spawn(view + 600, 240, 18, 2, 9422, 0);
    for (int f = 0; f < 400; f++) {
        frames(1);
        ASSERT_TRUE(in_enemy_list(boss)) << "frame " << f;
        EXPECT_LE(std::fabs(boss->vity), 5.0f);
        EXPECT_GE(boss->posy, 32 + boss->bord_h);
        EXPECT_LT(boss->posy, 480 - boss->bord_b + 1) << "the clamp tests the truncated height";
    }
}

}  // namespace
