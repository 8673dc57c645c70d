/*
 * Draws pictures in memory as a colour and a coverage value per pixel, then turns them into
 * bitmaps. The shapes test pixel centres and hand the hits to plot, which clips and blends, so
 * they need no bounds checks of their own. outline and rim_shadow work on the finished silhouette,
 * where coverage of at least 0.5 counts as solid. to_bitmap applies the same threshold and writes
 * the rest as the magenta mask colour. The noise functions rest on a stateless hash, so their
 * result does not depend on the order of evaluation.
 */
#include "art.h"

#include "mkassets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

int clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

Rgb clamp_rgb(Rgb c) { return {clamp255(c.r), clamp255(c.g), clamp255(c.b)}; }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Light from the top left, a little in front of the picture.
constexpr float light_x = -0.48f, light_y = -0.62f, light_z = 0.62f;

// Expects a unit normal, with y pointing down the picture. A surface facing the viewer gets 0.12 +
// 0.95 * 0.62 = 0.709, just enough for the third tone in ramp_pick.
float lit_of(float nx, float ny, float nz)
{
    float d = nx * light_x + ny * light_y + nz * light_z;
    return clamp01(0.12f + 0.95f * d);
}

// Even-odd rule: each edge crossed to the right of the point flips the answer. A horizontal edge
// fails the first test, so the division never sees a zero height. An empty polygon gives false.
bool in_poly(const std::vector<Pt>& poly, float x, float y)
{
    bool in = false;
    size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Pt& a = poly[i];
        const Pt& b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Inclusive pixel bounds. An empty polygon leaves the minimum above the maximum, so the callers'
// loops do not run.
void poly_bounds(const std::vector<Pt>& poly, int& x0, int& y0, int& x1, int& y1)
{
    float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
    for (const Pt& p : poly) {
        minx = std::min(minx, p.x);
        miny = std::min(miny, p.y);
        maxx = std::max(maxx, p.x);
        maxy = std::max(maxy, p.y);
    }
    x0 = static_cast<int>(std::floor(minx));
    y0 = static_cast<int>(std::floor(miny));
    x1 = static_cast<int>(std::ceil(maxx));
    y1 = static_cast<int>(std::ceil(maxy));
}

// The slope is zero at 0 and 1, which hides the lattice lines in the noise.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// A period of 0 or less means no wrapping. The % operator keeps the sign, so -1 with period 8
// first gives -1 and then 7.
int wrap(int i, int period)
{
    if (period <= 0) return i;
    i %= period;
    return i < 0 ? i + period : i;
}

}  // namespace

// --- colours

// Rounds to the nearest integer; colour work stays well inside int range.
int round_int(float v) { return static_cast<int>(v < 0 ? v - 0.5f : v + 0.5f); }

// A t outside 0..1 overshoots the two colours, and the clamp catches what leaves 0..255.
Rgb mix(Rgb a, Rgb b, float t)
{
    return clamp_rgb({a.r + round_int((b.r - a.r) * t), a.g + round_int((b.g - a.g) * t), a.b + round_int((b.b - a.b) * t)});
}

Rgb scale(Rgb c, float f) { return clamp_rgb({round_int(c.r * f), round_int(c.g * f), round_int(c.b * f)}); }

Rgb lighten(Rgb c, float t) { return mix(c, {255, 255, 255}, t); }

// Moves towards a very dark blue instead of black, so even t = 1 leaves a tint.
Rgb darken(Rgb c, float t) { return mix(c, {12, 10, 24}, t); }

float luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

Ramp ramp_of(Rgb base)
{
    // Shadows lean cool, highlights warm: reads better than plain scaling.
    Rgb shadow = mix(scale(base, 0.52f), {30, 20, 60}, 0.25f);
    Rgb lit = mix(lighten(base, 0.28f), {255, 240, 200}, 0.08f);
    Rgb shine = lighten(base, 0.7f);
    return {{shadow, base, lit, shine}};
}

Ramp ramp4(Rgb shadow, Rgb base, Rgb lit, Rgb shine) { return {{shadow, base, lit, shine}}; }

