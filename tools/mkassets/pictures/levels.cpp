// Datas/level01.dat .. level03.dat: the scrolling background (800 x 448, seamless
// where column 799 meets column 0) and the tile sheet (640 x 288) of each level.
// The three sheets share one numbering: what each number shows is in
// common/tiles.h, and the collision attributes decide where a tile is solid.
#include "pictures.h"
#include "common/tiles.h"

#include "world/stage.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Paints a background and a sheet of numbered 32 x 32 tiles for each level, and packs the pair
// into one data file. A row of the levels table supplies the colours, a seed and the function
// pointers through which the shared code calls the level's own painters. Solid tiles are drawn
// before scenery tiles, because their mean brightness sets the limit the scenery is dimmed to.
// Random draws are seeded from the level's seed, the tile number or both. When a preview folder is
// set, two pictures per level are also made for checking by eye.
constexpr float pi = 3.14159265f;
constexpr int bg_w = 800, bg_h = 448;
// 640 x 288 is 20 columns by 9 rows of 32-pixel cells, so numbers 0 to 179 fit. Tile n lies in
// column n % 20 and row n / 20, a rule repeated wherever the sheet is written or cropped.
constexpr int sheet_w = 640, sheet_h = 288;

// Noise of one tile cell, repeating every 32 pixels both ways, computed once per level.
struct Fields {
    std::vector<float> f[4];   // 32-, 16-, 8- and 4-pixel grains
    // The mask wraps both coordinates into the cell, negative ones too: x = 33 reads column 1 and
    // x = -1 reads column 31. k must be 0 to 3.
    float at(int k, int x, int y) const { return f[k][static_cast<size_t>(y & 31) * 32 + (x & 31)]; }
};

// Declared ahead because the three callback types below take a LevelLook, while LevelLook itself
// stores those callbacks.
struct LevelLook;
using Texel = Rgb (*)(const LevelLook& lv, const Fields& fl, int material, int x, int y);
using Feature = void (*)(const LevelLook& lv, Image& tile, int material, int variant);
using Decor = void (*)(const LevelLook& lv, Image& tile, TileRole role, int variant, int n);

// Holds what differs from level to level, so that tile_sheet and background need no test on the
// level. The table further down fills it by position: a field added or moved here must be added or
// moved in all three rows.
struct LevelLook {
    const char* name;
    Rgb level;                   // the level colour the game blends with
    Rgb primary, secondary;      // the two materials
    Rgb surface;                 // cover of the ground tops: moss, plating, grass
    Rgb surface2;                // cover of the secondary material's tops
    Rgb scenery, scenery_glow;   // background decorations
    void (*background)(const LevelLook& lv, Image& im);
    Texel texel;                 // the seamless texture of the solid tiles
    Feature feature;             // what tells the interior variants apart
    Decor decor;                 // the level's own standing and hanging scenery
    // When set, top_cover lays a band exactly 4 pixels deep with a dark notch every 8 pixels.
    // Otherwise the depth varies from column to column and some pixels are speckled.
    bool straight_tops;          // plated edges instead of moss or grass
    // Base of the level's noise and random draws. Uses add their own offsets, such as 5 for the
    // rock profile or 77 for the specks, so that one pattern does not echo another. Changing it
    // redraws the level.
    uint32_t seed;
};

// --- helpers shared by the levels

// Draws a shape callback at x and at x +- 800 so backgrounds wrap.
template <typename F>
void wrapped(F draw, float x)
{
    // A shape at x = 790 that is 30 pixels wide runs past the right edge; its copy at -10 paints
    // the missing part in columns 0 to 19. The callback runs three times, so random values must be
    // drawn before the call: drawn inside, they would give three different shapes and a visible
    // seam.
    draw(x - bg_w);
    draw(x);
    draw(x + bg_w);
}

// Quantised shade of a material: a few tones read as pixel art, not as blur.
Rgb tone(Rgb base, float t, float contrast = 1.0f)
{
    // Five steps from dark to light. The middle one is zero, so t from 0.4 up to 0.6 gives the
    // base colour itself.
    static const float steps[5] = {-0.38f, -0.2f, 0.0f, 0.16f, 0.32f};
    int i = static_cast<int>(t * 5);
    // Callers add and subtract freely, so t may leave 0 to 1; the clamp keeps the index inside the
    // table. With contrast 0.85, t = 0.22 gives step 1 and darkens by 0.17, while t = 0.84 gives
    // step 4 and lightens by 0.272.
    i = i < 0 ? 0 : (i > 4 ? 4 : i);
    float s = steps[i] * contrast;
    return s < 0 ? darken(base, -s) : lighten(base, s);
}

// Sets every pixel of a background from a colour function (faster than plotting).
template <typename F>
void paint(Image& im, F colour)
{
    // Writes the colours directly and leaves the coverage array alone, so the picture must already
    // be filled. The colour function sees final pixel positions and can index a noise field of the
    // same width.
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) im.c[static_cast<size_t>(y) * im.w + x] = colour(x, y);
}

// Small stones scattered over a texture, repeating with the cell.
float pebble(int x, int y, uint32_t seed, int count)
{
    for (int k = 0; k < count; k++) {
        // One hash places the whole stone: five bits for each centre coordinate, 0 to 31, and two
        // bits for the radius, 1.2 to 2.7 in steps of 0.5. The same seed therefore gives the same
        // stones at each pixel asked for.
        uint32_t h = hash3(k, 0, seed);
        int cx = h & 31, cy = (h >> 5) & 31;
        float r = 1.2f + ((h >> 10) & 3) * 0.5f;
        int dx = x - cx, dy = y - cy;
        // Takes the shorter way round the cell. For x = 1 and a stone centred at 30, dx goes from
        // -29 to 3, so a stone cut by the right edge continues at the left edge of the next tile.
        if (dx > 16) dx -= 32;
        if (dx < -16) dx += 32;
        if (dy > 16) dy -= 32;
        if (dy < -16) dy += 32;
        // Returns 1 on the upper left half of a stone, which the caller lights, and -1 on the
        // rest, which it darkens. Where stones overlap, the first one hit wins.
        if (dx * dx + dy * dy <= r * r) return dx + dy < 0 ? 1.0f : -1.0f;
    }
    // Zero means no stone here, and the caller keeps its own shade.
    return 0.0f;
}

// --- level 1: teal cavern

void cavern_background(const LevelLook& lv, Image& im)
{
    // Dark at the top and bottom and lighter in the middle: the gradient runs top to mid over the
    // first half of the height, then mid to bottom over the second.
    Rgb top = scale(lv.level, 0.3f), mid = scale(lv.level, 0.62f), bottom = scale(lv.level, 0.34f);
    std::vector<float> n = noise_field(bg_w, bg_h, bg_w, 8, 4, lv.seed);
    paint(im, [&](int x, int y) {
        float t = static_cast<float>(y) / (bg_h - 1);
        Rgb c = t < 0.5f ? mix(top, mid, t * 2) : mix(mid, bottom, (t - 0.5f) * 2);
        return scale(c, 0.84f + 0.32f * n[static_cast<size_t>(y) * bg_w + x]);
    });
    // Two rows of rock teeth, far (pale, misty) then near (dark).
    for (int layer = 0; layer < 2; layer++) {
        // The far layer is drawn first and mixed towards a lighter tone; the near one is much
        // darker and covers it. Its smaller base heights, 18 and 22 against 36 and 44, leave part
        // of the far layer in view.
        Rgb rock = layer == 0 ? mix(mid, scale(lv.level, 0.85f), 0.45f) : scale(lv.level, 0.24f);
        Rng rng(lv.seed + 31u * layer);
        // Two rows of 800 values in one array: the first shapes the ceiling, the second the floor.
        std::vector<float> profile = noise_field(bg_w, 2, bg_w, 5, 3, lv.seed + 5u + layer);
        for (int x = 0; x < bg_w; x++) {
            float ceil_h = (layer == 0 ? 36 : 18) + 44 * profile[x];
            // The floor reads the second row shifted by half the width. The modulo must be taken
            // before bg_w is added: x = 500 reads entry 900, whereas without it x = 400 would
            // already read entry 1600, past the end.
            float floor_h = (layer == 0 ? 44 : 22) + 54 * profile[bg_w + (x + 400) % bg_w];
            for (int y = 0; y < ceil_h; y++) plot(im, x, y, rock, 0.85f);
            for (int y = bg_h - 1; y > bg_h - floor_h; y--) plot(im, x, y, rock, 0.85f);
        }
        int count = layer == 0 ? 26 : 16;
        for (int i = 0; i < count; i++) {
            // Each tooth is placed at random inside its own slot, about 31 pixels wide for 26
            // teeth and 50 for 16, so the teeth look irregular without gathering in one place.
            float x = (i + rng.range(0.1f, 0.9f)) * bg_w / count;
            float w = rng.range(6, layer == 0 ? 16 : 24), len = rng.range(30, layer == 0 ? 110 : 150);
            // True gives a tooth hanging from the ceiling, false one rising from the floor.
            bool up = rng.below(2) == 0;
            wrapped([&](float cx) {
                if (up) fill_poly(im, {{cx - w, 30}, {cx + w, 30}, {cx + w * 0.2f, 30 + len}}, rock, 0.85f);
                else fill_poly(im, {{cx - w * 1.2f, bg_h - 30.0f}, {cx + w * 1.2f, bg_h - 30.0f}, {cx - w * 0.1f, bg_h - 30 - len}}, rock, 0.85f);
            }, x);
        }
    }
    // Faint glowing specks: life in the dark.
    Rng rng(lv.seed + 77u);
    // Drawn after both rock layers so that the specks also shine in front of the rock.
    for (int i = 0; i < 90; i++) {
        float x = rng.range(0, bg_w), y = rng.range(40, bg_h - 40), r = rng.range(1.5f, 3.5f);
        wrapped([&](float cx) { glow(im, cx, y, r, {60, 190, 170}, 0.45f); }, x);
    }
}

