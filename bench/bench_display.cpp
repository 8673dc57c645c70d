// Showing one 640 x 480 frame: the plain copy of scale 1 against the
// whole-pixel enlargement of a scaled window (and the library's own stretch),
// and the same into a 32-bit window.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "shell/display.h"
#include "shell/library.h"

namespace {

BITMAP* frame_picture()
{
    static BITMAP* picture = nullptr;
    if (picture) return picture;
    demarre_bibliotheque_sans_systeme(16);
    picture = create_bitmap(IMAGE_L, IMAGE_H);
    for (int y = 0; y < IMAGE_H; y++)
        for (int x = 0; x < IMAGE_L; x++) putpixel(picture, x, y, makecol(x & 255, y & 255, (x ^ y) & 255));
    return picture;
}

void BM_PlainCopy(benchmark::State& state)
{
    BITMAP* src = frame_picture();
    BITMAP* dst = create_bitmap(IMAGE_L, IMAGE_H);
    for (auto _ : state) {
        blit(src, dst, 0, 0, 0, 0, IMAGE_L, IMAGE_H);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * IMAGE_L * IMAGE_H * 2);
    destroy_bitmap(dst);
}
BENCHMARK(BM_PlainCopy);

void BM_ScaledCopy(benchmark::State& state)
{
    int s = static_cast<int>(state.range(0));
    BITMAP* src = frame_picture();
    BITMAP* dst = create_bitmap(IMAGE_L * s, IMAGE_H * s);
    for (auto _ : state) {
        copie_a_l_echelle(src, dst, s, 0, IMAGE_H);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * IMAGE_L * IMAGE_H * 2 * s * s);
    destroy_bitmap(dst);
}
BENCHMARK(BM_ScaledCopy)->Arg(2)->Arg(3)->Arg(4);

// Into a 32-bit window (a 24- or 32-bit display): the conversion on the way,
// against the library's own blit between the two depths.
void BM_ScaledCopyTo32(benchmark::State& state)
{
    int s = static_cast<int>(state.range(0));
    BITMAP* src = frame_picture();
    BITMAP* dst = create_bitmap_ex(32, IMAGE_L * s, IMAGE_H * s);
    for (auto _ : state) {
        copie_a_l_echelle(src, dst, s, 0, IMAGE_H);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * IMAGE_L * IMAGE_H * 4 * s * s);
    destroy_bitmap(dst);
}
BENCHMARK(BM_ScaledCopyTo32)->Arg(1)->Arg(2);

// The same pixels in columns of the given width, at scale 2, as the end
// show's changed rectangles go to a doubled window: how the row's width
// weighs on the conversion.
void BM_ScaledCopyTo32InColumns(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    BITMAP* src = frame_picture();
    BITMAP* dst = create_bitmap_ex(32, IMAGE_L * 2, IMAGE_H * 2);
    long pixels = 0;
    for (auto _ : state) {
        for (int x = 3; x + w <= IMAGE_L; x += w) {
            copie_a_l_echelle(src, dst, 2, 0, IMAGE_H, x, x + w);
            pixels += long(w) * IMAGE_H;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(pixels * 4 * 4);
    destroy_bitmap(dst);
}
BENCHMARK(BM_ScaledCopyTo32InColumns)->Arg(48)->Arg(160)->Arg(316)->Arg(637);

void BM_LibraryBlitTo32(benchmark::State& state)
{
    BITMAP* src = frame_picture();
    BITMAP* dst = create_bitmap_ex(32, IMAGE_L, IMAGE_H);
    for (auto _ : state) {
        blit(src, dst, 0, 0, 0, 0, IMAGE_L, IMAGE_H);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * IMAGE_L * IMAGE_H * 4);
    destroy_bitmap(dst);
}
BENCHMARK(BM_LibraryBlitTo32);

void BM_LibraryStretch(benchmark::State& state)
{
    int s = static_cast<int>(state.range(0));
    BITMAP* src = frame_picture();
    BITMAP* dst = create_bitmap(IMAGE_L * s, IMAGE_H * s);
    for (auto _ : state) {
        stretch_blit(src, dst, 0, 0, IMAGE_L, IMAGE_H, 0, 0, IMAGE_L * s, IMAGE_H * s);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(dst);
}
BENCHMARK(BM_LibraryStretch)->Arg(2);

}  // namespace
