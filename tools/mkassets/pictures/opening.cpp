// Datas/ouverture.dat: the opening picture (object 0, 640 x 480) and the mouse
// pointer (object 1, 22 x 20, its tip at the top-left corner).
#include "pictures.h"

#include <cmath>

namespace {

// A world below the sky: the teal cavern's rocks rising from the bottom.
void landscape(Image& im)
{
    std::vector<float> ridge = noise_field(im.w, 2, im.w, 6, 4, 4242u);
    for (int x = 0; x < im.w; x++) {
        int far = static_cast<int>(im.h - 120 - 90 * ridge[x]);
        int near = static_cast<int>(im.h - 50 - 60 * ridge[im.w + x]);
        for (int y = far; y < im.h; y++) plot(im, x, y, mix({20, 70, 84}, {14, 44, 56}, static_cast<float>(y - far) / (im.h - far)), 0.9f);
        for (int y = near; y < im.h; y++) plot(im, x, y, {8, 24, 32});
        plot(im, x, near, {60, 170, 150});
    }
}

Image opening_picture()
{
    Image pic = new_image(640, 480);
    starry_sky(pic, 777u);
    landscape(pic);
    // Speed lines behind the ship.
    Rng rng(99u);
    for (int i = 0; i < 26; i++) {
        float y = rng.range(190, 400), x0 = rng.range(0, 160), len = rng.range(60, 200);
        line(pic, x0, y, x0 + len, y, {120, 220, 255}, 1.4f, 0.35f);
    }
    // The ship is drawn at twice the size and shrunk, for smooth edges over the sky.
    constexpr int s = 2;
    Image big = new_image(640 * s, 480 * s);
    ship_with_pilot(big, 7.2f * s, 150.0f * s, 150.0f * s);
    draw_image(pic, shrink(big, s), 0, 0);
    Image title = title_lettering(104);
    draw_image(pic, title, (640 - title.w) / 2, 26);
    // What the picture waits for, over the dark rocks below the ship; pale
    // blue, apart from the menus' green and gold text.
    auto ice = [](float t) { return mix({232, 246, 255}, {130, 200, 255}, t); };
    Image prompt = lettering("Press a key", 28, 0.0f, ice);
    draw_image(pic, prompt, (640 - prompt.w) / 2, 480 - 26 - prompt.h);
    dither_565(pic);
    // Kept off pure white, so that the light texts drawn over it (the quit
    // prompt) are the only pure white on the screen.
    for (Rgb& c : pic.c)
        if (c.r >= 248 && c.g >= 252 && c.b >= 248) c = {238, 244, 255};
    return pic;
}

Image pointer()
{
    Image im = new_image(22, 20);
    std::vector<Pt> arrow = {{1, 1}, {1, 16.5f}, {5, 13}, {8.2f, 19.2f}, {11, 18}, {7.8f, 11.8f}, {12.8f, 11.8f}};
    fill_poly(im, arrow, {255, 236, 170});
    fill_poly(im, {{2, 3}, {2, 9}, {6, 6}}, {255, 255, 255});
    outline(im, ink, true);
    return im;
}

}  // namespace

void ship_with_pilot(Image& im, float k, float ox, float oy)
{
    draw_cat_head(im, ox + 31.0f * k, oy + 7.2f * k, k * 0.5f, false);
    draw_ship(im, ship_paints[0], k, ox, oy, 3);
    // The canopy glass over the pilot's chin.
    fill_ellipse(im, ox + 31 * k, oy + 12.8f * k, 5.4f * k, 2.0f * k, {150, 230, 250}, 0.5f);
}

int make_opening(const BuildContext& ctx)
{
    return write_dat(ctx, "ouverture", {{opening_picture(), 1, -1, -1}, {pointer(), 1, 0, 0}}) ? 0 : 1;
}
