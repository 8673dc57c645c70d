/*
 * Produces and finishes float waves. The oscillators and the filter are stepped once per sample
 * and carry their state between calls, while make_tone adds up harmonics into a whole
 * attack-plus-loop sample. The finishing functions work in place on a complete wave. to_pcm16
 * comes last because it clamps to -1..1 and loses whatever lies beyond.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

// The polyBLEP residual that rounds a step at phase 0 over one sample.
double blep(double t, double dt)
{
    // Just after the step the residual climbs from -1 to 0, just before it from 0 to 1. The two
    // ranges stay apart while dt is below 0.5.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

void advance(double& phase, double dt)
{
    phase += dt;
    // floor, unlike a single subtraction, also folds steps longer than a cycle, so phase stays
    // within one cycle.
    phase -= std::floor(phase);
}

// Fourier amplitudes of harmonic k, which starts at 1. For the triangle k = 3 gives -1/9 and k = 5
// gives +1/25.
float waveform_amplitude(Waveform wave, int k)
{
    switch (wave) {
    case Waveform::saw: return 1.0f / k;
    case Waveform::square: return (k & 1) ? 1.0f / k : 0.0f;
    case Waveform::triangle: return (k & 1) ? ((k & 2) ? -1.0f : 1.0f) / float(k * k) : 0.0f;
    case Waveform::pulse25: return float(std::sin(PI * k * 0.25)) / k;
    }
    return 0.0f;
}

// Gain of harmonic k: a second-order slope, 0.707 at the corner, times a Gaussian bump. With
// resonance 1 the corner itself comes to about 1.41.
float lowpass_gain(float k, float corner, float resonance)
{
    float r = k / std::max(corner, 0.5f);
    float g = 1.0f / std::sqrt(1.0f + r * r * r * r);
    float d = (k - corner) / (0.35f * corner + 1.0f);
    return g * (1.0f + resonance * std::exp(-d * d));
}

}  // namespace

float Osc::saw(double freq, int rate)
{
    double dt = freq / rate;
    double v = 2.0 * phase - 1.0 - blep(phase, dt);
    advance(phase, dt);
    return float(v);
}

float Osc::square(double freq, int rate, double width)
{
    double dt = freq / rate;
    double v = (phase < width ? 1.0 : -1.0) + blep(phase, dt);
    // Shifts the phase so that the falling edge at width lands on 0, where blep expects its step.
    double t2 = phase + 1.0 - width;
    v -= blep(t2 - std::floor(t2), dt);
    advance(phase, dt);
    return float(v);
}

float Osc::sine(double freq, int rate)
{
    double v = std::sin(2.0 * PI * phase);
    advance(phase, freq / rate);
    return float(v);
}

float Osc::triangle(double freq, int rate)
{
    // The triangle has no jump, only corners, so it goes without a blep.
    double v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    advance(phase, freq / rate);
    return float(v);
}

// Each call advances both integrators, so make one call per sample and read the other outputs from
// low, band and high. A second call for the same sample would step the filter twice.
void Svf::run(float x, float cutoff_hz, float q, int rate)
{
    // tan grows without bound towards half the rate; the cap is 19845 Hz at 44100.
    float fc = std::clamp(cutoff_hz, 10.0f, 0.45f * rate);
    float g = float(std::tan(PI * fc / rate));
    float k = 1.0f / std::max(q, 0.05f);
    float a1 = 1.0f / (1.0f + g * (g + k));
    float a2 = g * a1;
    float a3 = g * a2;
    float v3 = x - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
}

float attack_decay(double t, double attack, double tau)
{
    if (t < 0.0) return 0.0f;
    // With attack 0 this line never applies and the envelope starts at 1.
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / tau));
}

void remove_dc(Wave& w, int rate)
{
    // One-pole high-pass at 20 Hz, run forwards.
    float a = float(std::exp(-2.0 * PI * 20.0 / rate));
    // The samples are overwritten in place, so the previous input has to be kept apart from the
    // previous output.
    float prev_x = 0.0f, prev_y = 0.0f;
    for (float& s : w) {
        float y = s - prev_x + a * prev_y;
        prev_x = s;
        prev_y = y;
        s = y;
    }
}

void fade_edges(Wave& w, int fade_in, int fade_out)
{
    int n = int(w.size());
    fade_in = std::min(fade_in, n);
    fade_out = std::min(fade_out, n);
    // The factor is 0 at i = 0, so the outermost sample becomes silent. Fades that overlap
    // multiply.
    for (int i = 0; i < fade_in; i++) w[i] *= float(0.5 - 0.5 * std::cos(PI * i / fade_in));
    for (int i = 0; i < fade_out; i++) w[n - 1 - i] *= float(0.5 - 0.5 * std::cos(PI * i / fade_out));
}

float peak_of(const Wave& w)
{
    float p = 0.0f;
    for (float s : w) p = std::max(p, std::fabs(s));
    return p;
}

float rms_of(const Wave& w)
{
    double sum = 0.0;
    for (float s : w) sum += double(s) * s;
    return w.empty() ? 0.0f : float(std::sqrt(sum / w.size()));
}

float loudest_rms(const Wave& w, int window)
{
    if (w.empty() || window <= 0) return 0.0f;
    window = std::min<int>(window, int(w.size()));
    double sum = 0.0, best = 0.0;
    for (int i = 0; i < int(w.size()); i++) {
        sum += double(w[size_t(i)]) * w[size_t(i)];
        if (i >= window) sum -= double(w[size_t(i - window)]) * w[size_t(i - window)];
        // A sum counts once the window is full; the cap above makes a short wave one whole window.
        if (i >= window - 1) best = std::max(best, sum);
    }
    return float(std::sqrt(std::max(best, 0.0) / window));
}

void normalize(Wave& w, float peak)
{
    float p = peak_of(w);
    // A silent wave stays as it is, which avoids a division by zero.
    if (p <= 0.0f) return;
    float g = peak / p;
    for (float& s : w) s *= g;
}

float soft_clip(float x) { return std::tanh(x); }

std::vector<int16_t> to_pcm16(const Wave& w)
{
    std::vector<int16_t> pcm(w.size());
    for (size_t i = 0; i < w.size(); i++) {
        // Scaling by 32767 keeps both signs symmetric: -1 becomes -32767.
        float v = std::round(std::clamp(w[i], -1.0f, 1.0f) * 32767.0f);
        pcm[i] = int16_t(v);
    }
    return pcm;
}

ToneSample make_tone(const ToneRecipe& r)
{
    const int attack = r.attack_cycles * r.period;
    const int loop = r.loop_cycles * r.period;
    const int total = attack + loop;
    // Keeps each harmonic below half the sample rate: a period of 64 allows up to 31.
    const int harmonics = std::min(r.max_harmonic, r.period / 2 - 1);
    Wave w(static_cast<size_t>(total), 0.0f);

    struct Voice { double cycles_per_loop; float gain; };
    std::vector<Voice> voices = {{double(r.loop_cycles), 1.0f}};
    if (r.detune_cycles > 0.0f) {
        // A detuned voice closes at the loop point when detune_cycles is a whole number.
        voices.push_back({r.loop_cycles + r.detune_cycles, r.detune_gain});
        voices.push_back({r.loop_cycles - r.detune_cycles, r.detune_gain});
    }

    // The attack's corner, glided exponentially from start to end.
    std::vector<float> corner(static_cast<size_t>(attack), 0.0f);
    // A glide from 16 to 4 passes 8 halfway. The ratio and power need nonzero corners of the same
    // sign.
    for (int i = 0; i < attack; i++)
        corner[size_t(i)] = float(r.cutoff_start * std::pow(r.cutoff_end / r.cutoff_start, double(i) / attack));

    Rng rng(r.phase_seed);
    for (const Voice& v : voices) {
        for (int k = 1; k <= harmonics; k++) {
            float base = waveform_amplitude(r.wave, k) * v.gain;
            if (r.shape) base *= r.shape(k);
            if (base == 0.0f) continue;
            // Skipped harmonics draw no number, so a change of shape or waveform can shift the
            // later phases.
            double phase0 = r.phase_seed ? rng.unit() * 2.0 * PI : 0.0;
            // A rotating phasor instead of a sine per sample.
            double omega = 2.0 * PI * k * v.cycles_per_loop / loop;
            double cr = std::cos(omega), ci = std::sin(omega);
            double re = std::cos(phase0), im = std::sin(phase0);
            float steady = lowpass_gain(float(k), r.cutoff_end, r.resonance);
            for (int i = 0; i < total; i++) {
                float g = i < attack ? lowpass_gain(float(k), corner[size_t(i)], r.resonance) : steady;
                w[size_t(i)] += base * g * float(im);
                // The new real part waits in nr because the next line still needs the old one.
                double nr = re * cr - im * ci;
                im = re * ci + im * cr;
                re = nr;
            }
        }
    }
    normalize(w, 0.9f);
    ToneSample t;
    t.wave = std::move(w);
    t.loop_begin = attack;
    t.loop_end = total;
    // A period of 64 gives 16744 Hz.
    t.c5speed = int(std::lround(261.6255653 * r.period));
    return t;
}

}  // namespace audio
