// The builder's stage previews against the game: the tiles and the first
// frames of the line-up drawn where the screen draws them, in its colours,
// and the entries it rings as lying in the scenery.
#include "harness.h"

#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/screen.h"
#include "game/sprites.h"
#include "stages/stage_view.h"
#include "world/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The screen draws map column c at x 32 c + 16 when the view is at the start.
constexpr int SCREEN_MARGIN = 16;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

Rgb rgb_at(BITMAP* b, int x, int y)
{
    int d = bitmap_color_depth(b), c = getpixel(b, x, y);
    return {getr_depth(d, c), getg_depth(d, c), getb_depth(d, c)};
}

bool drawn(BITMAP* b, int x, int y) { return getpixel(b, x, y) != bitmap_mask_color(b); }

// Whether the game draws a tile pixel at (x, y) of the first screen.
bool tile_pixel(int x, int y)
{
    int t = monde[(x / TAILLE_TILE) * MONDE_LIGNES + y / TAILLE_TILE + 1];
    return t != 0 && t < NB_TILES && tile[t] && drawn(tile[t], x % TAILLE_TILE, y % TAILLE_TILE);
}

class StagePreview : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { stop_game(); }
};

TEST_P(StagePreview, TilesAndFirstFramesAreTheScreens)
{
    std::string why;
    GameOptions options;
    options.stage = GetParam();
    options.seed = 5;
    ASSERT_TRUE(start_game(options, &why)) << why;

    // One flyer in front of the view: the preview reads it from the spawn
    // table, the screen draws the record the factory makes of it.
    constexpr int X = 400, Y = 200;
    tab_ennemis[0] = {X, Y, 1, 112, 15, 1};
    std::vector<LineupEntry> lineup = read_lineup();
    ASSERT_EQ(lineup.size(), 1u);
    ASSERT_TRUE(lineup[0].frame && lineup[0].frame->image);
    creation_ennemi(X, Y, 1, 112, 15, 1);
    Blink = 1;   // a blinking ship's dark frame: no ship over the map
    refresh_screen();

    BITMAP* preview = create_bitmap(640, 448);
    draw_map(preview, monde, 0);
    draw_lineup(preview, lineup, 0);

    const Sprite_Struct* s = lineup[0].frame;
    int sx = X - s->hot_x, sy = Y - s->hot_y - TAILLE_TILE;
    int tiles = 0, frames = 0, wrong = 0;
    std::string first_wrong;
    for (int y = 0; y < preview->h; y++)
        for (int x = 0; x < preview->w; x++) {
            bool frame = x >= sx && x < sx + s->image->w && y >= sy && y < sy + s->image->h &&
                         drawn(s->image, x - sx, y - sy);
            if (!frame && !tile_pixel(x, y)) continue;   // the background scrolls its own way
            (frame ? frames : tiles)++;
            Rgb want = rgb_at(main_buffer, x + SCREEN_MARGIN, y), got = rgb_at(preview, x, y);
            if (want == got) continue;
            if (wrong++ == 0)
                first_wrong = "at " + std::to_string(x) + "," + std::to_string(y) + ": screen " +
                              std::to_string(want.r) + "," + std::to_string(want.g) + "," + std::to_string(want.b) +
                              ", preview " + std::to_string(got.r) + "," + std::to_string(got.g) + "," +
                              std::to_string(got.b);
        }
    destroy_bitmap(preview);
    EXPECT_GT(tiles, 20000);
    EXPECT_GT(frames, 200);
    EXPECT_EQ(wrong, 0) << first_wrong;
}

INSTANTIATE_TEST_SUITE_P(EachLevel, StagePreview, ::testing::Values(1, 2, 3));

// A floor on row 12 (y 384 to 415), a ceiling on row 1 (y 32 to 63) and a
// wall at column 20 (x 640 to 671).
class InScenery : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_game(BARE_GAME));
        for (int c = 0; c < 30; c++) {
            put_tile(c, 12, SOLID_TILE);
            put_tile(c, 1, SOLID_TILE);
        }
        for (int r = 1; r < 13; r++) put_tile(20, r, SOLID_TILE);
    }
    void TearDown() override { stop_game(); }
};

TEST_F(InScenery, OnlyBoxesReachingIntoRockAreRinged)
{
    struct Case {
        const char* what;
        int type, x, y;
        bool inside;
    };
    // Boxes by the factory: kind 1 22 pixels each side, 13 up and down;
    // kind 6 22 down; kind 7 20 up; kind 11 20 each side, 12 up and down.
    const Case cases[] = {
        {"a flyer in free air", 1, 300, 200, false},
        {"a flyer whose nose touches the wall", 1, 640 - 22, 200, false},
        {"a flyer whose nose is in the wall", 1, 640 - 22 + 4, 200, true},
        {"a walker standing on the floor, its box 2 pixels into it", 6, 300, 384 - 20, false},
        {"a walker sunk into the floor", 6, 300, 384 - 10, true},
        {"a turret hanging from the ceiling", 7, 300, 64 + 20, false},
        {"a turret whose side is in the wall", 7, 640 - 10, 64 + 20, true},
        {"a bonus with its centre in the floor", 11, 300, 400, true},
        {"a bonus just above the floor", 11, 300, 384 - 12, false},
    };
    for (const Case& c : cases) {
        tab_ennemis[0] = {c.x, c.y, c.type, 0, 0, 1};
        std::vector<LineupEntry> lineup = read_lineup();
        ASSERT_EQ(lineup.size(), 1u) << c.what;
        EXPECT_EQ(lineup[0].in_scenery, c.inside) << c.what;
    }
    EXPECT_EQ(count(ennemi_list), 0) << "the records made for reading are freed";
}

TEST_F(InScenery, EntriesOutsideThePlayHeightsComeInAtTheFactorysHeight)
{
    tab_ennemis[0] = {300, 20, 10, 0, 0, 1};
    tab_ennemis[1] = {340, 200, 10, 0, 0, 1};
    std::vector<LineupEntry> lineup = read_lineup();
    ASSERT_EQ(lineup.size(), 2u);
    EXPECT_TRUE(lineup[0].y_moved);
    EXPECT_EQ(lineup[0].y, 240);
    EXPECT_FALSE(lineup[1].y_moved);
    EXPECT_EQ(lineup[1].y, 200);
}

}  // namespace