// Called with x and y inside one cell, 0 to 31. Both materials work out a lightness t from noise
// and pixel position, then let tone reduce it to one of five shades. Everything read here must
// repeat every 32 pixels, or walls would show the tile grid.
Rgb cavern_texel(const LevelLook& lv, const Fields& fl, int material, int x, int y)
{
    if (material == 0) {
        // Rock in wavy layers, eight pixels thick, with stones set in it.
        int wob = static_cast<int>((fl.at(1, x, 0) - 0.5f) * 14);
        // The shift depends on x alone, so a whole column of layers moves together and the layers
        // look wavy. Wrapping keeps them joined from one cell to the cell below: y = 30 with a
        // shift of 5 gives 3, back in the first layer.
        int ly = (y + wob) & 31;
        static const float layer[4] = {0.5f, 0.66f, 0.36f, 0.56f};
        float t = layer[ly / 8] + (fl.at(3, x, y) - 0.5f) * 0.9f;
        // The first pixel row of each layer loses about one tone, which draws the line between two
        // layers.
        if (ly % 8 == 0) t -= 0.22f;
        float p = pebble(x, y, lv.seed + 1u, 6);
        // A stone replaces the shade worked out so far instead of adding to it, so its lit and
        // dark sides look the same in any layer.
        if (p > 0) t = 0.84f;
        else if (p < 0) t = 0.22f;
        return tone(lv.primary, t, 0.85f);
    }
    // Basalt in columns eight pixels wide.
    float t = 0.3f + 0.6f * (fl.at(2, x, y) - 0.5f) + 0.4f + ((x / 8) & 1 ? 0.08f : 0.0f);
    // A nearly black groove followed by a lighter pixel makes the edge of a column.
    if (x % 8 == 0) t = 0.02f;
    else if (x % 8 == 1) t += 0.25f;
    // One dark joint per column, moved by 11 pixels from one column to the next: the first four
    // fall at y = 0, 21, 10 and 31. This test comes last, so a joint also replaces the groove and
    // the lit edge.
    if ((y + (x / 8) * 11) % 32 == 0) t = 0.12f;
    return tone(lv.secondary, t, 0.8f);
}

// Draws over the finished texture of an interior tile. Variants 0, 6, 12 and so on take the
// default branch and stay plain, which leaves calm areas between the marked tiles.
void cavern_feature(const LevelLook& lv, Image& t, int material, int variant)
{
    // Level, variant and material all enter the seed, so the same variant gets a different crack
    // or stone in the other material.
    Rng rng(lv.seed * 31u + variant * 7u + material);
    Rgb base = material == 0 ? lv.primary : lv.secondary;
    switch (variant % 6) {
    case 1: {   // a crack
        float x = rng.range(8, 24), y = 6;
        // Each stroke goes down 3 to 6 pixels and starts where the last one ended, so the crack
        // takes 4 to 7 strokes to get from 6 to 26.
        while (y < 26) {
            float nx = x + rng.range(-3, 3), ny = y + rng.range(3, 6);
            line(t, x, y, nx, ny, darken(base, 0.55f), 1.0f);
            x = nx;
            y = ny;
        }
        break;
    }
    case 2: {   // a stone set in the rock
        float cx = rng.range(12, 20), cy = rng.range(12, 20), r = rng.range(4, 6);
        std::vector<Pt> stone;
        for (int i = 0; i < 6; i++) {
            // Six points 60 degrees apart. The jitter of 0.3 radian either way is less than half
            // the step of 1.05, so the points keep their order round the centre and the outline
            // does not cross itself.
            float a = i * pi / 3 + rng.range(-0.3f, 0.3f), d = r * rng.range(0.75f, 1.1f);
            stone.push_back({cx + d * std::cos(a), cy + d * 0.8f * std::sin(a)});
        }
        std::vector<Pt> rim;
        // The same outline, 1.25 times larger about the centre. It is filled first, so that a dark
        // border is left showing round the stone.
        for (const Pt& p : stone) rim.push_back({cx + (p.x - cx) * 1.25f, cy + (p.y - cy) * 1.25f});
        fill_poly(t, rim, darken(base, 0.45f));
        slab(t, stone, ramp_of(lighten(base, 0.08f)));
        break;
    }
    case 3:   // a vein of crystal
        slab(t, {{12, 22}, {15, 9}, {18, 8}, {17, 21}}, ramp4({40, 120, 130}, {70, 190, 190}, {150, 240, 230}, {230, 255, 250}));
        break;
    case 4:   // an old shell
        // A spiral of not quite two turns, growing to a radius of 5.4. At that radius a step of
        // 0.15 moves about 0.8 pixel, short enough to leave no gaps.
        for (float a = 0; a < 12; a += 0.15f) {
            float r = 0.45f * a;
            plot(t, static_cast<int>(16 + r * std::cos(a)), static_cast<int>(16 + r * std::sin(a)), lighten(base, 0.3f));
        }
        break;
    case 5:
        for (int k = 0; k < 5; k++) fill_ellipse(t, rng.range(8, 24), rng.range(8, 24), 1.3f, 1.0f, {72, 200, 180});
        break;
    default:
        break;
    }
}

// --- level 2: dark steel works

void works_background(const LevelLook& lv, Image& im)
{
    Rgb top = scale(lv.level, 0.45f), bottom = scale(lv.level, 1.05f);
    std::vector<float> n = noise_field(bg_w, bg_h, bg_w, 6, 4, lv.seed);
    paint(im, [&](int x, int y) {
        // Squaring t in the mix below holds the upper hall dark for longer: halfway down, the
        // colour has gone only a quarter of the way to the bottom tone.
        float t = static_cast<float>(y) / (bg_h - 1);
        return scale(mix(top, bottom, t * t), 0.86f + 0.28f * n[static_cast<size_t>(y) * bg_w + x]);
    });
    // Far halls: blocks, chimneys and tanks with a few dim windows.
    Rng rng(lv.seed + 3u);
    Rgb far = scale(lv.level, 0.72f), near = scale(lv.level, 0.42f);
    // The buildings stand about 36 pixels apart and are 24 to 60 wide, so many overlap and form
    // one uneven skyline.
    for (int i = 0; i < 22; i++) {
        float x = i * bg_w / 22.0f + rng.range(-6, 6), w = rng.range(24, 60), h = rng.range(90, 230);
        bool chimney = rng.below(3) == 0;
        uint32_t wseed = rng.next();
        wrapped([&](float cx) {
            fill_rect(im, static_cast<int>(cx), static_cast<int>(bg_h - h), static_cast<int>(cx + w), bg_h - 1, far, 0.9f);
            if (chimney) fill_rect(im, static_cast<int>(cx + w * 0.3f), static_cast<int>(bg_h - h - 70), static_cast<int>(cx + w * 0.5f), static_cast<int>(bg_h - h), far, 0.9f);
            // Possible windows lie on a grid 14 pixels high and 10 wide. The hash picks about one
            // in five to draw, with no list to keep.
            for (int wy = static_cast<int>(bg_h - h + 10); wy < bg_h - 20; wy += 14)
                for (int wx = static_cast<int>(cx + 5); wx < cx + w - 6; wx += 10)
                    if (hash3(static_cast<int>(wx - cx), wy, wseed) % 5 == 0) fill_rect(im, wx, wy, wx + 3, wy + 4, {96, 82, 52}, 0.8f);
        }, x);
    }
    // Five tanks 160 pixels apart fill the 800 exactly, so the spacing is the same across the
    // seam. Each is a dome with a narrower body reaching down to the floor.
    for (int i = 0; i < 5; i++) {
        float x = i * 160.0f + 60, r = rng.range(26, 40);
        wrapped([&](float cx) {
            fill_ellipse(im, cx, bg_h - r - 60, r, r * 0.9f, far, 0.9f);
            fill_rect(im, static_cast<int>(cx - r * 0.7f), static_cast<int>(bg_h - 60 - r), static_cast<int>(cx + r * 0.7f), bg_h - 1, far, 0.9f);
        }, x);
    }
    // Near: a truss along the roof and pillars every 200 pixels.
    fill_rect(im, 0, 0, bg_w - 1, 13, near, 0.95f);
    fill_rect(im, 0, 44, bg_w - 1, 49, near, 0.95f);
    // Twenty V shapes of 40 pixels: the last ends at x = 800, where the first begins, so the truss
    // needs no wrapping. A pitch that does not divide 800 would break it at the seam.
    for (int i = 0; i < bg_w / 40; i++) {
        float x = i * 40.0f;
        line(im, x, 14, x + 20, 44, near, 3.0f, 0.95f);
        line(im, x + 20, 44, x + 40, 14, near, 3.0f, 0.95f);
    }
    for (int i = 0; i < 4; i++) {
        // Pillars start at 90, 290, 490 and 690. From the last one round to the first is again 200
        // pixels, and none crosses the seam.
        int x = i * 200 + 90;
        fill_rect(im, x, 50, x + 18, bg_h - 1, near, 0.9f);
        fill_rect(im, x + 2, 50, x + 3, bg_h - 1, scale(near, 1.6f), 0.6f);
    }
    // Haze over the floor of the hall.
    for (int y = bg_h - 120; y < bg_h; y++)
        fill_rect(im, 0, y, bg_w - 1, y, scale(lv.level, 1.2f), 0.25f * (y - (bg_h - 120)) / 120.0f);
}

