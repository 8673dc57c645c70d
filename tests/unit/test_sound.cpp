// The sound layer against SDL's disk audio driver: what the layer mixes ends
// up in a file, which the tests measure.
#include "allegro_env.h"
#include "game/pan.h"
#include "game/view.h"
#include "shell/sound.h"
#include "wav_fixture.h"

#include <SDL.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const OUTPUT = "disk_output.raw";
const char* const TONE = "tone.wav";

// A 440 Hz tone, mono 16-bit at 44.1 kHz, with soft edges.
void write_tone(const char* path, double seconds, double amplitude)
{
    const int rate = 44100;
    const int n = int(seconds * rate);
    std::vector<int16_t> tone(n);
    for (int i = 0; i < n; i++) {
        double edge = std::min(1.0, std::min(i, n - 1 - i) / 200.0);
        double v = amplitude * edge * std::sin(2.0 * M_PI * 440.0 * i / rate);
        tone[i] = int16_t(std::lround(v * 32767.0));
    }
    ASSERT_TRUE(write_test_wav(path, rate, tone));
}

// Opens the layer on the disk driver, as the game does at start-up.
bool open_disk_audio()
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", OUTPUT, 1);
    std::remove(OUTPUT);
    return FSOUND_Init(32000, 64, 0);
}

// How many stereo frames the driver has written so far.
size_t written_frames()
{
    struct stat st {};
    if (stat(OUTPUT, &st) != 0) return 0;
    return size_t(st.st_size) / (2 * sizeof(int16_t));
}

struct Stereo {
    std::vector<float> left, right;
    int rate = 0;
};

// Closes the layer and reads back what it wrote (16-bit stereo).
Stereo close_and_read(int rate)
{
    FSOUND_Close();
    Stereo out;
    out.rate = rate;
    std::FILE* f = std::fopen(OUTPUT, "rb");
    if (!f) return out;
    int16_t frame[2];
    while (std::fread(frame, sizeof frame, 1, f) == 1) {
        out.left.push_back(frame[0] / 32768.0f);
        out.right.push_back(frame[1] / 32768.0f);
    }
    std::fclose(f);
    return out;
}

int output_rate() { return frequence_sortie(); }

double rms(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min(to, v.size());
    if (from >= to) return 0.0;
    double sum = 0.0;
    for (size_t i = from; i < to; i++) sum += double(v[i]) * v[i];
    return std::sqrt(sum / double(to - from));
}

// The square root of the whole signal's energy: unlike the RMS it does not
// depend on how much silence the driver wrote after the sound.
double loudness(const std::vector<float>& v)
{
    double sum = 0.0;
    for (float x : v) sum += double(x) * x;
    return std::sqrt(sum);
}

// Plays a sound `times` times at once with the given default volume and pan,
// for long enough to be heard whole, and returns what came out.
Stereo play_file(const char* path, int volume, int pan, int times = 1)
{
    Stereo none;
    if (!open_disk_audio()) return none;
    int rate = output_rate();
    FSOUND_SAMPLE* s = FSOUND_Sample_Load(FSOUND_UNMANAGED, path, FSOUND_LOOP_OFF, 0);
    EXPECT_NE(s, nullptr);
    FSOUND_Sample_SetDefaults(s, -1, volume, 128, -1);
    for (int i = 0; i < times; i++) {
        int channel = FSOUND_PlaySound(FSOUND_FREE, s);
        EXPECT_GE(channel, 0);
        if (pan >= 0) FSOUND_SetPan(channel, pan);
    }
    // Until the mixer has played it out (a loaded machine can be slow), then
    // a little more so that the driver writes its last buffer.
    for (int waited = 0; canaux_en_jeu(-1) && waited < 3000; waited += 20) SDL_Delay(20);
    SDL_Delay(200);
    Stereo out = close_and_read(rate);
    FSOUND_Sample_Free(s);  // unmanaged: the close left it to us
    return out;
}

Stereo play_tone(int volume, int pan) { return play_file(TONE, volume, pan); }

class SoundLayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { write_tone(TONE, 0.25, 0.5); }
};

TEST_F(SoundLayer, InitOpensAndCloseReleasesTheDevice)
{
    ASSERT_TRUE(open_disk_audio());
    EXPECT_EQ(nombre_canaux(), 64);
    EXPECT_GT(output_rate(), 0);
    FSOUND_Close();
    // A second start after a close works like the first.
    ASSERT_TRUE(open_disk_audio());
    FSOUND_Close();
}