// Hard thresholds give flat bands of tone with no blending between them. The order of the four
// tones, dark to bright, is fixed by this function and slab.
Rgb ramp_pick(const Ramp& m, float lit)
{
    if (lit > 0.94f) return m.s[3];
    if (lit > 0.70f) return m.s[2];
    if (lit > 0.36f) return m.s[1];
    return m.s[0];
}

// --- the canvas

Image new_image(int w, int h)
{
    // Zero coverage makes the new image fully transparent. The black underneath does not bleed
    // into edges, because plot replaces the colour of an uncovered pixel.
    Image im;
    im.w = w;
    im.h = h;
    im.c.assign(static_cast<size_t>(w) * h, Rgb{0, 0, 0});
    im.a.assign(static_cast<size_t>(w) * h, 0.0f);
    return im;
}

Image filled_image(int w, int h, Rgb c)
{
    Image im = new_image(w, h);
    std::fill(im.c.begin(), im.c.end(), c);
    std::fill(im.a.begin(), im.a.end(), 1.0f);
    return im;
}

// Anything outside the picture counts as uncovered, so a shape that touches the border has an edge
// there.
bool covered(const Image& im, int x, int y)
{
    if (x < 0 || y < 0 || x >= im.w || y >= im.h) return false;
    return im.a[static_cast<size_t>(y) * im.w + x] >= 0.5f;
}

// Coordinates outside are moved to the nearest border pixel. The image must have at least one
// pixel, or the clamp range is reversed.
Rgb pixel(const Image& im, int x, int y)
{
    x = std::clamp(x, 0, im.w - 1);
    y = std::clamp(y, 0, im.h - 1);
    return im.c[static_cast<size_t>(y) * im.w + x];
}

// Pixels outside and alphas of 0 or less are dropped silently, which lets callers draw partly off
// the canvas.
void plot(Image& im, int x, int y, Rgb c, float alpha)
{
    if (x < 0 || y < 0 || x >= im.w || y >= im.h || alpha <= 0.0f) return;
    size_t i = static_cast<size_t>(y) * im.w + x;
    if (alpha >= 1.0f) {
        im.c[i] = c;
        im.a[i] = 1.0f;
        return;
    }
    // Over an uncovered pixel the colour is taken whole: edges keep their colour
    // instead of fading to black, and the coverage alone decides the mask.
    if (im.a[i] <= 0.0f) im.c[i] = c;
    else im.c[i] = mix(im.c[i], c, alpha);
    // Coverage builds up towards 1: two layers of 0.5 give 0.5 and then 0.75.
    im.a[i] = im.a[i] + alpha * (1.0f - im.a[i]);
}

void draw_image(Image& dst, const Image& src, int x, int y, float alpha)
{
    for (int j = 0; j < src.h; j++)
        for (int i = 0; i < src.w; i++) {
            size_t k = static_cast<size_t>(j) * src.w + i;
            // Goes through plot, so the source's soft edges blend with the target and overhanging
            // parts are clipped.
            if (src.a[k] > 0.0f) plot(dst, x + i, y + j, src.c[k], src.a[k] * alpha);
        }
}

Image crop(const Image& src, int x, int y, int w, int h)
{
    Image out = new_image(w, h);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            int sx = x + i, sy = y + j;
            // Parts of the rectangle beyond the source stay transparent. The rest is copied with
            // its coverage, not blended.
            if (sx < 0 || sy < 0 || sx >= src.w || sy >= src.h) continue;
            size_t k = static_cast<size_t>(sy) * src.w + sx;
            size_t o = static_cast<size_t>(j) * w + i;
            out.c[o] = src.c[k];
            out.a[o] = src.a[k];
        }
    return out;
}

Image flip_h(const Image& src)
{
    Image out = new_image(src.w, src.h);
    for (int j = 0; j < src.h; j++)
        for (int i = 0; i < src.w; i++) {
            size_t k = static_cast<size_t>(j) * src.w + i;
            // With a width of 4, column 0 goes to column 3 and column 1 to column 2.
            size_t o = static_cast<size_t>(j) * src.w + (src.w - 1 - i);
            out.c[o] = src.c[k];
            out.a[o] = src.a[k];
        }
    return out;
}

