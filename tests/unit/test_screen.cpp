// The composed frame: layers and the placement rule, blinking and the shield,
// explosions animated and retired, the status bar patched piece by piece.
#include "allegro_env.h"
#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "fixture_datafile.h"
#include "game/buffers.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/screen.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"
#include "game/status_bar.h"
#include "game/view.h"
#include "players/player.h"
#include "shell/fades.h"
#include "textfct/fonts.h"
#include "world/stage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Allegro's makecol packs a colour in the current colour depth, so the result compares directly
// with what getpixel reads from a bitmap made by create_bitmap.
int rgb(int r, int g, int b) { return makecol(r, g, b); }
int red_of(BITMAP* bmp, int x, int y) { return getr(getpixel(bmp, x, y)); }

// The bitmap goes to cree_sprite and is not destroyed here. hx and hy are the hot spot: the tests
// expect the frame's top left corner at the object's position minus these two numbers.
Sprite_Struct* make_sprite(int w, int h, int colour, int hx, int hy)
{
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, colour);
    return cree_sprite(b, hx, hy);
}

POLICE* make_font(int colour)
{
    POLICE* p = new POLICE{};
    for (int i = 0; i < NB_GLYPHES; i++)
        p->glyphe[i] = filled_bitmap(8, 12, 255, 0, 255);   // the space draws nothing
    // Starts at 1 so that glyph 0 keeps magenta, the mask colour. The others become solid blocks,
    // so any single pixel inside a character cell tells which font drew it.
    for (int i = 1; i < NB_GLYPHES; i++) clear_to_color(p->glyphe[i], colour);
    return p;
}

void free_font(POLICE*& p)
{
    for (BITMAP* g : p->glyphe) destroy_bitmap(g);
    delete p;
    p = nullptr;
}

const int BACKGROUND = 0;   // black, so translucent drawing shows its alpha
const int NORMAL_INK = 0xFFFF;

// Builds by hand the global buffers, pictures, fonts and counters that refresh_screen works on,
// and tears them down after each test. The view starts at column 0 with an empty map, so a test
// sets only what it wants to see.
class Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_allegro_headless();
        // 704 columns hold the 640 visible ones at every scroll place the tests use: the window
        // starts at pos_ecranx + 16, so at 32 it ends at 688.
        main_buffer = filled_bitmap(704, 480, 0, 0, 0);
        second_buffer = filled_bitmap(800, 448, 0, 0, 0);
        statut_buffer = filled_bitmap(640, 32, 60, 60, 60);
        vie_buffer = filled_bitmap(135, 32, 60, 60, 60);
        tir_special_buffer = filled_bitmap(15, 32, 60, 60, 60);
        slife = filled_bitmap(24, 15, 0, 255, 0);
        // One mask-coloured corner lets the status bar test tell a masked draw from a plain copy.
        putpixel(slife, 0, 0, rgb(255, 0, 255));
        // Each picture has its own shade, 40, 80, 120, 160 or 200, red for life and blue for
        // level, so one pixel identifies the picture drawn.
        for (int i = 0; i < 5; i++) {
            lifebar[i] = filled_bitmap(73, 10, 40 + 40 * i, 0, 0);
            levelbar[i] = filled_bitmap(73, 10, 0, 0, 40 + 40 * i);
        }
        // The red part of a tile's colour is its number, so neighbouring tiles are told apart by
        // their pixels.
        for (int n = 0; n < NB_TILES; n++) tile[n] = filled_bitmap(32, 32, n, 200, 100);
        std::memset(monde, 0, sizeof monde);
        std::memset(tile_opaque, 0, sizeof tile_opaque);
        Normal_police = make_font(rgb(255, 255, 255));
        Lite_police = make_font(rgb(255, 255, 0));
        pos_mondex = pos_tilex = pos_ecranx = pos_arrplanx = 0;
        fondr = fondg = fondb = 0;
        Affiche_fps = 0;
        Blink = 0;
        // Every remembered value here differs from its current one (79 against 70 for life, 10
        // against 8 for level), which makes the first refresh draw each piece of the bar.
        Score = 0, Last_Score = 1, Time_Score = 0;
        Life = 79, Last_Life = 70;
        Level = 10, Last_Level = 8;
        Vie = 2, Last_vie = 1;
        Nb_special = 3, Nb_last_special = 4;
    }
    void TearDown() override
    {
        // The lists go before the sprites, so no shot, enemy or explosion is left pointing at a
        // sprite that is already gone.
        delete_list_explosion();
        delete_list_ennemi();
        delete_list_tir();
        destroy_sprites();
        for (BITMAP** b : {&main_buffer, &second_buffer, &statut_buffer, &vie_buffer, &tir_special_buffer, &slife}) {
            destroy_bitmap(*b);
            *b = nullptr;
        }
        for (int i = 0; i < 5; i++) {
            destroy_bitmap(lifebar[i]);
            destroy_bitmap(levelbar[i]);
            lifebar[i] = levelbar[i] = nullptr;
        }
        for (BITMAP*& t : tile) {
            destroy_bitmap(t);
            t = nullptr;
        }
        free_font(Normal_police);
        free_font(Lite_police);
        // Tests point Players at a ship on their own stack, so the pointer must not outlive them.
        Players = nullptr;
    }
    // The status bar as shown in the composed frame.
    int bar(int x, int y) { return getpixel(main_buffer, pos_ecranx + 16 + x, STATUT_Y + y); }
};

