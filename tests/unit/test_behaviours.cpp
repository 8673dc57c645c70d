// The ordinary enemies in frames of play on an empty map: how each kind moves,
// hunts, walks, bursts and shoots, and the aimed shot they share.
#include "harness.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/behaviours.h"
#include "enemies/enemy.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprite_slots.h"
#include "game/view.h"
#include "players/player.h"
#include "shell/trig.h"
#include "world/stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Gives each test a fresh one-player game on an empty map. p points at the game's own ship 0 and
// is valid until TearDown, which googletest also runs when an assertion in SetUp fails.
class Behaviours : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        GameOptions o;
        o.start = EMPTY_MAP;
        ASSERT_TRUE(start_game(o, &why)) << why;
        p = ship(0);
        ASSERT_NE(p, nullptr);
    }
    void TearDown() override { stop_game(); }

    // The map's cells from col0 to col1 and row0 to row1 made solid.
    static void fill(int col0, int col1, int row0, int row1, int tile_number = SOLID_TILE)
    {
        // Both ends are included, and tile number 0 empties cells again.
        for (int c = col0; c <= col1; c++)
            for (int r = row0; r <= row1; r++) put_tile(c, r, tile_number);
    }

    Player_Struct* p = nullptr;
};

float speed_of(const Shoot_struct* s) { return std::hypot(s->vitx, s->vity); }

// Places the shooter so that the aim point lies exactly (dx, dy) away, then compares the shot with
// the table's cosine and sine times the speed of 5. The signs are kept apart because the angle is
// that of |dy| over |dx|.
TEST_F(Behaviours, TheAimedShotLeadsTheNearestShipAndNeverMakesNaN)
{
    struct Case {
        const char* what;
        float dx, dy;   // from the shooter to the point aimed at
        int vity;
        int angle;      // table degrees
        float sx, sy;   // signs
    };
    // The expected angles are cut to whole degrees: 100 over 300 gives 18.43, so 18; 300 over 100
    // gives 71.57, so 71; 144 over 300 gives 25.64, so 25. On the aim point itself 0 / 0 would be
    // NaN, and the shot must leave at angle 0 instead.
    for (const Case& c : {
             Case{"behind and below", -300, 100, 0, 18, -1, 1},
             Case{"ahead and above", 100, -300, 0, 71, 1, -1},
             Case{"on the aim point", 0, 0, 0, 0, 1, 1},
             Case{"straight below", 0, 100, 0, 90, 1, 1},
             Case{"straight above", 0, -100, 0, 90, 1, -1},
             Case{"ten frames ahead of its climb", -300, -144, -10, 25, -1, -1},
         }) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the head of the list is this case's shot.
        delete_list_tir_ennemi();
        p->vity = c.vity;
        // The point aimed at is 20 pixels ahead of the ship and leads its climb.
        float x = p->posx + 20 - c.dx, y = p->posy + float(c.vity) * Move_delta * 10 - c.dy;
        Ennemi_tir(7, x, y, 5.0f);
        ASSERT_EQ(count(haut_list_tir_ennemi), 1);
        const Shoot_struct* s = haut_list_tir_ennemi;
        EXPECT_TRUE(std::isfinite(s->vitx) && std::isfinite(s->vity));
        EXPECT_FLOAT_EQ(s->vitx, c.sx * cosinus(c.angle) * 5);
        EXPECT_FLOAT_EQ(s->vity, c.sy * sinus(c.angle) * 5);
        EXPECT_EQ(s->sprite, Tab_sprite[SLOT_TIR_ENNEMI1]);
    }
    // Back to a level ship, so that no lead on its climb enters the range check below.
    p->vity = 0;

    // Out of range (about 784 pixels): no shot at all.
    delete_list_tir_ennemi();
    // The two offsets lie one pixel either side of the limit. The first call must leave the list
    // empty, so the second must bring the count to exactly 1.
    Ennemi_tir(7, p->posx + 785, p->posy, 5.0f);
    EXPECT_EQ(count(haut_list_tir_ennemi), 0);
    Ennemi_tir(7, p->posx + 783, p->posy, 5.0f);
    EXPECT_EQ(count(haut_list_tir_ennemi), 1);
}