TEST_F(SoundLayer, WithNoDeviceEveryOperationIsSilentAndTheConsoleSaysSoOnce)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(FSOUND_Init(32000, 64, 0));
    EXPECT_FALSE(FSOUND_Init(32000, 64, 0));
    std::string err = testing::internal::GetCapturedStderr();
    size_t first = err.find("no audio device");
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("no audio device", first + 1), std::string::npos) << err;
    EXPECT_FALSE(son_disponible());
    // Loading and playing give nothing and do no harm, the real tune included.
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, TONE, FSOUND_LOOP_OFF, 0), nullptr);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, nullptr), -1);
    FSOUND_SetPan(0, 0);
    FMUSIC_MODULE* song = FMUSIC_LoadSong(game_file("sons/music1.it").c_str());
    EXPECT_EQ(song, nullptr);
    FMUSIC_SetMasterVolume(song, 100);
    FMUSIC_PlaySong(song);
    FMUSIC_StopSong(song);
    FMUSIC_FreeSong(song);
    joue_son_pan(nullptr, 0);
    FSOUND_Close();
    ASSERT_TRUE(open_disk_audio());
    EXPECT_TRUE(son_disponible());
    FSOUND_Close();
}

TEST_F(SoundLayer, AMissingSoundOrTuneIsNamedOnceAndPlaysNothing)
{
    ASSERT_TRUE(open_disk_audio());
    FILE* f = std::fopen("garbage.mod", "wb");
    std::fputs("not a module at all", f);
    std::fclose(f);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, "./no-such.wav", FSOUND_LOOP_OFF, 0), nullptr);
        EXPECT_EQ(FMUSIC_LoadSong("./no-such.mod"), nullptr);
        EXPECT_EQ(FMUSIC_LoadSong("garbage.mod"), nullptr);
    }
    std::string err = testing::internal::GetCapturedStderr();
    for (const char* name : {"./no-such.wav", "./no-such.mod", "garbage.mod"}) {
        size_t first = err.find(std::string("catwing: ") + name + ":");
        EXPECT_NE(first, std::string::npos) << name << " in " << err;
        EXPECT_EQ(err.find(std::string("catwing: ") + name + ":", first + 1), std::string::npos) << name;
    }
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, nullptr), -1);
    FSOUND_Close();
}

TEST_F(SoundLayer, AnEffectIsAWavFileAndNoSoundIsReadFromASpecialFile)
{
    ASSERT_TRUE(open_disk_audio());
    std::remove("pipe.it");
    ASSERT_EQ(mkfifo("pipe.it", 0600), 0);
    testing::internal::CaptureStderr();
    // the mixer would take a tune for an effect and loop it for ever
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, game_file("sons/music1.it").c_str(), FSOUND_LOOP_OFF, 0), nullptr);
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, "pipe.it", FSOUND_LOOP_OFF, 0), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong("pipe.it"), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong("/dev/zero"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("music1.it: not a RIFF/WAVE file"), std::string::npos) << err;
    EXPECT_NE(err.find("pipe.it: not a regular file"), std::string::npos) << err;
    EXPECT_NE(err.find("/dev/zero: not a regular file"), std::string::npos) << err;
    FSOUND_SAMPLE* tone = FSOUND_Sample_Load(FSOUND_FREE, TONE, FSOUND_LOOP_OFF, 0);
    EXPECT_NE(tone, nullptr) << "a WAV file is still an effect";
    FSOUND_Close();
}

TEST_F(SoundLayer, PanPutsTheEnergyOnItsSide)
{
    struct Case {
        int pan;
        double min_left_over_right, max_left_over_right;
    };
    const Case cases[] = {
        {0, 100.0, 1e12},   // fully left: the right side is silent
        {255, 0.0, 0.01},   // fully right
        {128, 0.9, 1.1},    // centre: both sides alike
        {-1, 0.9, 1.1},     // not panned: the sample's default, centre
        {64, 1.5, 100.0},   // left of centre: more left, some right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pan " + std::to_string(c.pan));
        Stereo out = play_tone(255, c.pan);
        double l = rms(out.left), r = rms(out.right);
        ASSERT_GT(l + r, 0.05) << "the tone was not heard";
        double ratio = l / std::max(r, 1e-12);
        EXPECT_GE(ratio, c.min_left_over_right);
        EXPECT_LE(ratio, c.max_left_over_right);
    }
}