TEST_F(Screen, StatusBarPiecesFollowTheirRules)
{
    refresh_screen();   // the game-start memory draws every piece
    // Life 79 gives picture 79 / 16 = 4, and level 10 gives 10 / 8 - 1 = 0.
    EXPECT_EQ(bar(167, 17), getpixel(lifebar[4], 0, 0));
    EXPECT_EQ(bar(327, 17), getpixel(levelbar[0], 0, 0));
    EXPECT_EQ(Last_Life, 79);
    EXPECT_EQ(Last_Level, 10);

    struct LifeCase {
        int life, stored, picture;
    };
    // The picture is the life divided by 16: 64 gives 4, 63 gives 3, 15 gives 0. Life at or below
    // zero is stored back as 1 by the refresh, as the cases 0 and -12 show.
    for (const LifeCase& c : {LifeCase{79, 79, 4}, {64, 64, 4}, {63, 63, 3}, {31, 31, 1}, {16, 16, 1},
                              {15, 15, 0}, {1, 1, 0}, {0, 1, 0}, {-12, 1, 0}}) {
        SCOPED_TRACE(c.life);
        Life = c.life;
        // No case has this value, so each refresh sees a change and redraws, even when two cases
        // in a row store the same life.
        Last_Life = 200;
        refresh_screen();
        EXPECT_EQ(Life, c.stored);
        EXPECT_EQ(Last_Life, c.stored);
        EXPECT_EQ(bar(167, 17), getpixel(lifebar[c.picture], 0, 0));
        // The far corner of the 73 by 10 picture: 167 + 72 = 239 and 17 + 9 = 26. With the first
        // corner it shows that the picture is copied whole.
        EXPECT_EQ(bar(239, 26), getpixel(lifebar[c.picture], 0, 0));
    }

    struct LevelCase {
        int level, picture;   // -1: the previous picture stays
    };
    // The picture is level / 8 - 1, so 47 gives 4 and 8 gives 0. Below 8 there is none and the old
    // one stays. The order matters: 7 and 0 must leave picture 0 from level 8, and 3 must leave
    // picture 2 from level 24.
    for (const LevelCase& c : {LevelCase{47, 4}, {40, 4}, {39, 3}, {16, 1}, {15, 0}, {8, 0}, {7, -1}, {0, -1},
                               {24, 2}, {3, -1}}) {
        SCOPED_TRACE(c.level);
        int before = bar(327, 17);
        Level = c.level;
        refresh_screen();
        EXPECT_EQ(Last_Level, c.level);
        EXPECT_EQ(bar(327, 17), c.picture < 0 ? before : getpixel(levelbar[c.picture], 0, 0));
    }

    // Read at (1, 1) because the pixel at (0, 0) has the mask colour.
    const int icon = getpixel(slife, 1, 1);
    const int mark = rgb(250, 200, 60);
    // The counts rise past the limit and then drop from 9 to 3, so the last round also checks that
    // icons and marks no longer due are wiped.
    for (int n : {0, 1, 2, 5, 6, 9, 3}) {
        SCOPED_TRACE(n);
        Vie = n;
        Nb_special = n;
        refresh_screen();
        EXPECT_EQ(Last_vie, n);
        EXPECT_EQ(Nb_last_special, n);
        // Five places can be filled and the sixth must stay empty. Icons stand 26 pixels apart
        // from x 15 and are read at their middle; marks are stacked upwards from y 28 in steps of
        // 6.
        for (int i = 0; i < 6; i++) {
            bool shown = i < n && i < 5;
            EXPECT_EQ(bar(15 + 26 * i + 12, 8 + 7) == icon, shown) << "icon " << i;
            EXPECT_EQ(bar(145 + 7, 28 - 6 * i) == mark, shown) << "mark " << i;
        }
        EXPECT_EQ(bar(15, 8), getpixel(statut_buffer, 16, 0)) << "the icon is drawn masked";
    }
}

