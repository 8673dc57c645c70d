#include "shell/drawing.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The part of src that lands inside dst's drawable area.
struct Zone {
    int sx, sy;  // first source pixel
    int dx, dy;  // where it goes
    int w, h;
};

// Rows can be handled directly between two 16-bit memory bitmaps that do not
// share their pixels (a row would be overwritten before it is read) and
// switch their rows alike: a picture that watches the rows written to it
// (the scaled screen) is drawn on through the library.
bool en_rangs_16(BITMAP* src, BITMAP* dst)
{
    return is_memory_bitmap(src) && is_memory_bitmap(dst) && bitmap_color_depth(src) == 16 &&
           bitmap_color_depth(dst) == 16 && !is_same_bitmap(src, dst) && src->write_bank == dst->write_bank;
}

// The part of src at (x, y) that lies inside dst's clipping rectangle, or
// inside its edges when clipping is off. Empty when w or h is 0 or less.
Zone decoupe(BITMAP* src, BITMAP* dst, int x, int y)
{
    int left = 0, top = 0, right = dst->w, bottom = dst->h;
    if (dst->clip) {
        left = dst->cl;
        top = dst->ct;
        right = dst->cr;
        bottom = dst->cb;
    }
    Zone z;
    z.sx = x < left ? left - x : 0;
    z.sy = y < top ? top - y : 0;
    z.dx = x + z.sx;
    z.dy = y + z.sy;
    z.w = (x + src->w < right ? x + src->w : right) - z.dx;
    z.h = (y + src->h < bottom ? y + src->h : bottom) - z.dy;
    return z;
}

uint16_t* rang(BITMAP* b, int row, int column) { return reinterpret_cast<uint16_t*>(b->line[row]) + column; }

void rang_masque(const uint16_t* __restrict s, uint16_t* __restrict d, int w, uint16_t mask)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i m = _mm_set1_epi16(static_cast<short>(mask));
    for (; i + 8 <= w; i += 8) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i hole = _mm_cmpeq_epi16(a, m);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_or_si128(_mm_and_si128(hole, b), _mm_andnot_si128(hole, a)));
    }
#endif
    for (; i < w; i++)
        if (s[i] != mask) d[i] = s[i];
}

// Allegro's 16-bit translucency: green moved above red and blue so that the
// three mix in one multiplication, n in 32nds.
inline uint16_t melange(uint32_t over, uint32_t under, uint32_t n)
{
    over = (over | over << 16) & 0x7E0F81F;
    under = (under | under << 16) & 0x7E0F81F;
    uint32_t r = ((over - under) * n / 32 + under) & 0x7E0F81F;
    return static_cast<uint16_t>(r | r >> 16);
}

// Each pixel of s that is not the mask colour mixed over d, n in 32nds:
// every pixel mixed and the mask's kept from d, so that the loop has no
// branch and the compiler makes vector code of it, in the processor's
// widest vectors (explosions and shields spend their time here).
__attribute__((target_clones("avx2", "default"))) void rang_translucide(const uint16_t* __restrict s,
                                                                        uint16_t* __restrict d, int w,
                                                                        uint16_t mask, uint32_t n)
{
    for (int i = 0; i < w; i++) {
        const uint16_t m = melange(s[i], d[i], n);
        d[i] = s[i] != mask ? m : d[i];
    }
}

// Calls ligne(s, d, w) for each row of src that lands in dst; false, having
// drawn nothing, when Allegro must draw instead.
template <typename Ligne>
bool par_rangs(BITMAP* src, BITMAP* dst, int x, int y, Ligne ligne)
{
    if (!en_rangs_16(src, dst)) return false;
    Zone z = decoupe(src, dst, x, y);
    if (z.w > 0)
        for (int r = 0; r < z.h; r++) ligne(rang(src, z.sy + r, z.sx), rang(dst, z.dy + r, z.dx), z.w);
    return true;
}

}  // namespace

// The width of the landscape's tiles, which are most of what copie_bitmap
// copies (the world's own constant lies above this layer).
constexpr int LARGEUR_TILE = 32;

void copie_bitmap(BITMAP* src, BITMAP* dst, int x, int y)
{
    // a whole row of a tile is a copy of fixed size, made in place of a call
    auto copie = [](const uint16_t* s, uint16_t* d, int w) {
        if (w == LARGEUR_TILE) std::memcpy(d, s, sizeof(uint16_t) * LARGEUR_TILE);
        else std::memcpy(d, s, sizeof(uint16_t) * size_t(w));
    };
    if (!par_rangs(src, dst, x, y, copie)) blit(src, dst, 0, 0, x, y, src->w, src->h);
}

void copie_masquee(BITMAP* src, BITMAP* dst, int x, int y)
{
    const uint16_t mask = static_cast<uint16_t>(bitmap_mask_color(src));
    auto copie = [mask](const uint16_t* s, uint16_t* d, int w) { rang_masque(s, d, w, mask); };
    if (!par_rangs(src, dst, x, y, copie)) masked_blit(src, dst, 0, 0, x, y, src->w, src->h);
}

void copie_translucide(BITMAP* src, BITMAP* dst, int x, int y, int alpha)
{
    const uint16_t mask = static_cast<uint16_t>(bitmap_mask_color(src));
    const uint32_t n = alpha > 0 ? uint32_t(alpha + 1) / 8 : 0;
    auto melange_rang = [mask, n](const uint16_t* s, uint16_t* d, int w) { rang_translucide(s, d, w, mask, n); };
    if (par_rangs(src, dst, x, y, melange_rang)) return;
    set_trans_blender(0, 0, 0, alpha);
    draw_trans_sprite(dst, src, x, y);
}

BITMAP* duplique_bitmap(BITMAP* src, int w, int h)
{
    BITMAP* b = create_bitmap(w, h);
    if (b) {
        clear_bitmap(b);
        blit(src, b, 0, 0, 0, 0, w, h);
    }
    return b;
}
