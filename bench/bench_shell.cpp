// The composition work of the fades, without the retrace wait.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "game/view.h"
#include "shell/fades.h"
#include "shell/library.h"

namespace {

// Both fades call this, but the library is started and the background colour set only the first
// time.
void start_headless()
{
    static bool started = false;
    if (started) return;
    demarre_bibliotheque_sans_systeme(16);
    fondr = 143;
    fondg = 88;
    fondb = 89;
    started = true;
}

void picture_of(BITMAP* b)
{
    // Each channel wraps at 256: the pixel at x 300, y 5 gets red 44, green 5 and blue 41.
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) putpixel(b, x, y, makecol(x & 255, y & 255, (x ^ y) & 255));
}

void BM_FadeOutPicture(benchmark::State& state)
{
    start_headless();
    BITMAP* saved = create_bitmap(640, 480);
    BITMAP* work = create_bitmap(640, 480);
    picture_of(saved);
    int alpha = 3;
    for (auto _ : state) {
        compose_image_fondu(work, saved, alpha);
        // The opacity runs 3, 15, up to 255, then wraps to 11, so the average covers the whole
        // range of a fade.
        alpha = (alpha + 12) % 256;
        benchmark::ClobberMemory();
    }
    destroy_bitmap(saved);
    destroy_bitmap(work);
}
BENCHMARK(BM_FadeOutPicture)->Unit(benchmark::kMicrosecond);

void BM_FadeInPicture(benchmark::State& state)
{
    start_headless();
    // Sixteen columns wider than the view: with pos_ecranx at 0 the blit below reads columns 16 to
    // 655, the last one there is.
    BITMAP* picture = create_bitmap(656, 480);
    BITMAP* work = create_bitmap(656, 480);
    BITMAP* shown = create_bitmap(640, 480);
    picture_of(picture);
    int alpha = 0;
    for (auto _ : state) {
        compose_image_fondu(work, picture, alpha);
        blit(work, shown, pos_ecranx + 16, 0, 0, 0, 640, 480);
        // Steps of 8 give 32 levels, 0 to 248, before returning to 0.
        alpha = (alpha + 8) % 256;
        benchmark::ClobberMemory();
    }
    destroy_bitmap(picture);
    destroy_bitmap(work);
    destroy_bitmap(shown);
}
BENCHMARK(BM_FadeInPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