// The tests run from the weakest detail to the strongest, later ones replacing the earlier shade:
// sheen, sunk panel, plate edge, rivets. Moving one changes what shows where they meet.
Rgb works_texel(const LevelLook& lv, const Fields& fl, int material, int x, int y)
{
    if (material == 0) {
        // One riveted plate per cell, a sunk panel in its middle, a sheen across
        // it: seams and rivets line up in any wall.
        float grain = 0.25f * (fl.at(3, x, y / 8) - 0.5f);
        // The panel covers pixels 6 to 25. Its top and left edges are dark and its bottom and
        // right edges light, the reverse of the plate's own edges, which is what makes it look
        // sunk.
        bool inset = x >= 6 && x <= 25 && y >= 6 && y <= 25;
        float t = 0.52f + grain + (!inset && std::abs(x - y) < 5 ? 0.1f : 0.0f);
        if (inset) {
            t -= 0.12f;
            if (x == 6 || y == 6) t = 0.22f;
            else if (x == 25 || y == 25) t = 0.74f;
        }
        // The dark seam is tested first, so it wins at the corners: pixel (0, 31) belongs to the
        // seam and not to the shaded bottom edge. Only the left and top sides carry it, which
        // gives one line between neighbours instead of two.
        if (x == 0 || y == 0) t = 0.02f;
        else if (x == 1 || y == 1) t = 0.8f;
        else if (x == 31 || y == 31) t = 0.2f;
        // Four bright rivets near the corners, at 3 and 28, each with a dark pixel one step down
        // and to the right as its shadow.
        if ((x == 3 || x == 28) && (y == 3 || y == 28)) t = 0.95f;
        if ((x == 4 || x == 29) && (y == 4 || y == 29)) t = 0.1f;
        return tone(lv.primary, t, 0.9f);
    }
    // Rusted iron with a cross brace.
    float t = 0.28f + 0.42f * fl.at(3, x, y);
    // d1 is zero on the diagonal from the top left and d2 on the one from the top right, since x +
    // y = 31 there. Accepting a distance of 1 makes each arm of the brace three pixels wide across
    // a row.
    int d1 = std::abs(x - y), d2 = std::abs(x + y - 31);
    if (d1 <= 1 || d2 <= 1) t += 0.28f;
    if (x == 0 || y == 0) t = 0.02f;
    if (x == 31 || y == 31) t = 0.15f;
    // Halving the coordinates gives all four pixels of a 2 x 2 block the same hash, so about one
    // block in 17 becomes a darker rust spot.
    if (hash3(x / 2, y / 2, lv.seed) % 17 == 0) t -= 0.2f;
    return tone(lv.secondary, t, 0.85f);
}

// Uses no random numbers: a variant has the same fixed shape each time, and only the shades taken
// from the material's base colour change.
void works_feature(const LevelLook& lv, Image& t, int material, int variant)
{
    Rgb base = material == 0 ? lv.primary : lv.secondary;
    switch (variant % 6) {
    case 1:   // vent slots
        for (int y = 11; y <= 21; y += 3) fill_rect(t, 8, y, 23, y, darken(base, 0.65f));
        break;
    case 2:   // grille
        // Two dark pixels, then two left as they were, moved by one on each row: diagonal bars
        // through which the plate still shows.
        for (int y = 9; y <= 22; y++)
            for (int x = 9; x <= 22; x++)
                if ((x + y) % 4 < 2) plot(t, x, y, darken(base, 0.55f));
        break;
    case 3:   // a hazard panel
        // Dividing x + y by 3 makes diagonal stripes that change colour each time the sum grows by
        // 3.
        for (int y = 10; y <= 21; y++)
            for (int x = 7; x <= 24; x++) plot(t, x, y, ((x + y) / 3) % 2 ? Rgb{40, 36, 30} : Rgb{200, 168, 40});
        break;
    case 4:   // a bolted hatch
        ring(t, 16, 16, 8, 8, 2, darken(base, 0.5f));
        ring(t, 16, 16, 6, 6, 1, lighten(base, 0.25f));
        break;
    case 5:   // a stencilled mark
        fill_rect(t, 9, 13, 22, 18, darken(base, 0.4f));
        fill_rect(t, 11, 15, 20, 16, {200, 168, 40});
        break;
    default:
        break;
    }
}

// --- level 3: jade ruins

