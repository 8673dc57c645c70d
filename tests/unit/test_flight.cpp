// Flight routines, the scenery bounce, the screen clamp and the ship placement.
#include "harness.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"
#include "game/status_bar.h"
#include "game/view.h"
#include "players/commands.h"
#include "players/flight.h"
#include "players/player.h"
#include "players/players.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A plain global, because fct_tir takes a bare function pointer and count_shot can therefore carry
// no state of its own. SetUp puts it back to 0, so no count leaks from one test into the next.
int shots_fired = 0;
void count_shot(Player_Struct*) { shots_fired++; }

// Both ranges include their last value, and the default columns 0 to 30 make a solid band that a
// ship cannot get round at the places used here.
void fill_rows(int first_row, int last_row, int first_col = 0, int last_col = 30)
{
    for (int c = first_col; c <= last_col; c++)
        for (int r = first_row; r <= last_row; r++) put_tile(c, r, SOLID_TILE);
}

class Flight : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so p is never used without a
        // game. TearDown still runs.
        ASSERT_TRUE(start_game(BARE_GAME));
        p = add_test_ship(0);
        p->posx = 300;
        p->posy = 256;
        shots_fired = 0;
    }
    void TearDown() override { stop_game(); }

    // Runs every ship's current routine with the held controls, as a frame does.
    void fly(int frames = 1)
    {
        // The controls are copied again before each frame, so what the routines read is the state
        // held at that moment, and a hold() between two fly() calls counts from the next frame on.
        for (int i = 0; i < frames; i++) {
            std::copy_n(held_controls(), 2, commandes_joueurs);
            vol_des_joueurs();
        }
    }

    // Ship of player 0, set anew by SetUp for each test. It is valid only as long as the test
    // leaves the player list alone.
    Player_Struct* p = nullptr;
};

TEST_F(Flight, CreationGivesTheStartValuesAndTheControllerFamily)
{
    EXPECT_EQ(p->fct_vol, Vol_Normal_kb);
    EXPECT_EQ(p->demi_larg, 14);
    EXPECT_EQ(p->demi_haut, 12);
    EXPECT_EQ(p->rayon2, 255);
    EXPECT_EQ(p->cpt_mort, 1);
    for (int i = 0; i < 4; i++) {
        ASSERT_NE(p->sprite[i], nullptr);
        EXPECT_EQ(p->sprite[i]->image->w, 47);
        EXPECT_EQ(p->sprite[i]->image->h, 30);
        EXPECT_EQ(p->sprite[i]->hot_x, 30);
        EXPECT_EQ(p->sprite[i]->hot_y, 17);
    }
    // 2 is the joystick; 1, 3 and anything else the keyboard.
    struct Case {
        int controle;
        void (*normal)(Player_Struct*);
        void (*blink)(Player_Struct*);
        void (*collision)(Player_Struct*);
    };
    const Case cases[] = {
        {1, Vol_Normal_kb, Vol_Blink_kb, Vol_Collision_kb},
        {2, Vol_Normal_joy, Vol_Blink_joy, Vol_Collision_joy},
        {3, Vol_Normal_kb, Vol_Blink_kb, Vol_Collision_kb},
        {0, Vol_Normal_kb, Vol_Blink_kb, Vol_Collision_kb},
        {7, Vol_Normal_kb, Vol_Blink_kb, Vol_Collision_kb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controle);
        // The setting has to be written before the ship is created, since creation is what picks
        // the routine checked just below.
        Game_settings.controle[1] = c.controle;
        Player_Struct* q = add_test_ship(1, 2);
        EXPECT_EQ(q->fct_vol, c.normal);
        EXPECT_EQ(famille_vol(1).blink, c.blink);
        q->posx = 320;
        q->posy = 224;
        // Cell (10, 6) holds the top-right corner of a ship at (320, 224): X 320 + 14 = 334 and Y
        // 224 - 12 = 212, with cells 32 pixels wide and high.
        put_tile(10, 6, SOLID_TILE);
        ASSERT_EQ(test_collision(q), 1);
        EXPECT_EQ(q->fct_vol, c.collision);
        // The tile goes away and the normal routine comes back before the direct call, because
        // test_collision has just switched the ship to its collision routine.
        put_tile(10, 6, 0);
        q->fct_vol = c.normal;
        q->fct_vol(q);  // the joystick members run without a joystick installed
    }
}

