// The row-by-row drawing must give exactly what Allegro's own routines give,
// wherever the picture lands, so each case draws both ways and compares.
#include "allegro_env.h"
#include "shell/drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

// A picture of random colours with about a third of its pixels masked.
BITMAP* picture(int depth, int w, int h, unsigned seed)
{
    BITMAP* b = create_bitmap_ex(depth, w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned v = rng();
            int c = v % 3 == 0 ? bitmap_mask_color(b) : makecol_depth(depth, v >> 8 & 255, v >> 16 & 255, v >> 24);
            putpixel(b, x, y, c);
        }
    return b;
}

enum Mode { PLAIN, MASKED, TRANSLUCENT };

// Draws src at (x, y) into two copies of the same background, with Allegro and
// with the row routines, and reports how the results differ.
std::string compare(Mode mode, int depth, int x, int y, int alpha, bool clip_rect, unsigned seed, int src_w = 37)
{
    BITMAP* src = picture(16, src_w, 21, seed);
    BITMAP* expected = picture(depth, 90, 60, seed + 1);
    BITMAP* got = create_bitmap_ex(depth, 90, 60);
    blit(expected, got, 0, 0, 0, 0, 90, 60);
    if (clip_rect) {
        set_clip_rect(expected, 10, 5, 70, 40);
        set_clip_rect(got, 10, 5, 70, 40);
    }
    switch (mode) {
    case PLAIN:
        blit(src, expected, 0, 0, x, y, src->w, src->h);
        copie_bitmap(src, got, x, y);
        break;
    case MASKED:
        masked_blit(src, expected, 0, 0, x, y, src->w, src->h);
        copie_masquee(src, got, x, y);
        break;
    case TRANSLUCENT:
        set_trans_blender(0, 0, 0, alpha);
        draw_trans_sprite(expected, src, x, y);
        copie_translucide(src, got, x, y, alpha);
        break;
    }
    std::string d = pixel_differences(expected, got);
    destroy_bitmap(src);
    destroy_bitmap(expected);
    destroy_bitmap(got);
    return d;
}

TEST(Drawing, RowRoutinesDrawWhatAllegroDrawsWhereverThePictureLands)
{
    start_allegro_headless();
    struct Place {
        int x, y;
    };
    // Inside, across each edge, across a corner, and wholly outside.
    const Place places[] = {{20, 15}, {-10, 15}, {70, 15}, {20, -7}, {20, 50}, {-30, -15}, {80, 55},
                            {-37, 0}, {90, 0},   {0, -21}, {0, 60},  {26, 19}};
    const int alphas[] = {0, 1, 7, 8, 125, 200, 255};
    unsigned seed = 1;
    for (bool clip_rect : {false, true})
        for (const Place& p : places) {
            SCOPED_TRACE("at " + std::to_string(p.x) + "," + std::to_string(p.y) + (clip_rect ? " clipped" : ""));
            EXPECT_EQ(compare(PLAIN, 16, p.x, p.y, 0, clip_rect, seed++), "") << "plain";
            EXPECT_EQ(compare(PLAIN, 16, p.x, p.y, 0, clip_rect, seed++, 32), "") << "plain, a tile's width";
            EXPECT_EQ(compare(MASKED, 16, p.x, p.y, 0, clip_rect, seed++), "") << "masked";
            for (int a : alphas)
                EXPECT_EQ(compare(TRANSLUCENT, 16, p.x, p.y, a, clip_rect, seed++), "") << "alpha " << a;
        }
}

TEST(Drawing, OtherDepthsAndDrawingIntoItselfGoThroughAllegro)
{
    start_allegro_headless();
    EXPECT_EQ(compare(PLAIN, 32, 5, 5, 0, false, 7), "");
    EXPECT_EQ(compare(MASKED, 32, -5, 50, 0, true, 8), "");
    EXPECT_EQ(compare(TRANSLUCENT, 32, 60, -3, 125, false, 9), "");

    // A picture drawn over itself, shifted down and right: Allegro's
    // overlapping blit, where rows copied in order would be read overwritten.
    for (Mode mode : {PLAIN, MASKED}) {
        SCOPED_TRACE(mode == PLAIN ? "plain" : "masked");
        BITMAP* a = picture(16, 40, 30, 3);
        BITMAP* b = create_bitmap_ex(16, 40, 30);
        blit(a, b, 0, 0, 0, 0, 40, 30);
        if (mode == PLAIN) {
            blit(a, a, 0, 0, 3, 2, 40, 30);
            copie_bitmap(b, b, 3, 2);
        } else {
            masked_blit(a, a, 0, 0, 3, 2, 40, 30);
            copie_masquee(b, b, 3, 2);
        }
        EXPECT_EQ(pixel_differences(a, b), "");
        destroy_bitmap(a);
        destroy_bitmap(b);
    }
}

}  // namespace