TEST_F(Screen, ANewScoreFlashesInTheLiteFontThenSettles)
{
    refresh_screen();
    // With the refresh above this makes six calls: five flashing frames for the change from 1 to
    // 0, then the one that settles it. Otherwise the frame counts below would start midway.
    for (int i = 0; i < 5; i++) refresh_screen();   // the start value 0 settles first
    ASSERT_EQ(Last_Score, 0u);
    const int digits_x = 544 + 8 * 5 + 2, digits_y = 4 + 5;   // the last of six digits
    Score = 123456;
    // Last_Score keeps the old value for all five flashing frames, and Time_Score counts them.
    // Only the sixth call takes over the new score, switches to the normal font and resets the
    // counter.
    for (int frame = 1; frame <= 5; frame++) {
        refresh_screen();
        EXPECT_EQ(bar(digits_x, digits_y), rgb(255, 255, 0)) << "frame " << frame;
        EXPECT_EQ(Time_Score, frame);
        EXPECT_EQ(Last_Score, 0u);
    }
    refresh_screen();
    EXPECT_EQ(bar(digits_x, digits_y), rgb(255, 255, 255));
    EXPECT_EQ(bar(493, 24), rgb(0, 0, 0)) << "the score box is black";
    EXPECT_EQ(Last_Score, 123456u);
    EXPECT_EQ(Time_Score, 0);
    // Settled: the box is not redrawn any more.
    rectfill(statut_buffer, 492, 4, 625, 25, rgb(255, 0, 0));
    // The red paint reaches the frame because statut_buffer is still copied there, while the score
    // box itself is left alone once Last_Score equals Score.
    refresh_screen();
    EXPECT_EQ(bar(digits_x, digits_y), rgb(255, 0, 0));
}