void ruins_background(const LevelLook& lv, Image& im)
{
    Rgb top = scale(lv.level, 0.4f), bottom = scale(lv.level, 0.78f);
    std::vector<float> n = noise_field(bg_w, bg_h, bg_w, 5, 4, lv.seed);
    // One mist row serves three picture rows, which saves work and stretches the banks vertically.
    // The extra row is a margin: 448 / 3 + 1 is 150 rows, and the last line, 447, reads row 149.
    std::vector<float> mist = noise_field(bg_w, bg_h / 3 + 1, bg_w, 3, 3, lv.seed + 2u);
    Rgb mist_c = scale(lv.level, 0.95f);
    paint(im, [&](int x, int y) {
        float t = static_cast<float>(y) / (bg_h - 1);
        Rgb c = scale(mix(top, bottom, t), 0.88f + 0.24f * n[static_cast<size_t>(y) * bg_w + x]);
        float m = mist[static_cast<size_t>(y / 3) * bg_w + x];
        // Only noise above 0.55 shows as mist, and it starts from nothing, so the banks have no
        // hard edge: 0.8 mixes in 15 percent of the mist colour.
        return m > 0.55f ? mix(c, mist_c, (m - 0.55f) * 0.6f) : c;
    });
    // A pale sun behind the haze, and misty hills under it.
    wrapped([&](float cx) { glow(im, cx, 70, 150, scale(lv.level, 1.25f), 0.35f); }, 560);
    std::vector<float> hills = noise_field(bg_w, 2, bg_w, 4, 3, lv.seed + 3u);
    Rgb hill = scale(lv.level, 0.66f);
    for (int x = 0; x < bg_w; x++) {
        // This top is the hill's first pixel row and hides the gradient colour of the same name.
        // With noise from 0 to 1 it lies between 298 and 188.
        int top = static_cast<int>(bg_h - 150 - 110 * hills[x]);
        for (int y = top; y < bg_h; y++) plot(im, x, y, hill, 0.75f);
    }
    // Far ruins: columns, arches and stepped temples.
    Rng rng(lv.seed + 4u);
    Rgb far = scale(lv.level, 0.52f), near = scale(lv.level, 0.32f);
    for (int i = 0; i < 10; i++) {
        float x = i * 80.0f + rng.range(0, 30);
        // The kind, like the position and height, is drawn outside the callback, so the wrapped
        // copies show the same ruin.
        int kind = rng.below(3);
        float h = rng.range(110, 210);
        wrapped([&](float cx) {
            if (kind == 0) {
                for (int k = 0; k < 4; k++)
                    fill_rect(im, static_cast<int>(cx - 34 + 8 * k), static_cast<int>(bg_h - h + 22 * k - 40), static_cast<int>(cx + 34 - 8 * k), bg_h - 1, far, 0.9f);
            } else if (kind == 1) {
                fill_rect(im, static_cast<int>(cx - 30), static_cast<int>(bg_h - h), static_cast<int>(cx - 18), bg_h - 1, far, 0.9f);
                fill_rect(im, static_cast<int>(cx + 18), static_cast<int>(bg_h - h), static_cast<int>(cx + 30), bg_h - 1, far, 0.9f);
                // The arch: the upper half of a ring joining the two piers.
                for (int y = static_cast<int>(bg_h - h - 31); y <= bg_h - h; y++)
                    for (int x = static_cast<int>(cx - 31); x <= cx + 31; x++) {
                        // Measured from the pixel's centre to the middle of the gap at the height
                        // of the pier tops. The limits 18 and 30 are the inner and outer sides of
                        // the piers, so the ring lands squarely on both; changing a pier means
                        // changing them too.
                        float d = std::hypot(x + 0.5f - cx, y + 0.5f - (bg_h - h));
                        if (d >= 18 && d <= 30) plot(im, x, y, far, 0.9f);
                    }
            } else {
                fill_rect(im, static_cast<int>(cx - 7), static_cast<int>(bg_h - h), static_cast<int>(cx + 7), bg_h - 1, far, 0.9f);
                fill_rect(im, static_cast<int>(cx - 11), static_cast<int>(bg_h - h - 6), static_cast<int>(cx + 11), static_cast<int>(bg_h - h), far, 0.9f);
            }
        }, x);
    }
    // Near: broken columns and hanging creepers.
    for (int i = 0; i < 6; i++) {
        // Six steps of 133.33 pixels come to 800, which keeps the spacing even across the seam.
        float x = i * 133.33f + 40, h = rng.range(60, 140);
        wrapped([&](float cx) {
            fill_rect(im, static_cast<int>(cx - 9), static_cast<int>(bg_h - h), static_cast<int>(cx + 9), bg_h - 1, near, 0.92f);
            fill_poly(im, {{cx - 9, bg_h - h}, {cx + 9, bg_h - h}, {cx + 9, bg_h - h - 9}, {cx - 2, bg_h - h - 3}}, near, 0.92f);
        }, x);
    }
    // Shafts of light falling through the canopy.
    for (int i = 0; i < 5; i++) {
        // The shafts widen from 26 pixels at the top to 54 at the bottom and lean right by more
        // than their own width. The one starting at 670 ends beyond 800, so it relies on its
        // wrapped copy.
        float x = i * 160.0f + 30;
        wrapped([&](float cx) {
            fill_poly(im, {{cx, 0}, {cx + 26, 0}, {cx + 150, bg_h - 1.0f}, {cx + 96, bg_h - 1.0f}}, scale(lv.level, 1.3f), 0.07f);
        }, x);
    }
    std::vector<float> creeper = noise_field(bg_w, 2, bg_w, 20, 2, lv.seed + 8u);
    // A second, finer noise decides where creepers hang at all, and the first how long they are.
    // The 16-pixel fringe below is drawn in each column, so the top edge stays closed between
    // them.
    std::vector<float> gaps = noise_field(bg_w, 2, bg_w, 40, 1, lv.seed + 9u);
    for (int x = 0; x < bg_w; x++) {
        float len = 20 + 70 * creeper[x];
        if (gaps[x] > 0.55f)
            for (int y = 0; y < len; y++) plot(im, x, y, near, 0.8f);
        for (int y = 0; y < 16; y++) plot(im, x, y, near, 0.85f);
    }
}

Rgb ruins_texel(const LevelLook& lv, const Fields& fl, int material, int x, int y)
{
    if (material == 0) {
        // Sandstone bricks, 16 x 8, every other row offset by 8: they join in any wall.
        int row = y / 8;
        // Odd rows are shifted by half a brick and wrapped, so a brick cut by the cell border is
        // the same brick on both sides: in row 1, x = 28 gives 4 and x = 0 gives 8, both in brick
        // 0.
        int bx = (x + (row & 1) * 8) % 32;
        // Hashing the brick and the row, not the pixel, gives the whole brick one shade; the noise
        // added to t then roughens it.
        uint32_t h = hash3(bx / 16 + ((row & 1) ? 7 : 0), row, lv.seed + 21u);
        float t = 0.3f + 0.3f * (h % 100) / 100.0f + 0.2f * fl.at(3, x, y);
        // Mortar takes the last row and column of a brick and the light edge the first ones. With
        // the mortar tested first, a corner shared by both stays dark.
        if (y % 8 == 7 || bx % 16 == 15) t = 0.02f;
        else if (y % 8 == 0 || bx % 16 == 0) t += 0.25f;
        return tone(lv.primary, t, 0.85f);
    }
    // Jade tiles with a gold rim and an inlaid lozenge.
    if (x == 0 || y == 0) return {120, 90, 30};
    // The rim colours are returned as they are, without going through tone, so the gold does not
    // depend on the level's materials. As the top and left test comes first, the corner (0, 31)
    // takes its colour.
    if (x == 31 || y == 31) return {90, 66, 24};
    if (x == 1 || y == 1 || x == 30 || y == 30) return {214, 176, 80};
    // Adding the two distances makes the lines of equal d diamond-shaped, so 9 and 10 draw a
    // lozenge two pixels thick round (16, 16).
    int d = std::abs(x - 16) + std::abs(y - 16);
    if (d == 9 || d == 10) return lighten(lv.secondary, 0.3f);
    return tone(lv.secondary, 0.4f + 0.35f * fl.at(1, x, y), 0.8f);
}

void ruins_feature(const LevelLook& lv, Image& t, int material, int variant)
{
    // The same scheme as the cavern's features with other multipliers; here the seed matters only
    // to the crack, as the moss takes its pattern from its own noise.
    Rng rng(lv.seed * 17u + variant * 5u + material);
    Rgb base = material == 0 ? lv.primary : lv.secondary;
    switch (variant % 6) {
    case 1:   // a carved sign on a brick
        for (int k = 0; k < 3; k++) fill_rect(t, 11 + k * 3, 18, 11 + k * 3, 21, darken(base, 0.5f));
        fill_rect(t, 10, 17, 18, 17, darken(base, 0.5f));
        break;
    case 2: {   // a crack
        float x = rng.range(10, 22), y = 4;
        // With steps of 3 to 6 pixels, the crack needs 4 to 8 strokes to get from 4 to 28.
        while (y < 28) {
            float nx = x + rng.range(-3, 3), ny = y + rng.range(3, 6);
            line(t, x, y, nx, ny, darken(base, 0.6f), 1.0f);
            x = nx;
            y = ny;
        }
        break;
    }
    case 3:   // moss creeping over it
        for (int y = 4; y < 28; y++)
            for (int x = 4; x < 28; x++)
                if (lattice_noise(x * 0.3f, y * 0.3f, 0, 0, lv.seed + variant) > 0.7f) plot(t, x, y, mix(pixel(t, x, y), {70, 130, 60}, 0.6f));
        break;
    case 4:   // a gold stud
        ball(t, 16, 16, 3.5f, 3.5f, ramp_of({214, 176, 80}));
        break;
    case 5:   // a carved eye
        ring(t, 16, 12, 5, 3, 1, darken(base, 0.5f));
        fill_ellipse(t, 16, 12, 1.5f, 1.5f, darken(base, 0.5f));
        break;
    default:
        break;
    }
}

// --- scenery: the same roles in every level, each in the level's own things

Rgb dim(const LevelLook& lv, float t) { return scale(lv.scenery, t); }