// A plain TEST, since the fixture starts a game for one player; it therefore has to call stop_game
// itself.
TEST(BehavioursTwoShips, TheAimGoesToTheNearerShip)
{
    std::string why;
    GameOptions two;
    two.players = 2;
    two.start = EMPTY_MAP;
    ASSERT_TRUE(start_game(two, &why)) << why;
    Player_Struct* a = ship(0);
    Player_Struct* b = ship(1);
    ASSERT_TRUE(a && b);
    a->vity = b->vity = 0;
    float x = a->posx + 300;
    // From 10 below a the shot must climb (vity < 0), and from 10 above b it must sink, because y
    // grows downwards.
    for (auto [y, nearer] : {std::pair{a->posy + 10, a}, {b->posy - 10, b}}) {
        delete_list_tir_ennemi();
        Ennemi_tir(7, x, y, 5.0f);
        ASSERT_EQ(count(haut_list_tir_ennemi), 1);
        EXPECT_EQ(haut_list_tir_ennemi->vity < 0, nearer->posy < y) << (nearer == a ? "a" : "b");
    }
    stop_game();
}

TEST_F(Behaviours, WaveFlyersAdvanceSteadilyAndWaveWithinTheirBounds)
{
    struct Case {
        int p3, angle, step10;
        float vitx, low, high;
    };
    // The bounds lie evenly round the starting angle of 180: 132 to 228 is 48 either way, 135 to
    // 225 is 45. The last case starts at 120 and must stay between 120 and 121.
    for (const Case& c : {Case{1, 180, 30, -1.5f, 132, 228}, Case{2, 180, 30, -1.2f, 135, 225},
                          Case{3, 180, 30, -1.2f, 135, 225}, Case{1, 120, 10, -1.5f, 120, 121}}) {
        SCOPED_TRACE("p3 " + std::to_string(c.p3) + " angle " + std::to_string(c.angle));
        delete_list_ennemi();
        Ennemi_Struct* e = spawn(pos_mondex + 500, 200, 1, c.angle, c.step10, c.p3);
        // Far below freq_tir, so the flyer does not fire during the 80 frames.
        e->cpt_tir = -1000;
        for (int f = 0; f < 80; f++) {
            float x = e->posx;
            step();
            // A frame may remove the enemy, so this must hold before e is read again.
            ASSERT_TRUE(in_enemy_list(e));
            EXPECT_FLOAT_EQ(e->vitx, c.vitx);
            EXPECT_FLOAT_EQ(e->posx, x + c.vitx);
            EXPECT_GE(e->param1, c.low);
            EXPECT_LE(e->param1, c.high);
            EXPECT_LE(std::fabs(e->vity), 4.5f);
        }
    }

    // It fires at the ship once cpt_tir passes freq_tir, and starts counting again.
    delete_list_ennemi();
    delete_list_tir_ennemi();
    Ennemi_Struct* e = spawn(pos_mondex + 500, 200, 1, 180, 30, 1);
    // The first frame brings the counter up to freq_tir, which is not enough; the second takes it
    // past, fires and sets it back to 0.
    e->cpt_tir = e->freq_tir - 1;
    step();
    EXPECT_EQ(count(haut_list_tir_ennemi), 0);
    step();
    ASSERT_EQ(count(haut_list_tir_ennemi), 1);
    EXPECT_EQ(e->cpt_tir, 0);
    EXPECT_LT(haut_list_tir_ennemi->vitx, 0);
    EXPECT_NEAR(speed_of(haut_list_tir_ennemi), 5.0f, 0.01f);
}

