// Drum and percussion voices for the tunes' instruments, at EFFECT_RATE,
// and the step that turns a finished wave into a tracker sample.
#pragma once

#include "it_writer.h"
#include "synth.h"

namespace audio {

struct KickVoice {
    double start_hz, end_hz, pitch_tau;  // the body's pitch falls from start to end
    double amp_tau, length;
    float drive;  // saturation: 1 clean, more for grit
    float click;  // level of the beater's click
};
Wave make_kick(const KickVoice& k);

struct SnareVoice {
    double tone_hz, tone_tau;
    double noise_tau, noise_hz;  // band centre of the rattle
    double length;
    float tone_level;
    float room;  // a short, dark reflection tail (0 none)
    uint32_t seed;
};
Wave make_snare(const SnareVoice& s);

struct MetalVoice {
    double tau, length;
    double highpass_hz;
    float ring;   // level of the square-wave cluster against the noise
    double scale; // pitch of the cluster
    uint32_t seed;
};
Wave make_metal(const MetalVoice& m);  // hats and cymbals

Wave make_clap(double tau, double band_hz, uint32_t seed);
// A struck metal bar: two-operator FM with an inharmonic ratio.
Wave make_clank(double carrier_hz, double ratio, double index, double tau, double length);

// A pitched bell (two-operator FM), unlooped.
ToneSample make_bell(int period, double ratio, double index, double tau, double length);

// A one-shot sample that plays at its own pitch on C-5.
ItSample drum_sample(const char* name, Wave w, int volume);
// A pitched sample from a periodic tone.
ItSample tone_sample(const char* name, const ToneSample& t, int volume);

}  // namespace audio