// Puts one object of each kind at the same position, adding them from the lowest layer up: player
// shot, enemy shot, ship, enemy, explosion. The colour on top after each refresh then proves both
// the place and the order.
TEST_F(Screen, PlacementRuleAndLayerOrder)
{
    Sprite_Struct* shot_sprite = make_sprite(6, 4, rgb(0, 255, 255), 2, 1);
    Sprite_Struct* enemy_sprite = make_sprite(6, 4, rgb(255, 0, 0), 2, 1);
    Sprite_Struct* enemy_shot_sprite = make_sprite(6, 4, rgb(255, 0, 255 - 8), 2, 1);
    Sprite_Struct* ship_sprite = make_sprite(6, 4, rgb(0, 0, 255), 2, 1);
    Sprite_Struct* explo_sprite = make_sprite(6, 4, rgb(255, 255, 255), 2, 1);
    for (int i = 0; i < 6; i++) Tab_sprite[i] = i == 0 ? explo_sprite : make_sprite(6, 4, rgb(255, 255, 255), 2, 1);

    // Each case: where the frame lands, the position truncated toward zero.
    struct Case {
        int tilex;
        float posx, posy;
        int x, y;
    };
    // x is the truncated posx - 32 * tilex - 2 + 16, and y the truncated posy - 1 - 32. So 300.9
    // at column 5 gives 300 - 160 - 2 + 16 = 154. Truncation differs from rounding down below
    // zero: -0.7 becomes 0 and gives 14, and -1.5 becomes -1 and gives 13.
    const Case cases[] = {
        {5, 300.0f, 200.0f, 300 - 160 - 2 + 16, 200 - 1 - 32},
        {5, 300.9f, 200.9f, 300 - 160 - 2 + 16, 200 - 1 - 32},
        {5, 170.0f, 33.0f, 170 - 160 - 2 + 16, 0},
        {0, -0.7f, 40.5f, 0 - 2 + 16, 40 - 1 - 32},
        {0, -1.5f, 33.9f, -1 - 2 + 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.posx << "," << c.posy);
        pos_tilex = c.tilex;
        // The expected x leaves this out: objects are placed by whole tile columns, and pos_ecranx
        // only moves the window that is shown.
        pos_ecranx = 7;
        pos_mondex = 32 * c.tilex + 7;
        // Zeroed, so every field not set below is 0 or null. The node is put straight at the head
        // of its list, and delete_list_tir removes it at the end of the round.
        Shoot_struct* player_shot = static_cast<Shoot_struct*>(std::calloc(1, sizeof(Shoot_struct)));
        player_shot->posx = c.posx;
        player_shot->posy = c.posy;
        player_shot->sprite = shot_sprite;
        haut_list_tir_play = player_shot;

        auto top = [&] { return getpixel(main_buffer, c.x, c.y); };
        // For a 6 by 4 frame, offset (5, 3) is the last pixel inside and column 6 the first
        // outside, so a shifted or wider frame fails. At y 0 there is no row above to compare.
        auto is_at = [&](int colour) {
            // The frame starts exactly there: the pixel left of it is background.
            return top() == colour && getpixel(main_buffer, c.x - 1, c.y) != colour &&
                   (c.y == 0 || getpixel(main_buffer, c.x, c.y - 1) != colour) &&
                   getpixel(main_buffer, c.x + 5, c.y + 3) == colour && getpixel(main_buffer, c.x + 6, c.y) != colour;
        };
        refresh_screen();
        EXPECT_TRUE(is_at(rgb(0, 255, 255))) << "player shot";

        Shoot_struct* enemy_shot = static_cast<Shoot_struct*>(std::calloc(1, sizeof(Shoot_struct)));
        *enemy_shot = *player_shot;
        enemy_shot->camp = 1;
        enemy_shot->sprite = enemy_shot_sprite;
        haut_list_tir_ennemi = enemy_shot;
        refresh_screen();
        EXPECT_TRUE(is_at(rgb(255, 0, 255 - 8))) << "enemy shots cover the players'";

        Player_Struct ship{};
        ship.posx = c.posx;
        ship.posy = c.posy;
        ship.sprite[0] = ship_sprite;
        Players = &ship;
        refresh_screen();
        EXPECT_TRUE(is_at(rgb(0, 0, 255))) << "ships cover shots";

        Ennemi_Struct* enemy = static_cast<Ennemi_Struct*>(std::calloc(1, sizeof(Ennemi_Struct)));
        enemy->posx = c.posx;
        enemy->posy = c.posy;
        enemy->anim = 2;
        // Only entry 2 is filled, so the enemy appears only if anim selects the frame.
        enemy->sprite[2] = enemy_sprite;
        ennemi_list = enemy;
        refresh_screen();
        EXPECT_TRUE(is_at(rgb(255, 0, 0))) << "enemies cover ships";

        creation_explosion(1, c.posx, c.posy);
        refresh_screen();
        // Explosions are translucent, so an exact colour would not do. The enemy beneath has no
        // green, and a high green value can only come from the white explosion.
        EXPECT_GT(getg(top()), 100) << "explosions cover enemies";

        delete_list_explosion();
        delete_list_ennemi();
        delete_list_tir();
        // The ship lives in this block, so the pointer is cleared before the next round starts.
        Players = nullptr;
    }
    // These four were never put in Tab_sprite, so they are released by hand, once no list or
    // player points at them.
    libere_sprite(shot_sprite);
    libere_sprite(enemy_sprite);
    libere_sprite(enemy_shot_sprite);
    libere_sprite(ship_sprite);
}