// Lets the interceptor fly into a shielded ship and checks the price: 16 of the 79 Life, leaving
// 63, and three levels from 13 or 12 but none from 11.
TEST_F(Behaviours, TheInterceptorRamsTheShipThroughItsShieldAndPays)
{
    for (auto [level, after] : {std::pair{13, 10}, {12, 9}, {11, 11}}) {
        SCOPED_TRACE(level);
        // Cleared on each round, so that exactly one explosion of each kind can be expected below.
        delete_list_explosion();
        Life = 79;
        Level = level;
        p->bouclier = 1;
        Ennemi_Struct* e = spawn(int(p->posx) + 90, int(p->posy), 2);
        int frames = 0;
        // The frame limit turns a miss into a failed check instead of an endless loop.
        while (in_enemy_list(e) && frames < 30) {
            step();
            frames++;
        }
        EXPECT_LT(frames, 30);
        EXPECT_EQ(Life, 79 - 16);
        EXPECT_EQ(Level, after);
        EXPECT_EQ(explosions(SLOT_GROSSE_EXPLOSION), 1);
        EXPECT_EQ(explosions(SLOT_EXPLOSION_TOUCHE), 1);
    }
    EXPECT_EQ(check_lists(), "");
}

TEST_F(Behaviours, TheInterceptorSteersTowardsAShipAhead)
{
    // The ship 100 pixels above and 130 ahead: near enough in height to be met.
    Ennemi_Struct* e = spawn(int(p->posx) + 130, int(p->posy) + 100, 2);
    std::vector<float> vity;
    for (int f = 0; f < 4; f++) {
        step();
        vity.push_back(e->vity);
    }
    EXPECT_FLOAT_EQ(e->param1, -5.5f);
    // The climb builds up by 0.5 a frame, negative because the ship is above, while vitx stays at
    // the -5.5 held in param1.
    EXPECT_EQ(vity, (std::vector<float>{-0.5f, -1.0f, -1.5f, -2.0f}));
    EXPECT_FLOAT_EQ(e->vitx, -5.5f);
}

// The vertical speed changes by 0.2 a frame, so it needs 20 frames to reach the 4.0 in param1.
// Frame 21 flips param1 to -4.0, and the speed starts back from 4.0 to 3.8.
TEST_F(Behaviours, TheDrifterEasesIntoItsDriftAndTurnsAfterTwentyOneFrames)
{
    Ennemi_Struct* e = spawn(pos_mondex + 500, 240, 3);
    e->cpt_tir = -1000;
    step();
    EXPECT_FLOAT_EQ(e->vity, 0.2f);
    EXPECT_FLOAT_EQ(e->vitx, -1.0f);
    step(19);
    EXPECT_FLOAT_EQ(e->vity, 4.0f);
    EXPECT_FLOAT_EQ(e->param1, 4.0f);
    step();
    EXPECT_FLOAT_EQ(e->param1, -4.0f);
    // Only a range is checked for param: 50 to 89 after the turn.
    EXPECT_GE(e->param, 50);
    EXPECT_LT(e->param, 90);
    EXPECT_EQ(e->cpt2, 0);
    EXPECT_NEAR(e->vity, 3.8f, 1e-5f);
}

TEST_F(Behaviours, TheHunterHoldsItsPlaceOnTheScreen)
{
    // The place held lies between 480 and 520 on the screen: the hunter drops back from 520, moves
    // up from 480, and does so twice as fast from 300.
    for (auto [screen_x, vitx] : {std::pair{520, -1.0f}, {480, 1.0f}, {300, 2.0f}}) {
        SCOPED_TRACE(screen_x);
        delete_list_ennemi();
        // Starting 120 above the ship keeps the hunter out of line with it, so that it neither
        // shoots nor flees.
        Ennemi_Struct* e = spawn(pos_mondex + screen_x + 1, int(p->posy) - 120, 4);   // + 1: the scroll comes first
        // A counter at freq_tir would start a chase; 0 keeps the hunter in its holding state.
        e->cpt_tir = 0;
        step();
        EXPECT_EQ(e->fct_act, Ennem4_act);
        EXPECT_FLOAT_EQ(e->vitx, vitx);
        EXPECT_EQ(e->vity, 0);
    }
}