// v picks the shape and n seeds its sizes, so two tiles with the same shape still differ. Standing
// pieces start at y = 32 and hanging ones at y = 0, the edges where they touch the ground below or
// the ceiling above; the other two levels keep the same rule.
void cavern_decor(const LevelLook& lv, Image& im, TileRole role, int v, int n)
{
    Ramp rock = ramp_of(lv.scenery);
    Ramp crystal = ramp4(scale(lv.scenery_glow, 0.45f), scale(lv.scenery_glow, 0.7f), lv.scenery_glow, lighten(lv.scenery_glow, 0.3f));
    Ramp root = ramp_of(mix(lv.scenery, {70, 50, 40}, 0.5f));
    Rng rng(n * 17u + 3u);
    switch (role) {
    case r_stand:
        switch (v % 6) {
        case 0:
            for (int k = 0; k < 3; k++) {
                float x = 9 + k * 7 + rng.range(-1, 1), h = rng.range(10, 22);
                slab(im, {{x - 3, 32}, {x + 3, 32}, {x + 2, 32 - h + 4}, {x, 32 - h}, {x - 2, 32 - h + 4}}, crystal);
            }
            break;
        case 1:
            for (int k = 0; k < 3; k++) {
                float x = 7 + k * 9, h = rng.range(6, 14);
                line(im, x, 32, x, 32 - h, dim(lv, 1.2f), 2.0f);
                ball(im, x, 32 - h, rng.range(3, 5), 2.6f, crystal);
            }
            break;
        case 2: slab(im, {{6, 32}, {26, 32}, {18, 6}, {15, 4}}, rock); break;
        case 3:
            for (int k = 0; k < 4; k++) ball(im, 8 + k * 5.5f, 28 - (k % 2) * 3, 5.5f, 4.5f, rock);
            break;
        case 4:
            for (int k = 0; k < 5; k++) {
                float x = 6 + k * 5;
                // Each blade rises 18 pixels while bending by 4 * t * t, so it leaves the ground
                // straight and curves near the tip, odd blades to the right and even ones to the
                // left.
                for (float t = 0; t < 1; t += 0.05f) plot(im, static_cast<int>(x + 4 * t * t * (k % 2 ? 1 : -1)), static_cast<int>(32 - 18 * t), dim(lv, 1.4f));
            }
            break;
        default:
            line(im, 16, 32, 16, 14, dim(lv, 1.1f), 2.0f);
            ball(im, 16, 12, 6, 4, crystal);
            glow(im, 16, 12, 10, lv.scenery_glow, 0.35f);
            break;
        }
        break;
    case r_hang:
        switch (v % 5) {
        case 0:
            for (int k = 0; k < 3; k++) {
                float x = 6 + k * 10 + rng.range(-2, 2), len = rng.range(10, 28);
                slab(im, {{x - 4, 0}, {x + 4, 0}, {x + 0.5f, len}}, rock);
            }
            break;
        case 1:
            for (int k = 0; k < 3; k++) {
                float x = 8 + k * 8;
                // px and py carry the end of the last segment into the next, so the six short
                // tubes join into one winding root 30 pixels long. Adding k to the sine's angle
                // keeps the three roots from being copies.
                float px = x, py = 0;
                for (int s = 1; s <= 6; s++) {
                    float nx = x + 3 * std::sin(s * 1.3f + k), ny = s * 5.0f;
                    tube(im, px, py, nx, ny, 1.6f, 1.3f, root);
                    px = nx;
                    py = ny;
                }
            }
            break;
        case 2:
            for (int k = 0; k < 2; k++) {
                float x = 10 + k * 12;
                line(im, x, 0, x + 2, 30, dim(lv, 1.3f), 1.0f);
                // s / 6 goes up by one with each leaf, so they change sides: the leaf at 4 sits on
                // the left, the one at 10 on the right.
                for (int s = 4; s < 30; s += 6) fill_ellipse(im, x + 2 + ((s / 6) % 2 ? 2.5f : -2.5f), static_cast<float>(s), 2.4f, 1.4f, dim(lv, 1.6f));
            }
            break;
        case 3:
            for (int k = 0; k < 4; k++) {
                float x = 5 + k * 7.0f, len = rng.range(12, 30);
                line(im, x, 0, x, len, dim(lv, 1.1f), 1.0f);
                glow(im, x, len, 3, lv.scenery_glow, 0.9f);
            }
            break;
        default:
            slab(im, {{10, 0}, {22, 0}, {19, 12}, {16, 22}, {13, 12}}, crystal);
            break;
        }
        break;
    default:
        break;
    }
}

// Follows the cavern's scheme of v for the shape and y = 32 or y = 0 for the attached edge, but
// its shapes are fixed: tiles with the same v look alike.
void works_decor(const LevelLook& lv, Image& im, TileRole role, int v, int n)
{
    Ramp steel = ramp_of(lv.scenery);
    Rgb amber = lv.scenery_glow;
    Rng rng(n * 13u + 5u);
    switch (role) {
    case r_stand:
        switch (v % 6) {
        case 0:
            slab(im, {{8, 32}, {24, 32}, {24, 12}, {8, 12}}, steel);
            fill_rect(im, 8, 17, 24, 17, dim(lv, 0.6f));
            fill_rect(im, 8, 26, 24, 26, dim(lv, 0.6f));
            break;
        case 1:
            tube(im, 16, 32, 16, 14, 3, 3, steel);
            ring(im, 16, 12, 5, 2, 2, dim(lv, 1.3f));
            break;
        case 2:
            line(im, 16, 32, 16, 8, dim(lv, 1.1f), 2.0f);
            fill_rect(im, 12, 5, 20, 8, dim(lv, 1.2f));
            glow(im, 16, 9, 7, amber, 0.55f);
            break;
        case 3:
            tube(im, 12, 31, 12, 14, 4, 4, steel);
            tube(im, 21, 31, 21, 18, 4, 4, steel);
            break;
        case 4:
            slab(im, {{4, 32}, {28, 32}, {26, 18}, {6, 18}}, steel);
            // In this case v is even (4, 10, 16 and so on), so the middle lamp is lit and the
            // outer two are at half brightness.
            for (int k = 0; k < 3; k++) fill_rect(im, 9 + k * 6, 22, 11 + k * 6, 23, (k + v) % 2 ? amber : scale(amber, 0.5f));
            break;
        default:
            // Three rings, each 1.5 pixels higher, one pixel narrower and a little darker than the
            // one before, give a coil seen at a slant.
            for (int k = 0; k < 3; k++) ring(im, 16, 27 - k * 1.5f, 10 - k, 4, 2, dim(lv, 1.2f - 0.15f * k));
            break;
        }
        break;
    case r_hang:
        switch (v % 5) {
        case 0:
            for (int y = 0; y < 24; y += 4) ring(im, 16, y + 2.0f, 1.6f, 2.2f, 1.0f, dim(lv, 1.4f));
            line(im, 16, 24, 16, 28, dim(lv, 1.4f), 1.5f);
            ring(im, 14, 28, 3, 3, 1.4f, dim(lv, 1.4f));
            break;
        case 1:
            // The sine is zero at both ends and greatest in the middle, so each cable hangs from x
            // = 4 and x = 28 and sags by 14 pixels. The second lies 6 pixels lower and is lighter.
            for (int k = 0; k < 2; k++)
                for (float t = 0; t <= 1; t += 0.02f) plot(im, static_cast<int>(4 + 24 * t), static_cast<int>(4 + k * 6 + 14 * std::sin(t * pi)), dim(lv, 0.9f + 0.3f * k));
            break;
        case 2:
            line(im, 16, 0, 16, 14, dim(lv, 1.1f), 1.0f);
            slab(im, {{10, 14}, {22, 14}, {25, 20}, {7, 20}}, steel);
            glow(im, 16, 22, 9, amber, 0.6f);
            break;
        case 3:
            tube(im, 16, 0, 16, 22, 3.5f, 3.5f, steel);
            fill_rect(im, 11, 20, 21, 23, dim(lv, 1.3f));
            break;
        default:
            for (float t = 0; t <= 1; t += 0.02f) plot(im, static_cast<int>(10 + 12 * t + 3 * std::sin(t * 9)), static_cast<int>(30 * t), dim(lv, 1.1f));
            // The same curve again, one pixel to the right, makes the wire two pixels wide.
            for (float t = 0; t <= 1; t += 0.02f) plot(im, static_cast<int>(11 + 12 * t + 3 * std::sin(t * 9)), static_cast<int>(30 * t), dim(lv, 1.1f));
            break;
        }
        break;
    default:
        (void)rng;
        break;
    }
}

