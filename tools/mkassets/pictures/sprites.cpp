// Datas/sprites.dat: every enemy, bonus, shot and explosion, one table row per
// object. Each object is a strip of frames of one size; the frame holds the hot
// spot the game places it by, and the drawing sits around that hot spot.
#include "pictures.h"

#include <algorithm>
#include <cmath>

#include "game/sprite_slots.h"

namespace {

constexpr float pi = 3.14159265f;

// The frames and hot spots are the game's own (lignes_slots).
struct SpriteObject {
    // Must leave the one-pixel margin the drawing expects when outlined is set; several drawings
    // have their centre written as a constant that fits this size.
    int w, h;          // one frame
    // Gets an empty frame of w x h, the frame number and the row's variant, and draws in pixels of
    // that frame.
    void (*draw)(Image& frame, int f, int variant);
    // Its meaning belongs to draw: a BonusIcon for draw_bonus, the stage of the burst for
    // draw_big_explosion and draw_hit, an index into enemy_shots for draw_enemy_shot. Drawings
    // that take no variant have 0 here.
    int variant;
    bool outlined;     // effects drawn translucent by the game get no outline
};

// --- shared pieces

// Flame colours from hottest to coolest, then smoke.
constexpr Rgb fire[6] = {{255, 255, 236}, {255, 236, 120}, {255, 178, 40}, {236, 92, 24}, {150, 44, 30}, {70, 58, 62}};

// A blobby ball of fire: `heat` 0..1 shifts it from white hot to smoke,
// `breakup` 0..1 eats holes into it as it fades.
void fireball(Image& im, float cx, float cy, float r, float heat, float breakup, uint32_t seed)
{
    // The box is two pixels wider than the radius on each side, because the noisy edge can bulge a
    // little past r.
    int x0 = static_cast<int>(cx - r - 2), x1 = static_cast<int>(cx + r + 2);
    int y0 = static_cast<int>(cy - r - 2), y1 = static_cast<int>(cy + r + 2);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float ang = std::atan2(dy, dx);
            // The radius is varied by the angle, which makes the lumps. A full turn spans 2 x pi x
            // 1.6 = 10.05 steps of noise, in line with the 10 passed along.
            float edge = r * (0.8f + 0.28f * lattice_noise((ang + pi) * 1.6f, 0.5f, 10, 0, seed));
            float d = std::sqrt(dx * dx + dy * dy) / edge;
            if (d > 1.0f) continue;
            float n = lattice_noise(x * 0.45f, y * 0.45f, 0, 0, seed + 7);
            // The limit rises from the centre to the rim, so the holes open at the edge first.
            // With breakup 0.5 a pixel goes below noise 0.175 at the centre, but below 0.5 at the
            // rim.
            if (breakup > 0 && n < breakup * (0.35f + 0.65f * d)) continue;
            // Hot in the middle, cooler outwards, with noise to break up the bands. At the centre
            // with n = 0.5, heat 1 gives t = 1.35 and the whitest colour, heat 0.1 gives 0.45 and
            // the fourth.
            float t = (1.0f - d) * (0.35f + heat) + (n - 0.5f) * 0.3f;
            int idx = t > 1.0f ? 0 : t > 0.78f ? 1 : t > 0.56f ? 2 : t > 0.36f ? 3 : t > 0.18f ? 4 : 5;
            if (heat < 0.25f && idx < 2) idx = 2;
            plot(im, x, y, fire[idx]);
        }
}

