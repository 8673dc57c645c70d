// Datas/genimg.dat: the status bar, its gauges and icon, and the two ship strips.
// The frames of the status bar sit round the places the game draws into.
#include "pictures.h"

#include <cmath>

namespace {

constexpr Rgb panel_top = {46, 54, 74}, panel_bottom = {24, 26, 40}, panel_frame = {58, 66, 88};
constexpr Rgb label = {150, 170, 200};

// Low to full: red, orange, yellow, yellow-green, green.
constexpr Rgb gauge_colours[5] = {
    {226, 48, 40}, {244, 132, 30}, {240, 210, 40}, {160, 222, 50}, {60, 214, 80},
};

constexpr int gauge_w = 73, gauge_h = 10;

// Energy: five segments, lit up to the level.
Image energy_gauges()
{
    Image im = new_image(gauge_w, gauge_h * 5);
    for (int level = 0; level < 5; level++) {
        int top = level * gauge_h;
        fill_rect(im, 0, top, gauge_w - 1, top + gauge_h - 1, {10, 12, 20});
        for (int s = 0; s < 5; s++) {
            int x0 = s * 15, x1 = x0 + 12;
            if (s <= level) {
                Rgb c = gauge_colours[level];
                vgradient(im, x0, top + 1, x1, top + gauge_h - 2, lighten(c, 0.45f), scale(c, 0.7f));
                fill_rect(im, x0, top + 2, x1, top + 2, lighten(c, 0.7f));
            } else {
                fill_rect(im, x0, top + 1, x1, top + gauge_h - 2, {34, 36, 50});
                fill_rect(im, x0, top + 1, x1, top + 1, {44, 46, 62});
            }
        }
    }
    return im;
}

// Weapon power: one bar filling from the left, striped so it reads as a bar.
Image power_bars()
{
    Image im = new_image(gauge_w, gauge_h * 5);
    for (int level = 0; level < 5; level++) {
        int top = level * gauge_h;
        fill_rect(im, 0, top, gauge_w - 1, top + gauge_h - 1, {10, 12, 20});
        fill_rect(im, 1, top + 1, gauge_w - 2, top + gauge_h - 2, {30, 32, 46});
        int fill = (gauge_w - 2) * (level + 1) / 5;
        Rgb c = gauge_colours[level];
        for (int x = 1; x <= fill; x++)
            for (int y = top + 1; y <= top + gauge_h - 2; y++) {
                float t = static_cast<float>(y - top - 1) / (gauge_h - 3);
                Rgb p = mix(lighten(c, 0.5f), scale(c, 0.68f), t);
                if (((x + y - top) / 3) % 3 == 0) p = scale(p, 0.82f);
                plot(im, x, y, p);
            }
        fill_rect(im, fill, top + 1, fill, top + gauge_h - 2, lighten(c, 0.8f));
        for (int tick = 1; tick < 5; tick++)
            plot(im, 1 + (gauge_w - 2) * tick / 5, top + gauge_h - 2, {200, 210, 230}, 0.6f);
    }
    return im;
}

// The ship icon of the reserve; its last two columns stay empty because the
// game restores the special-shot area over them.
Image ship_icon()
{
    Image big = new_image(96, 60);
    draw_ship(big, ship_paints[0], 1.9f, 2.0f, -1.0f, 1);
    Image im = shrink(big, 4);
    Image out = new_image(24, 15);
    draw_image(out, im, 0, 0);
    for (float& a : out.a) a = a >= 0.45f ? 1.0f : 0.0f;
    for (int y = 0; y < out.h; y++)
        for (int x = 21; x < out.w; x++) out.a[static_cast<size_t>(y) * out.w + x] = 0.0f;
    Image trimmed = crop(out, 0, 0, 21, 15);
    outline(trimmed, ink);
    Image result = new_image(24, 15);
    draw_image(result, trimmed, 0, 0);
    return result;
}

void panel(Image& im)
{
    vgradient(im, 0, 0, im.w - 1, im.h - 1, panel_top, panel_bottom);
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) {
            float n = fbm(static_cast<float>(x), static_cast<float>(y), 640, 32, 40, 2, 77u);
            Rgb c = pixel(im, x, y);
            plot(im, x, y, scale(c, 0.92f + 0.16f * n));
        }
    fill_rect(im, 0, 0, im.w - 1, 0, lighten(panel_top, 0.3f));
    fill_rect(im, 0, im.h - 1, im.w - 1, im.h - 1, {8, 8, 16});
}

void rivet(Image& im, int x, int y)
{
    plot(im, x, y, {120, 130, 160});
    plot(im, x + 1, y + 1, {14, 14, 24});
    plot(im, x + 1, y, {80, 88, 110});
    plot(im, x, y + 1, {80, 88, 110});
}

Image status_bar()
{
    Image im = filled_image(640, 32, panel_top);
    panel(im);
    // Ships in reserve (icons from x 15, y 8) and the special-shot marks.
    fill_rect(im, 12, 5, 141, 25, {16, 18, 28});
    bevel_frame(im, 12, 5, 141, 25, 1, panel_frame);
    fill_rect(im, 145, 2, 153, 29, {16, 18, 28});
    bevel_frame(im, 145, 2, 153, 29, 1, panel_frame);
    // The empty sockets of the game's special-shot marks, sunk into the well.
    for (int i = 0; i < 5; i++) {
        int y = 26 - 6 * i;
        fill_rect(im, 145, y, 152, y + 3, {44, 46, 60});
        fill_rect(im, 145, y, 152, y, {28, 30, 40});
    }
    // Energy and weapon power: labels over the gauges.
    for (int x0 : {167, 327}) {
        fill_rect(im, x0, 17, x0 + gauge_w - 1, 16 + gauge_h, {10, 12, 20});
        bevel_frame(im, x0, 17, x0 + gauge_w - 1, 16 + gauge_h, 1, panel_frame);
    }
    small_text(im, 168, 5, "ENERGY", {0, 0, 0});
    small_text(im, 167, 4, "ENERGY", label);
    small_text(im, 328, 5, "POWER", {0, 0, 0});
    small_text(im, 327, 4, "POWER", label);
    // Score box: the game fills its inside with black.
    fill_rect(im, 492, 4, 625, 25, {0, 0, 0});
    bevel_frame(im, 492, 4, 625, 25, 1, panel_frame);
    small_text(im, 446, 12, "SCORE", {0, 0, 0});
    small_text(im, 445, 11, "SCORE", label);
    // The name between the gauges, in the title's lettering.
    Image name = title_lettering(11);
    draw_image(im, name, 284 - name.w / 2, 16 - name.h / 2);
    for (int x : {3, 250, 316, 410, 434, 634}) {
        rivet(im, x, 4);
        rivet(im, x, 26);
    }
    dither_565(im);
    return im;
}

}  // namespace

bool make_genimg(const BuildContext& ctx)
{
    std::vector<DatObject> objects = {
        {power_bars(), 1, -1, -1},
        {energy_gauges(), 1, -1, -1},
        {ship_strip(ship_paints[0]), 4, 30, 17},
        {ship_strip(ship_paints[1]), 4, 30, 17},
        {ship_icon(), 1, -1, -1},
        {status_bar(), 1, -1, -1},
    };
    return write_dat(ctx, "genimg", objects);
}
