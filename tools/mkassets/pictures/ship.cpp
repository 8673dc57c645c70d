// The ship and the cat, drawn from shapes so the same design serves the 47 x 30
// sprites, the status-bar icon, the menu and the opening artwork.
#include "pictures.h"

#include <cmath>

namespace {

constexpr Rgb glass_dark = {20, 60, 90}, glass = {70, 170, 210}, glass_lit = {170, 235, 250};
constexpr Rgb metal = {112, 118, 140};

constexpr Rgb fur = {246, 172, 84}, fur_dark = {200, 112, 44}, fur_white = {255, 246, 232};
constexpr Rgb cat_eye = {96, 206, 110}, cat_pink = {250, 140, 170};

// Turns design units into pixels: with k = 2.1 and ox = 18, u = 31 lands on x = 83.1. It handles
// positions; radii and line widths do not pass through it, so the drawing code multiplies those by
// k itself.
struct Map {
    float k, ox, oy;
    float x(float u) const { return ox + u * k; }
    float y(float v) const { return oy + v * k; }
    Pt p(float u, float v) const { return {x(u), y(v)}; }
    std::vector<Pt> poly(std::initializer_list<Pt> pts) const
    {
        std::vector<Pt> out;
        for (const Pt& q : pts) out.push_back(p(q.x, q.y));
        return out;
    }
};

}  // namespace

// Parts are painted from back to front, each covering the joints of those before it, so the order
// of the calls is part of the design. No outline is drawn here: callers that scale or shrink the
// ship add their own if they want one.
void draw_ship(Image& im, const ShipPaint& paint, float k, float ox, float oy, int flame)
{
    Map m{k, ox, oy};
    Ramp hull = ramp_of(paint.hull);
    // The far fin uses a darker hull colour, which sets it behind the body.
    Ramp hull_far = ramp_of(scale(paint.hull, 0.72f));
    Ramp trim = ramp4(mix(paint.trim, paint.hull, 0.55f), mix(paint.trim, {200, 205, 225}, 0.35f), paint.trim,
                      {255, 255, 255});
    Ramp engine = ramp_of(metal);
    Ramp canopy = ramp4(glass_dark, glass, glass_lit, {255, 255, 255});

    // Engine glow behind the nozzle: four lengths make the flicker.
    static const float lengths[4] = {5.5f, 7.5f, 6.5f, 8.5f};
    // The mask keeps the index inside the table: flame 5 gives the same length as 1.
    float len = lengths[flame & 3];
    // The centre moves left by half the length while the radius grows by the same half, so the
    // right end stays at 8 + 1.2 = 9.2 units and the left tip alone flickers. For length 5.5 the
    // tip is at 1.3.
    fill_ellipse(im, m.x(8.0f - len / 2), m.y(17), (len / 2 + 1.2f) * k, 3.1f * k, paint.flame_outer);
    fill_ellipse(im, m.x(8.2f - len / 2.6f), m.y(17), (len / 2.6f + 0.4f) * k, 1.7f * k, paint.flame_inner);
    fill_ellipse(im, m.x(7.2f), m.y(17), 1.6f * k, 1.1f * k, {255, 255, 255});

    // Tail fin, on the far side.
    slab(im, m.poly({{8, 14.5f}, {18, 13.5f}, {13.5f, 6.5f}, {9, 5.5f}}), hull_far);
    // Engine pod and hull.
    tube(im, m.x(7.5f), m.y(17), m.x(15), m.y(17), 3.3f * k, 3.6f * k, engine);
    tube(im, m.x(13), m.y(16.6f), m.x(39), m.y(16.9f), 4.7f * k, 3.3f * k, hull);
    // The nose starts at 37, two units inside the hull that ends at 39, so no gap shows between
    // them.
    tube(im, m.x(37), m.y(17.0f), m.x(46.2f), m.y(17.6f), 3.4f * k, 0.55f * k, hull);
    // White stripe along the side.
    slab(im, m.poly({{14, 18.2f}, {40, 18.4f}, {45, 18.2f}, {41, 19.7f}, {15, 20.2f}}), trim);
    // Ear-shaped fins above the canopy: the ship is a cat's.
    slab(im, m.poly({{26.2f, 11.2f}, {27.4f, 7.0f}, {30.0f, 10.4f}}), hull);
    slab(im, m.poly({{31.0f, 10.3f}, {33.4f, 7.2f}, {34.2f, 11.4f}}), hull);
    // Drawn after the fins, so the glass covers their feet.
    ball(im, m.x(31), m.y(12.6f), 5.6f * k, 3.1f * k, canopy);
    // Near wing, swept back, with a white tip.
    slab(im, m.poly({{15, 19.0f}, {30, 19.4f}, {25, 24.5f}, {13, 28.5f}}), hull);
    // Shares the wing's corner (13, 28.5) and must follow the wing to show.
    slab(im, m.poly({{13.5f, 26.0f}, {20.5f, 24.6f}, {13, 28.5f}}), trim);
    // Nozzle ring.
    fill_ellipse(im, m.x(7.6f), m.y(17), 1.0f * k, 2.8f * k, scale(metal, 0.55f));
}

