/*
 * Synthesizes drum hits and bells as float waves, one sample at a time, and packs finished waves
 * as tracker samples. Each voice sizes its buffer from a length in seconds, shapes oscillators or
 * filtered noise with decaying envelopes, and fades the edges so the sample starts and stops
 * without a click. Oscillators, filters and noise generators are local to a call, so no state
 * passes between voices. One-shot waves go through drum_sample, which also levels them, while
 * tones that carry their own rate and loop go through tone_sample.
 */
#include "drums.h"

#include <algorithm>
#include <cmath>

namespace audio {

Wave make_kick(const KickVoice& k)
{
    const int n = samples_of(k.length, EFFECT_RATE);
    Wave w(static_cast<size_t>(n), 0.0f);
    Osc body;
    Rng rng(0x6b69636bu);
    Svf click_filter;
    for (int i = 0; i < n; i++) {
        double t = double(i) / EFFECT_RATE;
        // The gap to the end pitch shrinks to 37% every pitch_tau. From 180 Hz to 50 Hz, one
        // pitch_tau in, the body is at about 98 Hz.
        double f = k.end_hz + (k.start_hz - k.end_hz) * std::exp(-t / k.pitch_tau);
        float v = body.sine(f, EFFECT_RATE) * attack_decay(t, 0.001, k.amp_tau);
        float c = click_filter.bandpass(rng.uniform(), 3000.0f, 0.8f, EFFECT_RATE) * attack_decay(t, 0.0005, 0.004);
        // Dividing by the clipped drive maps an input of 1 back to 1, so drive changes the shape
        // of the wave and not its full-scale level. Drive must not be zero.
        w[size_t(i)] = soft_clip((v + k.click * c) * k.drive) / soft_clip(k.drive);
    }
    fade_edges(w, 8, samples_of(0.01, EFFECT_RATE));
    return w;
}

Wave make_snare(const SnareVoice& s)
{
    const int n = samples_of(s.length, EFFECT_RATE);
    Wave w(static_cast<size_t>(n), 0.0f);
    Osc tone1, tone2;
    Rng rng(s.seed);
    Svf band, air;
    for (int i = 0; i < n; i++) {
        double t = double(i) / EFFECT_RATE;
        // The pitch starts half as high again and settles within a few hundredths of a second: a
        // 200 Hz tone starts at 300 and is near 237 after 10 ms.
        double f = s.tone_hz * (1.0 + 0.5 * std::exp(-t / 0.01));
        float tone = (tone1.sine(f, EFFECT_RATE) + 0.5f * tone2.sine(f * 1.62, EFFECT_RATE)) *
                     attack_decay(t, 0.001, s.tone_tau);
        float x = rng.uniform();
        float noise = (band.bandpass(x, float(s.noise_hz), 0.7f, EFFECT_RATE) +
                       0.5f * air.highpass(x, 6000.0f, 0.7f, EFFECT_RATE)) *
                      attack_decay(t, 0.0015, s.noise_tau);
        w[size_t(i)] = s.tone_level * tone + noise;
    }
    if (s.room > 0.0f) {
        // Three early reflections, each darker than the last.
        const double delays[3] = {0.019, 0.031, 0.047};
        // The reflections read from an untouched copy; reading w would feed earlier reflections
        // into later ones.
        Wave dry = w;
        for (int r = 0; r < 3; r++) {
            int d = samples_of(delays[r], EFFECT_RATE);
            // The gains are 0.7, 0.52 and 0.34 of room. Each reflection has a new filter, so none
            // starts with the state of the one before.
            float g = s.room * (0.7f - 0.18f * r);
            Svf dark;
            for (int i = d; i < n; i++) w[size_t(i)] += g * dark.lowpass(dry[size_t(i - d)], 2500.0f, 0.6f, EFFECT_RATE);
        }
    }
    fade_edges(w, 4, samples_of(0.03, EFFECT_RATE));
    return w;
}

Wave make_metal(const MetalVoice& m)
{
    // Six square waves at clashing ratios: a cymbal's shimmer.
    static const double ratios[6] = {1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637};
    const int n = samples_of(m.length, EFFECT_RATE);
    Wave w(static_cast<size_t>(n), 0.0f);
    Osc osc[6];
    Rng rng(m.seed);
    Svf hp1, hp2, tone;
    for (int i = 0; i < n; i++) {
        double t = double(i) / EFFECT_RATE;
        float cluster = 0.0f;
        for (int k = 0; k < 6; k++) cluster += osc[k].square(m.scale * ratios[k], EFFECT_RATE);
        float x = m.ring * cluster / 6.0f + rng.uniform();
        // Two high-pass stages in series cut the lows more steeply than one. Each needs its own
        // filter object because the state carries from sample to sample.
        float y = hp2.highpass(hp1.highpass(x, float(m.highpass_hz), 0.7f, EFFECT_RATE), float(m.highpass_hz), 0.7f, EFFECT_RATE);
        y = 0.8f * y + 0.2f * tone.bandpass(x, float(m.highpass_hz * 1.5), 2.0f, EFFECT_RATE);
        w[size_t(i)] = y * attack_decay(t, 0.0008, m.tau);
    }
    // The fade is at most a quarter of the length, so a short hat keeps its body: 0.08 s fades
    // over 0.02 s.
    fade_edges(w, 4, samples_of(std::min(0.05, m.length / 4), EFFECT_RATE));
    return w;
}

Wave make_clap(double tau, double band_hz, uint32_t seed)
{
    const int n = samples_of(0.35, EFFECT_RATE);
    Wave w(static_cast<size_t>(n), 0.0f);
    Rng rng(seed);
    Svf band;
    for (int i = 0; i < n; i++) {
        double t = double(i) / EFFECT_RATE;
        // three quick slaps, then the tail
        float env = 0.0f;
        // The slaps start at 0, 11 and 22 ms and the tail at 33 ms. Taking the maximum keeps
        // overlapping envelopes from adding up to a louder peak.
        for (int b = 0; b < 3; b++) env = std::max(env, attack_decay(t - 0.011 * b, 0.0005, 0.006));
        env = std::max(env, 0.6f * attack_decay(t - 0.033, 0.001, tau));
        w[size_t(i)] = band.bandpass(rng.uniform(), float(band_hz), 1.2f, EFFECT_RATE) * env;
    }
    fade_edges(w, 4, samples_of(0.03, EFFECT_RATE));
    return w;
}

Wave make_clank(double carrier_hz, double ratio, double index, double tau, double length)
{
    const int n = samples_of(length, EFFECT_RATE);
    Wave w(static_cast<size_t>(n), 0.0f);
    Osc carrier, modulator;
    for (int i = 0; i < n; i++) {
        double t = double(i) / EFFECT_RATE;
        double env = attack_decay(t, 0.0008, tau);
        // The modulation dies faster than the loudness, so the strike is bright and the ring
        // settles towards a plain sine.
        double mod = modulator.sine(carrier_hz * ratio, EFFECT_RATE) * index * std::exp(-t / (tau * 0.6));
        // The oscillator's phase counts in cycles and the modulation in radians, hence the
        // division.
        double phase = carrier.phase + mod / (2.0 * PI);
        w[size_t(i)] = float(std::sin(2.0 * PI * phase) * env);
        carrier.sine(carrier_hz, EFFECT_RATE);  // advances the carrier's phase
    }
    fade_edges(w, 4, samples_of(0.03, EFFECT_RATE));
    return w;
}

// Works on its own copy of the wave. Removing the offset can lift the ends away from zero, so the
// fade follows it, and levelling comes last so that it measures the final peak.
ItSample drum_sample(const char* name, Wave w, int volume)
{
    remove_dc(w, EFFECT_RATE);
    fade_edges(w, 2, 64);
    normalize(w, 0.9f);
    ItSample s;
    s.name = name;
    s.pcm = to_pcm16(w);
    s.c5speed = EFFECT_RATE;
    s.volume = volume;
    return s;
}

ItSample tone_sample(const char* name, const ToneSample& t, int volume)
{
    ItSample s;
    s.name = name;
    s.pcm = to_pcm16(t.wave);
    s.c5speed = t.c5speed;
    s.volume = volume;
    // Equal loop points, as make_bell sets them, mean a one-shot sample.
    s.loop = t.loop_end > t.loop_begin;
    s.loop_begin = t.loop_begin;
    s.loop_end = t.loop_end;
    return s;
}

ToneSample make_bell(int period, double ratio, double index, double tau, double length)
{
    // Generated as middle C at the rate that makes it the sample's C-5.
    const int rate = int(std::lround(261.6255653 * period));
    // The rate was rounded to whole hertz, so the pitch is derived back from it and one cycle is
    // exactly period samples. A period of 100 gives a rate of 26163 and a pitch of 261.63 Hz.
    const double f = double(rate) / period;
    const int n = samples_of(length, rate);
    ToneSample t;
    t.wave.resize(size_t(n));
    for (int i = 0; i < n; i++) {
        double s = double(i) / rate;
        double env = attack_decay(s, 0.002, tau);
        // The depth falls to 35% of index and not to zero, so the bell keeps some overtones while
        // it rings.
        double depth = index * (0.35 + 0.65 * std::exp(-s / (tau * 0.3)));
        double mod = std::sin(2.0 * PI * f * ratio * s) * depth;
        t.wave[size_t(i)] = float((std::sin(2.0 * PI * f * s + mod) + 0.25 * std::sin(4.0 * PI * f * s)) * env);
    }
    fade_edges(t.wave, 2, samples_of(0.05, rate));
    normalize(t.wave, 0.9f);
    t.loop_begin = t.loop_end = 0;
    t.c5speed = rate;
    return t;
}

}  // namespace audio