// n changes only the shapes that draw from rng, the flowers and the tall grass; the others depend
// on v alone.
void ruins_decor(const LevelLook& lv, Image& im, TileRole role, int v, int n)
{
    Ramp stone = ramp_of(lv.scenery);
    Ramp leaf = ramp_of(mix(lv.scenery, {40, 110, 50}, 0.6f));
    Rgb gold = lv.scenery_glow;
    Rng rng(n * 11u + 7u);
    switch (role) {
    case r_stand:
        switch (v % 6) {
        case 0:
            slab(im, {{8, 32}, {24, 32}, {24, 14}, {19, 10}, {14, 15}, {8, 12}}, stone);
            for (int x = 11; x < 24; x += 4) fill_rect(im, x, 16, x, 31, dim(lv, 0.7f));
            break;
        case 1:
            for (int k = 0; k < 4; k++) ball(im, 8 + k * 5.5f, 24 - (k % 2) * 4, 6, 5, leaf);
            break;
        case 2:
            for (int k = 0; k < 4; k++) {
                float x = 7 + k * 6, h = rng.range(8, 18);
                line(im, x, 32, x + 1, 32 - h, dim(lv, 1.2f), 1.0f);
                fill_ellipse(im, x + 1, 32 - h, 2.0f, 2.0f, k % 2 ? gold : mix(gold, {200, 90, 120}, 0.5f));
            }
            break;
        case 3:
            ball(im, 16, 22, 8, 9, stone);
            fill_rect(im, 12, 11, 20, 13, dim(lv, 1.2f));
            fill_rect(im, 10, 29, 22, 31, dim(lv, 0.9f));
            break;
        case 4:
            ball(im, 16, 20, 9, 10, stone);
            fill_rect(im, 11, 17, 14, 18, dim(lv, 0.5f));
            fill_rect(im, 18, 17, 21, 18, dim(lv, 0.5f));
            fill_rect(im, 9, 29, 23, 31, dim(lv, 0.8f));
            break;
        default:
            for (int k = 0; k < 7; k++) {
                float x = 4 + k * 4;
                line(im, x, 32, x + (k % 2 ? 2 : -2), rng.range(18, 26), leaf.s[1], 1.0f);
            }
            break;
        }
        break;
    case r_hang:
        switch (v % 5) {
        // Two of the five hanging variants share the creeper, so it turns up twice as often as the
        // lantern, the banner or the roots.
        case 0:
        case 4:
            for (int k = 0; k < 2; k++) {
                float x = 9 + k * 13;
                for (int y = 0; y < 32; y++) plot(im, static_cast<int>(x + 2 * std::sin(y * 0.3f + k)), y, leaf.s[0]);
                // The leaves repeat the stem's own sine, so they stay attached as it winds, and
                // sit 2.5 pixels to one side and the other by turns. A change to the stem's
                // formula must be made here too.
                for (int y = 3; y < 30; y += 5) ball(im, x + 2 * std::sin(y * 0.3f + k) + ((y / 5) % 2 ? 2.5f : -2.5f), static_cast<float>(y), 2.6f, 1.8f, leaf);
            }
            break;
        case 1:
            line(im, 16, 0, 16, 12, dim(lv, 1.2f), 1.0f);
            slab(im, {{12, 12}, {20, 12}, {21, 22}, {11, 22}}, stone);
            glow(im, 16, 17, 7, gold, 0.7f);
            break;
        case 2:
            fill_poly(im, {{7, 0}, {25, 0}, {25, 26}, {16, 21}, {7, 26}}, mix(lv.scenery, {110, 40, 40}, 0.4f));
            fill_rect(im, 7, 3, 25, 4, scale(gold, 0.7f));
            break;
        default:
            for (int k = 0; k < 3; k++) {
                float x = 8 + k * 8, px = x, py = 0;
                for (int s = 1; s <= 5; s++) {
                    float nx = x + 2.5f * std::sin(s * 1.7f + k), ny = s * 5.5f;
                    tube(im, px, py, nx, ny, 1.5f, 1.1f, ramp_of(mix(lv.scenery, {80, 60, 40}, 0.5f)));
                    px = nx;
                    py = ny;
                }
            }
            break;
        }
        break;
    default:
        (void)rng;
        break;
    }
}

// Pipes, tall pieces and floating details: one shape per role, in the level's colours.
void common_decor(const LevelLook& lv, Image& im, TileRole role, int v, int n)
{
    Ramp pipe = ramp_of(lv.scenery);
    Rgb band = scale(lv.scenery, 1.35f);
    Rng rng(n * 7u + 1u);
    switch (role) {
    case r_vpipe_top:
    case r_vpipe_mid:
    case r_vpipe_bottom: {
        // A pipe runs to the cell's edge where it continues and stops short where it ends: a top
        // piece starts at 6, a bottom piece stops at 25, and a middle piece covers 0 to 31.
        // Stacked cells therefore show no gap.
        int y0 = role == r_vpipe_top ? 6 : 0, y1 = role == r_vpipe_bottom ? 25 : 31;
        tube(im, 16, static_cast<float>(y0), 16, static_cast<float>(y1), 6, 6, pipe);
        if (role == r_vpipe_top) fill_rect(im, 8, 4, 24, 8, band);
        if (role == r_vpipe_bottom) fill_rect(im, 8, 24, 24, 28, band);
        // Middle pieces carry a joint whatever their variant; end pieces carry one only as variant
        // 1.
        if (v == 1 || role == r_vpipe_mid) fill_rect(im, 9, 14, 23, 17, band);
        break;
    }
    case r_hpipe_left:
    case r_hpipe_mid:
    case r_hpipe_right: {
        // The same rule lying down: the left end starts at 6, the right end stops at 25, and the
        // middle piece crosses the whole cell.
        int x0 = role == r_hpipe_left ? 6 : 0, x1 = role == r_hpipe_right ? 25 : 31;
        tube(im, static_cast<float>(x0), 16, static_cast<float>(x1), 16, 6, 6, pipe);
        if (role == r_hpipe_left) fill_rect(im, 4, 8, 8, 24, band);
        if (role == r_hpipe_right) fill_rect(im, 24, 8, 28, 24, band);
        if (role == r_hpipe_mid) fill_rect(im, 14, 9, 17, 23, band);
        break;
    }
    case r_pipe_cross:
        tube(im, 0, 16, 31, 16, 6, 6, pipe);
        tube(im, 16, 0, 16, 31, 6, 6, pipe);
        // The ball is wider than the pipes, 8 against 6, and is drawn last to hide where they
        // cross.
        ball(im, 16, 16, 8, 8, pipe);
        break;
    case r_tall_top:
    case r_tall_bottom: {
        // One tall piece over two cells: a spire, tower or statue by variant.
        bool top = role == r_tall_top;
        float base = top ? 32.0f : 0.0f;
        // Each half is drawn by a separate call for its own tile, so the two make one object only
        // when both tiles give the same v % 4.
        switch (v % 4) {
        case 0:
            // The first two points come to y = 32 for both halves: 32 + 0 for the upper one and 0
            // + 32 for the lower one.
            slab(im, {{9, base + (top ? 0 : 32)}, {23, base + (top ? 0 : 32)}, {19, top ? 4.0f : 0.0f}, {13, top ? 4.0f : 0.0f}}, pipe);
            if (top) slab(im, {{13, 4}, {19, 4}, {16, 0}}, pipe);
            break;
        case 1:
            tube(im, 16, top ? 10.0f : 0.0f, 16, top ? 32.0f : 30.0f, 4, 4, pipe);
            if (top) ball(im, 16, 8, 8, 7, pipe);
            else fill_rect(im, 8, 27, 24, 31, band);
            break;
        case 2:
            slab(im, {{10, top ? 8.0f : 0.0f}, {22, top ? 8.0f : 0.0f}, {22, 32}, {10, 32}}, pipe);
            if (top) slab(im, {{7, 2}, {25, 2}, {23, 8}, {9, 8}}, pipe);
            else slab(im, {{7, 26}, {25, 26}, {25, 32}, {7, 32}}, pipe);
            break;
        default:
            // The upper half widens from 3 to 5 and the lower from 5 to 6, so both measure 5 where
            // they meet.
            tube(im, 16, top ? 4.0f : 0.0f, 16, 32, top ? 3.0f : 5.0f, top ? 5.0f : 6.0f, pipe);
            if (top) glow(im, 16, 6, 9, lv.scenery_glow, 0.6f);
            break;
        }
        break;
    }
    case r_float:
        switch (v % 4) {
        case 0:
            for (int k = 0; k < 6; k++) glow(im, rng.range(4, 28), rng.range(4, 28), rng.range(2.0f, 3.5f), lv.scenery_glow, 0.8f);
            break;
        case 1:
            slab(im, {{6, 8}, {26, 8}, {26, 24}, {6, 24}}, pipe);
            for (int y = 11; y < 23; y += 3) fill_rect(im, 9, y, 23, y, scale(lv.scenery, 0.5f));
            break;
        case 2:
            ring(im, 16, 16, 9, 9, 3, band);
            fill_ellipse(im, 16, 16, 3, 3, lv.scenery_glow);
            break;
        default:
            slab(im, {{8, 6}, {24, 6}, {24, 26}, {16, 30}, {8, 26}}, pipe);
            fill_ellipse(im, 16, 15, 3.5f, 3.5f, scale(lv.scenery_glow, 0.8f));
            break;
        }
        break;
    default:
        break;
    }
}

// --- the three levels

constexpr Rgb rgb_of(const LevelRow& row) { return {row.r, row.g, row.b}; }