TEST_F(Behaviours, AHunterBlockedOnEverySideBacksOff)
{
    // A corridor of three rows, closed two columns ahead of the hunter.
    int c = (pos_mondex + 400) / 32, r = 3;
    fill(c - 6, c + 6, 1, 14);
    // Carves rows 2 to 4 out of the solid block as far as column c + 1. The hunter in the middle
    // of cell (c, 3) has rock above, below and ahead, so the way back is the only one left.
    fill(c - 6, c + 1, r - 1, r + 1, 0);
    Ennemi_Struct* e = spawn(32 * c + 16, 32 * r + 16, 4);
    e->cpt_tir = 0;
    float x = e->posx;
    step();
    EXPECT_FLOAT_EQ(e->vitx, -2.0f);
    EXPECT_FLOAT_EQ(e->param2, 2.0f);
    EXPECT_FLOAT_EQ(e->posx, x - 2);
    EXPECT_EQ(e->fct_act, Ennem4_act_bouge);

    // An open way round: up and ahead first.
    clear_world();
    // Blocks rows 5 to 7 of column c + 2. The hunter starts at y = 176, which is row 5, so going
    // up one row clears the obstacle: param2 is -1 and it still creeps ahead at 0.5.
    fill(c + 2, c + 2, r + 2, r + 4);
    Ennemi_Struct* f = spawn(32 * c + 16, 32 * r + 16 + 64, 4);
    f->cpt_tir = 0;
    step();
    EXPECT_EQ(f->fct_act, Ennem4_act_bouge);
    EXPECT_FLOAT_EQ(f->param2, -1.0f);
    EXPECT_FLOAT_EQ(f->vitx, 0.5f);
}

// The hunter flees whether or not it shoots. The shot itself depends on cpt2 having reached 16
// within the frame.
TEST_F(Behaviours, AHunterInLineWithAShipShootsAndFlees)
{
    for (auto [cpt2, shots] : {std::pair{16, 1}, {15, 0}}) {
        SCOPED_TRACE(cpt2);
        delete_list_ennemi();
        delete_list_tir_ennemi();
        p->vity = 0;
        Ennemi_Struct* e = spawn(pos_mondex + 480, int(p->posy) + 10, 4);
        e->cpt_tir = 0;
        // One less than the value under test, because the frame adds 1 before comparing.
        e->cpt2 = cpt2 - 1;
        step();
        EXPECT_EQ(e->fct_act, Ennem4_act_fuite);
        EXPECT_EQ(e->cpt2, 0);
        ASSERT_EQ(count(haut_list_tir_ennemi), shots);
        if (shots) {
            EXPECT_FLOAT_EQ(haut_list_tir_ennemi->vitx, -8.0f);
            EXPECT_FLOAT_EQ(haut_list_tir_ennemi->vity, 0.0f);
        }
        // Back to Hold after 21 frames of flight, ready to shoot again.
        for (int f = 0; f < 21 && e->fct_act == Ennem4_act_fuite; f++) step();
        EXPECT_EQ(e->fct_act, Ennem4_act);
    }
}

TEST_F(Behaviours, TheHunterChasesThenShootsWhenLevelWithTheShip)
{
    p->vity = 0;
    Ennemi_Struct* e = spawn(pos_mondex + 480, int(p->posy) - 100, 4);
    // A counter already at freq_tir makes the next frame switch to the chase and start counting
    // again.
    e->cpt_tir = e->freq_tir;
    step();
    EXPECT_EQ(e->fct_act, Ennem4_act_chasse);
    EXPECT_EQ(e->cpt_tir, 0);
    step();
    EXPECT_FLOAT_EQ(e->vity, 1.5f);   // towards the ship below
    int frames = 0;
    // At 1.5 a frame, closing from 100 pixels to the 19 checked below takes 54 frames, well inside
    // the limit of 100.
    while (e->fct_act == Ennem4_act_chasse && frames < 100) {
        step();
        frames++;
    }
    EXPECT_EQ(e->fct_act, Ennem4_act);
    EXPECT_LE(std::abs(int(e->posy - p->posy)), 19);
    EXPECT_GE(count(haut_list_tir_ennemi), 1);
    EXPECT_FLOAT_EQ(haut_list_tir_ennemi->vitx, -8.0f);
}