// A stereo effect keeps its two sides, each under its side of the pan.
TEST_F(SoundLayer, AStereoSampleKeepsItsSides)
{
    std::vector<int16_t> left_only;
    for (int i = 0; i < 8000; i++) {
        left_only.push_back(int16_t(std::lround(12000.0 * std::sin(2.0 * M_PI * 440.0 * i / 32000))));
        left_only.push_back(0);
    }
    ASSERT_TRUE(write_test_wav("left_only.wav", 32000, left_only, 2));
    Stereo centre = play_file("left_only.wav", 255, 128);
    EXPECT_GT(rms(centre.left), 0.05);
    EXPECT_EQ(rms(centre.right), 0.0);
    Stereo right = play_file("left_only.wav", 255, 255);
    EXPECT_EQ(rms(right.left) + rms(right.right), 0.0) << "a right pan let the left side through";
}

// Loud effects together stop at the loudest sample instead of wrapping round
// to the other sign, which would crackle.
TEST_F(SoundLayer, LoudSoundsTogetherClipInsteadOfWrapping)
{
    ASSERT_TRUE(write_test_wav("loud.wav", 32000, std::vector<int16_t>(4000, 24000)));
    Stereo out = play_file("loud.wav", 255, 128, 3);
    ASSERT_FALSE(out.left.empty());
    EXPECT_GE(*std::min_element(out.left.begin(), out.left.end()), 0.0f);
    EXPECT_GE(*std::min_element(out.right.begin(), out.right.end()), 0.0f);
    EXPECT_FLOAT_EQ(*std::max_element(out.left.begin(), out.left.end()), 32767 / 32768.0f);
}

TEST_F(SoundLayer, DefaultVolumeScalesTheOutput)
{
    const double full = loudness(play_tone(255, 128).left);
    ASSERT_GT(full, 1.0);
    struct Case {
        int volume;
        double ratio;
    };
    const Case cases[] = {{64, 0.25}, {125, 0.49}, {0, 0.0}, {-1, 1.0}, {300, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("volume " + std::to_string(c.volume));
        double got = loudness(play_tone(c.volume, 128).left) / full;
        EXPECT_NEAR(got, c.ratio, 0.03);
    }
}

TEST_F(SoundLayer, EachPlayTakesAFreeChannelAndAFullMixerStillPlays)
{
    ASSERT_TRUE(open_disk_audio());
    FSOUND_SAMPLE* s = FSOUND_Sample_Load(FSOUND_FREE, TONE, FSOUND_LOOP_OFF, 0);
    ASSERT_NE(s, nullptr);
    std::vector<int> used;
    for (int i = 0; i < 64; i++) used.push_back(FSOUND_PlaySound(FSOUND_FREE, s));
    std::sort(used.begin(), used.end());
    for (int i = 0; i < 64; i++) EXPECT_EQ(used[size_t(i)], i);
    // Every channel busy: the newest sound takes the oldest one's channel,
    // then the next oldest's.
    int oldest = FSOUND_PlaySound(FSOUND_FREE, s);
    EXPECT_EQ(oldest, 0);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, s), 1);
    EXPECT_EQ(canaux_en_jeu(-1), 64);
    FSOUND_Sample_Free(s);  // stops its channels first
    EXPECT_EQ(canaux_en_jeu(-1), 0);
    FSOUND_Close();
}

TEST_F(SoundLayer, NullHandlesAndBadChannelsDoNothing)
{
    ASSERT_TRUE(open_disk_audio());
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_UNMANAGED, "no-such-file.wav", FSOUND_LOOP_OFF, 0), nullptr);
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_UNMANAGED, nullptr, FSOUND_LOOP_OFF, 0), nullptr);
    FSOUND_Sample_SetDefaults(nullptr, -1, 125, 128, -1);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, nullptr), -1);
    FSOUND_Sample_Free(nullptr);
    for (int channel : {-1, 64, 1000}) FSOUND_SetPan(channel, 0);

    EXPECT_EQ(FMUSIC_LoadSong("no-such-file.it"), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong(TONE), nullptr);  // not a module
    EXPECT_EQ(FMUSIC_LoadSong(nullptr), nullptr);
    FMUSIC_SetMasterVolume(nullptr, 100);
    FMUSIC_PlaySong(nullptr);
    FMUSIC_StopSong(nullptr);
    FMUSIC_FreeSong(nullptr);
    joue_son_a(nullptr, 100.0f);

    Stereo out = close_and_read(32000);
    EXPECT_EQ(rms(out.left) + rms(out.right), 0.0) << "a null handle made a sound";
}

