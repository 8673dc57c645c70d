// Scrolling counters, the background rotation and the scenery tests.
#include "allegro_env.h"
#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/lists.h"
#include "game/view.h"
#include "players/player.h"
#include "world/scroll.h"
#include "world/stage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The map is stored column by column, so a cell's index is col * MONDE_LIGNES + row. Nothing
// checks the range: callers must keep col and row inside the map.
void put_tile(int col, int row, int t) { monde[col * MONDE_LIGNES + row] = static_cast<unsigned char>(t); }

// Each test starts from an all-zero map with the attributes set up. Tile 0 has no solid quarter,
// so a hit can come only from tiles the test itself placed.
class Scenery : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_attributs();
        std::memset(monde, 0, sizeof monde);
    }
};

TEST_F(Scenery, QuarterRuleForEveryAttributeShape)
{
    // One tile number and the quarters of its 32 x 32 cell that must be solid. {52, 0, 1, 1, 1} is
    // free at the top left only.
    struct Case {
        int tile;
        bool tl, tr, bl, br;   // quarters solid
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},      {1, 1, 1, 1, 1},      {3, 1, 1, 1, 1},      {6, 0, 0, 0, 0},
        {43, 0, 0, 0, 1},     {45, 0, 0, 1, 0},     {47, 0, 1, 0, 0},     {49, 1, 0, 0, 0},
        {52, 0, 1, 1, 1},     {53, 1, 0, 1, 1},     {56, 1, 1, 0, 1},     {57, 1, 1, 1, 0},
        {60, 0, 0, 0, 1},     {61, 0, 0, 1, 0},     {64, 0, 1, 0, 0},     {65, 1, 0, 0, 0},
        {59, 0, 1, 1, 1},     {62, 1, 0, 1, 1},     {63, 1, 1, 0, 1},     {66, 1, 1, 1, 0},
        {87, 1, 1, 1, 1},     {93, 0, 0, 0, 0},     {133, 0, 0, 0, 0},    {174, 0, 0, 0, 0},
        {175, 1, 1, 1, 1},    {176, 1, 1, 1, 1},    {177, 0, 0, 0, 0},    {255, 0, 0, 0, 0},
    };
    const int col = 100, row = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        put_tile(col, row, c.tile);
        int x0 = col * 32, y0 = row * 32;
        // The corners of each quarter, so the 15/16 boundary is crossed both ways.
        for (int dx : {0, 15})
            for (int dy : {0, 15}) {
                // dx and dy of 0 and 15, with or without the extra 16, probe offsets 0, 15, 16 and
                // 31. For column 100 that is x = 3200, 3215, 3216 and 3231.
                EXPECT_EQ(collision_monde(x0 + dx, y0 + dy), c.tl);
                EXPECT_EQ(collision_monde(x0 + 16 + dx, y0 + dy), c.tr);
                EXPECT_EQ(collision_monde(x0 + dx, y0 + 16 + dy), c.bl);
                EXPECT_EQ(collision_monde(x0 + 16 + dx, y0 + 16 + dy), c.br);
            }
    }
}

TEST_F(Scenery, BordersAndPointsOutsideTheMapAreFree)
{
    for (int c = 0; c < MONDE_COLONNES; c++) {
        for (int r = 1; r < 15; r++) put_tile(c, r, 3);
        put_tile(c, 0, BORD_MONDE);
        put_tile(c, 15, BORD_MONDE);
    }
    // Cell (6, 1) is solid, which proves the map is filled: the zeros expected below cannot come
    // from an empty map.
    EXPECT_EQ(collision_monde(200, 40), 1);
    // 448 * 32 is the first x past the right edge and 512 the first y below row 15. The -1 cases
    // matter because -1 / 32 is 0 in C++, so division alone would take them for the first column
    // or row. The last four points lie in the two border rows.
    const int outside[][2] = {{-1, 100},  {-32, 100}, {448 * 32, 100}, {448 * 32 + 500, 100},
                              {100, -1},  {100, 512}, {100, 100000},   {-5, -5},
                              {100, 0},   {100, 31},  {100, 480},      {100, 511}};
    for (const auto& p : outside) EXPECT_EQ(collision_monde(p[0], p[1]), 0) << p[0] << "," << p[1];
}