TEST_F(Screen, BlinkingShipsShowEveryOtherFrameWithoutTheShield)
{
    Sprite_Struct* frame = make_sprite(10, 10, rgb(0, 0, 255), 5, 5);
    // All four frames look alike, so the result does not depend on which one is shown.
    for (int i = 0; i < 4; i++) Tab_sprite[SLOT_BOUCLIER + i] = make_sprite(60, 60, rgb(255, 255, 255), 25, 25);
    Player_Struct ship{};
    ship.posx = 300;
    ship.posy = 200;
    ship.anim = 1;
    ship.sprite[1] = frame;
    ship.bouclier = 1;
    Players = &ship;
    // The ship covers x 311 to 320 and y 163 to 172, so (313, 165) lies inside it. The shield
    // starts at (291, 143), so (293, 145) is covered by the shield alone.
    const int cx = 300 - 5 + 16 + 2, cy = 200 - 5 - 32 + 2;   // inside the ship
    const int sx = 300 - 25 + 16 + 2, sy = 200 - 25 - 32 + 2;  // shield only

    refresh_screen();
    EXPECT_EQ(getpixel(main_buffer, cx, cy) == rgb(0, 0, 255), false) << "the shield is drawn over the ship";
    // White at alpha 125 over black leaves a red of about 125; the margin allows for rounding.
    EXPECT_NEAR(red_of(main_buffer, sx, sy), 125, 10) << "translucent with alpha 125";

    struct Step {
        int blink_after;
        bool ship_shown;
    };
    Blink = 1;
    // From 1 the refresh goes to 2 and hides the ship, from 2 it goes back to 1 and shows it.
    // Blink 0, used above, means no blinking.
    for (const Step& s : {Step{2, false}, {1, true}, {2, false}, {1, true}}) {
        refresh_screen();
        EXPECT_EQ(Blink, s.blink_after);
        EXPECT_EQ(getpixel(main_buffer, cx, cy) == rgb(0, 0, 255), s.ship_shown);
        EXPECT_EQ(red_of(main_buffer, sx, sy), 0) << "no shield while blinking";
    }
    // A value outside the pair returns to 1 instead of counting on.
    Blink = 7;
    refresh_screen();
    EXPECT_EQ(Blink, 1);
    Players = nullptr;
    libere_sprite(frame);
}

