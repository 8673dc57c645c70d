// The built effects and modules, read by the libraries the game plays them
// with: every WAV in the sound layer, every module in libopenmpt.
#include "allegro_env.h"
#include "shell/sound.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The seventeen effects of play and the two of the menus.
const char* const effect_files[] = {
    "tirbbl", "tirlsr", "tirmsl", "tirpwr", "petiteexpl", "bigexpl", "touch",
    "bonus", "tiren1", "tiren4", "tiren5", "tiren6", "tiren7", "tiren8",
    "enem10", "tirboss1", "tirspecial", "bouton", "click",
};
// Adding or dropping a name stops the build until the count here is changed as well.
static_assert(sizeof effect_files / sizeof effect_files[0] == 19, "19 effects");

std::string effect_path(const char* name) { return game_file(std::string("sons/") + name + ".wav"); }

std::vector<char> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The empty braces stand for the end-of-stream iterator. A file that cannot be opened gives an
    // empty vector, not an error, so the callers have to notice it themselves.
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

TEST(SoundAssets, EveryEffectLoadsInTheMixer)
{
    // SDL's disk driver writes the mixed sound to a file, so the test needs no sound card. Both
    // variables must be set before the audio device is opened.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "disk_output.raw", 1);
    ASSERT_TRUE(FSOUND_Init(32000, 8, 0));
    for (const char* name : effect_files) {
        FSOUND_SAMPLE* s = FSOUND_Sample_Load(FSOUND_UNMANAGED, effect_path(name).c_str(), FSOUND_LOOP_OFF, 0);
        EXPECT_NE(s, nullptr) << name;
        FSOUND_Sample_Free(s);
    }
    FSOUND_Close();
}

// What a player hears of an effect: short, clean edges, audible, unclipped.
TEST(SoundAssets, EveryEffectIsShortCleanAndAudible)
{
    std::vector<std::vector<int16_t>> seen;
    for (const char* name : effect_files) {
        SCOPED_TRACE(name);
        SDL_AudioSpec format;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(effect_path(name).c_str(), &format, &buffer, &bytes), nullptr) << SDL_GetError();
        // The sample count below divides the bytes by two, which holds only for 16-bit data; one
        // channel makes each sample a frame.
        EXPECT_EQ(format.format, AUDIO_S16LSB);
        EXPECT_EQ(format.channels, 1);
        std::vector<int16_t> pcm(bytes / 2);
        std::copy_n(reinterpret_cast<int16_t*>(buffer), pcm.size(), pcm.begin());
        SDL_FreeWAV(buffer);

        // This has to stop the test, because front() and back() below are undefined on an empty
        // vector.
        ASSERT_GT(pcm.size(), 100u);
        // Samples over rate gives seconds for mono sound: 44100 samples at 22050 Hz make exactly
        // 2.0 and fail.
        EXPECT_LT(double(pcm.size()) / format.freq, 2.0) << "longer than two seconds";
        int peak = 0;
        // Both signs count, and as an int the lowest sample, -32768, gives 32768 instead of
        // overflowing.
        for (int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, 32000) << "clipped";
        EXPECT_GT(peak, 6000) << "too quiet to hear";
        // no click where it starts or ends
        EXPECT_LT(std::abs(int(pcm.front())), 100);
        EXPECT_LT(std::abs(int(pcm.back())), 100);
        // Vectors are equal only when length and samples all match, so this finds exact copies,
        // not similar sounds.
        for (const auto& other : seen) EXPECT_NE(pcm, other) << "the same sound as another file";
        seen.push_back(pcm);
    }
}

struct Module {
    const char* file;
    const char* title;
};
const Module modules[] = {
    {"sons/music1.it", "Teal Cavern Run"},
    {"sons/music2.it", "Steel Depths"},
};

std::string metadata(openmpt_module* m, const char* key)
{
    // The caller owns the returned string, so it is copied into s before it goes back to the
    // library.
    const char* v = openmpt_module_get_metadata(m, key);
    std::string s = v ? v : "";
    openmpt_free_string(v);
    return s;
}

