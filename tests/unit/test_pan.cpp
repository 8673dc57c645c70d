// The two pan rules of the game's sounds, side by side: the effects clamp the
// screen x, the shots its truncated value.
#include "game/pan.h"
#include "game/view.h"

#include <gtest/gtest.h>

namespace {

TEST(Pan, AnEffectFollowsTheScreenX)
{
    struct Case {
        int view_x;
        float posx;
        int pan;
    };
    const Case cases[] = {
        {0, -50.0f, 1},     // off the left edge: held at screen x 3
        {0, 2.9f, 1},
        {0, 320.0f, 128},
        {0, 636.0f, 254},
        {0, 900.0f, 254},   // off the right edge: held at 637
        {1000, 1320.0f, 128},
        {1000, 1002.5f, 1},
    };
    for (const Case& c : cases) {
        pos_mondex = c.view_x;
        EXPECT_EQ(pan_monde_x(c.posx), c.pan) << "x " << c.posx << " view " << c.view_x;
    }
    pos_mondex = 0;
}

TEST(Pan, ShotLimitsApplyToTheTruncatedScreenX)
{
    pos_mondex = 1000;
    struct Case {
        float screen_x;
        int pan;
    };
    const Case cases[] = {{-50, 1},    {1, 1},       {2.9f, 1},    {3, 1},   {100, 40},
                          {636.9f, 254}, {637, 254}, {637.5f, 255}, {637.9f, 255},
                          {638, 254},  {700, 254}};
    for (const Case& c : cases) EXPECT_EQ(pan_tir(1000 + c.screen_x), c.pan) << c.screen_x;
    pos_mondex = 0;
}

}  // namespace
