// One empty frame of play: a stage scrolling with its background and status
// bar, no ship, no enemy, no shot; the whole body of the frame loop.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "game/frame.h"
#include "game/view.h"
#include "world/scroll.h"

namespace {

void BM_EmptyFrameOfPlay(benchmark::State& state)
{
    static bool ok = start_bench_game(0, 5);
    if (!ok) {
        state.SkipWithError("no game folder or no assets");
        return;
    }
    for (auto _ : state) {
        image_de_jeu(NO_CONTROLS, 1);
        if (defilement_fini()) pos_tilex = pos_ecranx = pos_mondex = 0;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EmptyFrameOfPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