Image flip_v(const Image& src)
{
    Image out = new_image(src.w, src.h);
    for (int j = 0; j < src.h; j++)
        for (int i = 0; i < src.w; i++) {
            size_t k = static_cast<size_t>(j) * src.w + i;
            size_t o = static_cast<size_t>(src.h - 1 - j) * src.w + i;
            out.c[o] = src.c[k];
            out.a[o] = src.a[k];
        }
    return out;
}

Image strip_of(const std::vector<Image>& frames)
{
    if (frames.empty()) return new_image(1, 1);
    // The first frame sets the cell size. Later frames must be at least as large, since this many
    // rows and columns are read from each; anything beyond is cut off.
    int fw = frames[0].w, fh = frames[0].h;
    Image out = new_image(fw * static_cast<int>(frames.size()), fh);
    for (size_t i = 0; i < frames.size(); i++) {
        for (int j = 0; j < fh; j++)
            for (int x = 0; x < fw; x++) {
                size_t k = static_cast<size_t>(j) * frames[i].w + x;
                size_t o = static_cast<size_t>(j) * out.w + static_cast<int>(i) * fw + x;
                out.c[o] = frames[i].c[k];
                out.a[o] = frames[i].a[k];
            }
    }
    return out;
}

// Averages blocks of f by f pixels; f must be positive. Rows and columns that do not fill a block
// are dropped, so a width of 10 with f = 4 gives 2.
Image shrink(const Image& src, int f)
{
    Image out = new_image(src.w / f, src.h / f);
    for (int j = 0; j < out.h; j++)
        for (int i = 0; i < out.w; i++) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int y = 0; y < f; y++)
                for (int x = 0; x < f; x++) {
                    size_t k = static_cast<size_t>(j * f + y) * src.w + (i * f + x);
                    // Colours are weighted by coverage so that transparent pixels do not darken
                    // the edge. With f = 2, one opaque pixel of red 200 among three empty ones
                    // gives red 200 at coverage 0.25.
                    float w = src.a[k];
                    r += src.c[k].r * w;
                    g += src.c[k].g * w;
                    b += src.c[k].b * w;
                    a += w;
                }
            size_t o = static_cast<size_t>(j) * out.w + i;
            if (a > 0) out.c[o] = clamp_rgb({static_cast<int>(r / a), static_cast<int>(g / a), static_cast<int>(b / a)});
            out.a[o] = a / static_cast<float>(f * f);
        }
    return out;
}

// --- shapes

void ball(Image& im, float cx, float cy, float rx, float ry, const Ramp& m)
{
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            // The offset from the centre is scaled to a unit circle, so the same test serves every
            // ellipse. The radii must not be zero.
            float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            float d2 = nx * nx + ny * ny;
            if (d2 > 1.0f) continue;
            // The square root supplies the depth that completes a unit normal, as on the front
            // half of a sphere.
            plot(im, x, y, ramp_pick(m, lit_of(nx, ny, std::sqrt(1.0f - d2))));
        }
}

void tube(Image& im, float x0, float y0, float x1, float y1, float r0, float r1, const Ramp& m)
{
    float rmax = std::max(r0, r1);
    int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - rmax));
    int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + rmax));
    int by0 = static_cast<int>(std::floor(std::min(y0, y1) - rmax));
    int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + rmax));
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    for (int y = by0; y <= by1; y++)
        for (int x = bx0; x <= bx1; x++) {
            float px = x + 0.5f, py = y + 0.5f;
            float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0f;
            // Clamping t to the segment gives the tube its round ends. If both ends coincide, t is
            // 0 and a ball of radius r0 is drawn.
            t = clamp01(t);
            float qx = x0 + dx * t, qy = y0 + dy * t;
            // The radius follows the position along the axis: from 4 to 2 it is 3 halfway.
            float r = r0 + (r1 - r0) * t;
            float nx = (px - qx) / r, ny = (py - qy) / r;
            float d2 = nx * nx + ny * ny;
            if (d2 > 1.0f) continue;
            plot(im, x, y, ramp_pick(m, lit_of(nx, ny, std::sqrt(1.0f - d2))));
        }
}