// Checks the spread of one salvo: the aimed angle and 0.09 radians either side. For (-300, -100)
// the aim is atan(1/3) = 0.322, so the three shots leave at 0.322, 0.412 and 0.232.
TEST_F(Behaviours, TheFanTurretFiresThreeShotsAtTheShip)
{
    struct Case {
        const char* what;
        float dx, dy;   // from the turret's muzzle (5 above it) to the aim point
    };
    for (const Case& c : {Case{"ahead and above", -300, -100}, Case{"on the muzzle", 0, 0}}) {
        SCOPED_TRACE(c.what);
        delete_list_ennemi();
        delete_list_tir_ennemi();
        p->vity = 0;
        // The scroll moves the ship 1 pixel before the turret aims.
        float x = p->posx + 1 + 20 - c.dx, y = p->posy - c.dy + 5;
        Ennemi_Struct* e = spawn(0, 240, 5);
        // Set directly because spawn takes whole pixels, while the muzzle must sit exactly at the
        // chosen offset.
        e->posx = x;
        e->posy = y;
        e->cpt_tir = e->freq_tir;
        Boss_actif = 1;   // on the muzzle the ship touches the turret: the touch must leave it
        step();
        ASSERT_EQ(count(haut_list_tir_ennemi), 3);
        // With dx at 0 the quotient would be 0 / 0 on the muzzle, so the angle expected there is
        // 0.
        double a = c.dx == 0 ? 0 : std::atan(std::fabs(c.dy / c.dx));
        std::vector<double> angles;
        for (Shoot_struct* s = haut_list_tir_ennemi; s; s = s->next) {
            ASSERT_TRUE(std::isfinite(s->vitx) && std::isfinite(s->vity));
            EXPECT_NEAR(speed_of(s), 6.0f, 1e-4f);
            EXPECT_EQ(s->sprite, Tab_sprite[SLOT_TIR_ENNEMI4]);
            // the angle before the signs of dx and dy were applied
            angles.push_back(std::atan2(c.dy < 0 ? -s->vity : s->vity, c.dx < 0 ? -s->vitx : s->vitx));
        }
        // Made in the order a, a + 0.09, a - 0.09: the last is at the head.
        EXPECT_NEAR(angles[2], a, 1e-3);
        EXPECT_NEAR(angles[1], a + 0.09, 1e-3);
        EXPECT_NEAR(angles[0], a - 0.09, 1e-3);
        EXPECT_EQ(e->cpt_tir, 0);
    }
}

// Lets the walker pace a platform 128 pixels wide long enough to turn at both ends, then puts
// another at the right of the screen, where it must stand still although param2 tells it to go
// right.
TEST_F(Behaviours, TheWalkerTurnsAtALedgeAndWaitsAtTheRightOfTheScreen)
{
    // Ground on row 10 from column c to c + 3; the walker's feet are on it.
    int c = (pos_mondex + 300) / 32;
    fill(c, c + 3, 10, 10, 1);
    // Starts in column c + 1, with its position 10 pixels above the ground's top at y = 320.
    Ennemi_Struct* e = spawn(32 * c + 40, 32 * 10 - 10, 6);
    e->cpt_tir = -1000;
    float low = 1e9f, high = -1e9f;
    bool turned_right = false, turned_left = false;
    for (int f = 0; f < 150; f++) {
        float before = e->param2;
        step();
        ASSERT_TRUE(in_enemy_list(e));
        // The sign of param2 is the walking direction, so a change of sign across one frame is a
        // turn.
        turned_right |= before < 0 && e->param2 > 0;
        turned_left |= before > 0 && e->param2 < 0;
        low = std::fmin(low, e->posx);
        high = std::fmax(high, e->posx);
        EXPECT_FLOAT_EQ(e->posy, 32 * 10 - 10);
    }
    EXPECT_TRUE(turned_right && turned_left);
    EXPECT_GE(low, 32 * c);
    EXPECT_LT(high, 32 * (c + 4));

    delete_list_ennemi();
    clear_world();
    // 629 on the screen once the frame has scrolled the map by 1.
    int x = pos_mondex + 1 + 629;
    fill(x / 32 - 2, x / 32 + 2, 10, 10, 1);
    Ennemi_Struct* w = spawn(x, 32 * 10 - 10, 6);
    w->param2 = 2.0f;
    w->cpt_tir = -1000;
    step();
    EXPECT_EQ(w->vitx, 0);
    EXPECT_FLOAT_EQ(w->posx, float(x));
}