TEST_F(Flight, HeldFireShootsAtOnceThenEverySixteenthFrameTapsEveryPress)
{
    p->fct_tir = count_shot;
    struct Case {
        const char* name;
        std::vector<bool> fire;   // fire control per frame
        // The held case fires at frame 1 and then 16 frames apart, at 17 and 33; the next would be
        // 49, past its 40 frames. The taps case presses on odd frames only and fires on each of
        // them, so a release ends the wait.
        std::vector<int> shots;   // frames that fire
    };
    std::vector<bool> held(40, true);
    held[0] = false;   // released first, as a fresh press
    std::vector<bool> taps;
    for (int i = 0; i < 10; i++) taps.push_back(i % 2 == 1);
    const Case cases[] = {
        {"held", held, {1, 17, 33}},
        {"taps", taps, {1, 3, 5, 7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> fired;
        for (size_t f = 0; f < c.fire.size(); f++) {
            hold(0, FIRE, c.fire[f]);
            // Frame numbers are recorded rather than a total, so a shot that comes one frame early
            // or late fails the test.
            int before = shots_fired;
            fly();
            if (shots_fired != before) fired.push_back(static_cast<int>(f));
        }
        EXPECT_EQ(fired, c.shots);
    }
    // Blinking ships fire the same way.
    release_all_keys();
    // One frame with nothing held makes the fire below a fresh press. Of the 17 blinking frames
    // the first and the last then shoot, which gives 2; 16 frames would give only 1.
    fly();
    p->fct_vol = Vol_Blink_kb;
    // Long enough that the blinking does not run out during the 17 frames.
    p->cpt_blink = 100;
    hold(0, FIRE);
    int before = shots_fired;
    fly(17);
    EXPECT_EQ(shots_fired - before, 2);
}

TEST_F(Flight, EachShipSteersByTheRecordOfItsPlayer)
{
    // The two ships get controls on different axes, so records swapped or shared between the
    // players would show up in both speeds.
    Player_Struct* q = add_test_ship(1, 2);
    q->posx = 300;
    q->posy = 350;
    hold(0, UP);
    hold(1, RIGHT);
    fly();
    EXPECT_EQ(p->vitx, 0);
    EXPECT_EQ(p->vity, -1);
    EXPECT_EQ(q->vitx, 1);
    EXPECT_EQ(q->vity, 0);
}

TEST_F(Flight, SteeringStepsUpBeforeDownAndBrakesByTwo)
{
    struct Case {
        int vitx, vity;
        bool up, down, right, left;
        int want_x, want_y;
    };
    // With up and down held together the order shows only at the limits. From -16 the up step is
    // stopped at -16 and the down step then gives -15; from 16 the up step gives 15 and the down
    // step 16 again. The opposite order would give -16 and 15.
    const Case cases[] = {
        {0, 0, true, true, false, false, 0, 0},       // up and down together
        {0, 5, true, true, false, false, 0, 5},
        {0, 16, true, true, false, false, 0, 16},
        {0, -16, true, true, false, false, 0, -15},   // the up step cannot go below -16
        {0, -16, true, false, false, false, 0, -16},
        {16, 0, false, false, true, false, 16, 0},
        {5, -4, false, false, false, false, 4, -3},   // released axes return by one
        {5, 3, true, false, false, true, 3, 1},       // reversing brakes by two
        {-20, 10, false, false, false, false, -19, 9},  // bounce steps come back like any other
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vitx << "," << c.vity);
        // The position is reset for each case because every frame moves the ship, and the expected
        // position is counted from (300, 256).
        p->posx = 300;
        p->posy = 256;
        p->vitx = c.vitx;
        p->vity = c.vity;
        hold(0, UP, c.up);
        hold(0, DOWN, c.down);
        hold(0, RIGHT, c.right);
        hold(0, LEFT, c.left);
        fly();
        EXPECT_EQ(p->vitx, c.want_x);
        EXPECT_EQ(p->vity, c.want_y);
        // The ship moves by the speed after steering, 0.44 pixel a step: from (5, -4) with nothing
        // held the speed becomes (4, -3) and the ship lands on (301.76, 254.68).
        EXPECT_FLOAT_EQ(p->posx, 300 + c.want_x * 0.44f);
        EXPECT_FLOAT_EQ(p->posy, 256 + c.want_y * 0.44f);
    }
}

TEST_F(Flight, SpecialShotNeedsStockAndARelease)
{
    hold(0, SPECIAL);
    fly();   // cpt_special starts at 0: not yet
    EXPECT_EQ(count(haut_list_tir_play), 0);
    release_all_keys();
    fly();
    hold(0, SPECIAL);
    fly();
    ASSERT_EQ(count(haut_list_tir_play), 1);
    EXPECT_EQ(haut_list_tir_play->fct_mvmt, Tir_special_base);
    EXPECT_FLOAT_EQ(haut_list_tir_play->posx, p->posx);
    EXPECT_EQ(Nb_special, 2);
    // The repeat is checked on both sides of its limit: 15 more held frames add nothing, and the
    // sixteenth fires the second shot.
    fly(15);
    EXPECT_EQ(count(haut_list_tir_play), 1);
    fly();   // held: again after 16 frames
    EXPECT_EQ(count(haut_list_tir_play), 2);
    EXPECT_EQ(Nb_special, 1);

    // The release and fresh press that follow rule out the counter as the reason for silence, so
    // only the empty stock can hold the shot back. Forty held frames also cover more than two
    // repeat delays, and the stock must not go below 0.
    Nb_special = 0;
    release_all_keys();
    fly();
    hold(0, SPECIAL);
    fly(40);
    EXPECT_EQ(count(haut_list_tir_play), 2);
    EXPECT_EQ(Nb_special, 0);
}

// Ship at (320, 224): its corners (X +/- 14, Y +/- 12) lie in four cells.
struct Corner {
    // The bits go clockwise from the top right: 1 top right, 2 bottom right, 4 bottom left, 8 top
    // left. X 334 and 306 fall in columns 10 and 9, Y 212 and 236 in rows 6 and 7.
    int mask, col, row;
};
constexpr Corner corners[] = {{1, 10, 6}, {2, 10, 7}, {4, 9, 7}, {8, 9, 6}};

// All four cells are written, the free ones with 0, so nothing of the previous mask stays behind.
void set_corners(int mask)
{
    for (const Corner& c : corners) put_tile(c.col, c.row, (mask & c.mask) ? SOLID_TILE : 0);
}

TEST_F(Flight, BounceTableOfEveryCornerMask)
{
    struct Speed {
        int x, y;
    };
    // A ship at rest, the four diagonal directions, and a purely vertical speed, which shows what
    // happens when only the X step is 0. The largest step moves the ship 2.2 pixels, too little to
    // take a corner into another cell, so every input meets the same mask.
    const Speed inputs[6] = {{0, 0}, {5, -3}, {-5, 3}, {5, 3}, {-5, -3}, {0, 4}};
    // Expected steps for the six inputs; a row with wedged set stops the ship and sets Life to 2.
    struct Row {
        int mask;
        // Set for the two diagonal pairs, 5 and 10, and for all four corners, 15.
        bool wedged;
        Speed out[6];
    };
    // One corner, or three, fixes the signs: mask 1 sends all four diagonals to (-5, 3), left and
    // down, away from the top right. A whole side reverses one axis even for a ship already
    // leaving: mask 3 turns (-5, 3) into (5, 3), and mask 6 turns (5, -3) into (5, 3). Masks 1, 2
    // and 3 also push a ship whose X step is 0 to -20, while the left side, mask 12, leaves a ship
    // at rest where it is.
    const Row rows[] = {
        {1, false, {{-20, 10}, {-5, 3}, {-5, 3}, {-5, 3}, {-5, 3}, {-20, 10}}},
        {2, false, {{-20, -10}, {-5, -3}, {-5, -3}, {-5, -3}, {-5, -3}, {-20, -10}}},
        {3, false, {{-20, 0}, {-5, -3}, {5, 3}, {-5, 3}, {5, -3}, {-20, 4}}},
        {4, false, {{0, 0}, {5, -3}, {5, -3}, {5, -3}, {5, -3}, {0, -4}}},
        {5, true, {}},
        {6, false, {{0, 0}, {5, 3}, {-5, -3}, {5, -3}, {-5, 3}, {0, -4}}},
        {7, false, {{0, 0}, {-5, -3}, {-5, -3}, {-5, -3}, {-5, -3}, {0, -4}}},
        {8, false, {{0, 0}, {5, 3}, {5, 3}, {5, 3}, {5, 3}, {0, 4}}},
        {9, false, {{0, 0}, {5, 3}, {-5, -3}, {5, -3}, {-5, 3}, {0, -4}}},
        {10, true, {}},
        {11, false, {{0, 0}, {-5, 3}, {-5, 3}, {-5, 3}, {-5, 3}, {0, 4}}},
        {12, false, {{0, 0}, {-5, -3}, {5, 3}, {-5, 3}, {5, -3}, {0, 4}}},
        {13, false, {{0, 0}, {5, 3}, {5, 3}, {5, 3}, {5, 3}, {0, 4}}},
        {14, false, {{0, 0}, {5, -3}, {5, -3}, {5, -3}, {5, -3}, {0, -4}}},
        {15, true, {}},
    };
    // With no corner in a solid cell the test reports 0 and leaves the flight routine as it was.
    set_corners(0);
    p->posx = 320;
    p->posy = 224;
    EXPECT_EQ(test_collision(p), 0);
    EXPECT_EQ(p->fct_vol, Vol_Normal_kb);

    for (const Row& r : rows) {
        set_corners(r.mask);
        for (int i = 0; i < 6; i++) {
            SCOPED_TRACE(testing::Message() << "mask " << r.mask << " input " << i);
            p->posx = 320;
            p->posy = 224;
            p->vitx = inputs[i].x;
            p->vity = inputs[i].y;
            // The previous input left the ship in its collision routine, so without this reset the
            // check of the switch would prove nothing.
            p->fct_vol = Vol_Normal_kb;
            // Any value but 2 would do: it lets the wedged rows, which set Life to 2, be told from
            // the rows that must not touch it.
            Life = 50;
            ASSERT_EQ(test_collision(p), 1);
            EXPECT_EQ(p->fct_vol, Vol_Collision_kb);
            EXPECT_FLOAT_EQ(p->posx, 320);   // only the speeds change
            if (r.wedged) {
                EXPECT_EQ(p->vitx, 0);
                EXPECT_EQ(p->vity, 0);
                EXPECT_EQ(Life, 2);
            } else {
                EXPECT_EQ(p->vitx, r.out[i].x);
                EXPECT_EQ(p->vity, r.out[i].y);
                EXPECT_EQ(Life, 50);
            }
        }
    }
}

TEST_F(Flight, TheTestLooksAtTheNextPosition)
{
    // Free where the ship is, solid where its speed takes it.
    put_tile(11, 6, SOLID_TILE);
    p->posx = 320;
    p->posy = 224;
    p->vitx = 0;
    EXPECT_EQ(test_collision(p), 0);
    p->vitx = 16;   // X = 327, top-right corner at 341: still column 10
    EXPECT_EQ(test_collision(p), 0);
    // At rest here the corner would be at 349, still in the free column 10. Only the 7.04 pixels
    // of the next step bring it into the wall.
    p->posx = 335;  // X = 342, corner at 356: column 11
    EXPECT_EQ(test_collision(p), 1);
    EXPECT_EQ(p->vitx, -16);
}

TEST_F(Flight, ScenerySeenFromNormalFlightCostsEnergyUnlessShielded)
{
    struct Case {
        const char* name;
        int mask;
        bool shield;
        int level;
        // A touch costs 8 Life and, at level 20, 3 of Level; at 11 the level stays. Wedging first
        // sets Life to 2, so the hit leaves 2 - 8 = -6, not stopped at 0. The shield saves the 8
        // and the 3 but not the drop to 2.
        int want_life, want_level;
    };
    const Case cases[] = {
        {"graze", 1, false, 20, 79 - 8, 17},
        {"graze at low power", 1, false, 11, 79 - 8, 11},
        {"graze with the shield", 1, true, 20, 79, 20},
        {"wedged", 5, false, 20, 2 - 8, 17},
        {"wedged with the shield", 5, true, 20, 2, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Explosions of the case before would otherwise be counted in the check for exactly one.
        delete_list_explosion();
        set_corners(c.mask);
        p->posx = 320;
        p->posy = 224;
        p->vitx = p->vity = 0;
        // Needed for each case, because the one before ended in the collision routine, where
        // touching costs nothing.
        p->fct_vol = Vol_Normal_kb;
        p->bouclier = c.shield;
        p->cpt_bouclier = 100;
        Life = 79;
        Level = c.level;
        fly();
        EXPECT_EQ(p->fct_vol, Vol_Collision_kb);
        EXPECT_EQ(explosions(SLOT_EXPLOSION_TOUCHE), 1);   // the hit explosion, shield or not
        EXPECT_EQ(Life, c.want_life);
        EXPECT_EQ(Level, c.want_level);
    }
}

TEST_F(Flight, AShipAtRestThrownOffTheTopRightDriftsTwentyFrames)
{
    set_corners(1);
    p->posx = 320;
    p->posy = 224;
    // This frame only detects the touch and sets the bounce; the speeds are still the full -20 and
    // 10 afterwards. Life falls from 79 to 71.
    fly();
    ASSERT_EQ(p->fct_vol, Vol_Collision_kb);
    EXPECT_EQ(p->vitx, -20);
    EXPECT_EQ(p->vity, 10);
    EXPECT_EQ(Life, 71);

    // The controls are ignored while drifting, and touching again is free.
    hold(0, RIGHT);
    hold(0, FIRE);
    p->fct_tir = count_shot;
    int frames = 0;
    // The bound of 100 turns a drift that never ends into a failed count instead of a hang.
    while (p->fct_vol == Vol_Collision_kb && frames < 100) {
        fly();
        frames++;
        if (frames == 10) {
            EXPECT_EQ(p->vity, 0);
            EXPECT_EQ(p->vitx, -10);
        }
    }
    // Each speed returns to 0 by one a frame: vity 10 is gone after 10 frames and vitx -20 after
    // 20, when normal flight resumes. Had the held right key counted, braking by two would have
    // ended the drift in about half the time.
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(p->fct_vol, Vol_Normal_kb);
    EXPECT_EQ(shots_fired, 0);
    EXPECT_EQ(Life, 71);
    EXPECT_EQ(p->cpt_tir, 0);
}

TEST_F(Flight, TheCollisionRoutineBouncesAgainWithoutDamage)
{
    set_corners(12);   // the left side
    p->posx = 320;
    p->posy = 224;
    p->vitx = -6;
    // Starting directly in the collision routine is what makes this touch free; the same contact
    // met in normal flight costs 8 Life and adds a hit explosion.
    p->fct_vol = Vol_Collision_kb;
    Life = 40;
    fly();
    EXPECT_EQ(p->vitx, 5);   // decayed to -5, then reversed
    EXPECT_EQ(Life, 40);
    EXPECT_EQ(explosions(SLOT_EXPLOSION_TOUCHE), 0);
}

TEST_F(Flight, CadrageAtTheFourEdges)
{
    struct Case {
        const char* name;
        float posx, posy;
        int vitx, vity;
        float want_x, want_y;
        int want_vx, want_vy;
    };
    // The limits keep the 47 by 30 image, hot spot (30, 17), inside the view: 130 - 30 = 100 on
    // the left, 723 + 17 = 740 on the right, 640 further, 49 - 17 = 32 at the top and 467 + 13 =
    // 480 at the bottom. Only the two X limits move with pos_mondex.
    pos_mondex = 100;
    const Case cases[] = {
        {"inside", 400, 200, 16, 16, 400, 200, 16, 16},
        {"left", 131, 200, -5, 3, 130, 200, 0, 3},       // next X 128: 98 < 100
        {"left, just inside", 134, 200, -5, 0, 134, 200, -5, 0},   // next X 131: 101
        {"right", 720, 200, 16, 2, 723, 200, 0, 2},
        {"top", 400, 50, 1, -10, 400, 49, 1, 0},
        {"bottom", 400, 465, 0, 10, 400, 467, 0, 0},
        {"bottom, just inside", 400, 465, 0, 5, 400, 465, 0, 5},   // next Y 467: 480
        {"corner", 120, 470, -3, 5, 130, 467, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p->posx = c.posx;
        p->posy = c.posy;
        p->vitx = c.vitx;
        p->vity = c.vity;
        // The next position decides, but cadrage does not move the ship itself: the inside case
        // stays at 400 despite its speed. A crossed limit puts the ship on the limit and clears
        // the speed of that axis alone, so the left case keeps vity 3.
        cadrage(p);
        EXPECT_FLOAT_EQ(p->posx, c.want_x);
        EXPECT_FLOAT_EQ(p->posy, c.want_y);
        EXPECT_EQ(p->vitx, c.want_vx);
        EXPECT_EQ(p->vity, c.want_vy);
    }
}

TEST_F(Flight, BlinkingPassesThroughSceneryAndEndsInNormalFlight)
{
    // All four corners solid would wedge a ship in normal flight and set Life to 2, so an
    // unchanged 79 shows that no scenery test took place.
    set_corners(15);
    p->posx = 320;
    p->posy = 224;
    p->fct_vol = Vol_Blink_kb;
    p->cpt_blink = 30;
    p->rayon2 = 0;
    // A counter well past the repeat delay, with the key held and stock left, so that only the
    // blinking itself can explain why no special shot appears.
    p->cpt_special = 100;
    Blink = 1;
    hold(0, SPECIAL);
    fly(29);
    EXPECT_EQ(p->fct_vol, Vol_Blink_kb);
    EXPECT_EQ(Life, 79);
    EXPECT_EQ(explosions(SLOT_EXPLOSION_TOUCHE), 0);
    EXPECT_EQ(count(haut_list_tir_play), 0);
    EXPECT_EQ(Nb_special, 3);
    EXPECT_EQ(p->rayon2, 0);
    // The thirtieth frame takes cpt_blink to 0 and switches the routine. It makes no scenery test
    // yet, or the ship would already be in its collision routine.
    fly();
    EXPECT_EQ(p->fct_vol, Vol_Normal_kb);
    EXPECT_EQ(p->rayon2, 255);
    EXPECT_EQ(p->cpt_blink, 0);
    EXPECT_EQ(p->cpt_fumee, 0);
    EXPECT_EQ(Blink, 0);
}

TEST_F(Flight, TheShieldCountsDownInEveryFlightRoutine)
{
    for (auto routine : {Vol_Normal_kb, Vol_Blink_kb, Vol_Collision_kb}) {
        p->fct_vol = routine;
        p->cpt_blink = 100;
        // The drift loses one step a frame, so 16 outlasts the three frames flown for each
        // routine.
        p->vitx = 16;   // keeps the collision routine going
        p->bouclier = 1;
        // Two frames take 3 to 1 with the shield still on; the third switches it off.
        p->cpt_bouclier = 3;
        fly(2);
        EXPECT_EQ(p->bouclier, 1);
        EXPECT_EQ(p->cpt_bouclier, 1);
        fly();
        EXPECT_EQ(p->bouclier, 0);
    }
}

TEST_F(Flight, ALowShipSmokesEverySixthFrame)
{
    Life = 19;
    std::srand(77);
    // The two draws are made in order, r1 before r2, and the same seed is set again so that the
    // flight gets the same values. This holds only while nothing else calls rand during the six
    // frames.
    int r1 = std::rand(), r2 = std::rand();
    std::srand(77);
    fly(5);
    EXPECT_EQ(explosions(SLOT_FUMEE), 0);
    fly();
    ASSERT_EQ(explosions(SLOT_FUMEE), 1);
    // The first draw is the y offset, the second the x offset.
    EXPECT_FLOAT_EQ(explo_list->posx, static_cast<int>(p->posx) + (r2 % 320) / 16 - 15);
    // (r % 320) / 16 gives 0 to 19, so smoke appears from 10 above to 9 below the ship and from 15
    // left to 4 right of it, measured from its whole-pixel position.
    EXPECT_FLOAT_EQ(explo_list->posy, static_cast<int>(p->posy) + (r1 % 320) / 16 - 10);
    fly(6);
    EXPECT_EQ(explosions(SLOT_FUMEE), 2);

    // 20 is the first value without smoke; 30 frames would otherwise have given five more puffs.
    Life = 20;
    fly(30);
    EXPECT_EQ(explosions(SLOT_FUMEE), 2);
}

TEST_F(Flight, AnimationCyclesFasterSidewaysAndBackwardsToTheLeft)
{
    std::vector<int> frames;
    for (int i = 0; i < 10; i++) {
        fly();
        frames.push_back(p->anim);
    }
    // The image changes on every fifth frame when the ship is not steered.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
    frames.clear();
    hold(0, LEFT);
    for (int i = 0; i < 6; i++) {
        fly();
        frames.push_back(p->anim);
    }
    // Going on from image 2, the image steps back on every second frame and wraps from 0 to 3, the
    // last of the four sprites.
    EXPECT_EQ(frames, (std::vector<int>{2, 1, 1, 0, 0, 3}));
}

bool same(const Commandes& a, const Commandes& b)
{
    return a.haut == b.haut && a.bas == b.bas && a.droite == b.droite && a.gauche == b.gauche &&
           a.tir == b.tir && a.special == b.special;
}

// Player 0 holds its up and fire keys, player 1 its right and special keys,
// and the joystick is pushed down and left with its fire button down: each
// record comes from the controller of its player only.
TEST(Commands, EachPlayerIsReadFromItsKeyBlockOrTheJoystick)
{
    // This test has no fixture, so it sets the globals it reads itself. The defaults come first
    // because the key codes and the fire button used below are looked up in the settings.
    settings_par_defaut(&Game_settings);
    for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
    key[touches_joueur(0)[0]] = key[touches_joueur(0)[4]] = 1;
    key[touches_joueur(1)[2]] = key[touches_joueur(1)[5]] = 1;
    joy[0] = JOYSTICK_INFO{};
    joy[0].num_buttons = 8;
    joy[0].stick[0].axis[1].d2 = 1;
    joy[0].stick[0].axis[0].d1 = 1;
    joy[0].button[Game_settings.bouton_tir].b = 1;

    // The fields run up, down, right, left, fire, special, the same order as the indices of
    // touches_joueur: 0 is up, 2 right, 4 fire and 5 special.
    const Commandes keyboard0{true, false, false, false, true, false};
    const Commandes keyboard1{false, false, true, false, false, true};
    const Commandes joystick{false, true, false, true, true, false};
    struct Case {
        int control0, control1;
        Commandes want0, want1;
    };
    const Case cases[] = {
        {1, 1, keyboard0, keyboard1}, {2, 1, joystick, keyboard1}, {1, 2, keyboard0, joystick},
        {2, 2, joystick, joystick}, {3, 3, keyboard0, keyboard1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control0 << "," << c.control1);
        Game_settings.controle[0] = c.control0;
        Game_settings.controle[1] = c.control1;
        Commandes got[2];
        lit_commandes(got);
        EXPECT_TRUE(same(got[0], c.want0));
        EXPECT_TRUE(same(got[1], c.want1));
    }

    // Key codes and buttons beyond what the keyboard and the joystick have read as released.
    Game_settings.controle[0] = 1;
    // KEY_MAX is one past the last index of key, so the reader has to check the code before using
    // it.
    touches_joueur(0)[4] = KEY_MAX;
    Game_settings.bouton_tir = 8;
    // The button is marked as pressed although num_buttons is 8 and the valid numbers are 0 to 7.
    // A false result can therefore come only from the range check.
    joy[0].button[8].b = 1;
    EXPECT_FALSE(commandes_joystick().tir);
    Commandes got[2];
    lit_commandes(got);
    EXPECT_FALSE(got[0].tir);

    // Puts the joystick, the keys and the settings back, so that a later test in the same process
    // does not inherit the out-of-range key and button.
    joy[0] = JOYSTICK_INFO{};
    for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
    settings_par_defaut(&Game_settings);
}

// Adds nothing to Flight; it only gives the placement tests a suite name of their own.
class Placement : public Flight {};

TEST_F(Placement, NearestFreeHeightUpFirstAndBoundedWhenNoneIsFree)
{
    // Rows 5 and 8 solid: a ship of half height 12 fits for posy 204..243.
    fill_rows(5, 5);
    // Rows 6 and 7 stay free, Y 192 to 255, which gives 192 + 12 = 204 and 255 - 12 = 243. From
    // 200 the nearest fit is 4 below; from 250 it is 7 above.
    fill_rows(8, 8);
    struct Case {
        int y, want;
    };
    for (const Case& c : {Case{224, 224}, Case{200, 204}, Case{250, 243}, Case{243, 243}}) {
        SCOPED_TRACE(c.y);
        p->posx = 300;
        p->vitx = p->vity = 0;
        positionnement_player(p, c.y);
        EXPECT_FLOAT_EQ(p->posy, c.want);
    }

    // With rows 1 to 14 solid the search has to give up and use the fixed height.
    fill_rows(1, 14);
    p->vitx = p->vity = 0;
    positionnement_player(p, 100);
    EXPECT_FLOAT_EQ(p->posy, HAUTEUR_SECOURS);
}

TEST_F(Placement, TwoShipsArePlacedPlayerOneFirst)
{
    // Removes the ship made by SetUp, so p must not be used from here on; the test goes through
    // ship() and the list. A new ship goes to the head, which is why player 1, created last, comes
    // first.
    destroy_players();
    add_test_ship(0, 2);
    add_test_ship(1, 2);
    ASSERT_EQ(Players->num_joueur, 1);
    ASSERT_EQ(Players->next->num_joueur, 0);
    EXPECT_EQ(Players->next->prev, Players);
    EXPECT_FLOAT_EQ(ship(0)->posy, 206);
    EXPECT_FLOAT_EQ(ship(1)->posy, 306);

    struct Case {
        const char* name;
        int solid_from_row;   // rows from here down are solid; 0 none
        float want1, want0;
    };
    // With the widened box (half height 16) and rows 7 and down solid, the
    // lowest free height is 207, in the upper half: player 0 goes 35 above.
    const Case cases[] = {{"open", 0, 256, 291}, {"low ground", 7, 207, 172}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the ground of the case before, and each ship is then put in the touched state
        // with its counters at 0, so every value checked later has to come from reinit_players.
        clear_world();
        if (c.solid_from_row) fill_rows(c.solid_from_row, 14);
        pos_mondex = 250;
        Blink = 0;
        for (Player_Struct* q = Players; q; q = q->next) {
            q->fct_vol = Player_touche;
            q->cpt_blink = 0;
            q->rayon2 = 0;
        }
        Life = 5;
        reinit_players();
        // Player 1 is placed first and player 0 goes 35 from it: below in the open case, 256 + 35
        // = 291, and above over low ground. There row 7 starts at Y 224, so the lowest fit is 223
        // - 16 = 207, and 207 - 35 = 172.
        EXPECT_FLOAT_EQ(ship(1)->posy, c.want1);
        EXPECT_FLOAT_EQ(ship(0)->posy, c.want0);
        for (Player_Struct* q = Players; q; q = q->next) {
            EXPECT_FLOAT_EQ(q->posx, 300);
            EXPECT_EQ(q->fct_vol, Vol_Blink_kb);
            EXPECT_EQ(q->cpt_blink, 150);
            EXPECT_EQ(q->rayon2, 255);
            // The widened box serves only for the search; both ships must leave with their normal
            // half sizes, 14 and 12.
            EXPECT_EQ(q->demi_larg, 14);
            EXPECT_EQ(q->demi_haut, 12);
        }
        EXPECT_EQ(Blink, 1);
        EXPECT_EQ(Life, 79);
        EXPECT_EQ(Last_Life, 70);
    }
}

}  // namespace
