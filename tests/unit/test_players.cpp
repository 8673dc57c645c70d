// The ship records from the game's pictures, their death together, and a long
// flight through a real stage.
#include "allegro_env.h"
#include "fixture_datafile.h"
#include "harness.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"
#include "game/status_bar.h"
#include "game/view.h"
#include "players/flight.h"
#include "players/player.h"
#include "players/players.h"
#include "players/weapons.h"
#include "shell/datafile.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Compares a w by h block of a, starting at column ax and row 0, with the top left corner of b.
// Outside a bitmap getpixel gives -1, so a strip too short for its last frame compares as
// different.
bool same_pixels(BITMAP* a, int ax, BITMAP* b, int w, int h)
{
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (getpixel(a, ax + x, y) != getpixel(b, x, y)) return false;
    return true;
}

TEST(CreatePlayers, ShipsAreCutFromTheStripsOfTheGame)
{
    start_allegro_headless();
    std::string why;
    ASSERT_TRUE(link_game_folders(&why)) << why;
    settings_par_defaut(&Game_settings);
    // The test opens the datafile for itself, as the reference the ships' frames are compared
    // with. It stays loaded until both cases are done.
    DATAFILE* data = charge_datafile("./Datas/genimg.dat");
    ASSERT_NE(data, nullptr);

    struct Case {
        int players;
        float y0, y1;
    };
    // A lone ship starts at height 256; two ships start 50 above and 50 below it, at 206 and 306.
    for (const Case& c : {Case{1, 256, 0}, Case{2, 206, 306}}) {
        SCOPED_TRACE(c.players);
        Game_settings.nb_joueurs = c.players;
        Players = nullptr;
        ASSERT_TRUE(create_players());
        // Player 0 is made first; player 1 goes in front of it.
        Player_Struct* p0 = c.players == 2 ? Players->next : Players;
        ASSERT_NE(p0, nullptr);
        EXPECT_EQ(p0->num_joueur, 0);
        EXPECT_EQ(p0->next, nullptr);
        EXPECT_FLOAT_EQ(p0->posy, c.y0);
        if (c.players == 2) {
            EXPECT_EQ(Players->num_joueur, 1);
            EXPECT_EQ(Players->prev, nullptr);
            EXPECT_EQ(p0->prev, Players);
            EXPECT_FLOAT_EQ(Players->posy, c.y1);
        }
        for (Player_Struct* p = Players; p; p = p->next) {
            EXPECT_FLOAT_EQ(p->posx, 50);
            EXPECT_EQ(p->fct_tir, Tir_player_type1);
            // The strips are objects 2 and 3 of the datafile, for players 0 and 1.
            BITMAP* strip = bitmap_du_datafile(data, 2 + p->num_joueur);
            ASSERT_NE(strip, nullptr);
            for (int i = 0; i < 4; i++) {
                SCOPED_TRACE(i);
                BITMAP* frame = p->sprite[i]->image;
                ASSERT_EQ(frame->w, 47);
                ASSERT_EQ(frame->h, 30);
                // Frame i begins at column 47 * i, so the four are cut at 0, 47, 94 and 141.
                EXPECT_TRUE(same_pixels(strip, 47 * i, frame, 47, 30));
                EXPECT_NE(frame, strip);
            }
        }
        destroy_players();
        EXPECT_EQ(Players, nullptr);
    }
    unload_datafile(data);
}

TEST(CreatePlayers, WithoutTheShipPicturesTheGameStopsWithoutAShip)
{
    start_allegro_headless();
    settings_par_defaut(&Game_settings);
    char home[4096];
    // The datafile's path is relative, so each case runs inside its own folder and must come back
    // here before the next one.
    ASSERT_NE(getcwd(home, sizeof home), nullptr);
    for (const char* folder : {"no_genimg", "short_genimg"}) {
        SCOPED_TRACE(folder);
        mkdir(folder, 0755);
        ASSERT_EQ(chdir(folder), 0);
        mkdir("Datas", 0755);
        // In "no_genimg" the file is absent. In "short_genimg" it opens but holds only objects 0
        // and 1, so the failure comes at the ship strips, which start at object 2.
        if (std::string(folder) == "short_genimg") {
            // The status-bar pictures without the ship strips.
            BITMAP* bars = filled_bitmap(73, 50, 200, 0, 0);
            ASSERT_TRUE(write_fixture_datafile("Datas/genimg.dat", {bars, bars}));
            destroy_bitmap(bars);
        }
        Players = nullptr;
        EXPECT_FALSE(create_players());
        EXPECT_EQ(Players, nullptr);
        ASSERT_EQ(chdir(home), 0);
    }
}