// The outline is added at the final size, after drawing at k = 1, so it stays one pixel wide. The
// frame number doubles as the flame number, and the strip comes out 4 x 47 = 188 pixels wide.
Image ship_strip(const ShipPaint& paint)
{
    std::vector<Image> frames;
    for (int f = 0; f < 4; f++) {
        Image fr = new_image(47, 30);
        draw_ship(fr, paint, 1.0f, 0.0f, 0.0f, f);
        outline(fr, ink);
        frames.push_back(fr);
    }
    return strip_of(frames);
}

// (cx, cy) is the centre of the face, not of the whole head: the ears reach 11.5 units up and the
// chin 7.2 down. The ears go first so that the face covers their lower edge.
void draw_cat_head(Image& im, float cx, float cy, float k, bool blink)
{
    Map m{k, cx, cy};
    Ramp fur_r = ramp4(fur_dark, fur, lighten(fur, 0.3f), lighten(fur, 0.6f));
    Rgb pink = cat_pink;
    slab(im, m.poly({{-8.4f, -2.5f}, {-7.2f, -11.5f}, {-1.8f, -6.2f}}), fur_r);
    slab(im, m.poly({{1.8f, -6.2f}, {7.2f, -11.5f}, {8.4f, -2.5f}}), fur_r);
    fill_poly(im, m.poly({{-6.8f, -4.5f}, {-6.4f, -9.2f}, {-3.6f, -6.4f}}), pink);
    fill_poly(im, m.poly({{3.6f, -6.4f}, {6.4f, -9.2f}, {6.8f, -4.5f}}), pink);
    ball(im, m.x(0), m.y(0), 8.6f * k, 7.2f * k, fur_r);
    // Tabby marks on the forehead.
    for (float dx : {-2.6f, 0.0f, 2.6f})
        line(im, m.x(dx), m.y(-6.6f), m.x(dx * 0.8f), m.y(-4.4f), fur_dark, 0.9f * k);
    fill_ellipse(im, m.x(0), m.y(3.4f), 4.6f * k, 2.8f * k, fur_white);
    for (float side : {-1.0f, 1.0f}) {
        float ex = 3.4f * side;
        if (blink) {
            line(im, m.x(ex - 1.6f), m.y(-0.2f), m.x(ex + 1.6f), m.y(-0.2f), ink, 1.0f * k);
        } else {
            fill_ellipse(im, m.x(ex), m.y(-0.6f), 1.9f * k, 2.4f * k, ink);
            fill_ellipse(im, m.x(ex), m.y(-0.3f), 1.3f * k, 1.8f * k, cat_eye);
            fill_ellipse(im, m.x(ex), m.y(-0.1f), 0.55f * k, 1.5f * k, ink);
            // The glint is shifted left in both eyes instead of being mirrored, as if one light
            // fell on them.
            fill_ellipse(im, m.x(ex - 0.7f), m.y(-1.6f), 0.7f * k, 0.7f * k, {255, 255, 255});
        }
    }
    fill_poly(im, m.poly({{-1.3f, 1.5f}, {1.3f, 1.5f}, {0, 2.9f}}), pink);
    // The mouth: a small w under the nose.
    for (float side : {-1.0f, 1.0f}) {
        line(im, m.x(0), m.y(2.9f), m.x(1.2f * side), m.y(4.0f), scale(fur_dark, 0.7f), 0.7f * k);
        line(im, m.x(1.2f * side), m.y(4.0f), m.x(2.3f * side), m.y(3.3f), scale(fur_dark, 0.7f), 0.7f * k);
    }
}

