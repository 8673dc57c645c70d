// Replays: what recording adds to a frame (the controls read and their word
// kept), and the size of the file of a long game whose players change their
// controls every few frames, as a player at the keyboard does.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "game/frame.h"
#include "game/replay.h"
#include "players/commands.h"
#include "shell/replay_file.h"

#include <cstdint>

namespace {

void BM_ControlsRead(benchmark::State& state)
{
    start_bench_program();
    Commandes c[2];
    for (auto _ : state) {
        lit_commandes(c);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_ControlsRead);

void BM_ControlsReadAndRecorded(benchmark::State& state)
{
    start_bench_program();
    Commandes c[2];
    int64_t frames = 0;
    for (auto _ : state) {
        // a new record now and then, as games end, outside the timing
        if (frames++ % 100000 == 0) {
            state.PauseTiming();
            commence_partie_replay();
            state.ResumeTiming();
        }
        commandes_image(c);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_ControlsReadAndRecorded);

// 40 minutes of play (beyond any whole game of three stages) in three stages,
// both players changing a control every 2 to 17 frames; with argument 1 player
// 1 also taps fire every other frame throughout, the most changes a player makes.
void BM_FileOfALongGame(benchmark::State& state)
{
    constexpr int FRAMES = 40 * 60 * 36;
    Replay r;
    uint32_t seed = 1;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    uint16_t word = 0;
    int hold = 0;
    for (int s = 0; s < 3; s++) {
        Replay_segment seg{static_cast<uint32_t>(s + 1), 10, 0, {}};
        for (int f = 0; f < FRAMES / 3; f++) {
            if (--hold <= 0) {
                word ^= static_cast<uint16_t>(1u << next(12));
                hold = 2 + next(16);
            }
            seg.commandes.push_back(state.range(0) && f % 2 ? static_cast<uint16_t>(word ^ 16) : word);
        }
        r.segments.push_back(seg);
    }
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = octets_replay(r).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FileOfALongGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
