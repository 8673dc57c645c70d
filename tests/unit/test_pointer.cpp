// The game's own pointer must look as the library's show_mouse drew it on a
// memory bitmap: the sprite masked at the mouse less the focus, drawn over the
// whole picture whatever its clipping, and what it hid put back when it goes.
#include "allegro_env.h"
#include "shell/pointer.h"

#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

BITMAP* picture(int w, int h, unsigned seed, bool masked)
{
    BITMAP* b = create_bitmap_ex(16, w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const unsigned v = rng();
            putpixel(b, x, y, masked && v % 3 == 0 ? bitmap_mask_color(b) : makecol(v & 255, v >> 8 & 255, v >> 16 & 255));
        }
    return b;
}

class Pointer : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_allegro_headless();
        sprite = picture(22, 20, 7, true);
        mouse_sprite = sprite;
        mouse_x_focus = 1;
        mouse_y_focus = 1;
        _mouse_on = TRUE;
        background = picture(60, 40, 11, false);
        target = create_bitmap_ex(16, 60, 40);
        blit(background, target, 0, 0, 0, 0, 60, 40);
        // the game's clipping is not the pointer's
        set_clip_rect(target, 10, 10, 30, 30);
    }
    void TearDown() override
    {
        montre_pointeur(nullptr);
        mouse_sprite = nullptr;
        destroy_bitmap(target);
        destroy_bitmap(background);
        destroy_bitmap(sprite);
    }
    // The background with the sprite drawn for the mouse at (x, y).
    BITMAP* expected_at(int x, int y)
    {
        BITMAP* e = create_bitmap_ex(16, 60, 40);
        blit(background, e, 0, 0, 0, 0, 60, 40);
        draw_sprite(e, sprite, x - 1, y - 1);
        return e;
    }
    void move_to(int x, int y)
    {
        _mouse_x = x;
        _mouse_y = y;
    }
    BITMAP* sprite = nullptr;
    BITMAP* background = nullptr;
    BITMAP* target = nullptr;
};

TEST_F(Pointer, IsDrawnUnderTheMouseAndTakenOffWithoutATrace)
{
    struct Place {
        int x, y;
    };
    // inside, across the top left corner (the focus puts it at -1), across the bottom right
    for (Place p : {Place{30, 20}, Place{0, 0}, Place{59, 39}, Place{5, 35}}) {
        SCOPED_TRACE("mouse at " + std::to_string(p.x) + "," + std::to_string(p.y));
        move_to(p.x, p.y);
        montre_pointeur(target);
        BITMAP* e = expected_at(p.x, p.y);
        EXPECT_EQ(pixel_differences(target, e), "");
        destroy_bitmap(e);
        montre_pointeur(nullptr);
        EXPECT_EQ(pixel_differences(target, background), "");
        EXPECT_TRUE(target->clip && target->cl == 10 && target->ct == 10 && target->cr == 31 && target->cb == 31)
            << "the picture's clipping is not kept";
    }
}

TEST_F(Pointer, PutAgainItLeavesOnlyItsNewPlace)
{
    move_to(20, 15);
    montre_pointeur(target);
    move_to(28, 19);   // overlapping the first place
    montre_pointeur(target);
    BITMAP* e = expected_at(28, 19);
    EXPECT_EQ(pixel_differences(target, e), "");
    destroy_bitmap(e);
    montre_pointeur(nullptr);
    EXPECT_EQ(pixel_differences(target, background), "");
}

TEST_F(Pointer, OutsideTheWindowNothingIsDrawn)
{
    move_to(30, 20);
    _mouse_on = FALSE;
    montre_pointeur(target);
    EXPECT_EQ(pixel_differences(target, background), "");
    _mouse_on = TRUE;
    montre_pointeur(nullptr);
    EXPECT_EQ(pixel_differences(target, background), "");
}

}  // namespace