TEST_F(Behaviours, TurretsFireTheirBurstsAtTheShip)
{
    struct Case {
        int kind, stage;
        std::vector<int> frames;   // the frames with a shot, counting from 1
    };
    // Kind 7 fires every 6 frames, three shots on stage 1 and five on stage 3. Kind 6 fires two
    // shots 12 frames apart on stage 1 and four shots 10 frames apart on stage 3.
    for (const Case& c : {Case{7, 1, {1, 7, 13}}, Case{7, 3, {1, 7, 13, 19, 25}}, Case{6, 1, {1, 13}},
                          Case{6, 3, {1, 11, 21, 31}}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " stage " + std::to_string(c.stage));
        delete_list_ennemi();
        delete_list_tir_ennemi();
        clear_world();
        Stage = c.stage;
        int x = pos_mondex + 500;
        fill(x / 32 - 3, x / 32 + 3, 10, 10, 1);   // ground for the walker
        Ennemi_Struct* e = spawn(x, 32 * 10 - 10, c.kind);
        e->cpt_tir = e->freq_tir;
        std::vector<int> frames;
        for (int f = 1; f <= 40; f++) {
            // Only growth of the list marks a firing frame, so a shot that leaves is not taken for
            // a new one.
            int n = count(haut_list_tir_ennemi);
            step();
            if (count(haut_list_tir_ennemi) > n) frames.push_back(f);
        }
        EXPECT_EQ(frames, c.frames);
    }
    Stage = 1;
}

// Pins both triggers from either side: 9 hit points burst the mine and 10 do not, 129 pixels burst
// it and 131 do not. Only the burst from damage scores.
TEST_F(Behaviours, TheMineBurstsWhenDamagedOrApproached)
{
    struct Case {
        const char* what;
        int vie;
        float distance;
        bool bursts;
        unsigned points;
    };
    for (const Case& c : {Case{"damaged to 9", 9, 300, true, 70}, Case{"at 10 hit points", 10, 300, false, 0},
                          Case{"approached to 129", 33, 129, true, 0}, Case{"at 131", 33, 131, false, 0}}) {
        SCOPED_TRACE(c.what);
        delete_list_ennemi();
        delete_list_tir_ennemi();
        delete_list_explosion();
        Score = 0;
        Ennemi_Struct* e = spawn(0, 240, 8);
        e->posx = p->posx + c.distance;
        e->posy = p->posy;
        e->vie = c.vie;
        // Called directly instead of through step, so that no scroll or ship movement changes the
        // distance first.
        e->fct_act(e);
        EXPECT_EQ(in_enemy_list(e), !c.bursts);
        EXPECT_EQ(Score, c.points);
        // A burst throws 15 shots, all at speed 7.5.
        EXPECT_EQ(count(haut_list_tir_ennemi), c.bursts ? 15 : 0);
        EXPECT_EQ(explosions(SLOT_GROSSE_EXPLOSION), c.bursts ? 1 : 0);
        for (Shoot_struct* s = haut_list_tir_ennemi; s; s = s->next) EXPECT_NEAR(speed_of(s), 7.5f, 1e-3f);
    }
}