TEST_F(Scenery, EnemyProbesAndTheResponseOfEveryMask)
{
    // An enemy in the middle of cell (50, 7) whose box reaches one cell out on each side.
    const int col = 50, row = 7;
    struct Neighbour {
        int bit, dc, dr;
    };
    // The mask bits are 1 above, 2 right, 4 below and 8 left, with dc and dr leading to that
    // neighbour.
    const Neighbour around[] = {{1, 0, -1}, {2, 1, 0}, {4, 0, 1}, {8, -1, 0}};
    // Which signs of a speed each mask stops: x then y; 'a' always, '+' when above 0, '-' below, '.' never.
    const char* const stops[16] = {"..", ".-", "+.", "+-", ".+", "aa", "++", "aa",
                                   "-.", "--", "aa", "aa", "aa", "aa", "aa", "aa"};
    // Mask 3, walls above and right, has the rule "+-": speed (2.0, -0.5) loses both parts, while
    // (-1.5, 3.0) keeps both. Walls on opposite sides stop both axes whatever the signs.
    auto stopped = [](char rule, float v) {
        return rule == 'a' || (rule == '+' && v > 0) || (rule == '-' && v < 0);
    };
    for (int mask = 0; mask < 16; mask++) {
        std::memset(monde, 0, sizeof monde);
        for (const Neighbour& n : around)
            if (mask & n.bit) put_tile(col + n.dc, row + n.dr, 3);
        for (float vx : {-1.5f, 2.0f})
            for (float vy : {-0.5f, 3.0f}) {
                SCOPED_TRACE(testing::Message() << "mask " << mask << " speed " << vx << "," << vy);
                // The call clears speeds in the struct itself, so each speed pair needs a new
                // enemy.
                Ennemi_Struct e{};
                e.posx = col * 32 + 16.7f;
                e.posy = row * 32 + 16.2f;
                // From x = 1616.7 a reach of 20 gives 1596.7 and 1636.7, in columns 49 and 51.
                // From y = 240.2 it gives rows 6 and 8.
                e.bord_g = e.bord_d = e.bord_h = e.bord_b = 20;
                e.vitx = vx;
                e.vity = vy;
                // Contact is reported for any wall touched, even when the enemy moves away from it
                // and keeps its speed.
                EXPECT_EQ(collision_monde_ennemi(&e, 0, 0), mask ? 1 : 0);
                EXPECT_EQ(e.vitx, stopped(stops[mask][0], vx) ? 0.0f : vx);
                EXPECT_EQ(e.vity, stopped(stops[mask][1], vy) ? 0.0f : vy);
                EXPECT_EQ(e.posx, col * 32 + 16.7f) << "the test never moves the enemy";
            }
    }
}

TEST_F(Scenery, EnemyProbesLookAtTheDisplacedBox)
{
    // Column 52 starts at x = 1664. The enemy's right side is at 1616 + 10 = 1626, so an offset of
    // 38 is the first to touch the wall.
    put_tile(52, 7, 3);
    Ennemi_Struct e{};
    e.posx = 50 * 32 + 16;
    e.posy = 7 * 32 + 16;
    e.bord_d = 10;
    e.vitx = 4;
    EXPECT_EQ(collision_monde_ennemi(&e, 0, 0), 0);
    EXPECT_EQ(collision_monde_ennemi(&e, 37.9f, 0), 0) << "x + 37.9 + 10 truncates to the last free pixel";
    EXPECT_EQ(collision_monde_ennemi(&e, 38.0f, 0), 1);
    EXPECT_EQ(e.vitx, 0.0f);
}