TEST_F(Screen, AnExplosionLivesTwentyFourFramesWithFadingFrames)
{
    // Frame k is 4 + 2k pixels wide, so the drawn width tells the frame.
    for (int k = 0; k < 6; k++) Tab_sprite[SLOT_PETITE_EXPLOSION + k] = make_sprite(4 + 2 * k, 4, rgb(255, 255, 255), 0, 0);
    creation_explosion(2, 400.0f, 232.0f);
    ASSERT_NE(explo_list, nullptr);
    // The hot spot is (0, 0), so only the view's offsets apply: x is 416 and y is 200.
    const int x = 400 + 16, y = 232 - 32;
    for (int call = 1; call <= 23; call++) {
        SCOPED_TRACE(call);
        refresh_screen();
        ASSERT_NE(explo_list, nullptr);
        // The frame advances on every fourth call: call 4 shows frame 1 and call 23 shows frame 5,
        // the last. Call 24 would need a frame 6, so the explosion is freed there instead.
        int frame = call <= 3 ? 0 : call / 4;
        EXPECT_EQ(explo_list->anim, frame);
        // Alpha falls by 32 a frame, from 200 to 40, and white over black shows it as the red
        // value.
        EXPECT_NEAR(red_of(main_buffer, x, y), 200 - 32 * frame, 10);
        EXPECT_GT(red_of(main_buffer, x + 3 + 2 * frame, y), 0);
        // Frame 2, for example, is 8 pixels wide: column 7 is lit and column 8 is not.
        EXPECT_EQ(red_of(main_buffer, x + 4 + 2 * frame, y), 0);
    }
    refresh_screen();
    EXPECT_EQ(explo_list, nullptr) << "freed in the 24th call";
    EXPECT_EQ(red_of(main_buffer, x, y), 0);
}

TEST_F(Screen, TilesAndBackgroundFollowTheView)
{
    // The green value changes with the column, so a pixel tells which part of the background was
    // copied.
    for (int x = 0; x < 800; x++) vline(second_buffer, x, 0, 447, rgb(0, x % 200, 0));
    pos_tilex = 40;
    pos_ecranx = 9;
    pos_arrplanx = 51;
    putpixel(tile[7], 20, 0, rgb(255, 0, 255));
    tile_opaque[12] = true;   // drawn with a plain copy
    // The map is stored column by column with 16 rows each. Rows 1 to 14 are drawn, row r at y 32
    // * (r - 1), and view column i at x 32 * i + 16.
    monde[(40 + 0) * 16 + 1] = 7;     // first column, top row
    monde[(40 + 21) * 16 + 14] = 12;  // last column, bottom row
    monde[(40 + 3) * 16 + 5] = 200;   // a number without a bitmap is skipped
    monde[(40 + 4) * 16 + 0] = 9;     // border rows are never drawn
    monde[(40 + 4) * 16 + 15] = 9;
    refresh_screen();
    EXPECT_EQ(getpixel(main_buffer, 17, 1), getpixel(tile[7], 1, 1));
    // The background is copied from column 25 to column pos_ecranx + 16 = 25.
    EXPECT_EQ(getpixel(main_buffer, 36, 0), getpixel(second_buffer, 36, 0)) << "tiles are drawn masked";
    EXPECT_EQ(getpixel(main_buffer, 32 * 21 + 16, 32 * 13), getpixel(tile[12], 0, 0));
    // Column 21 starts at x 688, so only its first 16 pixels fit in the 704 wide buffer. The last
    // one, 703, is the tile's column 15.
    EXPECT_EQ(getpixel(main_buffer, 703, 32 * 13 + 31), getpixel(tile[12], 703 - 688, 31));
    // Elsewhere the background, taken from pos_arrplanx / 2 and shown from pos_ecranx + 16.
    for (int x : {0, 100, 639})
        EXPECT_EQ(getpixel(main_buffer, pos_ecranx + 16 + x, 32 * 4 + 10), getpixel(second_buffer, 25 + x, 0)) << x;
    EXPECT_EQ(getpixel(main_buffer, 32 * 4 + 16 + 5, 32 * 14 + 5) == getpixel(tile[9], 0, 0), false);
}

