// Small synthesis kit of the asset builder: oscillators, noise, filters,
// envelopes and the finishing steps that turn a float wave into 16-bit PCM.
// Shared by the sound effects and the instruments of the two modules.
// Everything is deterministic: noise comes from a seeded generator.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// The sound and music generators keep their helpers in their own namespace:
// the other generators have helpers of the same common names.
namespace audio {

using Wave = std::vector<float>;

constexpr double PI = 3.14159265358979323846;
constexpr int EFFECT_RATE = 44100;

// xorshift32: same seed, same noise, on every machine.
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float uniform() { return float(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }  // -1..1
    float unit() { return float(next() >> 8) * (1.0f / 16777216.0f); }            // 0..1
};

// Band-limited oscillators (polyBLEP), phase in cycles.
struct Osc {
    double phase = 0.0;
    float saw(double freq, int rate);
    float square(double freq, int rate, double width = 0.5);
    float sine(double freq, int rate);
    float triangle(double freq, int rate);
};

// Topology-preserving state-variable filter: safe with a cutoff that moves
// every sample.
struct Svf {
    float ic1 = 0.0f, ic2 = 0.0f;
    float low = 0.0f, band = 0.0f, high = 0.0f;
    void run(float x, float cutoff_hz, float q, int rate);
    float lowpass(float x, float cutoff_hz, float q, int rate) { run(x, cutoff_hz, q, rate); return low; }
    float bandpass(float x, float cutoff_hz, float q, int rate) { run(x, cutoff_hz, q, rate); return band; }
    float highpass(float x, float cutoff_hz, float q, int rate) { run(x, cutoff_hz, q, rate); return high; }
};

inline int samples_of(double seconds, int rate) { return int(seconds * rate + 0.5); }
inline double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Exponential decay from 1 with time constant tau; a linear attack before it.
float attack_decay(double t, double attack, double tau);

void remove_dc(Wave& w, int rate);
// Raised-cosine fades so that a wave starts and ends at zero.
void fade_edges(Wave& w, int fade_in, int fade_out);
void normalize(Wave& w, float peak);
float peak_of(const Wave& w);
float rms_of(const Wave& w);
// RMS of the loudest stretch of `window` samples: how loud a short effect sounds.
float loudest_rms(const Wave& w, int window);
// Soft saturation with unity slope at zero.
float soft_clip(float x);

std::vector<int16_t> to_pcm16(const Wave& w);

// Periodic tones for tracker samples. One cycle of middle C is `period`
// samples long, so the sample's C-5 speed is period * 261.63 Hz. The tone is
// built from harmonics whose amplitudes follow a waveform and a low-pass curve
// that may glide during the attack; after the attack the spectrum is fixed and
// every component makes a whole number of cycles over the loop, so the loop
// is seamless.
enum class Waveform { saw, square, triangle, pulse25 };

struct ToneRecipe {
    int period;            // samples per cycle
    int attack_cycles;     // unlooped part
    int loop_cycles;       // looped part (whole cycles)
    Waveform wave;
    int max_harmonic;
    float cutoff_start;    // low-pass corner, in harmonics, at the start
    float cutoff_end;      // ... after the attack
    float resonance;       // height of the bump at the corner (0 none)
    float detune_cycles;   // second and third voices: +- this many cycles over the loop (0: one voice)
    float detune_gain;     // level of the detuned voices
    uint32_t phase_seed;   // 0: sine phases (a clean waveform shape); else random phases
    // Optional spectral shaping on top (formants), harmonic number -> gain.
    float (*shape)(int harmonic);
};

struct ToneSample {
    Wave wave;
    int loop_begin, loop_end;  // in samples
    int c5speed;
};

ToneSample make_tone(const ToneRecipe& r);

}  // namespace audio