TEST_F(SoundLayer, ASampleAtAWorldPositionIsPannedThere)
{
    ASSERT_TRUE(open_disk_audio());
    int rate = output_rate();
    FSOUND_SAMPLE* s = FSOUND_Sample_Load(FSOUND_UNMANAGED, TONE, FSOUND_LOOP_OFF, 0);
    ASSERT_NE(s, nullptr);
    pos_mondex = 0;
    joue_son_a(s, 10.0f);  // the far left of the screen
    SDL_Delay(400);
    Stereo out = close_and_read(rate);
    FSOUND_Sample_Free(s);
    EXPECT_GT(rms(out.left), 0.05);
    EXPECT_LT(rms(out.right), 0.1 * rms(out.left));
}

TEST_F(SoundLayer, AModulePlaysAndItsMasterVolumeActsAtOnce)
{
    ASSERT_TRUE(open_disk_audio());
    const int rate = output_rate();
    FMUSIC_MODULE* song = FMUSIC_LoadSong(game_file("sons/music1.it").c_str());
    ASSERT_NE(song, nullptr);
    FMUSIC_SetMasterVolume(song, 256);
    FMUSIC_PlaySong(song);
    SDL_Delay(700);
    const size_t muted = written_frames();
    FMUSIC_SetMasterVolume(song, 0);
    SDL_Delay(500);
    const size_t restored = written_frames();
    FMUSIC_SetMasterVolume(song, 256);
    SDL_Delay(500);
    const size_t stopped = written_frames();
    FMUSIC_StopSong(song);
    SDL_Delay(400);
    FMUSIC_FreeSong(song);
    Stereo out = close_and_read(rate);

    // Each change is placed where the driver had got to when it was made, as
    // a loaded machine can lag behind the wall clock; a margin round each
    // covers the driver's buffers.
    const size_t margin = size_t(0.12 * rate);
    ASSERT_GT(muted, 2 * margin);
    ASSERT_GT(restored, muted + 3 * margin);
    ASSERT_GT(stopped, restored + 3 * margin);
    ASSERT_GT(out.left.size(), stopped + 3 * margin);
    EXPECT_GT(rms(out.left, margin, muted), 0.02) << "the music did not play";
    EXPECT_LT(rms(out.left, muted + margin, restored), 1e-4) << "volume 0 did not silence it";
    EXPECT_GT(rms(out.left, restored + margin, stopped), 0.02) << "the music did not come back";
    EXPECT_LT(rms(out.left, stopped + margin, out.left.size()), 1e-4)
        << "the stopped song went on";
}

TEST_F(SoundLayer, ASongFreedWhilePlayingStopsSafely)
{
    ASSERT_TRUE(open_disk_audio());
    const int rate = output_rate();
    FMUSIC_MODULE* song = FMUSIC_LoadSong(game_file("sons/music2.it").c_str());
    ASSERT_NE(song, nullptr);
    FMUSIC_SetMasterVolume(song, 256);
    FMUSIC_PlaySong(song);
    SDL_Delay(400);
    FMUSIC_FreeSong(song);  // the audio thread must let go of it first
    SDL_Delay(400);
    // A song and an unmanaged sample still loaded at the close stay valid
    // until their owner frees them.
    FMUSIC_MODULE* left_over = FMUSIC_LoadSong(game_file("sons/music1.it").c_str());
    ASSERT_NE(left_over, nullptr);
    FMUSIC_PlaySong(left_over);
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_UNMANAGED, TONE, FSOUND_LOOP_OFF, 0);
    ASSERT_NE(sample, nullptr);
    FSOUND_PlaySound(FSOUND_FREE, sample);
    Stereo out = close_and_read(rate);
    EXPECT_GT(rms(out.left, 0, size_t(0.35 * rate)), 0.02);
    FSOUND_Sample_Free(sample);
    FMUSIC_SetMasterVolume(left_over, 10);
    FMUSIC_StopSong(left_over);
    FMUSIC_FreeSong(left_over);
}

}  // namespace