// The pose is masked for the tail but compared unmasked for the blink, so callers should keep it
// within 0..3.
void draw_cat(Image& im, float cx, float cy, float k, int pose, bool paws_up)
{
    Map m{k, cx, cy};
    Ramp fur_r = ramp4(fur_dark, fur, lighten(fur, 0.3f), lighten(fur, 0.6f));
    Ramp white_r = ramp4({214, 196, 190}, fur_white, {255, 255, 255}, {255, 255, 255});
    static const float sway[4] = {0.0f, 1.6f, 2.6f, 1.4f};
    float s = sway[pose & 3];
    // Tail: a tapering curl up behind the body, its tip darker.
    for (int i = 0; i < 8; i++) {
        // A quadratic curve from (9, 7) to (11.5 + s, -9.5), pulled towards (16.5, 2). The sway is
        // in the end point alone, so the root stays fixed to the body.
        auto at = [&](float t, float& x, float& y) {
            float u = 1 - t;
            float cx1 = 16.5f, cy1 = 2.0f, ex = 11.5f + s, ey = -9.5f;
            x = u * u * 9.0f + 2 * u * t * cx1 + t * t * ex;
            y = u * u * 7.0f + 2 * u * t * cy1 + t * t * ey;
        };
        float x0, y0, x1, y1;
        at(i / 8.0f, x0, y0);
        at((i + 1) / 8.0f, x1, y1);
        // Each piece starts with the radius the last one ended on, from 2.2 at the root to 1.4 at
        // the tip, so the tail has no steps.
        float r0 = 2.2f - 0.1f * i, r1 = 2.2f - 0.1f * (i + 1);
        tube(im, m.x(x0), m.y(y0), m.x(x1), m.y(y1), r0 * k, r1 * k, i >= 6 ? ramp_of(fur_dark) : fur_r);
    }
    // Body, back paw, belly.
    ball(im, m.x(3.5f), m.y(6.5f), 9.0f * k, 6.6f * k, fur_r);
    ball(im, m.x(9.5f), m.y(11.2f), 3.0f * k, 2.2f * k, white_r);
    ball(im, m.x(1.5f), m.y(8.5f), 4.8f * k, 3.6f * k, white_r);
    for (float dx : {5.0f, 8.0f})
        line(im, m.x(dx), m.y(1.2f), m.x(dx + 0.8f), m.y(4.4f), fur_dark, 0.9f * k);
    // Front paws: resting, or raised to wave.
    if (paws_up) {
        // Just this paw is raised, from y 12.2 to 3.5; the other stays on the ground, slightly
        // moved.
        ball(im, m.x(-10.0f), m.y(3.5f), 2.6f * k, 2.4f * k, white_r);
        ball(im, m.x(-1.0f), m.y(12.2f), 2.6f * k, 2.0f * k, white_r);
    } else {
        ball(im, m.x(-4.5f), m.y(12.2f), 2.6f * k, 2.0f * k, white_r);
        ball(im, m.x(0.5f), m.y(12.6f), 2.6f * k, 2.0f * k, white_r);
    }
    // The head comes last, over the body and the paws.
    draw_cat_head(im, m.x(-3.5f), m.y(-3.5f), k, pose == 3);
}