// The level colour is read from lignes_level and not typed again, so the pictures follow the
// colour the game blends with when that table changes.
constexpr LevelLook levels[3] = {
    {"level01", rgb_of(lignes_level[0]), {70, 102, 110}, {64, 74, 112}, {84, 206, 168}, {130, 232, 226},
     {28, 66, 76}, {58, 150, 146}, cavern_background, cavern_texel, cavern_feature, cavern_decor, false, 101u},
    {"level02", rgb_of(lignes_level[1]), {96, 108, 122}, {134, 84, 52}, {120, 164, 196}, {236, 196, 40},
     {44, 56, 64}, {150, 110, 50}, works_background, works_texel, works_feature, works_decor, true, 202u},
    {"level03", rgb_of(lignes_level[2]), {160, 138, 98}, {58, 156, 122}, {124, 206, 84}, {226, 196, 96},
     {40, 82, 72}, {188, 164, 84}, ruins_background, ruins_texel, ruins_feature, ruins_decor, false, 303u},
};
static_assert(sizeof(levels) / sizeof(levels[0]) == 3, "three levels");

// --- tiles

struct Quarters {
    bool q[2][2];   // [row][column]: 0 top / left, 1 bottom / right
};

// Decodes the collision attribute: 0x04 makes the whole cell solid, and 0x08, 0x10, 0x20 and 0x40
// stand for top left, top right, bottom left and bottom right. For example, 0x60 gives a cell
// whose lower half is solid. Drawing from these bits keeps the picture in step with what blocks
// the player.
Quarters quarters_of(unsigned char a)
{
    Quarters s{};
    bool full = (a & 0x04) != 0;
    s.q[0][0] = full || (a & 0x08);
    s.q[0][1] = full || (a & 0x10);
    s.q[1][0] = full || (a & 0x20);
    s.q[1][1] = full || (a & 0x40);
    return s;
}

// The cover on an open top: a lit lip, the material's cover, a shadow under it.
void top_cover(const LevelLook& lv, Image& t, int material, int x0, int x1, int y0, uint32_t seed)
{
    Rgb cover = material == 0 ? lv.surface : lv.surface2;
    for (int x = x0; x <= x1; x++) {
        // The noise depends on x and the seed, so a moss edge is ragged but comes out the same at
        // each build. Plating keeps a constant depth.
        int depth = lv.straight_tops ? 4 : 4 + static_cast<int>(3 * lattice_noise(x * 0.35f, 0.5f, 0, 0, seed));
        for (int y = y0; y < y0 + depth && y < 32; y++) {
            float k = static_cast<float>(y - y0) / depth;
            // With a depth of 4, k runs 0, 0.25, 0.5, 0.75: the first row is the bright lip, the
            // second slightly lighter, and the last two plain cover.
            Rgb c = y == y0 ? lighten(cover, 0.45f) : (k < 0.4f ? lighten(cover, 0.12f) : cover);
            if (!lv.straight_tops && hash3(x, y, seed) % 9 == 0) c = scale(c, 0.85f);
            if (lv.straight_tops && y == y0 + 2 && x % 8 == 4) c = scale(c, 0.6f);
            plot(t, x, y, c);
        }
        if (y0 + depth < 32) plot(t, x, y0 + depth, scale(cover, 0.45f));
        // Darkens what is already there, so the texture must be drawn before the cover.
        if (y0 + depth + 1 < 32) plot(t, x, y0 + depth + 1, darken(pixel(t, x, y0 + depth + 1), 0.3f));
    }
}

// Darkens four rows upwards from y1, the lowest one: by 0.75, then 0.38, 0.26 and 0.14. It works
// on the pixels present, so a second call over the same rows would darken them again.
void under_shade(Image& t, int x0, int x1, int y1)
{
    for (int x = x0; x <= x1; x++)
        for (int k = 0; k < 4; k++) {
            int y = y1 - k;
            plot(t, x, y, darken(pixel(t, x, y), k == 0 ? 0.75f : 0.5f - 0.12f * k));
        }
}

// x is the outermost column of the face and dir points into the tile: 1 for a left face, -1 for a
// right one. The sign also chooses between light and shadow, and the edge column gets the stronger
// change of the three.
void side_shade(Image& t, int x, int dir, int y0, int y1)
{
    // Faces to the left catch the light; faces to the right fall in shadow.
    for (int y = y0; y <= y1; y++)
        for (int k = 0; k < 3; k++) {
            int px = x + dir * k;
            Rgb c = pixel(t, px, y);
            plot(t, px, y, dir > 0 ? lighten(c, k == 0 ? 0.35f : 0.15f) : darken(c, k == 0 ? 0.7f : 0.3f));
        }
}

// Works in layers that must keep their order: texture on the solid quarters, interior feature,
// then shading and cover by role. The last step sets the coverage from the collision quarters
// alone, which also hides whatever a layer spilled into an empty quarter.
Image solid_tile(const LevelLook& lv, const Fields& fl, int n, const TileLook& look)
{
    Image t = new_image(32, 32);
    Quarters s = quarters_of(tile_attribute(n));
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            if (s.q[y / 16][x / 16]) plot(t, x, y, lv.texel(lv, fl, look.material, x, y));
    // The place within the run of tiles sharing this entry, plus the entry's own offset. For a run
    // starting at 30 with offset 0, tile 33 gets feature 3.
    if (look.role == r_interior) lv.feature(lv, t, look.material, n - look.first + look.variant);
    // Adding the tile number gives each tile its own cover edge, even with the same role and
    // material.
    uint32_t seed = lv.seed * 977u + static_cast<uint32_t>(n);
    switch (look.role) {
    case r_ground:
        top_cover(lv, t, look.material, 0, 31, 0, seed);
        break;
    case r_ground_left:
    case r_ground_right:
    case r_ground_both:
        // Written as exclusions so that r_ground_both gets both sides. The sides come before the
        // cover, which then lies across their upper ends.
        if (look.role != r_ground_right) side_shade(t, 0, 1, 0, 31);
        if (look.role != r_ground_left) side_shade(t, 31, -1, 0, 31);
        top_cover(lv, t, look.material, 0, 31, 0, seed);
        // Lights the left end of the cover down column 0. It has to follow top_cover, which would
        // otherwise paint over its first rows.
        if (look.role != r_ground_right)
            for (int y = 0; y < 12; y++) plot(t, 0, y, lighten(look.material ? lv.surface2 : lv.surface, 0.2f));
        break;
    case r_under:
        under_shade(t, 0, 31, 31);
        break;
    case r_under_left:
    case r_under_right:
        under_shade(t, 0, 31, 31);
        side_shade(t, look.role == r_under_left ? 0 : 31, look.role == r_under_left ? 1 : -1, 0, 31);
        break;
    case r_face_left: side_shade(t, 0, 1, 0, 31); break;
    case r_face_right: side_shade(t, 31, -1, 0, 31); break;
    case r_marked:
        // Two diagonals with a framed square over their crossing; this covers the texture's centre
        // whatever the material.
        for (int k = 0; k < 32; k++) {
            plot(t, k, k, {236, 190, 40});
            plot(t, 31 - k, k, {236, 190, 40});
        }
        fill_rect(t, 11, 11, 20, 20, {40, 30, 20});
        fill_rect(t, 13, 13, 18, 18, {236, 190, 40});
        break;
    case r_quarter: {
        // Open edges inside the cell, and the cell's own top or bottom when the
        // shape is a step of a slope (bottom row solid) or of a ceiling (top row solid).
        bool bottom_full = s.q[1][0] && s.q[1][1];
        bool top_full = s.q[0][0] && s.q[0][1];
        for (int r = 0; r < 2; r++)
            for (int c = 0; c < 2; c++) {
                if (!s.q[r][c]) continue;
                int x0 = c * 16, x1 = x0 + 15, y0 = r * 16, y1 = y0 + 15;
                // A lower quarter is open above when the quarter over it is empty. An upper
                // quarter touches the cell's own top, which counts as open only if the whole
                // bottom row is solid. With only the top left empty, the top right and bottom left
                // get a cover and the bottom right, lying under a solid quarter, does not.
                bool open_top = r == 1 ? !s.q[0][c] : bottom_full;
                bool open_bottom = r == 0 ? !s.q[1][c] : top_full;
                // Only a side facing an empty quarter of the same cell is shaded. A side on the
                // cell's border is left alone, as the neighbouring tile is not known here.
                if (c == 1 && !s.q[r][0]) side_shade(t, x0, 1, y0, y1);
                if (c == 0 && !s.q[r][1]) side_shade(t, x1, -1, y0, y1);
                if (open_bottom) under_shade(t, x0, x1, y1);
                // Offsets of 0 to 3 on the seed give each quarter of the tile a different cover
                // edge.
                if (open_top) top_cover(lv, t, look.material, x0, x1, y0, seed + r * 2 + c);
            }
        break;
    }
    default:
        break;
    }
    // Solid means solid: no pixel of a solid quarter may be left uncovered.
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) t.a[static_cast<size_t>(y) * 32 + x] = s.q[y / 16][x / 16] ? 1.0f : 0.0f;
    return t;
}

