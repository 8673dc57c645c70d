// Drawing the line-up of each stage on a map assembled from the game's own files.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "bench_game.h"
#include "enemies/enemy.h"
#include "enemies/placement.h"
#include "game/progress.h"
#include "game/resources.h"
#include "world/stage.h"

namespace {

void BM_CreateEnnemis(benchmark::State& state)
{
    // Start-up runs once for all three stages, and its result is kept.
    static bool ok = start_bench_program() && init_jeu();
    if (!ok) {
        state.SkipWithError("the game folder lacks its files");
        return;
    }
    Stage = static_cast<int>(state.range(0));
    // Seeded once, ahead of the loading and outside the loop, so the iterations do not restart the
    // random sequence.
    std::srand(1);
    if (!load_stage()) {
        state.SkipWithError("load_stage failed");
        return;
    }
    for (auto _ : state) {
        create_ennemis();
        benchmark::DoNotOptimize(tab_ennemis);
        benchmark::ClobberMemory();
    }
    // Stage is a global, so later benchmarks would inherit the last argument.
    Stage = 1;
}
// Five runs per stage, reported only as their mean, median and spread.
BENCHMARK(BM_CreateEnnemis)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