// The corners alternate between the outer and the inner radius, pi / points apart: 4 points make 8
// corners at 45 degree steps. The first tip lies in the direction rot, so 0 points right and -pi /
// 2 points up.
void star(Image& im, float cx, float cy, float r_out, float r_in, int points, float rot, Rgb c)
{
    std::vector<Pt> poly;
    for (int i = 0; i < points * 2; i++) {
        float r = (i & 1) ? r_in : r_out;
        float a = rot + i * pi / points;
        poly.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    fill_poly(im, poly, c);
}

// A glowing enemy eye: lit yellow with a dark pupil looking left.
void eye(Image& im, float x, float y, float r, int f)
{
    // The glow rises and falls over four frames, 0, 0.15, 0.35, 0.15, so frame 3 leads smoothly
    // back to frame 0.
    float bright = f == 2 ? 0.35f : f == 1 || f == 3 ? 0.15f : 0.0f;
    fill_ellipse(im, x, y, r + 0.6f, r + 0.6f, ink);
    fill_ellipse(im, x, y, r, r, lighten({255, 200, 40}, bright));
    fill_ellipse(im, x - r * 0.35f, y, r * 0.45f, r * 0.6f, {60, 10, 20});
}

// The glass capsule every bonus is: silver rim, coloured glass pulsing over
// the four frames, a glint that travels.
void capsule(Image& im, float cx, float cy, float rx, float ry, Rgb glass, int f)
{
    // Frames 1 and 3 are alike, which makes the pulse run up and down without a jump when the
    // strip repeats.
    static const float pulse[4] = {0.0f, 0.12f, 0.24f, 0.12f};
    Ramp rim = ramp4({110, 116, 140}, {190, 196, 214}, {236, 240, 250}, {255, 255, 255});
    ball(im, cx, cy, rx, ry, rim);
    Rgb g = lighten(glass, pulse[f & 3]);
    Ramp glass_r = ramp4(scale(g, 0.55f), g, lighten(g, 0.35f), lighten(g, 0.7f));
    // The glass is 1.6 smaller than the silver ball under it; what is left uncovered is the rim.
    ball(im, cx, cy, rx - 1.6f, ry - 1.6f, glass_r);
    // The glint starts at the upper left and moves 0.25 radians a frame towards the top, on an
    // ellipse 3.2 inside the capsule. Both radii therefore have to be larger than 3.2; the
    // flattest bonus, 15 high, has ry = 6.5.
    float ga = -2.4f + 0.25f * f;
    fill_ellipse(im, cx + (rx - 3.2f) * std::cos(ga), cy + (ry - 3.2f) * std::sin(ga), 1.2f, 1.0f, {255, 255, 255});
}

// Icon on a capsule: white with a dark line round it so it stands out of the glass.
void icon_shadow(Image& im, const Image& icon, Rgb edge)
{
    // outline changes the picture it is given, so it works on a copy and the icon itself stays as
    // drawn.
    Image ring = icon;
    outline(ring, edge);
    draw_image(im, ring, 0, 0);
    draw_image(im, icon, 0, 0);
}

// --- explosions and effects

void draw_big_explosion(Image& im, int, int v)
{
    // Each stage of this explosion is an object of its own, with its own frame size, so the stage
    // comes from the variant and the frame number is ignored. The centre follows the size: 6.5 for
    // 13 pixels, 32.5 for 65.
    float c = im.w / 2.0f;
    static const float radius[6] = {5.5f, 17, 22, 26, 27, 29};
    static const float heat[6] = {1.0f, 0.85f, 0.62f, 0.42f, 0.24f, 0.1f};
    static const float breakup[6] = {0, 0, 0.05f, 0.15f, 0.32f, 0.5f};
    // The first stage is a flash, a star in a glow, and skips the fireball and the sparks.
    if (v == 0) {
        glow(im, c, c, 6.5f, fire[1], 1.6f);
        star(im, c, c, 6.5f, 2.0f, 4, pi / 4, fire[1]);
        fill_ellipse(im, c, c, 2.6f, 2.6f, fire[0]);
        return;
    }
    // The seed changes with the stage, so the lumps differ from one stage to the next.
    fireball(im, c, c, radius[v], heat[v], breakup[v], 300u + v);
    Rng rng(40u + v);
    for (int i = 0; i < 6 + v; i++) {
        // Sparks lie around the rim, from 0.8 to 1.05 of the radius. In the last stage the
        // farthest is at 29 x 1.05 = 30.45, inside the half width of 32.5. Larger radii need
        // larger rows in sprite_objects.
        float a = rng.range(0, 2 * pi), d = radius[v] * rng.range(0.8f, 1.05f);
        float s = v < 3 ? 1.4f : 1.0f;
        fill_ellipse(im, c + d * std::cos(a), c + d * std::sin(a), s, s, v < 4 ? fire[2] : fire[3]);
    }
}

// Small explosion: a shot striking the scenery.
void draw_small_explosion(Image& im, int f, int)
{
    // Here the frame number is the age. It indexes six-entry tables directly, so the object may
    // have at most six frames.
    float c = 7.5f;
    static const float radius[6] = {3.2f, 5.0f, 6.2f, 6.8f, 7.0f, 7.2f};
    static const float heat[6] = {1.0f, 0.75f, 0.55f, 0.35f, 0.2f, 0.08f};
    // Whole for three frames, then it breaks up by 0.36, 0.48 and 0.6.
    fireball(im, c, c, radius[f], heat[f], f < 3 ? 0.0f : 0.12f * f, 500u + f);
    if (f < 3)
        for (int i = 0; i < 4; i++) {
            // Four sparks a quarter turn apart, one pixel outside the ball and turned by 0.4
            // radians with each frame.
            float a = i * pi / 2 + 0.4f * f;
            plot(im, static_cast<int>(c + (radius[f] + 1) * std::cos(a)), static_cast<int>(c + (radius[f] + 1) * std::sin(a)), fire[1]);
        }
}

// Hit: a white star that widens into an orange ring.
void draw_hit(Image& im, int, int v)
{
    // As with the big explosion, the variant is the stage and the frame number is unused. All
    // sizes follow from the frame's width, so one drawing serves the rows from 13 to 27 pixels.
    float c = im.w / 2.0f, r = im.w / 2.0f - 0.5f;
    static const Rgb core[6] = {{255, 255, 255}, {255, 255, 220}, {255, 240, 150}, {255, 210, 90}, {255, 170, 60}, {240, 120, 50}};
    if (v < 4) {
        // The glow takes the next, warmer colour of the table. This reads core[v + 1], which stays
        // in range because v is below 4 here.
        glow(im, c, c, r, core[v + 1], 1.4f);
        star(im, c, c, r, r * 0.28f, 4, v * 0.3f, core[v]);
        star(im, c, c, r * 0.62f, r * 0.2f, 4, pi / 4 + v * 0.3f, core[v]);
        fill_ellipse(im, c, c, r * 0.25f + 0.8f, r * 0.25f + 0.8f, {255, 255, 255});
    } else {
        ring(im, c, c, r - 2, r - 2, v == 4 ? 3.0f : 2.0f, core[v]);
        for (int i = 0; i < 8; i++) {
            float a = i * pi / 4 + 0.2f;
            // The specks use the colour of two stages earlier, paler than the ring they sit on.
            plot(im, static_cast<int>(c + (r - 0.5f) * std::cos(a)), static_cast<int>(c + (r - 0.5f) * std::sin(a)), core[v - 2]);
        }
    }
}

// Bonus taken, cat rescued, fireworks: a ring of sparkles that opens out.
void draw_sparkles(Image& im, int f, int)
{
    // The frame number indexes six tints, so six frames are the limit. The centre is that of a 37
    // pixel frame.
    float c = 18.5f;
    float r = 3.5f + 2.2f * f;
    static const Rgb tint[6] = {{255, 255, 255}, {255, 250, 200}, {200, 250, 255}, {255, 220, 120}, {220, 180, 255}, {170, 150, 230}};
    if (f < 2) glow(im, c, c, 9.0f - 2 * f, {255, 255, 230}, 1.5f);
    ring(im, c, c, r, r, f < 3 ? 2.0f : 1.2f, tint[f]);
    for (int i = 0; i < 8; i++) {
        float a = i * pi / 4 + f * 0.18f;
        // The cap keeps the stars inside the frame: at f = 5 the ring has r = 14.5, so d would be
        // 16.5 and is cut to 15.5; with a star of radius 2 that reaches 17.5 of the 18.5
        // available.
        float d = std::min(r + 2.0f, 15.5f);
        float s = f < 4 ? 3.2f - 0.3f * f : 2.0f;
        // The colour index moves on with the frame, so the tints travel round the ring while the
        // stars turn.
        star(im, c + d * std::cos(a), c + d * std::sin(a), s, s * 0.35f, 4, 0, tint[(i + f) % 6]);
    }
}

void draw_smoke(Image& im, int f, int)
{
    float c = 12.5f;
    float r = 3.5f + 1.4f * f;
    // The grey reaches its coolest tone at f = 5.
    Rgb grey = mix({150, 140, 136}, {96, 98, 108}, f / 5.0f);
    Ramp puff = ramp4(scale(grey, 0.6f), grey, lighten(grey, 0.25f), lighten(grey, 0.4f));
    // The puff is built on its own picture so that holes can be cut in it by clearing alpha before
    // it is laid on the frame. Its size has to match the smoke row, 25 x 25. The cut-off f x 0.09
    // removes nothing at f = 0 and noise below 0.45 at f = 5.
    Image tmp = new_image(25, 25);
    ball(tmp, c - r * 0.35f, c + r * 0.15f, r * 0.75f, r * 0.7f, puff);
    ball(tmp, c + r * 0.4f, c + r * 0.2f, r * 0.7f, r * 0.6f, puff);
    ball(tmp, c, c - r * 0.3f, r * 0.8f, r * 0.75f, puff);
    if (f == 0) fill_ellipse(tmp, c, c, 1.8f, 1.8f, fire[2]);
    // Thins out as it ages.
    for (int y = 0; y < tmp.h; y++)
        for (int x = 0; x < tmp.w; x++)
            if (lattice_noise(x * 0.5f, y * 0.5f, 0, 0, 900u + f) < f * 0.09f) tmp.a[static_cast<size_t>(y) * tmp.w + x] = 0;
    draw_image(im, tmp, 0, 0);
}

// The shield drawn over a ship; the game draws it half transparent.
void draw_shield(Image& im, int f, int)
{
    // The ellipse is not centred in its 51 x 51 frame: its middle is at (24.5, 23.5), one pixel
    // left of and two above the frame's own.
    float cx = 24.5f, cy = 23.5f, rx = 24.0f, ry = 21.0f;
    ring(im, cx, cy, rx - 1.5f, ry - 1.5f, 3.0f, {90, 210, 255});
    ring(im, cx, cy, rx - 2.0f, ry - 2.0f, 1.2f, {200, 250, 255});
    ring(im, cx, cy, rx - 6.0f, ry - 6.0f, 1.0f, {60, 150, 230});
    for (int i = 0; i < 3; i++) {
        // Three glints a third of a turn apart. Each frame adds a quarter turn, so four frames
        // bring them back to the start.
        float a = -2.3f + f * pi / 2 + i * 2 * pi / 3;
        // Each arc is a row of dots; 0.03 radians at this radius is under a pixel, so they merge
        // into one line.
        for (float da = -0.35f; da <= 0.35f; da += 0.03f)
            fill_ellipse(im, cx + (rx - 1.8f) * std::cos(a + da), cy + (ry - 1.8f) * std::sin(a + da), 1.4f, 1.4f,
                         {255, 255, 255});
    }
}

// --- bonuses

enum BonusIcon { icon_laser, icon_wave, icon_bubbles, icon_missile, icon_shield, icon_spare, icon_power,
                 // These values go into the variant column of sprite_objects and select the case
                 // in draw_bonus.
                 icon_energy, icon_ship, icon_special };

// The icon is drawn on a picture of its own while the switch also settles the glass colour. The
// capsule can be painted after that, and the icon goes on top of it; drawing straight into im
// would put the icon under the glass.
void draw_bonus(Image& im, int f, int v)
{
    float cx = im.w / 2.0f, cy = im.h / 2.0f;
    float rx = im.w / 2.0f - 1.0f, ry = im.h / 2.0f - 1.0f;
    Image icon = new_image(im.w, im.h);
    Rgb white = {255, 255, 255};
    // The colour kept by the four weapon bonuses; the other cases replace it.
    Rgb glass = {84, 70, 232};
    switch (v) {
    case icon_laser:
        line(icon, cx - 5, cy - 2, cx + 4, cy - 2, white, 2.0f);
        line(icon, cx - 5, cy + 2, cx + 4, cy + 2, white, 2.0f);
        plot(icon, static_cast<int>(cx + 5), static_cast<int>(cy - 2), white);
        plot(icon, static_cast<int>(cx + 5), static_cast<int>(cy + 2), white);
        break;
    case icon_wave:
        // Three lines leave one point and spread with t squared: the outer two end 4.5 + 0.5 = 5
        // pixels from the middle. Steps of 0.05 over 10 pixels are half a pixel each, so the dots
        // leave no gaps.
        for (int k = -1; k <= 1; k++)
            for (float t = 0; t <= 1.0f; t += 0.05f)
                plot(icon, static_cast<int>(cx - 5 + 10 * t), static_cast<int>(cy + k * 4.5f * t * t + 0.5f * k), white);
        fill_ellipse(icon, cx - 5, cy, 1.5f, 1.5f, white);
        break;
    case icon_bubbles:
        fill_ellipse(icon, cx, cy, 1.8f, 1.8f, white);
        for (int k = 0; k < 4; k++) {
            float a = k * pi / 2;
            ring(icon, cx + 4.8f * std::cos(a), cy + 4.8f * std::sin(a), 1.7f, 1.7f, 1.2f, white);
        }
        break;
    case icon_missile:
        tube(icon, cx - 4, cy - 1, cx + 3, cy - 1, 1.6f, 1.6f, ramp4(white, white, white, white));
        fill_poly(icon, {{cx + 3, cy - 2.6f}, {cx + 6, cy - 1}, {cx + 3, cy + 0.6f}}, white);
        fill_poly(icon, {{cx - 5, cy - 4}, {cx - 2, cy - 1}, {cx - 5, cy + 2}}, white);
        fill_ellipse(icon, cx + 1, cy + 4, 1.6f, 1.6f, white);
        break;
    case icon_shield:
    // Both bonuses share this icon and differ in the glass: blue-green for the shield, grey for
    // the spare.
    case icon_spare:
        ring(icon, cx, cy, 4.6f, 4.6f, 2.0f, white);
        plot(icon, static_cast<int>(cx - 2), static_cast<int>(cy - 2), white);
        glass = v == icon_shield ? Rgb{30, 184, 214} : Rgb{150, 150, 164};
        break;
    case icon_power:
        fill_poly(icon, {{cx, cy - 7}, {cx + 7, cy}, {cx + 3, cy}, {cx + 3, cy + 6}, {cx - 3, cy + 6}, {cx - 3, cy},
                         {cx - 7, cy}},
                  white);
        // A smaller arrow on each side, which the wider frame of this bonus has room for: 11.5 + 3
        // = 14.5 from the centre, in a half width of 20.5.
        for (float dx : {-11.5f, 11.5f})
            fill_poly(icon, {{cx + dx, cy - 4}, {cx + dx + 3, cy}, {cx + dx + 1, cy}, {cx + dx + 1, cy + 4},
                             {cx + dx - 1, cy + 4}, {cx + dx - 1, cy}, {cx + dx - 3, cy}},
                      white);
        glass = {236, 150, 20};
        break;
    case icon_energy:
        // Two discs and a triangle make the heart.
        fill_ellipse(icon, cx - 2.6f, cy - 1.6f, 3.0f, 3.0f, {240, 40, 70});
        fill_ellipse(icon, cx + 2.6f, cy - 1.6f, 3.0f, 3.0f, {240, 40, 70});
        fill_poly(icon, {{cx - 5.5f, cy - 0.6f}, {cx + 5.5f, cy - 0.6f}, {cx, cy + 6}}, {240, 40, 70});
        plot(icon, static_cast<int>(cx - 3), static_cast<int>(cy - 3), {255, 200, 210});
        glass = {46, 176, 70};
        break;
    case icon_ship: {
        // Drawn four times as large and shrunk: 2.1 / 4 = 0.525 pixels per ship unit, so the 47
        // units come out about 25 pixels wide in the 33 pixel frame.
        Image big = new_image(im.w * 4, im.h * 4);
        draw_ship(big, ship_paints[0], 2.1f, 18.0f, 30.0f, f);
        icon = shrink(big, 4);
        // Shrinking leaves half-covered edge pixels. They are made full or empty here, to give
        // icon_shadow a clear edge to outline.
        for (float& a : icon.a) a = a >= 0.5f ? 1.0f : 0.0f;
        glass = {200, 214, 236};
        break;
    }
    case icon_special:
        star(icon, cx, cy, 6.2f, 2.6f, 5, -pi / 2, {255, 214, 60});
        star(icon, cx, cy, 3.2f, 1.3f, 5, -pi / 2, {255, 250, 200});
        for (float dx : {-11.0f, 11.0f}) {
            // The side stars turn by 0.4 radians a frame while the middle one stands still.
            star(icon, cx + dx, cy, 3.0f, 1.0f, 4, f * 0.4f, white);
        }
        glass = {118, 46, 196};
        break;
    }
    capsule(im, cx, cy, rx, ry, glass, f);
    // The line round the icon is a dark shade of the final glass colour, so this too depends on
    // the switch having run.
    icon_shadow(im, icon, scale(glass, 0.35f));
}

// --- the cage and the cat

void draw_cage(Image& im, int f, int)
{
    Ramp steel = ramp4({90, 96, 120}, {160, 170, 192}, {214, 222, 238}, {255, 255, 255});
    Ramp brass = ramp_of({206, 160, 64});
    // Hanging ring.
    ring(im, 16.5f, 2.8f, 2.4f, 2.2f, 1.4f, brass.s[2]);
    // Inside: a dark room and the cat looking out.
    fill_ellipse(im, 16.5f, 18.0f, 11.5f, 11.0f, {30, 24, 44});
    // The cat is painted before the bars, so it sits behind them. It sinks half a pixel in frame 1
    // and blinks in frame 2; frame 3 adds a glint on the lid instead.
    draw_cat_head(im, 16.5f, 19.5f + (f == 1 ? 0.5f : 0.0f), 0.78f, f == 2);
    // Bars.
    for (int i = 0; i < 5; i++) {
        float x = 7.0f + i * 4.75f;
        // Bars farther from the middle start lower and end higher, which rounds the cage. The
        // middle one runs from 8 to 28; the outer one, 9.5 away, has bow 2.375 and runs from about
        // 10.4 to 26.8.
        float bow = std::fabs(x - 16.5f) * 0.25f;
        tube(im, x, 8.0f + bow, x, 28.0f - bow * 0.5f, 0.9f, 0.9f, steel);
    }
    // The lid and the base follow the bars to hide their ends.
    slab(im, {{5, 9}, {9, 5}, {24, 5}, {28, 9}, {28, 10.5f}, {5, 10.5f}}, brass);
    slab(im, {{4, 27}, {29, 27}, {27, 31}, {6, 31}}, brass);
    if (f == 3) plot(im, 25, 8, {255, 255, 255});
}

void draw_cat_sprite(Image& im, int f, int)
{
    // The paw is up in frames 1 and 2, and the frame number as pose makes the cat blink in frame
    // 3.
    draw_cat(im, 19.0f, 19.5f, 1.0f, f, f == 1 || f == 2);
}

// --- enemies

constexpr Rgb violet = {176, 60, 206}, magenta_red = {214, 44, 96}, crimson = {206, 36, 48};
constexpr Rgb hot_orange = {236, 104, 32}, steel_dark = {92, 96, 118};

// Kind 1, wave flyer: a manta beating its wings.
void draw_flyer(Image& im, int f, int)
{
    static const float beat[4] = {1.0f, 0.62f, 0.25f, 0.62f};
    float s = beat[f];
    Ramp body = ramp_of(violet);
    Ramp wing = ramp_of({198, 62, 150});
    float cy = 11.5f;
    for (float side : {-1.0f, 1.0f}) {
        // The wing tip is 10.5 from the middle line at full beat and about 4.9 at the smallest.
        // The full beat spans rows 1 to 22 of 23, which leaves room for the outline.
        float tip = cy + side * (3.0f + 7.5f * s);
        slab(im, {{12, cy + side * 1.0f}, {25, tip}, {35, tip - side * (1.5f + 1.5f * s)}, {30, cy + side * 1.0f}}, wing);
    }
    tube(im, 27, cy, 41.5f, cy, 2.0f, 0.6f, body);
    ball(im, 21.5f, cy, 9.5f, 4.6f, body);
    ball(im, 13.5f, cy, 5.0f, 3.8f, body);
    eye(im, 11.8f, cy - 0.5f, 1.8f, f);
}

// Kind 2, interceptor: a red dart, nose on the left, afterburner on the right.
void draw_interceptor(Image& im, int f, int)
{
    float cy = 13.5f;
    static const float burn[4] = {3.0f, 4.5f, 3.5f, 5.0f};
    // The flames are painted before the hull, which covers their front ends, so a longer burn
    // shows as a longer tail.
    fill_ellipse(im, 41.0f, cy, burn[f], 2.6f, fire[2]);
    fill_ellipse(im, 40.5f, cy, burn[f] * 0.55f, 1.4f, fire[1]);
    Ramp red = ramp_of(crimson);
    Ramp fin = ramp_of({150, 26, 40});
    // The fins reach 13.4 either side of the middle, nearly the full 27 pixels of height.
    slab(im, {{16, cy - 4}, {32, cy - 6}, {43, cy - 13.4f}, {34, cy - 13.4f}}, fin);
    slab(im, {{16, cy + 4}, {32, cy + 6}, {43, cy + 13.4f}, {34, cy + 13.4f}}, fin);
    slab(im, {{0.2f, cy}, {13, cy - 5}, {34, cy - 6}, {40, cy - 3}, {40, cy + 3}, {34, cy + 6}, {13, cy + 5}}, red);
    slab(im, {{0.2f, cy}, {7, cy - 2.5f}, {7, cy + 2.5f}}, ramp_of({200, 204, 220}));
    line(im, 12, cy - 0.5f, 20, cy - 0.5f, {255, 214, 60}, 1.6f);
    line(im, 22, cy + 3, 34, cy + 3.5f, lighten(crimson, 0.4f), 1.0f);
}

// Kind 3, drifter: a floating pod trailing swaying tendrils.
void draw_drifter(Image& im, int f, int)
{
    Ramp skin = ramp_of({196, 64, 170});
    Ramp tendril = ramp_of({150, 40, 140});
    for (int i = 0; i < 4; i++) {
        float x = 8.5f + i * 4.8f;
        // The frames are a quarter cycle apart, so four of them loop without a jump. The 1.3 per
        // tendril shifts each one against its neighbour, so that they do not swing together.
        float sway = 2.0f * std::sin(f * pi / 2 + i * 1.3f);
        // The upper piece leans by half the sway and the lower one by the rest, with the top fixed
        // at x, so the tendril bends from its root. The body drawn afterwards covers that root.
        tube(im, x, 18, x + sway * 0.5f, 25, 1.4f, 1.2f, tendril);
        tube(im, x + sway * 0.5f, 25, x + sway, 31.2f, 1.2f, 0.8f, tendril);
    }
    ball(im, 15.5f, 12.5f, 12.0f, 9.5f, skin);
    fill_rect(im, 5, 19, 26, 20, scale({196, 64, 170}, 0.6f));
    for (float dx : {-6.0f, 6.5f, 1.0f}) fill_ellipse(im, 15.5f + dx, 8.0f + std::fabs(dx) * 0.3f, 1.3f, 1.0f, lighten({196, 64, 170}, 0.5f));
    eye(im, 12.0f, 13.5f, 3.2f, f);
}

// Kind 4, hunter: a tall gunship with a long cannon.
void draw_hunter(Image& im, int f, int)
{
    Ramp hull = ramp_of(hot_orange);
    Ramp fin = ramp_of({170, 60, 30});
    Ramp metal = ramp_of(steel_dark);
    float cy = 22.5f;
    static const float burn[4] = {2.5f, 3.8f, 3.0f, 4.2f};
    fill_ellipse(im, 29.0f, cy, burn[f], 2.6f, fire[2]);
    fill_ellipse(im, 28.6f, cy, burn[f] * 0.5f, 1.3f, fire[1]);
    slab(im, {{12, cy - 8}, {24, cy - 8}, {28, cy - 21.5f}, {20, cy - 20}}, fin);
    slab(im, {{12, cy + 8}, {24, cy + 8}, {28, cy + 21.5f}, {20, cy + 20}}, fin);
    // The cannon comes before the body, which hides its inner end.
    tube(im, 1.0f, cy + 1, 10, cy + 1, 2.2f, 2.6f, metal);
    ball(im, 17.0f, cy, 10.0f, 11.5f, hull);
    fill_rect(im, 8, static_cast<int>(cy) + 5, 26, static_cast<int>(cy) + 6, scale(hot_orange, 0.62f));
    eye(im, 12.5f, cy - 4.0f, 2.6f, f);
    // A small beacon, white in frame 0 and red in the others.
    plot(im, 20, static_cast<int>(cy - 9), f == 0 ? Rgb{255, 255, 255} : Rgb{255, 90, 60});
}

// Kind 5, ground turret: a dome on a pedestal, three barrels fanned.
void draw_ground_turret(Image& im, int f, int)
{
    Ramp metal = ramp_of(steel_dark);
    Ramp dome = ramp_of(magenta_red);
    for (int k = -1; k <= 1; k++) {
        // The angles are -2.51, -2.25 and -1.99 radians. Rows count downwards, so these point up
        // and to the left: the middle barrel ends near (3.3, 7.6).
        float a = -2.25f + k * 0.26f;
        tube(im, 10.5f, 16.5f, 10.5f + 11.5f * std::cos(a), 16.5f + 11.5f * std::sin(a), 1.9f, 1.7f, metal);
    }
    // The base reaches 36.9, the bottom of the 37 pixel frame, so that the turret touches the
    // floor.
    slab(im, {{0.2f, 36.9f}, {20.8f, 36.9f}, {17, 30}, {4, 30}}, metal);
    fill_rect(im, 3, 33, 17, 33, {240, 200, 40});
    tube(im, 10.5f, 30, 10.5f, 22, 3.2f, 3.0f, metal);
    ball(im, 10.5f, 18.5f, 8.2f, 7.0f, dome);
    eye(im, 8.0f, 18.5f, 2.0f, f);
}

// Kind 6, walker: a gun cab on two legs; four frames of the stride.
void draw_walker(Image& im, int f, int)
{
    Ramp body = ramp_of(hot_orange);
    Ramp metal = ramp_of(steel_dark);
    // The feet swing in opposite directions about their resting places at 24 and 10: s = -3 puts
    // them at 27 and 7, s = 3 at 21 and 13. Between those, in frames 1 and 3, one foot is lifted
    // by two pixels as it passes.
    static const float stride[4] = {-3.0f, 0.0f, 3.0f, 0.0f};
    float s = stride[f];
    float lift = (f == 1) ? 2.0f : 0.0f, lift2 = (f == 3) ? 2.0f : 0.0f;
    struct Leg { float hip, foot, up; };
    // The first leg is painted first and so lies behind the second.
    Leg legs[2] = {{22.0f, 24.0f - s, lift2}, {12.0f, 10.0f + s, lift}};
    for (const Leg& l : legs) {
        // The knee is set 3.5 to the left of the midpoint between hip and foot, which bends the
        // leg forwards, and it rises by half of the foot's lift.
        float kx = (l.hip + l.foot) / 2 - 3.5f, ky = 20.5f - l.up * 0.5f;
        tube(im, l.hip, 12, kx, ky, 2.4f, 2.0f, metal);
        tube(im, kx, ky, l.foot, 28.0f - l.up, 2.0f, 1.6f, metal);
        slab(im, {{l.foot - 4, 28.2f - l.up}, {l.foot + 3, 28.2f - l.up}, {l.foot + 4, 30.9f - l.up}, {l.foot - 5, 30.9f - l.up}}, metal);
    }
    tube(im, 0.8f, 9.5f, 9, 9.5f, 1.8f, 2.2f, metal);
    ball(im, 18.0f, 8.5f, 12.5f, 6.8f, body);
    fill_rect(im, 8, 12, 28, 12, scale(hot_orange, 0.6f));
    eye(im, 10.5f, 7.0f, 2.3f, f);
}

// Kind 7, ceiling turret: hangs from its plate, the barrel points down.
void draw_ceiling_turret(Image& im, int f, int)
{
    Ramp metal = ramp_of(steel_dark);
    Ramp ball_r = ramp_of(violet);
    // The plate starts at row 0 with no margin, to sit flush against the ceiling.
    slab(im, {{1, 0}, {28, 0}, {25, 5}, {4, 5}}, metal);
    fill_rect(im, 4, 2, 25, 2, {240, 200, 40});
    tube(im, 14.5f, 5, 14.5f, 12, 3.0f, 3.0f, metal);
    // The barrel leans left as it goes down, by 10 pixels over 14.5, and its upper end is hidden
    // by the ball painted next.
    tube(im, 14.5f, 20.0f, 4.5f, 34.5f, 2.3f, 2.0f, metal);
    ball(im, 14.5f, 20.0f, 8.6f, 8.6f, ball_r);
    eye(im, 11.5f, 22.5f, 2.2f, f);
}

// Kind 8, mine: a spiked ball, turning, its light blinking.
void draw_mine(Image& im, int f, int)
{
    float c = 17.5f;
    Ramp shell = ramp_of({164, 28, 52});
    Ramp spike = ramp_of({186, 176, 190});
    for (int i = 0; i < 8; i++) {
        // Eight spikes stand 45 degrees apart and each frame turns them by 11.25. After four
        // frames they have moved on by exactly one spike, so the strip loops although the mine has
        // made just an eighth of a turn.
        float a = i * pi / 4 + f * pi / 16;
        tube(im, c + 9 * std::cos(a), c + 9 * std::sin(a), c + 15.8f * std::cos(a), c + 15.8f * std::sin(a), 2.2f, 0.6f, spike);
    }
    ball(im, c, c, 10.5f, 10.5f, shell);
    // The light goes bright, orange, dark, orange, so that it also loops over four frames.
    Rgb light = f == 0 ? Rgb{255, 250, 210} : f == 2 ? Rgb{110, 20, 20} : Rgb{255, 90, 40};
    fill_ellipse(im, c, c, 3.6f, 3.6f, ink);
    fill_ellipse(im, c, c, 2.6f, 2.6f, light);
    fill_rect(im, 9, 17, 12, 17, scale({164, 28, 52}, 0.5f));
    fill_rect(im, 23, 17, 26, 17, scale({164, 28, 52}, 0.5f));
}

// Kind 9, column segment: stackable, a core pulsing inside its ribs.
void draw_column(Image& im, int f, int)
{
    Ramp shell = ramp_of({140, 52, 176});
    Ramp band = ramp_of({206, 160, 64});
    // The shaft runs through the whole height of the frame, so segments stacked 32 pixels apart
    // join up.
    tube(im, 16.5f, 0.5f, 16.5f, 32.5f, 6.0f, 6.0f, shell);
    slab(im, {{5, 5}, {28, 5}, {29, 16.5f}, {28, 28}, {5, 28}, {4, 16.5f}}, shell);
    slab(im, {{4, 4}, {29, 4}, {29, 7}, {4, 7}}, band);
    slab(im, {{4, 26}, {29, 26}, {29, 29}, {4, 29}}, band);
    static const Rgb core[4] = {{255, 120, 60}, {255, 180, 80}, {255, 240, 170}, {255, 180, 80}};
    fill_ellipse(im, 16.5f, 16.5f, 6.2f, 6.2f, ink);
    // The same colour twice, darker outside and full inside, gives the core a soft edge within its
    // black ring.
    fill_ellipse(im, 16.5f, 16.5f, 5.2f, 5.2f, scale(core[f], 0.7f));
    fill_ellipse(im, 16.5f, 16.5f, 3.4f, 3.4f, core[f]);
    fill_ellipse(im, 15.0f, 15.0f, 1.0f, 1.0f, {255, 255, 255});
}

// Kind 10, missile: a torpedo with big tail fins, nose left.
void draw_missile(Image& im, int f, int)
{
    float cy = 25.5f;
    static const float burn[4] = {3.5f, 5.0f, 4.0f, 5.5f};
    fill_ellipse(im, 40.0f, cy, burn[f], 3.6f, fire[2]);
    fill_ellipse(im, 39.0f, cy, burn[f] * 0.6f, 2.0f, fire[1]);
    Ramp fin = ramp_of({160, 30, 40});
    Ramp body = ramp_of({222, 52, 44});
    Ramp white = ramp4({150, 150, 170}, {214, 216, 228}, {244, 244, 250}, {255, 255, 255});
    slab(im, {{25, cy - 5}, {36, cy - 5}, {42, cy - 23}, {35, cy - 22}}, fin);
    slab(im, {{25, cy + 5}, {36, cy + 5}, {42, cy + 23}, {35, cy + 22}}, fin);
    tube(im, 9, cy, 35, cy, 6.5f, 6.2f, body);
    // The nose widens from 0.8 to 6.5, the body's radius, and overlaps it by one pixel so that the
    // two meet without a step.
    tube(im, 0.8f, cy, 10, cy, 0.8f, 6.5f, white);
    slab(im, {{17, cy - 6.5f}, {21, cy - 6.5f}, {21, cy + 6.5f}, {17, cy + 6.5f}}, white);
    fill_rect(im, 30, static_cast<int>(cy) - 1, 36, static_cast<int>(cy), scale({222, 52, 44}, 0.6f));
}

// The spare enemy picture: a saucer with running lights.
void draw_saucer(Image& im, int f, int)
{
    float c = 19.5f;
    Ramp hull = ramp_of({190, 70, 60});
    Ramp dome = ramp4({40, 80, 70}, {90, 190, 150}, {170, 240, 210}, {255, 255, 255});
    ball(im, c, c - 3, 8.0f, 7.0f, dome);
    ball(im, c, c + 2, 18.0f, 6.5f, hull);
    for (int i = 0; i < 4; i++) {
        float x = c - 12 + i * 8;
        // One of the four lights is on in each frame: the first at f = 0, then the fourth, the
        // third and the second, so the light runs from right to left.
        bool on = ((i + f) & 3) == 0;
        fill_ellipse(im, x, c + 3, 1.5f, 1.2f, on ? Rgb{255, 250, 200} : Rgb{120, 40, 30});
    }
}

// --- shots: the players' cyan and white, the enemies' red, orange and magenta

constexpr Rgb white_hot = {255, 255, 255};
// Applied to both radii: an 11 x 11 orb has radius 4.5 and a core of 3.06, about 29 of its 121
// pixels.
constexpr float shot_core = 0.68f;   // wide enough to be a quarter of the sprite's pixels

// The two middle steps are the plain hue, so the thin ring left around the white core keeps a
// strong colour instead of fading into shading.
Ramp shot_ramp(Rgb hue) { return ramp4(scale(hue, 0.72f), hue, hue, lighten(hue, 0.3f)); }

constexpr Rgb cyan = {60, 220, 255}, cyan_deep = {30, 120, 220};

void draw_laser(Image& im, int, int)
{
    tube(im, 2, 4.5f, 27.5f, 4.5f, 2.4f, 2.4f, ramp4(cyan_deep, cyan, lighten(cyan, 0.5f), {255, 255, 255}));
    fill_poly(im, {{25, 2.4f}, {28.8f, 4.5f}, {25, 6.6f}}, lighten(cyan, 0.4f));
    line(im, 5, 4.5f, 26, 4.5f, {255, 255, 255}, 1.0f);
}

void draw_wave_shot(Image& im, int, int)
{
    for (int i = 0; i < 10; i++) {
        float t = i / 9.0f;
        // Ten dots two pixels apart grow from radius 1 to 3.4 and brighten towards the head, so
        // they run together into a tapering tail.
        fill_ellipse(im, 3.0f + 18 * t, 5.5f, 1.0f + 2.4f * t, 1.0f + 2.4f * t, mix(cyan_deep, cyan, t));
    }
    ball(im, 24.5f, 5.5f, 4.6f, 4.6f, ramp4(cyan, lighten(cyan, 0.45f), {230, 255, 255}, {255, 255, 255}));
}

void draw_missile_shot(Image& im, int, int)
{
    float cy = 6.5f;
    fill_ellipse(im, 4.5f, cy, 4.0f, 2.0f, cyan);
    fill_ellipse(im, 5.5f, cy, 2.4f, 1.0f, {255, 255, 255});
    Ramp white = ramp4({120, 150, 190}, {210, 226, 246}, {245, 250, 255}, {255, 255, 255});
    slab(im, {{8, cy - 1}, {12, cy - 1}, {9, cy - 5.5f}, {7, cy - 5.5f}}, ramp_of(cyan_deep));
    slab(im, {{8, cy + 1}, {12, cy + 1}, {9, cy + 5.5f}, {7, cy + 5.5f}}, ramp_of(cyan_deep));
    tube(im, 8, cy, 25, cy, 2.6f, 2.6f, white);
    // The tip overlaps the body by a pixel and starts at the same radius, 2.6, so the joint does
    // not show.
    tube(im, 24, cy, 30.6f, cy, 2.6f, 0.5f, ramp_of(cyan));
}

void bubble(Image& im, float cx, float cy, float r)
{
    fill_ellipse(im, cx, cy, r, r, {150, 230, 255});
    fill_ellipse(im, cx + r * 0.15f, cy + r * 0.15f, r * 0.65f, r * 0.65f, {200, 245, 255});
    ring(im, cx, cy, r - 0.6f, r - 0.6f, 1.2f, cyan);
    // The smallest bubble of a stream, with radius 1.5, goes without the highlight.
    if (r > 2) plot(im, static_cast<int>(cx - r * 0.4f), static_cast<int>(cy - r * 0.4f), {255, 255, 255});
}

void draw_bubble_shot(Image& im, int, int v)
{
    // v: 0 a single bubble, 1 a stream to the right, 2 a stream downwards.
    if (v == 0) {
        // Radius 4.6 about 5.5 covers 0.9 to 10.1 of the 11 pixels, leaving the margin for the
        // outline.
        bubble(im, 5.5f, 5.5f, 4.6f);
        return;
    }
    // Distances along the stream, used for x or for y, so the 31 x 11 and 11 x 31 frames hold the
    // same stream turned. The bubbles grow away from the origin, and the last ends at 25.5 + 4.6 =
    // 30.1.
    static const float along[4] = {3.0f, 8.5f, 16.0f, 25.0f};
    static const float radius[4] = {1.5f, 2.5f, 3.5f, 4.6f};
    for (int i = 0; i < 4; i++) {
        if (v == 1) bubble(im, along[i] + 0.5f, 5.5f, radius[i]);
        else bubble(im, 5.5f, along[i] + 0.5f, radius[i]);
    }
}

// Enemy shots: orbs, a diamond and a needle, each kind its own hue or silhouette.
enum ShotShape { shot_round, shot_diamond, shot_needle };
struct EnemyShot {
    Rgb hue;
    ShotShape shape;
};
// Indexed by the variant of rows 40 to 44, which is the shot's kind less 7.
constexpr EnemyShot enemy_shots[5] = {
    {{236, 36, 40}, shot_round},     // kind 7
    {{255, 120, 20}, shot_round},    // kind 8
    {{236, 40, 200}, shot_diamond},  // kind 9
    {{255, 50, 160}, shot_needle},   // kind 10
    {{255, 176, 30}, shot_round},    // kind 11
};

void draw_enemy_shot(Image& im, int, int v)
{
    const EnemyShot& s = enemy_shots[v];
    // A pixel left all round for the outline.
    float cx = im.w / 2.0f, cy = im.h / 2.0f, rx = cx - 1.0f, ry = cy - 1.0f;
    if (s.shape == shot_round) {
        shot_orb(im, cx, cy, rx, ry, s.hue);
        return;
    }
    // The shape's corners, scaled by k about the centre. Calling it with 1 and then with shot_core
    // gives the coloured body and a white core of the same form, so the rim keeps its proportions.
    auto contour = [&](float k) -> std::vector<Pt> {
        float x = rx * k, y = ry * k;
        if (s.shape == shot_diamond) return {{cx - x, cy}, {cx, cy - y}, {cx + x, cy}, {cx, cy + y}};
        return {{cx - x, cy}, {cx - x * 0.45f, cy - y}, {cx + x * 0.45f, cy - y}, {cx + x, cy}, {cx + x * 0.45f, cy + y},
                {cx - x * 0.45f, cy + y}};
    };
    slab(im, contour(1.0f), shot_ramp(s.hue));
    fill_poly(im, contour(shot_core), white_hot);
}

void draw_special_bullet(Image& im, int, int)
{
    float c = 10.5f;
    // The soft glow is why this shot has no outline in the table.
    glow(im, c, c, 7.0f, {170, 130, 255}, 1.4f);
    star(im, c, c, 10.0f, 2.2f, 4, 0, {140, 230, 255});
    star(im, c, c, 6.0f, 1.6f, 4, pi / 4, {220, 250, 255});
    fill_ellipse(im, c, c, 2.4f, 2.4f, {255, 255, 255});
}

// One row per sprites.dat object, in object order.
constexpr SpriteObject sprite_objects[] = {
    {13, 13, draw_big_explosion, 0, false},    // 0..5 big explosion
    {45, 45, draw_big_explosion, 1, false},
    {57, 57, draw_big_explosion, 2, false},
    {61, 61, draw_big_explosion, 3, false},
    {61, 61, draw_big_explosion, 4, false},
    {65, 65, draw_big_explosion, 5, false},
    {33, 33, draw_bonus, icon_ship, true},     // 6 extra ship
    {23, 23, draw_bonus, icon_bubbles, true},  // 7 weapon 3
    {23, 23, draw_bonus, icon_shield, true},   // 8 shield
    {23, 23, draw_bonus, icon_laser, true},    // 9 weapon 1
    {23, 23, draw_bonus, icon_missile, true},  // 10 weapon 4
    {23, 23, draw_bonus, icon_wave, true},     // 11 weapon 2
    {37, 37, draw_sparkles, 0, false},         // 12 sparkle burst
    {47, 15, draw_bonus, icon_special, true},  // 13 special shot
    {23, 23, draw_bonus, icon_spare, true},    // 14 spare bonus
    {33, 33, draw_cage, 0, true},              // 15 cage
    {37, 37, draw_cat_sprite, 0, true},        // 16 cat
    {43, 23, draw_flyer, 0, true},             // 17 kind 1
    {45, 51, draw_missile, 0, true},           // 18 kind 10
    {33, 33, draw_column, 0, true},            // 19 kind 9
    {45, 27, draw_interceptor, 0, true},       // 20 kind 2
    {31, 33, draw_drifter, 0, true},           // 21 kind 3
    {33, 45, draw_hunter, 0, true},            // 22 kind 4
    {21, 37, draw_ground_turret, 0, true},     // 23 kind 5, base on row 36
    {35, 31, draw_walker, 0, true},            // 24 kind 6, feet on row 30
    {29, 40, draw_ceiling_turret, 0, true},    // 25 kind 7, plate on row 0
    {35, 35, draw_mine, 0, true},              // 26 kind 8
    {39, 39, draw_saucer, 0, true},            // 27 spare enemy
    {25, 25, draw_smoke, 0, false},            // 28 smoke
    {51, 51, draw_shield, 0, false},           // 29 shield over a ship
    {41, 25, draw_bonus, icon_power, true},    // 30 power
    {25, 23, draw_bonus, icon_energy, true},   // 31 energy
    {15, 15, draw_small_explosion, 0, false},  // 32 small explosion
    {29, 9, draw_laser, 0, true},              // 33 weapon 1
    {31, 11, draw_wave_shot, 0, true},         // 34 weapon 2
    {31, 13, draw_missile_shot, 0, true},      // 35 weapon 4
    {11, 31, draw_bubble_shot, 2, true},       // 36 weapon 3 down
    {31, 11, draw_bubble_shot, 1, true},       // 37 weapon 3 forwards
    {11, 11, draw_bubble_shot, 0, true},       // 38 weapon 3 backwards
    {11, 11, draw_bubble_shot, 0, true},       // 39 weapon 3 up
    {11, 11, draw_enemy_shot, 0, true},        // 40 enemy shot kind 7
    {11, 11, draw_enemy_shot, 1, true},        // 41 kind 8
    {11, 11, draw_enemy_shot, 2, true},        // 42 kind 9
    {11, 9, draw_enemy_shot, 3, true},         // 43 kind 10
    {9, 9, draw_enemy_shot, 4, true},          // 44 kind 11
    {21, 21, draw_special_bullet, 0, false},   // 45 special shot
    {13, 13, draw_hit, 0, false},              // 46..51 hit
    {17, 17, draw_hit, 1, false},
    {23, 23, draw_hit, 2, false},
    {23, 23, draw_hit, 3, false},
    {25, 25, draw_hit, 4, false},
    {27, 27, draw_hit, 5, false},
};
// An object's number is its position in the table. This checks the count, not the order: two rows
// swapped would still compile and give the game the wrong pictures.
static_assert(sizeof(sprite_objects) / sizeof(sprite_objects[0]) == NB_OBJETS_SPRITES, "sprites.dat holds objects 0 to 51");

// Each frame starts empty and is outlined after it is drawn, so the outline follows that frame's
// own silhouette. The drawings index their tables by f, mostly without a mask, so nb_frames must
// not exceed what the object's drawing provides, such as four for the enemies' beats and burns.
Image draw_object(const SpriteObject& o, int nb_frames)
{
    std::vector<Image> frames;
    for (int f = 0; f < nb_frames; f++) {
        Image fr = new_image(o.w, o.h);
        o.draw(fr, f, o.variant);
        if (o.outlined) outline(fr, ink);
        frames.push_back(fr);
    }
    return strip_of(frames);
}

}  // namespace