// The background is left out under the squares of plain tiles: what shows is
// still the whole background with every tile drawn over it, at every scroll
// place, near the world's end too, and under damaged numbers.
TEST_F(Screen, PlainTilesHideTheBackgroundExactly)
{
    // The background varies along both axes, so a strip left out or taken from the wrong place
    // shows up in the comparison.
    for (int x = 0; x < 800; x++) vline(second_buffer, x, 0, 447, rgb(x % 256, x / 4, 50));
    for (int y = 0; y < 448; y += 3) hline(second_buffer, 0, y, 799, rgb(0, 0, y % 256));
    for (int n : {3, 7}) putpixel(tile[n], 5, 5, rgb(255, 0, 255));   // masked ones
    for (int n : {1, 2, 4, 5}) tile_opaque[n] = true;
    // Tile 5 keeps its opaque flag but has no bitmap, so nothing covers its squares and the
    // background must still be drawn there.
    destroy_bitmap(tile[5]);
    tile[5] = nullptr;   // numbered, without a bitmap
    for (int c = 0; c < MONDE_COLONNES; c++)
        for (int r = 1; r < 15; r++) monde[c * 16 + r] = static_cast<unsigned char>((c * 7 + r * 3) % 9 % 6);
    monde[50 * 16 + 4] = 250;   // past the last bitmap
    BITMAP* expected = create_bitmap(704, 480);
    struct View { int tilex, ecranx, arrplanx; };
    // The views mix fine offsets with odd and even background positions. Starting at
    // MONDE_COLONNES - 20 leaves only 20 of the 22 columns inside the map, so the last two must
    // not be read.
    for (View v : {View{0, 0, 0}, View{45, 13, 301}, View{45, 31, 302}, View{MONDE_COLONNES - 20, 7, 320},
                   View{MONDE_COLONNES - 21, 0, 318}, View{45, 5, 330}}) {
        pos_tilex = v.tilex;
        pos_ecranx = v.ecranx;
        pos_arrplanx = v.arrplanx;
        // A colour of its own, so a square that gets neither background nor tile differs from the
        // expected picture.
        clear_to_color(main_buffer, rgb(1, 2, 3));
        refresh_screen();
        clear_to_color(expected, rgb(1, 2, 3));
        // The reference is made the plain way, the whole background first and then every tile
        // masked over it, with no use of the opaque flags.
        blit(second_buffer, expected, pos_arrplanx >> 1, 0, pos_ecranx + 16, 0, 640, 448);
        for (int i = 0; i < 22 && pos_tilex + i < MONDE_COLONNES; i++)
            for (int r = 1; r < 15; r++) {
                int t = monde[(pos_tilex + i) * 16 + r];
                if (t > 0 && t < NB_TILES && tile[t]) masked_blit(tile[t], expected, 0, 0, 32 * i + 16, 32 * (r - 1), 32, 32);
            }
        int differ = 0;
        // Only the visible 640 by 448 window is compared; the margins beside it may differ.
        for (int y = 0; y < 448; y++)
            for (int x = pos_ecranx + 16; x < pos_ecranx + 656; x++)
                differ += getpixel(main_buffer, x, y) != getpixel(expected, x, y);
        EXPECT_EQ(differ, 0) << "view at column " << v.tilex << " + " << v.ecranx;
    }
    destroy_bitmap(expected);
}

TEST_F(Screen, DebugLinesSitAtTheTopLeftOfTheScreen)
{
    // The text must move with the window, so it is looked for at three scroll offsets.
    for (int screen_x : {0, 17, 32}) {
        SCOPED_TRACE(screen_x);
        pos_ecranx = screen_x;
        int grey = rgb(200, 200, 200);
        auto count_grey = [&](int x0, int x1, int y0, int y1) {
            int n = 0;
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++) n += getpixel(main_buffer, x, y) == grey;
            return n;
        };
        // Wipes the lines of the previous round, which stood at another offset and could otherwise
        // be counted here.
        clear_bitmap(main_buffer);
        Affiche_fps = 0;
        refresh_screen();
        EXPECT_EQ(count_grey(0, 704, 0, 40), 0);
        Affiche_fps = 1;
        refresh_screen();
        // The three lines are 10 pixels apart and start 4 pixels inside the window's left edge.
        for (int line_y : {5, 15, 25}) EXPECT_GT(count_grey(screen_x + 20, screen_x + 20 + 64, line_y, line_y + 8), 0) << line_y;
        EXPECT_EQ(count_grey(screen_x + 16, screen_x + 20, 0, 40), 0) << "the screen starts at pos_ecranx + 16";
    }
}

}  // namespace
