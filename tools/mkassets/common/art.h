// Drawing helpers of the asset builder. Pictures are drawn into an Image of
// colour and coverage, lit from the top left, then flattened into Allegro
// bitmaps where no coverage becomes the mask colour (magenta).
#pragma once

#include <allegro.h>
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    int r, g, b;
};

// A picture being drawn; coverage 0 is transparent (the mask colour once flattened).
struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> c;
    std::vector<float> a;
};

struct Pt {
    float x, y;
};

// Four shades of one material, darkest first: shadow, base, lit, shine.
struct Ramp {
    Rgb s[4];
};

// --- colours
Rgb mix(Rgb a, Rgb b, float t);
Rgb scale(Rgb c, float f);
Rgb lighten(Rgb c, float t);   // towards white
Rgb darken(Rgb c, float t);    // towards a cool near-black
float luma(Rgb c);             // 0..255
Ramp ramp_of(Rgb base);        // a material's four shades from its base colour
Ramp ramp4(Rgb shadow, Rgb base, Rgb lit, Rgb shine);
Rgb ramp_pick(const Ramp& m, float lit);   // lit 0..1, quantised to the four shades

// --- the canvas
Image new_image(int w, int h);
Image filled_image(int w, int h, Rgb c);
bool covered(const Image& im, int x, int y);   // false outside the picture
Rgb pixel(const Image& im, int x, int y);
void plot(Image& im, int x, int y, Rgb c, float alpha = 1.0f);
void draw_image(Image& dst, const Image& src, int x, int y, float alpha = 1.0f);
Image crop(const Image& src, int x, int y, int w, int h);
Image flip_h(const Image& src);
Image flip_v(const Image& src);
Image strip_of(const std::vector<Image>& frames);   // frames side by side
// Averages f x f blocks: draw large, then shrink for smooth edges.
Image shrink(const Image& src, int f);

// --- shapes; coordinates in pixels, pixel (x, y) covers x..x+1
// Sphere-lit ellipse.
void ball(Image& im, float cx, float cy, float rx, float ry, const Ramp& m);
// Cylinder-lit tapered capsule from (x0, y0), radius r0, to (x1, y1), radius r1.
void tube(Image& im, float x0, float y0, float x1, float y1, float r0, float r1, const Ramp& m);
// Flat plate: base shade, lit top-left rim, shadowed bottom-right rim.
void slab(Image& im, const std::vector<Pt>& poly, const Ramp& m);
void fill_poly(Image& im, const std::vector<Pt>& poly, Rgb c, float alpha = 1.0f);
void fill_rect(Image& im, int x0, int y0, int x1, int y1, Rgb c, float alpha = 1.0f);   // inclusive
void fill_ellipse(Image& im, float cx, float cy, float rx, float ry, Rgb c, float alpha = 1.0f);
void ring(Image& im, float cx, float cy, float rx, float ry, float thickness, Rgb c, float alpha = 1.0f);
void line(Image& im, float x0, float y0, float x1, float y1, Rgb c, float width = 1.0f, float alpha = 1.0f);
// Soft radial light: alpha falls from `strength` at the centre to 0 at radius r.
void glow(Image& im, float cx, float cy, float r, Rgb c, float strength = 1.0f);
void vgradient(Image& im, int x0, int y0, int x1, int y1, Rgb top, Rgb bottom);
// Paints the uncovered pixels that touch covered ones (4 neighbours, or 8).
void outline(Image& im, Rgb c, bool diagonals = false);
// Darkens the covered pixels whose neighbour below or right is uncovered.
void rim_shadow(Image& im, float amount);

// --- noise and chance, all deterministic
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed);
    uint32_t next();
    float uni();                      // 0..1
    float range(float lo, float hi);
    int below(int n);                 // 0..n-1
};
uint32_t hash3(int x, int y, uint32_t seed);
// Smooth value noise 0..1 on a lattice of unit cells; periods in cells (0: none).
float lattice_noise(float u, float v, int period_u, int period_v, uint32_t seed);
// Sum of octaves 0..1. The picture is `wrap_w` x `wrap_h` pixels and repeats
// with those periods when they are not 0; `cells` lattice cells across it at
// the first octave, doubling per octave.
float fbm(float x, float y, int wrap_w, int wrap_h, int cells, int octaves, uint32_t seed);
// The same sum for every pixel of a w x h picture at once (row by row), repeating
// every `wrap_w` pixels across, and down when the height allows.
std::vector<float> noise_field(int w, int h, int wrap_w, int cells, int octaves, uint32_t seed);

// --- text
// Coverage of a line of text in the given TrueType face (white, alpha = coverage).
Image text_image(const std::string& font_file, const std::string& text, int pixel_size,
                 float slant = 0.0f, int tracking = 0);
// The library's own 8 x 8 font, for small labels.
void small_text(Image& im, int x, int y, const std::string& text, Rgb c);

// --- output
// Orders colours on the 16-bit grid the game shows them in (5-6-5 bits), so
// smooth gradients do not band.
void dither_565(Image& im);
// A 24-bit bitmap: covered pixels (coverage >= 0.5) keep their colour, the others
// become magenta; colours that would read as the mask in 16 bits are nudged off it.
BITMAP* to_bitmap(const Image& im);
Image from_bitmap(BITMAP* bmp);   // magenta becomes uncovered

// A contact sheet: every object with its index, size and frame cuts.
struct SheetObject {
    const Image* picture;
    int frames;        // the picture is a strip of this many frames
    int hot_x, hot_y;  // marked in every frame; negative: no mark
};
bool write_contact_sheet(const std::string& path, const std::string& title,
                         const std::vector<SheetObject>& objects, int width = 1024);