TEST(SoundAssets, EveryModuleIsAWellFormedTrackerTuneOfAMinuteOrMore)
{
    for (const Module& mod : modules) {
        SCOPED_TRACE(mod.file);
        std::vector<char> data = read_file(game_file(mod.file));
        ASSERT_FALSE(data.empty());
        openmpt_module* m = openmpt_module_create_from_memory2(data.data(), data.size(), openmpt_log_func_silent,
                                                               nullptr, openmpt_error_func_ignore, nullptr,
                                                               nullptr, nullptr, nullptr);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(metadata(m, "type"), "it");
        EXPECT_EQ(metadata(m, "title"), mod.title);
        EXPECT_EQ(metadata(m, "warnings"), "") << "libopenmpt found something odd";
        EXPECT_GE(openmpt_module_get_duration_seconds(m), 60.0);
        EXPECT_GE(openmpt_module_get_num_channels(m), 8);
        EXPECT_GE(openmpt_module_get_num_samples(m), 8);
        EXPECT_GE(openmpt_module_get_num_instruments(m), 8);
        EXPECT_GE(openmpt_module_get_num_patterns(m), 8);

        // One whole pass, as the game's mixer would render it.
        constexpr int rate = 32000;
        constexpr int window = 2 * rate;  // two seconds, in frames
        std::vector<float> block(2 * 4096);
        // quietest starts at 1.0 and can only be lowered by a full window.
        double sum = 0.0, window_sum = 0.0, quietest = 1.0, peak = 0.0;
        size_t frames = 0, in_window = 0;
        size_t got;
        // With libopenmpt's default repeat count of 0 the tune plays once, and a read of 0 frames
        // marks its end.
        while ((got = openmpt_module_read_interleaved_float_stereo(m, rate, 4096, block.data())) > 0) {
            for (size_t i = 0; i < got; i++) {
                float l = block[2 * i], r = block[2 * i + 1];
                peak = std::max({peak, double(std::fabs(l)), double(std::fabs(r))});
                // Mean power of the two channels: l = r = 0.5 gives 0.25, whose root is again 0.5.
                double e = 0.5 * (double(l) * l + double(r) * r);
                sum += e;
                window_sum += e;
                // The windows do not overlap, and an unfinished one at the end of the tune is
                // never compared.
                if (++in_window == window) {
                    quietest = std::min(quietest, std::sqrt(window_sum / window));
                    window_sum = 0.0;
                    in_window = 0;
                }
                frames++;
            }
        }
        // Destroyed before the checks, since a failing ASSERT returns from the test at once and
        // would leak the module.
        openmpt_module_destroy(m);
        // More than 1,920,000 frames. This also keeps the division by frames below away from zero
        // and means at least thirty windows have set quietest.
        ASSERT_GT(frames, size_t(60 * rate));
        EXPECT_LT(peak, 0.98) << "the mix clips";
        EXPECT_GT(std::sqrt(sum / frames), 0.05) << "too quiet";
        EXPECT_GT(quietest, 0.01) << "a silent stretch";
    }
}

// After the last order the tune goes on from its first verse, not the intro.
TEST(SoundAssets, EveryModuleLoopsBackIntoTheTune)
{
    for (const Module& mod : modules) {
        SCOPED_TRACE(mod.file);
        std::vector<char> data = read_file(game_file(mod.file));
        openmpt_module* m = openmpt_module_create_from_memory2(data.data(), data.size(), openmpt_log_func_silent,
                                                               nullptr, openmpt_error_func_ignore, nullptr,
                                                               nullptr, nullptr, nullptr);
        ASSERT_NE(m, nullptr);
        // -1 repeats without end; otherwise the read below would stop short at the end of the
        // tune.
        openmpt_module_set_repeat_count(m, -1);
        const int orders = openmpt_module_get_num_orders(m);
        // Orders count from 0. Starting near the end of the last one lets a short render cross the
        // loop point.
        openmpt_module_set_position_order_row(m, orders - 1, 60);
        std::vector<float> block(2 * 8000);
        // 8000 frames at 8000 Hz are one second of music.
        EXPECT_EQ(openmpt_module_read_interleaved_float_stereo(m, 8000, 8000, block.data()), 8000u);
        // Order 1 is the second entry: the loop must skip order 0.
        EXPECT_EQ(openmpt_module_get_current_order(m), 1);
        openmpt_module_destroy(m);
    }
}

}  // namespace