class Play : public ::testing::Test {
protected:
    void TearDown() override { stop_game(); }
    void start(int players, unsigned seed = 1)
    {
        std::string why;
        ASSERT_TRUE(start_game(GameOptions{players, seed}, &why)) << why;
    }
};

// Made in the frame just run: created, then animated once by the composition.
int fresh_big_explosions()
{
    int n = 0;
    for (Explo_Struct* e = explo_list; e; e = e->next)
        if (e->sprite[0] == Tab_sprite[SLOT_GROSSE_EXPLOSION] && e->anim == 0 && e->cpt_anim == 1) n++;
    return n;
}

TEST_F(Play, BothShipsDieTogetherAndTheStageEndsLost)
{
    start(2);
    step(3);
    Life = 1;
    step();
    // One frame with Life at 1 is enough: both ships, not just one, must have changed their flight
    // function and lost their radius.
    for (Player_Struct* p = Players; p; p = p->next) {
        EXPECT_EQ(p->fct_vol, Player_touche);
        EXPECT_EQ(p->rayon2, 0);
    }
    EXPECT_EQ(fresh_big_explosions(), 2);
    EXPECT_EQ(Life, 10);
    EXPECT_EQ(Last_Life, 10);   // what the gauge shows

    float x0 = ship(0)->posx;
    // Exit_stage is checked before each step, so it must still be 0 after 50 frames and turn to 2
    // in the 51st. New explosions come in pairs every 11 frames, the last at 44.
    for (int k = 1; k <= 51; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Exit_stage, 0);
        step();
        EXPECT_EQ(fresh_big_explosions(), k == 11 || k == 22 || k == 33 || k == 44 ? 2 : 0);
    }
    EXPECT_EQ(Exit_stage, 2);
    EXPECT_FLOAT_EQ(ship(0)->posx, x0 + 51);   // only the scrolling carries a dying ship
    EXPECT_EQ(Life, 10);
}

// A small generator of the pilot's own, so that its choices do not disturb
// the game's rand.
struct Pilot {
    uint32_t state = 12345;
    int next(int n)
    {
        // The product wraps modulo 2 to the 32, which is well defined for unsigned numbers. The
        // fixed first state makes every run fly the same way.
        state = state * 1103515245u + 12345u;
        // The high half is used because the low bits of such a generator repeat after short
        // periods. The result lies in 0 to n - 1, so n must be above 0.
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    }
};

TEST_F(Play, SoakTwentyThousandFramesWithAScriptedPilot)
{
    start(2, 7);
    void (*weapons[4])(Player_Struct*) = {Tir_player_type1, Tir_player_type2, Tir_player_type3,
                                         Tir_player_type4};
    Pilot pilot;
    int losses = 0, specials = 0, most_shots = 0;
    for (int frame = 0; frame < 20000; frame++) {
        if (frame % 2000 == 0) {
            // The two ships never carry the same weapon: at frame 6000 player 0 takes index 3 and
            // player 1 wraps round to index 0.
            for (Player_Struct* p = Players; p; p = p->next) p->fct_tir = weapons[(frame / 2000 + p->num_joueur) % 4];
            // This runs only every 2000 frames, so frame / 500 moves by 4 and Level goes 9, 13, 17
            // and so on up to 45.
            Level = 9 + (frame / 500) % 39;
        }
        if (frame % 8 == 0) {
            for (int j = 0; j < 2; j++) {
                // Each direction is drawn on its own with one chance in three, so opposite ones
                // can be held together. The choice lasts 8 frames.
                for (Control c : {UP, DOWN, RIGHT, LEFT}) hold(j, c, pilot.next(3) == 0);
                hold(j, FIRE);
                hold(j, SPECIAL, pilot.next(40) == 0);
            }
        }
        // Refilled so that specials stay possible for the whole flight; a drop across the step
        // below counts as one use.
        if (Nb_special == 0) Nb_special = 3;
        int before = Nb_special;
        step();
        if (Nb_special < before) specials++;
        // An assertion rather than an expectation: stepping on with broken lists would only bury
        // the first bad frame.
        ASSERT_EQ(check_lists(), "") << "frame " << frame;
        int shots = count(haut_list_tir_play);
        if (shots > most_shots) most_shots = shots;
        if (Exit_stage == 2) {
            // What the stage sequence does after a lost ship.
            losses++;
            Exit_stage = 0;
            delete_list_explosion();
            delete_list_tir();
            reinit_players();
        }
    }
    // These bounds prove that the flight exercised something; without them a pilot that never
    // fired would pass as well.
    EXPECT_GT(specials, 10);
    EXPECT_GT(most_shots, 20);
    EXPECT_GT(pos_tilex, 405);   // the whole map was flown
    RecordProperty("losses", losses);
    RecordProperty("specials", specials);
}

}  // namespace