void slab(Image& im, const std::vector<Pt>& poly, const Ramp& m)
{
    int x0, y0, x1, y1;
    poly_bounds(poly, x0, y0, x1, y1);
    auto in = [&](int x, int y) { return in_poly(poly, x + 0.5f, y + 0.5f); };
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            if (!in(x, y)) continue;
            Rgb c = m.s[1];
            // A pixel whose upper or left neighbour lies outside is lit, matching the light
            // direction used for the round shapes. The lit edge is tested first, so it wins where
            // a part is only one pixel thick.
            if (!in(x, y - 1) || !in(x - 1, y)) c = m.s[2];
            else if (!in(x, y + 1) || !in(x + 1, y)) c = m.s[0];
            plot(im, x, y, c);
        }
}

void fill_poly(Image& im, const std::vector<Pt>& poly, Rgb c, float alpha)
{
    int x0, y0, x1, y1;
    poly_bounds(poly, x0, y0, x1, y1);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (in_poly(poly, x + 0.5f, y + 0.5f)) plot(im, x, y, c, alpha);
}

void fill_rect(Image& im, int x0, int y0, int x1, int y1, Rgb c, float alpha)
{
    // Both corners are inclusive: 0 to 3 fills four columns. Reversed corners draw nothing.
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) plot(im, x, y, c, alpha);
}

void fill_ellipse(Image& im, float cx, float cy, float rx, float ry, Rgb c, float alpha)
{
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            if (nx * nx + ny * ny <= 1.0f) plot(im, x, y, c, alpha);
        }
}

void ring(Image& im, float cx, float cy, float rx, float ry, float thickness, Rgb c, float alpha)
{
    float half = thickness / 2;
    int x0 = static_cast<int>(std::floor(cx - rx - half)), x1 = static_cast<int>(std::ceil(cx + rx + half));
    int y0 = static_cast<int>(std::floor(cy - ry - half)), y1 = static_cast<int>(std::ceil(cy + ry + half));
    float mean = (rx + ry) / 2;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            float q = std::sqrt(nx * nx + ny * ny);
            // Scaling the relative error by the mean radius turns it into a distance in pixels.
            // This is exact for a circle; on a flat ellipse the band varies in width. With radius
            // 10 and thickness 2, q may run from 0.9 to 1.1.
            if (std::fabs(q - 1.0f) * mean <= half) plot(im, x, y, c, alpha);
        }
}

void line(Image& im, float x0, float y0, float x1, float y1, Rgb c, float width, float alpha)
{
    float half = width / 2;
    int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
    int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
    int by0 = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
    int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    for (int y = by0; y <= by1; y++)
        for (int x = bx0; x <= bx1; x++) {
            float px = x + 0.5f, py = y + 0.5f;
            float t = len2 > 0 ? clamp01(((px - x0) * dx + (py - y0) * dy) / len2) : 0.0f;
            float ex = px - (x0 + dx * t), ey = py - (y0 + dy * t);
            // The extra 0.25 keeps thin lines free of gaps. For width 1 the limit is 0.5, a reach
            // of about 0.71, which is half a pixel's diagonal, so each pixel the line passes
            // through is hit. The bounds above are one pixel wider to make room for it.
            if (ex * ex + ey * ey <= half * half + 0.25f) plot(im, x, y, c, alpha);
        }
}

void glow(Image& im, float cx, float cy, float r, Rgb c, float strength)
{
    int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
    int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy) / r;
            if (d >= 1.0f) continue;
            float t = 1.0f - d;
            // The square makes the light fall off quickly: halfway out a quarter of the strength
            // is left.
            plot(im, x, y, c, strength * t * t);
        }
}

void vgradient(Image& im, int x0, int y0, int x1, int y1, Rgb top, Rgb bottom)
{
    for (int y = y0; y <= y1; y++) {
        // A single row takes the top colour, which avoids dividing by zero.
        float t = y1 > y0 ? static_cast<float>(y - y0) / (y1 - y0) : 0.0f;
        Rgb c = mix(top, bottom, t);
        for (int x = x0; x <= x1; x++) plot(im, x, y, c);
    }
}

