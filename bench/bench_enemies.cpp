// A busy frame of play with the enemies: 60 of every ordinary kind on the
// screen, 100 shots in flight and 30 explosions, with the composition of the
// same frames weighed against a plain copy of the frame buffer.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

#include "bench_game.h"
#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/screen.h"
#include "game/view.h"
#include "world/scroll.h"

namespace {

constexpr int ENEMY_COUNT = 60;
constexpr int SHOT_COUNT = 100;
constexpr int EXPLOSION_COUNT = 30;

template <typename T>
int count(const T* r)
{
    int n = 0;
    for (; r; r = r->next) n++;
    return n;
}

// Kinds 1 to 10 in turn at free places of the view; what left, burst or rammed
// in the last frame is replaced, so every frame starts with the same load.
void top_up(int& k)
{
    for (int n = count(ennemi_list), tries = 0; n < ENEMY_COUNT && tries < 10000; tries++, k++) {
        int x = pos_mondex + 60 + (k * 41) % 560, y = 60 + (k * 67) % 380;
        if (collision_monde(x, y)) continue;
        int kind = 1 + k % 10;
        // p3 1: the first flyer and missile variants, a column segment already grown
        creation_ennemi(x, y, kind, 180, 30, 1);
        n++;
    }
    for (int n = count(haut_list_tir_play) + count(haut_list_tir_ennemi), tries = 0; n < SHOT_COUNT && tries < 10000;
         tries++, k++) {
        int x = pos_mondex + 40 + (k * 37) % 560, y = 60 + (k * 53) % 380;
        if (collision_monde(x, y)) continue;
        creation_tir(k % 2, k % 2 ? 8 : 0, x, y, k % 2 ? -3 : 4, 0);
        n++;
    }
    for (int n = count(explo_list); n < EXPLOSION_COUNT; n++, k++)
        creation_explosion(1 + k % 4, pos_mondex + 20.0f * (k % 32), 60.0f + (k * 71) % 400);
    Life = 79;
    Exit_stage = 0;
}

void BM_FramePlayEnemies(benchmark::State& state)
{
    static bool ok = start_bench_game(1, 7);
    if (!ok) {
        state.SkipWithError("the game folder lacks its files");
        return;
    }
    BITMAP* shown = create_bitmap(640, 480);
    int k = 0;
    int scroll = 1;
    double compose_ns = 0, blit_ns = 0;
    for (auto _ : state) {
        top_up(k);
        auto t0 = std::chrono::steady_clock::now();
        image_de_jeu(NO_CONTROLS, scroll);
        auto t1 = std::chrono::steady_clock::now();
        // the same frame composed again, and the copy it is weighed against
        refresh_screen();
        auto t2 = std::chrono::steady_clock::now();
        blit(main_buffer, shown, pos_ecranx + 16, 0, 0, 0, 640, 480);
        auto t3 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        compose_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
        blit_ns += std::chrono::duration<double, std::nano>(t3 - t2).count();
        if (pos_tilex > 405) scroll = 0;
        benchmark::ClobberMemory();
    }
    state.counters["enemies"] = count(ennemi_list);
    state.counters["composition_us"] = compose_ns / state.iterations() / 1000;
    state.counters["plain_blit_us"] = blit_ns / state.iterations() / 1000;
    state.counters["in_plain_blits"] = compose_ns / blit_ns;
    destroy_bitmap(shown);
}
BENCHMARK(BM_FramePlayEnemies)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