Image scenery_tile(const LevelLook& lv, int n, const TileLook& look)
{
    Image t = new_image(32, 32);
    // Left blank, with no coverage; tile_sheet then finds no pixels to measure and skips it.
    if (look.role == r_border) return t;
    int v = n - look.first + look.variant;
    // Rubble is one more small standing piece.
    TileRole role = look.role == r_rubble ? r_stand : look.role;
    // Standing and hanging pieces come from the level's own painter, and the remaining roles from
    // the shared one.
    if (role == r_stand || role == r_hang) lv.decor(lv, t, role, v, n);
    else common_decor(lv, t, role, v, n);
    return t;
}

Image tile_sheet(const LevelLook& lv)
{
    Image sheet = new_image(sheet_w, sheet_h);
    std::vector<Image> tiles(tile_count);
    Fields fl;
    // The number of noise cells across the 32 pixels doubles each time, 1, 2, 4 and 8, which gives
    // the grain sizes 32, 16, 8 and 4.
    for (int k = 0; k < 4; k++) fl.f[k] = noise_field(32, 32, 32, 1 << k, 3, lv.seed + 50u + k);
    float solid_luma = 0;
    int solid_n = 0;
    // Starts at 1: number 0 is the empty cell and stays blank on the sheet.
    for (int n = 1; n < tile_count; n++) {
        const TileLook& look = look_of(n);
        // Bit 0x01 sends a tile to the solid painter. The same bit is tested in the second pass
        // and in the numbered preview, so the three must agree.
        if (tile_attribute(n) & 0x01) {
            tiles[n] = solid_tile(lv, fl, n, look);
            for (size_t i = 0; i < tiles[n].c.size(); i++)
                if (tiles[n].a[i] >= 0.5f) {
                    solid_luma += luma(tiles[n].c[i]);
                    solid_n++;
                }
        } else {
            tiles[n] = scenery_tile(lv, n, look);
        }
    }
    // Becomes the mean brightness over the pixels of all solid tiles, and therefore must be
    // complete before the scenery pass. The test avoids dividing by zero when there are none.
    solid_luma /= solid_n > 0 ? solid_n : 1;
    for (int n = 1; n < tile_count; n++) {
        if (tile_attribute(n) & 0x01) continue;
        // Scenery stays well darker than the walls, so it never reads as one.
        float sum = 0;
        int count = 0;
        for (size_t i = 0; i < tiles[n].c.size(); i++)
            if (tiles[n].a[i] >= 0.5f) {
                sum += luma(tiles[n].c[i]);
                count++;
            }
        // Avoids a division by zero for a blank tile, which needs no outline either.
        if (count == 0) continue;
        // With walls at a mean of 100 the limit is 60; a scenery tile at 80 is then multiplied by
        // 0.75. Tiles already below the limit keep their colours.
        float mean = sum / count, limit = solid_luma * 0.6f;
        if (mean > limit)
            for (Rgb& c : tiles[n].c) c = scale(c, limit / mean);
        // Added after the measuring, so the dark outline does not lower the mean and let a bright
        // piece through.
        outline(tiles[n], scale(lv.scenery, 0.45f));
    }
    // Tile 45 goes to column 5 of row 2, so its corner is at (160, 64).
    for (int n = 1; n < tile_count; n++) draw_image(sheet, tiles[n], 32 * (n % 20), 32 * (n / 20));
    return sheet;
}

Image background(const LevelLook& lv)
{
    Image im = filled_image(bg_w, bg_h, lv.level);
    lv.background(lv, im);
    // Resets the coverage to full after the painters have blended over the picture, so the
    // background has no see-through pixels.
    for (float& a : im.a) a = 1.0f;
    // Comes after all painting, so it works on the final colours.
    dither_565(im);
    return im;
}

// A small hand-made stretch of terrain with every kind of tile, to judge how they join.
void preview_terrain(const BuildContext& ctx, const LevelLook& lv, const Image& bg, const Image& sheet)
{
    // 14 rows of 20 cells make a 640 x 448 view. A space, like any letter tile_of does not list,
    // gives 0 and lets the background through.
    static const char* rows[14] = {
        "GGGGGGGGGGGGGGGGGGGG",
        "UUUUJUUULUUUUUUUUUUR",
        " h  e  h   H   f  h ",
        "        q    P      ",
        "        m    p      ",
        "    12    TTT   abbc",
        "  f      s       f  ",
        "          Y         ",
        "      s   y      o  ",
        "  45    s  S      k ",
        "11234  1111216 78111",
        "333333333333333333 1",
        "3333333333333333333F",
        "33333333333333333333",
    };
    // Letters name the tile of each cell of the demonstration map.
    auto tile_of = [](char ch) {
        switch (ch) {
        // These numbers follow the shared tile numbering, so renumbering the tiles means changing
        // them here too. G and 3 both stand for tile 3.
        case 'G': return 3;   case 'U': return 16;  case 'J': return 17;  case 'L': return 18;
        case 'R': return 19;  case '1': return 1;   case '2': return 4;   case '3': return 3;
        case '4': return 44;  case '5': return 53;  case '6': return 5;   case '7': return 51;
        case '8': return 52;  case 'F': return 21;  case 'T': return 68;  case 'a': return 67;
        case 'b': return 69;  case 'c': return 70;  case 'h': return 101; case 'e': return 150;
        case 'H': return 103; case 'f': return 126; case 'q': return 118; case 'm': return 122;
        case 'P': return 109; case 'p': return 111; case 's': return 93;  case 'S': return 95;
        case 'Y': return 119; case 'y': return 123; case 'o': return 97;  case 'k': return 96;
        default: return 0;
        }
    };
    Image scene = crop(bg, 0, 0, 640, 448);
    for (int r = 0; r < 14; r++)
        for (int c = 0; c < 20; c++) {
            // A row shorter than 20 characters counts as empty past its end instead of being read
            // beyond the string.
            int n = c < static_cast<int>(std::strlen(rows[r])) ? tile_of(rows[r][c]) : 0;
            if (n == 0) continue;
            draw_image(scene, crop(sheet, 32 * (n % 20), 32 * (n / 20), 32, 32), 32 * c, 32 * r);
        }
    // The bitmap belongs to this function and is destroyed once written; if none could be made,
    // the preview is skipped.
    BITMAP* b = to_bitmap(scene);
    if (b) {
        write_png(ctx.preview_dir + "/" + lv.name + "_terrain.png", b);
        destroy_bitmap(b);
    }
}

// The tile sheet with every tile's number over it, for whoever lays out the stages.
void preview_numbered_sheet(const BuildContext& ctx, const LevelLook& lv, const Image& sheet)
{
    // A cell holds 9 pixels of label above the 32 of the tile, with 3 to spare below. The 8 added
    // to the picture's size are the margin of 4 on each side.
    constexpr int cell = 44;
    Image im = filled_image(20 * cell + 8, 9 * cell + 8, {40, 40, 48});
    for (int n = 0; n < tile_count; n++) {
        int x = 4 + cell * (n % 20), y = 4 + cell * (n / 20);
        char label[8];
        std::snprintf(label, sizeof label, "%d", n);
        // Solid tiles get a yellowish number and scenery a bluish one, so a wrong attribute shows
        // at once.
        small_text(im, x, y, label, (tile_attribute(n) & 1) ? Rgb{255, 220, 120} : Rgb{160, 200, 255});
        for (int j = 0; j < 32; j++)
            for (int i = 0; i < 32; i++) {
                // Squares of 8 pixels in two greys behind the tile, so its uncovered parts can be
                // told from dark ones.
                bool checker = ((i >> 3) + (j >> 3)) & 1;
                plot(im, x + i, y + 9 + j, checker ? Rgb{60, 60, 72} : Rgb{74, 74, 88});
            }
        draw_image(im, crop(sheet, 32 * (n % 20), 32 * (n / 20), 32, 32), x, y + 9);
    }
    BITMAP* b = to_bitmap(im);
    if (b) {
        write_png(ctx.preview_dir + "/" + lv.name + "_tiles.png", b);
        destroy_bitmap(b);
    }
}

}  // namespace

bool make_levels(const BuildContext& ctx)
{
    bool ok = true;
    for (const LevelLook& lv : levels) {
        Image bg = background(lv);
        Image sheet = tile_sheet(lv);
        // write_dat stands to the left of && so that it still runs after an earlier level has
        // failed; the other way round, the remaining levels would not be written.
        ok = write_dat(ctx, lv.name, {{bg, 1, -1, -1}, {sheet, 1, -1, -1}}) && ok;
        // Previews come after the data file and do not affect the result returned.
        if (!ctx.preview_dir.empty()) {
            preview_terrain(ctx, lv, bg, sheet);
            preview_numbered_sheet(ctx, lv, sheet);
        }
    }
    return ok;
}