void outline(Image& im, Rgb c, bool diagonals)
{
    // The silhouette is recorded before anything is drawn. Otherwise fresh outline pixels would
    // count as neighbours and the outline would spread right and down across the picture.
    std::vector<unsigned char> was(static_cast<size_t>(im.w) * im.h);
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) was[static_cast<size_t>(y) * im.w + x] = covered(im, x, y);
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < im.w && y < im.h && was[static_cast<size_t>(y) * im.w + x];
    };
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) {
            // Solid pixels are left alone, so the outline grows outwards and needs a free pixel
            // around the shape. Faint pixels below half coverage can be overwritten.
            if (at(x, y)) continue;
            bool edge = at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1);
            if (!edge && diagonals)
                edge = at(x - 1, y - 1) || at(x + 1, y - 1) || at(x - 1, y + 1) || at(x + 1, y + 1);
            if (!edge) continue;
            size_t i = static_cast<size_t>(y) * im.w + x;
            im.c[i] = c;
            im.a[i] = 1.0f;
        }
}

void rim_shadow(Image& im, float amount)
{
    Image before = im;
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) {
            if (!covered(before, x, y)) continue;
            // Pixels with solid neighbours both below and to the right are skipped, so the shade
            // falls on the side away from the light. After outline has run, the outermost solid
            // pixels are the outline itself, and the shade lands there.
            if (covered(before, x, y + 1) && covered(before, x + 1, y)) continue;
            size_t i = static_cast<size_t>(y) * im.w + x;
            im.c[i] = darken(im.c[i], amount);
        }
}

// --- noise and chance

Rng::Rng(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) { if (s == 0) s = 1; }