// Shares the ramp and the core size with the diamond and the needle, so a change to either reaches
// all enemy shots. rx and ry are those of the coloured body; the outline is left to the caller.
void shot_orb(Image& im, float cx, float cy, float rx, float ry, Rgb hue)
{
    ball(im, cx, cy, rx, ry, shot_ramp(hue));
    fill_ellipse(im, cx, cy, rx * shot_core, ry * shot_core, white_hot);
}

bool make_sprites(const BuildContext& ctx)
{
    std::vector<DatObject> objects;
    for (int k = 0; k < NB_OBJETS_SPRITES; k++) {
        // The object number is turned into its row of the game's slot table by ligne_objet. The
        // frame count from that row both sets the length of the strip and goes into the DatObject,
        // so the two agree when the strip is cut up again by width / frames.
        const SlotRow& r = lignes_slots[ligne_objet(k)];
        objects.push_back({draw_object(sprite_objects[k], r.frames), r.frames, r.hot_x, r.hot_y});
    }
    bool ok = write_dat(ctx, "sprites", objects);
    // The preview opens the level files and genimg.dat, which is why make_pictures writes those
    // before the sprites. It does not affect the result.
    if (ok && !ctx.preview_dir.empty()) preview_sprites_on_levels(ctx, objects);
    return ok;
}
