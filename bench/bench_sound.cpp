// What sound costs: the game thread's price of starting an effect, and the
// audio thread's price of rendering one buffer of stage music.
#include "shell/sound.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string game_file(const char* relative) { return std::string(CATWING_GAME_DIR) + "/" + relative; }

// Starting an effect on a free channel and panning it, as a shot or an
// explosion does.
void BM_PlayAndPan(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!FSOUND_Init(32000, 64, 0)) {
        state.SkipWithError("no audio");
        return;
    }
    FSOUND_SAMPLE* s = FSOUND_Sample_Load(FSOUND_UNMANAGED, game_file("sons/tirlsr.wav").c_str(), FSOUND_LOOP_OFF, 0);
    FSOUND_Sample_SetDefaults(s, -1, 125, 128, -1);
    int pan = 0;
    for (auto _ : state) {
        int channel = FSOUND_PlaySound(FSOUND_FREE, s);
        FSOUND_SetPan(channel, pan);
        pan = (pan + 37) & 255;
        benchmark::DoNotOptimize(channel);
    }
    FSOUND_Close();
}
BENCHMARK(BM_PlayAndPan);

// One mixer buffer (1024 frames at 32 kHz, 32 ms of sound) of each stage
// tune, with the interpolation filter of the given length: 4 taps as the game
// renders, beside the library's default 8 and the linear 2 it could choose.
void BM_RenderMusicBuffer(benchmark::State& state)
{
    const char* file = state.range(0) == 1 ? "sons/music1.it" : "sons/music2.it";
    std::ifstream in(game_file(file), std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(in)), {});
    openmpt_module* m = openmpt_module_create_from_memory2(data.data(), data.size(), openmpt_log_func_silent,
                                                           nullptr, openmpt_error_func_ignore, nullptr, nullptr,
                                                           nullptr, nullptr);
    if (!m) {
        state.SkipWithError("module does not load");
        return;
    }
    openmpt_module_set_repeat_count(m, -1);
    openmpt_module_set_render_param(m, OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH, int(state.range(1)));
    std::vector<float> buffer(2 * 1024);
    for (auto _ : state) {
        benchmark::DoNotOptimize(openmpt_module_read_interleaved_float_stereo(m, 32000, 1024, buffer.data()));
    }
    openmpt_module_destroy(m);
}
BENCHMARK(BM_RenderMusicBuffer)
    ->Args({1, 4})
    ->Args({2, 4})
    ->Args({1, 8})
    ->Args({2, 8})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