// The counters, buffers and player list are globals, so each test resets them. The list points
// into the fixture's own ships, which is why TearDown clears Players before they disappear.
class Scrolling : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_allegro_headless();
        second_buffer = create_bitmap(800, 448);
        trans_buffer = create_bitmap(96, 448);
        // Every column of the background its own colour.
        for (int x = 0; x < 800; x++) vline(second_buffer, x, 0, 447, column_colour(x));
        pos_mondex = pos_tilex = pos_ecranx = pos_arrplanx = 0;
        ships[0] = Player_Struct{};
        ships[1] = Player_Struct{};
        ships[0].posx = 50;
        ships[1].posx = 80;
        ships[0].next = &ships[1];
        ships[1].prev = &ships[0];
        Players = &ships[0];
    }
    void TearDown() override
    {
        destroy_bitmap(second_buffer);
        destroy_bitmap(trans_buffer);
        second_buffer = trans_buffer = nullptr;
        Players = nullptr;
    }
    // Columns 44 and 300 share red 44 and blue 52, and only green, 0 against 60, tells them apart.
    static int column_colour(int x) { return makecol(x % 256, x / 256 * 60, (x * 7) % 256); }
    // Column x must hold what stood at x + shift, wrapping at 800: after a shift of 96, column 704
    // shows old column 0. Only the top and bottom rows are compared.
    void expect_background_shifted_by(int shift)
    {
        for (int x = 0; x < 800; x++) {
            ASSERT_EQ(getpixel(second_buffer, x, 0), column_colour((x + shift) % 800)) << "column " << x;
            ASSERT_EQ(getpixel(second_buffer, x, 447), column_colour((x + shift) % 800)) << "column " << x;
        }
    }
    Player_Struct ships[2];
};

TEST_F(Scrolling, ViewCountersAndTheFirstColumn)
{
    for (int frame = 1; frame <= 200; frame++) {
        avance_monde(1);
        ASSERT_EQ(pos_mondex, frame);
        ASSERT_EQ(pos_mondex, 32 * pos_tilex + pos_ecranx);
        // The offset runs from 1 to 32, not 0 to 31: frame 32 is column 0 with offset 32, and
        // frame 33 is column 1 with offset 1.
        ASSERT_GE(pos_ecranx, 1);
        ASSERT_LE(pos_ecranx, 32);
        // The first column change comes when pos_mondex reaches 33, then every 32 frames.
        ASSERT_EQ(pos_tilex, frame < 33 ? 0 : (frame - 1) / 32) << "frame " << frame;
    }
    EXPECT_EQ(ships[0].posx, 250.0f) << "the ships keep their place on the screen";
    EXPECT_EQ(ships[1].posx, 280.0f);
}

TEST_F(Scrolling, BackgroundTurnsBy96PixelsEvery190Frames)
{
    for (int frame = 1; frame <= 190; frame++) avance_monde(1);
    EXPECT_EQ(pos_arrplanx, 190);
    expect_background_shifted_by(0);
    // The turn comes on the call after the counter has reached 190, and that call leaves it at 1.
    avance_monde(1);
    EXPECT_EQ(pos_arrplanx, 1);
    expect_background_shifted_by(96);
    // Starting from 1, 189 calls bring the counter back to 190 and the last one turns the
    // background again, for 2 * 96 = 192 pixels in all.
    for (int frame = 1; frame <= 190; frame++) avance_monde(1);
    EXPECT_EQ(pos_arrplanx, 1);
    expect_background_shifted_by(192);
}

TEST_F(Scrolling, StepZeroStillDriftsTheBackground)
{
    // 406 * 32 = 12992, so the view starts exactly on a column and agrees with the zero offset
    // from SetUp.
    pos_mondex = 12992;
    pos_tilex = 406;
    for (int frame = 1; frame <= 191; frame++) avance_monde(0);
    EXPECT_EQ(pos_mondex, 12992);
    EXPECT_EQ(pos_tilex, 406);
    EXPECT_EQ(pos_ecranx, 0);
    EXPECT_EQ(ships[0].posx, 50.0f);
    EXPECT_EQ(pos_arrplanx, 1);
    expect_background_shifted_by(96);
}

}  // namespace