// A state of zero would stay zero for good, which is why the constructor replaces it.
uint32_t Rng::next()
{
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// Takes the top 24 bits, which a float holds exactly, so the result stays below 1.
float Rng::uni() { return static_cast<float>(next() >> 8) / 16777216.0f; }

float Rng::range(float lo, float hi) { return lo + (hi - lo) * uni(); }

// For n of 0 or less no number is drawn, so the sequence does not move on.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

// Depends on nothing but its arguments: the same cell and seed give the same value, whichever
// pixel asks first.
uint32_t hash3(int x, int y, uint32_t seed)
{
    uint32_t h = seed * 0x27d4eb2du ^ static_cast<uint32_t>(x) * 0x85ebca6bu ^ static_cast<uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float lattice_noise(float u, float v, int period_u, int period_v, uint32_t seed)
{
    int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
    float fu = smooth(u - iu), fv = smooth(v - iv);
    // Wrapping the corners makes the noise tile. With period 4, u = 3.5 blends column 3 with
    // column 0.
    int u0 = wrap(iu, period_u), u1 = wrap(iu + 1, period_u);
    int v0 = wrap(iv, period_v), v1 = wrap(iv + 1, period_v);
    constexpr float unit = 1.0f / 16777216.0f;
    float a = (hash3(u0, v0, seed) >> 8) * unit, b = (hash3(u1, v0, seed) >> 8) * unit;
    float c = (hash3(u0, v1, seed) >> 8) * unit, d = (hash3(u1, v1, seed) >> 8) * unit;
    float top = a + (b - a) * fu, bottom = c + (d - c) * fu;
    return top + (bottom - top) * fv;
}

// Adds octaves with twice the cells and half the weight each time, then divides by the total
// weight to stay within the range of one octave. At least one octave is needed.
float fbm(float x, float y, int wrap_w, int wrap_h, int cells, int octaves, uint32_t seed)
{
    float sum = 0, total = 0, amp = 1;
    for (int o = 0; o < octaves; o++) {
        int n = cells << o;
        // Both axes are divided by wrap_w, which keeps the cells square.
        float u = x * n / wrap_w, v = y * n / wrap_w;
        // The noise tiles vertically when a whole number of cells fits the height. With wrap_w 64
        // and 4 cells, a height of 32 holds 2 cells and wraps; a height of 24 would hold 1.5, so
        // pv is 0 and it does not.
        int pv = (wrap_h * n) % wrap_w == 0 ? wrap_h * n / wrap_w : 0;
        sum += amp * lattice_noise(u, v, n, pv, seed + 101u * o);
        total += amp;
        amp *= 0.5f;
    }
    return sum / total;
}

// Gives the same pattern as fbm at whole pixels with wrap_h equal to h, apart from rounding, but
// hashes each lattice point once per octave instead of four points per pixel.
std::vector<float> noise_field(int w, int h, int wrap_w, int cells, int octaves, uint32_t seed)
{
    std::vector<float> out(static_cast<size_t>(w) * h, 0.0f);
    float total = 0, amp = 1;
    for (int o = 0; o < octaves; o++) {
        int n = cells << o;
        int pv = (h * n) % wrap_w == 0 ? h * n / wrap_w : 0;
        // One spare row makes up for the truncation, the other serves as the lower neighbour of
        // the last cell. For h 24, n 4 and wrap_w 64, 1.5 becomes 1 + 2 = 3 rows, and y = 23 reads
        // rows 1 and 2.
        int rows = static_cast<int>(static_cast<float>(h) * n / wrap_w) + 2;
        // The lattice of this octave, hashed once.
        std::vector<float> lat(static_cast<size_t>(n) * rows);
        for (int j = 0; j < rows; j++)
            for (int i = 0; i < n; i++)
                lat[static_cast<size_t>(j) * n + i] = (hash3(i, wrap(j, pv), seed + 101u * o) >> 8) / 16777216.0f;
        float step = static_cast<float>(n) / wrap_w;
        for (int y = 0; y < h; y++) {
            float v = y * step;
            // The coordinates are never negative here, so the cast acts as floor.
            int iv = static_cast<int>(v);
            float fv = smooth(v - iv);
            const float* r0 = &lat[static_cast<size_t>(iv) * n];
            const float* r1 = &lat[static_cast<size_t>(iv + 1 < rows ? iv + 1 : iv) * n];
            float* dst = &out[static_cast<size_t>(y) * w];
            for (int x = 0; x < w; x++) {
                float u = x * step;
                int iu = static_cast<int>(u);
                float fu = smooth(u - iu);
                // The remainder joins the last column to the first and lets w exceed wrap_w.
                int a = iu % n, b = (iu + 1) % n;
                float top = r0[a] + (r0[b] - r0[a]) * fu, bottom = r1[a] + (r1[b] - r1[a]) * fu;
                dst[x] += amp * (top + (bottom - top) * fv);
            }
        }
        total += amp;
        amp *= 0.5f;
    }
    for (float& f : out) f /= total;
    return out;
}

// --- text

Image text_image(const std::string& font_file, const std::string& text, int pixel_size, float slant, int tracking)
{
    FT_Library lib;
    FT_Face face;
    // Failure to start FreeType or open the face yields a transparent 1x1 image, so callers still
    // get something they can draw.
    if (FT_Init_FreeType(&lib) != 0) return new_image(1, 1);
    if (FT_New_Face(lib, font_file.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "mkassets: cannot open the typeface %s\n", font_file.c_str());
        FT_Done_FreeType(lib);
        return new_image(1, 1);
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
    // FreeType matrices use 16.16 fixed point, where 0x10000 is 1. A slant of 0.25 moves a point 8
    // pixels above the baseline 2 pixels to the right.
    FT_Matrix shear = {0x10000, static_cast<FT_Fixed>(slant * 0x10000), 0, 0x10000};
    FT_Set_Transform(face, &shear, nullptr);
    // The metrics are in 64ths of a pixel, hence the shift by 6. The descender is negative below
    // the baseline, so its sign is turned.
    int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    int descent = static_cast<int>(-face->size->metrics.descender >> 6);
    // Leaves room at both ends for the sideways shift of slanted glyphs.
    int pad = static_cast<int>(std::ceil(std::fabs(slant) * (ascent + descent))) + 2;

    int width = pad * 2;
    // This pass adds up advances to size the image, and the second draws. Both must add the same
    // advance and tracking, or the text would not fit its canvas.
    for (char ch : text) {
        if (FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_DEFAULT) != 0) continue;
        width += static_cast<int>(face->glyph->advance.x >> 6) + tracking;
    }
    Image out = new_image(width, ascent + descent + 2);
    int pen = pad;
    for (char ch : text) {
        // The text is read byte by byte. The cast keeps bytes above 127 from turning into negative
        // character codes.
        if (FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = face->glyph;
        for (unsigned int r = 0; r < g->bitmap.rows; r++)
            for (unsigned int col = 0; col < g->bitmap.width; col++) {
                float cov = g->bitmap.buffer[r * g->bitmap.pitch + col] / 255.0f;
                int x = pen + g->bitmap_left + static_cast<int>(col);
                // The baseline lies ascent + 1 rows down, and bitmap_top counts upwards from it.
                // With ascent 12 and bitmap_top 9 the glyph starts in row 4.
                int y = ascent - g->bitmap_top + static_cast<int>(r) + 1;
                if (x < 0 || y < 0 || x >= out.w || y >= out.h) continue;
                size_t i = static_cast<size_t>(y) * out.w + x;
                out.c[i] = {255, 255, 255};
                // Where neighbouring glyphs overlap, the stronger coverage wins, so a faint edge
                // cannot weaken a solid stroke.
                out.a[i] = std::max(out.a[i], cov);
            }
        pen += static_cast<int>(g->advance.x >> 6) + tracking;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return out;
}

void small_text(Image& im, int x, int y, const std::string& text, Rgb c)
{
    int w = text_length(font, text.c_str());
    int h = text_height(font);
    if (w <= 0) return;
    // Allegro draws the text with its global font on a scratch bitmap, and the white pixels are
    // then copied through plot. This keeps the background out and clips the text to the image.
    BITMAP* b = create_bitmap_ex(24, w, h);
    clear_to_color(b, makecol24(255, 0, 255));
    textout_ex(b, font, text.c_str(), 0, 0, makecol24(255, 255, 255), -1);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            if (getpixel(b, i, j) == makecol24(255, 255, 255)) plot(im, x + i, y + j, c);
    destroy_bitmap(b);
}

// --- output

void dither_565(Image& im)
{
    // The game keeps the top 5, 6 and 5 bits; an ordered offset below one step
    // before that cut spreads each colour over its two nearest levels.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // d / 2 runs from 0 to 7, less than the step of 8. For v = 100, d = 0 gives level 12 and d =
    // 15 gives level 13. The cap at 31 is needed because 255 + 7 would reach 32. Repeating the top
    // bits below spreads the levels over the full range, so 31 becomes 255.
    auto cut5 = [](int v, int d) {
        int q = std::min((std::clamp(v, 0, 255) + d / 2) >> 3, 31);
        return (q << 3) | (q >> 2);
    };
    // Green has 6 bits and a step of 4, so its offset runs from 0 to 3.
    auto cut6 = [](int v, int d) {
        int q = std::min((std::clamp(v, 0, 255) + d / 4) >> 2, 63);
        return (q << 2) | (q >> 4);
    };
    for (int y = 0; y < im.h; y++) {
        Rgb* row = &im.c[static_cast<size_t>(y) * im.w];
        for (int x = 0; x < im.w; x++) {
            int d = bayer[y & 3][x & 3];
            Rgb& c = row[x];
            c = {cut5(c.r, d), cut6(c.g, d), cut5(c.b, d)};
        }
    }
}

// The caller owns the returned bitmap and must destroy it; the result is null if it could not be
// created.
BITMAP* to_bitmap(const Image& im)
{
    BITMAP* b = create_bitmap_ex(24, im.w, im.h);
    if (!b) return nullptr;
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) {
            size_t i = static_cast<size_t>(y) * im.w + x;
            Rgb c = im.a[i] < 0.5f ? Rgb{255, 0, 255} : clamp_rgb(im.c[i]);
            // A solid colour this close to magenta would become the mask colour once cut to 5, 6
            // and 5 bits. Green 4 is the lowest value that survives the cut, so the pixel stays
            // visible.
            if (im.a[i] >= 0.5f && c.r >= 248 && c.g < 4 && c.b >= 248) c.g = 4;
            _putpixel24(b, x, y, makecol24(c.r, c.g, c.b));
        }
    return b;
}

Image from_bitmap(BITMAP* bmp)
{
    Image im = new_image(bmp->w, bmp->h);
    int depth = bitmap_color_depth(bmp);
    int mask = bitmap_mask_color(bmp);
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++) {
            int c = getpixel(bmp, x, y);
            // Mask pixels keep the zero coverage of the new image; the others become fully solid.
            // The bitmap is only read and remains the caller's.
            if (c == mask) continue;
            size_t i = static_cast<size_t>(y) * im.w + x;
            im.c[i] = {getr_depth(depth, c), getg_depth(depth, c), getb_depth(depth, c)};
            im.a[i] = 1.0f;
        }
    return im;
}

// Lays the objects out in rows with a label above each and writes the sheet as a PNG. The given
// width is a minimum.
bool write_contact_sheet(const std::string& path, const std::string& title,
                         const std::vector<SheetObject>& objects, int width)
{
    constexpr int margin = 10, gap = 3, label_h = 12;
    // Widens the sheet until the widest object fits between the margins.
    for (const SheetObject& o : objects) {
        int frames = std::max(1, o.frames);
        width = std::max(width, o.picture->w + (frames - 1) * gap + 2 * margin + 2);
    }
    // First pass places the objects in rows; the second draws them.
    struct Place { int x, y; };
    std::vector<Place> places;
    int x = margin, y = margin + 16, row_h = 0;
    for (const SheetObject& o : objects) {
        int frames = std::max(1, o.frames);
        // At least 96 pixels are reserved, so that the label of a tiny picture has room.
        int w = std::max(o.picture->w + (frames - 1) * gap + 2, 8 * 12);
        int h = o.picture->h + label_h + 4;
        // The second test stops an object that is already first in its row from opening another,
        // which would leave an empty row.
        if (x + w > width - margin && x > margin) {
            x = margin;
            y += row_h + margin;
            row_h = 0;
        }
        places.push_back({x, y});
        x += w + margin;
        row_h = std::max(row_h, h);
    }
    Image sheet = filled_image(width, y + row_h + margin, {36, 36, 44});
    small_text(sheet, margin, margin - 2, title, {230, 230, 240});
    for (size_t n = 0; n < objects.size(); n++) {
        const SheetObject& o = objects[n];
        int frames = std::max(1, o.frames);
        // The frames lie side by side at equal widths; columns left over by the division are not
        // shown.
        int fw = o.picture->w / frames;
        char label[64];
        std::snprintf(label, sizeof label, "%zu: %dx%d/%d", n, o.picture->w, o.picture->h, frames);
        small_text(sheet, places[n].x, places[n].y, label, {200, 220, 255});
        int top = places[n].y + label_h + 2;
        for (int f = 0; f < frames; f++) {
            int left = places[n].x + 1 + f * (fw + gap);
            // The rectangle is one pixel larger on each side. The frame drawn over it leaves that
            // pixel as a border.
            fill_rect(sheet, left - 1, top - 1, left + fw, top + o.picture->h, {90, 90, 110});
            for (int j = 0; j < o.picture->h; j++)
                for (int i = 0; i < fw; i++) {
                    int sx = f * fw + i;
                    size_t k = static_cast<size_t>(j) * o.picture->w + sx;
                    // Checks of 4 by 4 pixels show through wherever the picture is transparent.
                    bool checker = ((i >> 2) + (j >> 2)) & 1;
                    Rgb c = o.picture->a[k] >= 0.5f ? o.picture->c[k]
                                                    : (checker ? Rgb{58, 58, 70} : Rgb{72, 72, 86});
                    plot(sheet, left + i, top + j, c);
                }
            // A negative hot_x means no hot spot. Otherwise a red dot on the top border marks its
            // column and one on the left border its row, so the picture stays uncovered.
            if (o.hot_x >= 0) {
                plot(sheet, left + o.hot_x, top - 1, {255, 60, 60});
                plot(sheet, left - 1, top + o.hot_y, {255, 60, 60});
            }
        }
    }
    BITMAP* b = to_bitmap(sheet);
    bool ok = b && write_png(path, b);
    if (b) destroy_bitmap(b);
    return ok;
}
