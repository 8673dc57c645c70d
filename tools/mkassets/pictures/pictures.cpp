// Every picture datafile but the opening one, and the pieces the pictures
// share: the datafile writer, the frames, the title and the sky.
#include "pictures.h"

#include <algorithm>
#include <cstdio>

// The levels come first so the sprite previews can show the sprites over the
// level backgrounds.
int make_pictures(const BuildContext& ctx)
{
    bool ok = make_levels(ctx);
    // Each call stands to the left of && ok, so a generator still runs after an earlier one has
    // failed. Written as ok && make_genimg(ctx), the first failure would skip the rest.
    ok = make_genimg(ctx) && ok;
    ok = make_sprites(ctx) && ok;
    ok = make_bosses(ctx) && ok;
    ok = make_menu(ctx) && ok;
    return ok ? 0 : 1;
}

// The frame takes thickness + 1 pixels on each side: rings t = 1..thickness, then one outer line.
// With x0 = 152 and thickness 3 the rings lie on x = 151, 150 and 149 and the outer line on x =
// 148.
void bevel_frame(Image& im, int x0, int y0, int x1, int y1, int thickness, Rgb face)
{
    Rgb lit = lighten(face, 0.35f), shade = darken(face, 0.55f);
    for (int t = 1; t <= thickness; t++) {
        // Sunk frame: the light falls on the lower right inner edges.
        for (int x = x0 - t; x <= x1 + t; x++) {
            plot(im, x, y0 - t, t == 1 ? shade : face);
            plot(im, x, y1 + t, t == 1 ? lit : face);
        }
        // The columns come after the rows and repaint the corner pixels, so in the first ring the
        // lower left corner ends up in shade and the upper right one lit.
        for (int y = y0 - t; y <= y1 + t; y++) {
            plot(im, x0 - t, y, t == 1 ? shade : face);
            plot(im, x1 + t, y, t == 1 ? lit : face);
        }
    }
    // The outer line swaps the lights, lit above and left, shade below and right, so the frame
    // stands raised from the picture while its inner edge sinks.
    for (int x = x0 - thickness - 1; x <= x1 + thickness + 1; x++) {
        plot(im, x, y0 - thickness - 1, lit);
        plot(im, x, y1 + thickness + 1, shade);
    }
    for (int y = y0 - thickness - 1; y <= y1 + thickness + 1; y++) {
        plot(im, x0 - thickness - 1, y, lit);
        plot(im, x1 + thickness + 1, y, shade);
    }
}

bool write_dat(const BuildContext& ctx, const std::string& name, const std::vector<DatObject>& objects)
{
    std::vector<BITMAP*> bitmaps;
    for (const DatObject& o : objects) bitmaps.push_back(to_bitmap(o.picture));
    bool ok = ecrit_datafile(path_in(ctx, "Datas/" + name + ".dat"), bitmaps);
    // The bitmaps belong to this function and are freed whether or not the write succeeded.
    for (BITMAP* b : bitmaps)
        if (b) destroy_bitmap(b);
    if (!ok) std::fprintf(stderr, "mkassets: cannot write Datas/%s.dat\n", name.c_str());
    if (ok && !ctx.preview_dir.empty()) {
        std::vector<SheetObject> sheet;
        // The sheet holds pointers to the pictures in objects, not copies, so objects must stay
        // unchanged until the sheet is written.
        for (const DatObject& o : objects) sheet.push_back({&o.picture, o.frames, o.hot_x, o.hot_y});
        write_contact_sheet(ctx.preview_dir + "/" + name + ".png", "Datas/" + name + ".dat", sheet);
    }
    return ok;
}

// The result is larger than the text by pad on each side, room for the outline and the shadow:
// size 84 gives pad 12, thick 3 and a shadow moved by (4, 5). paint is a plain function pointer,
// so a lambda passed here cannot capture.
Image lettering(const std::string& text, int pixel_size, float slant, Rgb (*paint)(float t))
{
    Image glyphs = text_image(CATWING_FONT_FILE, text, pixel_size, slant, pixel_size / 14);
    int pad = pixel_size / 10 + 4;
    Image im = new_image(glyphs.w + 2 * pad, glyphs.h + 2 * pad);
    // Coverage first, so the outline and the shadow follow the letters.
    Image letters = new_image(im.w, im.h);
    for (int y = 0; y < glyphs.h; y++)
        for (int x = 0; x < glyphs.w; x++) {
            float a = glyphs.a[static_cast<size_t>(y) * glyphs.w + x];
            if (a > 0) plot(letters, x + pad, y + pad, paint(static_cast<float>(y) / glyphs.h), a);
        }
    Image edge = letters;
    // Soft letter edges become a hard mask before the outline grows from it.
    for (float& a : edge.a) a = a >= 0.35f ? 1.0f : 0.0f;
    for (Rgb& c : edge.c) c = ink;
    int thick = std::max(2, pixel_size / 28);
    for (int i = 0; i < thick; i++) outline(edge, ink, i > 0);
    Image shadow = edge;
    for (Rgb& c : shadow.c) c = {10, 40, 60};
    draw_image(im, shadow, thick + 1, thick + 2, 0.8f);
    draw_image(im, edge, 0, 0);
    draw_image(im, letters, 0, 0);
    return im;
}

Image title_lettering(int pixel_size)
{
    // Warm gold above, orange below, a bright band through the middle.
    auto gold = [](float t) {
        // Each part is rescaled to 0..1: t = 0.24 is halfway through the first mix, t = 0.74
        // halfway through the second. The colours do not meet at 0.48, which leaves a sharp line
        // there.
        return t < 0.48f ? mix({255, 246, 190}, {255, 206, 70}, t / 0.48f)
                         : mix({255, 160, 40}, {214, 84, 30}, (t - 0.48f) / 0.52f);
    };
    return lettering("CATWING", pixel_size, 0.18f, gold);
}

// Colour and alpha are overwritten at each pixel, so the sky has to be drawn before anything else.
void starry_sky(Image& im, uint32_t seed)
{
    std::vector<float> n = noise_field(im.w, im.h, im.w, 4, 5, seed);
    std::vector<float> m = noise_field(im.w, im.h, im.w, 3, 4, seed + 9u);
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) {
            size_t i = static_cast<size_t>(y) * im.w + x;
            float t = static_cast<float>(y) / im.h;
            Rgb c = mix({6, 14, 34}, {10, 50, 66}, t);
            // Nebula clouds in teal and violet.
            float cloud = std::max(0.0f, n[i] - 0.45f) * 1.6f;
            c = mix(c, {40, 120, 130}, cloud * 0.7f);
            float v = std::max(0.0f, m[i] - 0.55f) * 1.8f;
            c = mix(c, {90, 50, 130}, v * 0.6f);
            im.c[i] = c;
            im.a[i] = 1.0f;
        }
    Rng rng(seed);
    // One star for 900 pixels: 640 x 480 gives 341.
    for (int i = 0; i < im.w * im.h / 900; i++) {
        int x = rng.below(im.w), y = rng.below(im.h);
        float b = rng.uni();
        Rgb c = mix({120, 150, 200}, {255, 255, 255}, b);
        plot(im, x, y, c, 0.5f + 0.5f * b);
        if (b > 0.9f) {
            plot(im, x - 1, y, c, 0.4f);
            plot(im, x + 1, y, c, 0.4f);
            plot(im, x, y - 1, c, 0.4f);
            plot(im, x, y + 1, c, 0.4f);
        }
    }
}