// The base in row 12 raises its whole column within one frame, a segment every 32 pixels. In the
// open it ends at 48, the middle of row 1. A ceiling down to row 5 ends at y = 192, so the last
// segment is at 208, the middle of row 6.
TEST_F(Behaviours, TheColumnGrowsUpToTheCeilingOrTheTop)
{
    struct Case {
        const char* what;
        int ceiling_row;   // 0: none
        std::vector<int> ys;
    };
    for (const Case& c : {Case{"open", 0, {368, 336, 304, 272, 240, 208, 176, 144, 112, 80, 48}},
                          Case{"under a ceiling", 5, {368, 336, 304, 272, 240, 208}}}) {
        SCOPED_TRACE(c.what);
        delete_list_ennemi();
        clear_world();
        int x = pos_mondex + 400;
        if (c.ceiling_row) fill(x / 32, x / 32, 1, c.ceiling_row);
        Ennemi_Struct* base = spawn(x, 400, 9, 0, 0, 0);
        step();
        EXPECT_EQ(base->fct_act, Ennem11_act);
        std::vector<int> ys;
        for (Ennemi_Struct* e = ennemi_list; e != base; e = e->next) {
            EXPECT_EQ(e->fct_act, Ennem11_act);
            EXPECT_GE(e->anim, 0);
            EXPECT_LE(e->anim, 3);
            EXPECT_FLOAT_EQ(e->posx, float(x));
            // New segments are linked at the head, so the walk meets the topmost first; inserting
            // at the front restores the order of growth.
            ys.insert(ys.begin(), int(e->posy));
        }
        EXPECT_EQ(ys, c.ys);
        EXPECT_EQ(check_lists(), "");
    }
}

TEST_F(Behaviours, MissilesLaunchThenRush)
{
    // The launcher creeps 16 frames, then rushes up to -18.5.
    Ennemi_Struct* a = spawn(pos_mondex + 630, 100, 10, 0, 0, 1);
    float x = a->posx;
    // 16 frames at -0.5 make the 8 pixels checked next.
    step(16);
    EXPECT_FLOAT_EQ(a->posx, x - 8);
    EXPECT_EQ(a->fct_act, Ennem10_act2);
    EXPECT_FLOAT_EQ(a->vitx, -0.5f);
    // Lowered on purpose, so that the 200 found after the rush must have been set by the missile's
    // own behaviour.
    a->vie = 50;
    // The rush gains 1.2 a frame: 0.5 + 15 * 1.2 = 18.5. One more frame must leave that speed
    // unchanged.
    step(15);
    EXPECT_NEAR(a->vitx, -18.5f, 1e-4f);
    EXPECT_EQ(a->vie, 200);   // proof against ordinary fire
    step();
    EXPECT_NEAR(a->vitx, -18.5f, 1e-4f);

    // The other one jumps to the ship's height and ends at -18.0.
    delete_list_ennemi();
    Ennemi_Struct* b = spawn(pos_mondex + 630, 100, 10, 0, 0, 2);
    step();
    EXPECT_FLOAT_EQ(b->posy, p->posy);
    EXPECT_FLOAT_EQ(b->vitx, -6.0f);
    EXPECT_EQ(b->fct_act, Ennem10_act2);
    // The same gain from a start of 6: 6 + 10 * 1.2 = 18.
    step(10);
    EXPECT_NEAR(b->vitx, -18.0f, 1e-4f);

    // A wall in its way: it bursts.
    delete_list_ennemi();
    delete_list_explosion();
    int c = (pos_mondex + 560) / 32;
    // Fills rows 1 to 14, because this missile leaves its spawn height for the ship's and must
    // meet the wall there.
    fill(c, c, 1, 14);
    Ennemi_Struct* m = spawn(pos_mondex + 630, 240, 10, 0, 0, 2);
    int frames = 0;
    while (in_enemy_list(m) && frames < 20) {
        step();
        frames++;
    }
    EXPECT_FALSE(in_enemy_list(m));
    EXPECT_EQ(explosions(SLOT_GROSSE_EXPLOSION), 1);
}

}  // namespace
