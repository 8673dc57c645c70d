// Datas/boss1.dat .. boss3.dat: object 0 the sub-boss, 1 the boss's shot, 2 the
// boss. The bosses face left and lie to the right of their hot spots, as their
// hit boxes do; the game reads boss1 for stage 1, boss3 for stage 2, boss2 for stage 3.
#include "pictures.h"

#include <cmath>

namespace {

constexpr float pi = 3.14159265f;

// Draws at twice the size and shrinks, for smooth curves on the big pictures;
// `draw` gets the factor to multiply its frame coordinates by.
template <typename F>
Image smooth_drawn(int w, int h, F draw)
{
    Image big = new_image(w * 2, h * 2);
    draw(big, 2.0f);
    Image im = shrink(big, 2);
    for (float& a : im.a) a = a >= 0.5f ? 1.0f : 0.0f;
    outline(im, ink);
    return im;
}

void glowing_eye(Image& im, float x, float y, float r, float k, Rgb c)
{
    fill_ellipse(im, x * k, y * k, (r + 1.2f) * k, (r + 1.2f) * k, ink);
    fill_ellipse(im, x * k, y * k, r * k, r * k, scale(c, 0.7f));
    fill_ellipse(im, x * k, y * k, r * 0.7f * k, r * 0.7f * k, c);
    fill_ellipse(im, (x - r * 0.2f) * k, (y - r * 0.2f) * k, r * 0.35f * k, r * 0.35f * k, lighten(c, 0.7f));
}

Image boss_shot(Rgb c, bool ringed)
{
    Image im = new_image(15, 15);
    shot_orb(im, 7.5f, 7.5f, 6.5f, 6.5f, c);
    if (ringed) ring(im, 7.5f, 7.5f, 5.4f, 5.4f, 0.9f, scale(c, 0.6f));
    outline(im, ink);
    return im;
}

// --- stage 1: a carapace fortress with two claw cannons

constexpr Rgb shell_red = {186, 38, 70}, joint_violet = {118, 48, 150}, gun_metal = {120, 122, 140};

Image boss_carapace()
{
    return smooth_drawn(86, 137, [](Image& im, float k) {
        Ramp shell = ramp_of(shell_red), under = ramp_of(scale(shell_red, 0.62f));
        Ramp joint = ramp_of(joint_violet), metal = ramp_of(gun_metal);
        // Spines along the back.
        for (int i = 0; i < 7; i++) {
            float y = 14 + i * 18.0f;
            slab(im, {{70 * k, (y - 6) * k}, {85.5f * k, (y + 1) * k}, {70 * k, (y + 6) * k}}, joint);
        }
        // The hull, then its armour in overlapping bands, each lit on its top rim.
        ball(im, 48 * k, 68 * k, 28 * k, 64 * k, under);
        for (int i = 0; i < 6; i++) {
            float y0 = 8 + i * 20.5f, y1 = y0 + 22;
            auto half = [](float y) {
                float d = (y - 68) / 64;
                return 27 * std::sqrt(std::max(0.0f, 1 - d * d));
            };
            float h0 = half(y0), h1 = half(y1), hm = half((y0 + y1) / 2);
            slab(im, {{(48 - h0 + 2) * k, y0 * k}, {(48 + h0 - 2) * k, y0 * k}, {(48 + hm) * k, (y0 + y1) / 2 * k},
                      {(48 + h1 - 4) * k, y1 * k}, {(48 - h1 + 4) * k, y1 * k}, {(48 - hm) * k, (y0 + y1) / 2 * k}},
                 shell);
            fill_ellipse(im, (58 + (i % 2) * 5) * k, (y0 + 8) * k, 1.6f * k, 1.2f * k, lighten(shell_red, 0.5f));
        }
        // Jointed arms ending in claw cannons, 40 above and below the centre.
        for (float side : {-1.0f, 1.0f}) {
            float cy = 68 + 40 * side;
            tube(im, 44 * k, (cy + 6 * side) * k, 26 * k, (cy + 3 * side) * k, 7 * k, 6 * k, joint);
            ball(im, 26 * k, (cy + 3 * side) * k, 7 * k, 7 * k, joint);
            tube(im, 26 * k, (cy + 3 * side) * k, 8 * k, cy * k, 5.5f * k, 4.5f * k, shell);
            tube(im, 12 * k, cy * k, 2 * k, cy * k, 3.5f * k, 3.2f * k, metal);
            slab(im, {{14 * k, (cy - 4) * k}, {0.5f * k, (cy - 10) * k}, {6 * k, (cy - 3) * k}}, shell);
            slab(im, {{14 * k, (cy + 4) * k}, {0.5f * k, (cy + 10) * k}, {6 * k, (cy + 3) * k}}, shell);
            fill_ellipse(im, 2.5f * k, cy * k, 1.8f * k, 2.4f * k, {40, 10, 20});
        }
        // The head: an armoured brow over one great eye, mandibles below.
        slab(im, {{30 * k, 50 * k}, {10 * k, 58 * k}, {8 * k, 66 * k}, {34 * k, 62 * k}}, shell);
        slab(im, {{32 * k, 80 * k}, {12 * k, 84 * k}, {6 * k, 92 * k}, {22 * k, 88 * k}, {36 * k, 86 * k}}, joint);
        ball(im, 26 * k, 71 * k, 13 * k, 11 * k, joint);
        glowing_eye(im, 23, 71, 8.0f, k, {255, 200, 40});
        fill_ellipse(im, 20 * k, 71 * k, 2.4f * k, 5 * k, {60, 10, 20});
    });
}

Image sub_carapace()
{
    return smooth_drawn(33, 33, [](Image& im, float k) {
        Ramp shell = ramp_of(shell_red), joint = ramp_of(joint_violet);
        slab(im, {{0.5f * k, 16.5f * k}, {12 * k, 11 * k}, {12 * k, 22 * k}}, ramp_of(gun_metal));
        for (float dy : {-1.0f, 1.0f})
            slab(im, {{20 * k, (16.5f + dy * 10) * k}, {31 * k, (16.5f + dy * 15.5f) * k}, {27 * k, (16.5f + dy * 6) * k}}, joint);
        ball(im, 19 * k, 16.5f * k, 12 * k, 11.5f * k, shell);
        line(im, 12 * k, 10 * k, 26 * k, 10 * k, scale(shell_red, 0.55f), 1.0f * k);
        line(im, 12 * k, 23 * k, 26 * k, 23 * k, scale(shell_red, 0.55f), 1.0f * k);
        glowing_eye(im, 15, 16.5f, 4.2f, k, {255, 200, 40});
        fill_ellipse(im, 13.8f * k, 16.5f * k, 1.2f * k, 2.6f * k, {60, 10, 20});
    });
}

// --- stage 2: a foundry engine that launches drones

constexpr Rgb iron = {86, 88, 104}, rust_red = {176, 62, 40}, furnace = {255, 150, 40};

Image boss_foundry()
{
    return smooth_drawn(83, 137, [](Image& im, float k) {
        Ramp body = ramp_of(iron), armour = ramp_of(rust_red), metal = ramp_of(gun_metal);
        // Pistons above and below.
        for (float y : {6.0f, 131.0f}) tube(im, 50 * k, y * k, 76 * k, y * k, 5 * k, 5 * k, metal);
        slab(im, {{18 * k, 8 * k}, {82 * k, 2 * k}, {82 * k, 135 * k}, {18 * k, 129 * k}}, body);
        // Armour plates with furnace slits.
        for (int i = 0; i < 4; i++) {
            float y = 14 + i * 30.0f;
            slab(im, {{30 * k, y * k}, {78 * k, (y - 2) * k}, {78 * k, (y + 24) * k}, {30 * k, (y + 22) * k}}, armour);
            for (int s = 0; s < 3; s++) {
                float sy = y + 6 + s * 5;
                fill_rect(im, static_cast<int>(40 * k), static_cast<int>(sy * k), static_cast<int>(70 * k), static_cast<int>((sy + 1.6f) * k), furnace);
            }
        }
        for (int i = 0; i < 9; i++)
            for (float x : {22.0f, 80.0f})
                fill_ellipse(im, x * k, (12 + i * 14.0f) * k, 1.4f * k, 1.4f * k, lighten(iron, 0.4f));
        // Launch bays on the front, above and below the gun.
        for (float y : {30.0f, 106.0f}) {
            slab(im, {{12 * k, (y - 12) * k}, {26 * k, (y - 12) * k}, {26 * k, (y + 12) * k}, {12 * k, (y + 12) * k}}, body);
            fill_rect(im, static_cast<int>(15 * k), static_cast<int>((y - 8) * k), static_cast<int>(23 * k), static_cast<int>((y + 8) * k), {30, 20, 24});
            glow(im, 19 * k, y * k, 6 * k, furnace, 0.8f);
        }
        // The gun turret.
        tube(im, 30 * k, 68 * k, 1 * k, 68 * k, 6 * k, 5 * k, metal);
        fill_rect(im, static_cast<int>(1 * k), static_cast<int>(66 * k), static_cast<int>(4 * k), static_cast<int>(70 * k), {40, 10, 10});
        ball(im, 32 * k, 68 * k, 16 * k, 18 * k, armour);
        glowing_eye(im, 28, 64, 5.5f, k, {255, 90, 40});
        fill_rect(im, static_cast<int>(20 * k), static_cast<int>(76 * k), static_cast<int>(44 * k), static_cast<int>(78 * k), {240, 200, 40});
    });
}

Image sub_drone()
{
    return smooth_drawn(61, 33, [](Image& im, float k) {
        Ramp hull = ramp_of({226, 92, 36}), wing = ramp_of(rust_red), metal = ramp_of(gun_metal);
        float cy = 16.5f;
        fill_ellipse(im, 56 * k, cy * k, 4.5f * k, 3 * k, furnace);
        fill_ellipse(im, 55 * k, cy * k, 2.5f * k, 1.6f * k, {255, 240, 170});
        slab(im, {{22 * k, (cy - 3) * k}, {44 * k, (cy - 15.5f) * k}, {52 * k, (cy - 15.5f) * k}, {48 * k, (cy - 3) * k}}, wing);
        slab(im, {{22 * k, (cy + 3) * k}, {44 * k, (cy + 15.5f) * k}, {52 * k, (cy + 15.5f) * k}, {48 * k, (cy + 3) * k}}, wing);
        tube(im, 20 * k, cy * k, 53 * k, cy * k, 5 * k, 4 * k, hull);
        tube(im, 8 * k, cy * k, 22 * k, cy * k, 1.5f * k, 5 * k, metal);
        glowing_eye(im, 26, cy - 1, 2.8f, k, {255, 220, 60});
    });
}

// --- stage 3: a stone idol with a crown of gold

constexpr Rgb idol_stone = {150, 62, 150}, gold = {224, 180, 70};

Image boss_idol()
{
    return smooth_drawn(96, 137, [](Image& im, float k) {
        Ramp stone = ramp_of(idol_stone), crown = ramp_of(gold), dark = ramp_of(scale(idol_stone, 0.7f));
        // Crown rays above and below: the idol is as tall as its circling path allows.
        for (int i = 0; i < 5; i++) {
            float a = -pi / 2 + (i - 2) * 0.38f;
            float cx = 46 + 8 * std::cos(a), cy = 68 + 8 * std::sin(a);
            slab(im, {{(cx - 5) * k, (cy - 22) * k}, {(cx + 5) * k, (cy - 22) * k}, {(46 + 66 * std::cos(a)) * k, (68 + 66 * std::sin(a)) * k}}, crown);
            slab(im, {{(cx - 5) * k, (136 - cy + 22) * k}, {(cx + 5) * k, (136 - cy + 22) * k}, {(46 + 66 * std::cos(a)) * k, (136 - (68 + 66 * std::sin(a))) * k}}, crown);
        }
        // Ear plates and the head.
        for (float y : {40.0f, 96.0f}) ball(im, 66 * k, y * k, 20 * k, 16 * k, dark);
        ball(im, 46 * k, 68 * k, 36 * k, 42 * k, stone);
        // Brow and eyes.
        slab(im, {{16 * k, 50 * k}, {70 * k, 44 * k}, {72 * k, 52 * k}, {18 * k, 58 * k}}, crown);
        glowing_eye(im, 30, 62, 6.0f, k, {255, 60, 60});
        glowing_eye(im, 54, 60, 6.0f, k, {255, 60, 60});
        // Mouth and the gem it fires from.
        slab(im, {{8 * k, 80 * k}, {40 * k, 78 * k}, {38 * k, 92 * k}, {12 * k, 90 * k}}, dark);
        ball(im, 12 * k, 68 * k, 7 * k, 7 * k, ramp_of({226, 60, 90}));
        fill_ellipse(im, 10 * k, 66 * k, 2 * k, 2 * k, {255, 220, 230});
        for (int i = 0; i < 4; i++) line(im, (16 + i * 7) * k, 80 * k, (16 + i * 7) * k, 90 * k, {40, 14, 40}, 1.0f * k);
    });
}

Image sub_rune()
{
    return smooth_drawn(33, 33, [](Image& im, float k) {
        Ramp stone = ramp_of(idol_stone), crown = ramp_of(gold);
        ring(im, 16.5f * k, 16.5f * k, 14.5f * k, 14.5f * k, 3.5f * k, gold);
        for (int i = 0; i < 4; i++) {
            float a = i * pi / 2 + pi / 4;
            ball(im, (16.5f + 14.5f * std::cos(a)) * k, (16.5f + 14.5f * std::sin(a)) * k, 2.6f * k, 2.6f * k, crown);
        }
        ball(im, 16.5f * k, 16.5f * k, 10 * k, 10 * k, stone);
        glowing_eye(im, 15.5f, 16.5f, 4.0f, k, {255, 70, 70});
    });
}

}  // namespace

bool make_bosses(const BuildContext& ctx)
{
    // Object 0 and 1 are placed by their centres; the bosses by the hot spots of their stage.
    Image shot1 = boss_shot({240, 40, 50}, false), shot2 = boss_shot({236, 50, 200}, true),
          shot3 = boss_shot({255, 120, 30}, true);
    bool ok = write_dat(ctx, "boss1", {{sub_carapace(), 1, 16, 16}, {shot1, 1, 7, 7}, {boss_carapace(), 1, 8, 68}});
    ok = write_dat(ctx, "boss3", {{sub_drone(), 1, 30, 16}, {shot2, 1, 7, 7}, {boss_foundry(), 1, 8, 68}}) && ok;
    ok = write_dat(ctx, "boss2", {{sub_rune(), 1, 16, 16}, {shot3, 1, 7, 7}, {boss_idol(), 1, 10, 68}}) && ok;
    return ok;
}
