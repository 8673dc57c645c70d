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

bool en_rangs_16(BITMAP* src, BITMAP* dst)
{
    return is_memory_bitmap(src) && is_memory_bitmap(dst) && bitmap_color_depth(src) == 16 &&
           bitmap_color_depth(dst) == 16;
}

bool decoupe(BITMAP* src, BITMAP* dst, int x, int y, Zone& z)
{
    int left = 0, top = 0, right = dst->w, bottom = dst->h;
    if (dst->clip) {
        left = dst->cl;
        top = dst->ct;
        right = dst->cr;
        bottom = dst->cb;
    }
    z.sx = x < left ? left - x : 0;
    z.sy = y < top ? top - y : 0;
    z.dx = x + z.sx;
    z.dy = y + z.sy;
    z.w = (x + src->w < right ? x + src->w : right) - z.dx;
    z.h = (y + src->h < bottom ? y + src->h : bottom) - z.dy;
    return z.w > 0 && z.h > 0;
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

}  // namespace

void copie_bitmap(BITMAP* src, BITMAP* dst, int x, int y)
{
    Zone z;
    if (!en_rangs_16(src, dst)) {
        blit(src, dst, 0, 0, x, y, src->w, src->h);
        return;
    }
    if (!decoupe(src, dst, x, y, z)) return;
    for (int r = 0; r < z.h; r++)
        std::memmove(rang(dst, z.dy + r, z.dx), rang(src, z.sy + r, z.sx), 2 * size_t(z.w));
}

void copie_masquee(BITMAP* src, BITMAP* dst, int x, int y)
{
    Zone z;
    if (!en_rangs_16(src, dst) || src == dst) {
        masked_blit(src, dst, 0, 0, x, y, src->w, src->h);
        return;
    }
    if (!decoupe(src, dst, x, y, z)) return;
    const uint16_t mask = static_cast<uint16_t>(bitmap_mask_color(src));
    for (int r = 0; r < z.h; r++) rang_masque(rang(src, z.sy + r, z.sx), rang(dst, z.dy + r, z.dx), z.w, mask);
}

void copie_translucide(BITMAP* src, BITMAP* dst, int x, int y, int alpha)
{
    set_trans_blender(0, 0, 0, alpha);
    Zone z;
    if (!en_rangs_16(src, dst) || src == dst) {
        draw_trans_sprite(dst, src, x, y);
        return;
    }
    if (!decoupe(src, dst, x, y, z)) return;
    const uint16_t mask = static_cast<uint16_t>(bitmap_mask_color(src));
    const uint32_t n = alpha > 0 ? uint32_t(alpha + 1) / 8 : 0;
    for (int r = 0; r < z.h; r++) {
        const uint16_t* s = rang(src, z.sy + r, z.sx);
        uint16_t* d = rang(dst, z.dy + r, z.dx);
        for (int i = 0; i < z.w; i++)
            if (s[i] != mask) d[i] = melange(s[i], d[i], n);
    }
}
