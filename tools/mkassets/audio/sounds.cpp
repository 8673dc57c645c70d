// The nineteen sound effects, synthesised: seventeen of play and the two of
// the menus, written as 16-bit mono WAV files under sons/.
#include "mkassets.h"
#include "synth.h"
#include "wav_writer.h"

#include <cmath>
#include <cstdio>

using namespace audio;

namespace {

constexpr int R = EFFECT_RATE;

Wave blank(double seconds) { return Wave(size_t(samples_of(seconds, R)), 0.0f); }
double time_of(size_t i) { return double(i) / R; }

// Player weapon 1: a quick, bright falling zap; it fires often, so it is short.
Wave laser()
{
    Wave w = blank(0.16);
    Osc a, b;
    Svf f;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        double hz = 380.0 + 1900.0 * std::exp(-t / 0.045);
        float v = 0.6f * a.square(hz, R, 0.3) + 0.4f * b.saw(hz * 0.5, R);
        v = f.lowpass(v, float(1500.0 + 5000.0 * std::exp(-t / 0.05)), 1.0f, R);
        w[i] = v * attack_decay(t, 0.002, 0.05);
    }
    return w;
}

// Player weapon 2: a fat, resonant downward sweep with a sub.
Wave power_shot()
{
    Wave w = blank(0.34);
    Osc a, b, sub;
    Svf f;
    Rng rng(2);
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        double hz = 110.0 + 700.0 * std::exp(-t / 0.09);
        float v = 0.5f * a.saw(hz, R) + 0.5f * b.saw(hz * 1.012, R) + 0.6f * sub.sine(hz * 0.5, R);
        v += 0.4f * rng.uniform() * attack_decay(t, 0.001, 0.012);
        v = f.lowpass(v, float(400.0 + 3500.0 * std::exp(-t / 0.12)), 2.5f, R);
        float env = t < 0.04 ? attack_decay(t, 0.003, 1.0) : float(std::exp(-(t - 0.04) / 0.09));
        w[i] = v * env;
    }
    return w;
}

// Player weapon 3: three rising bubbles, one per direction of the spread.
Wave bubbles()
{
    Wave w = blank(0.23);
    const double starts[3] = {0.0, 0.07, 0.14};
    const double pitches[3] = {420.0, 600.0, 500.0};
    const double length = 0.065;
    for (int b = 0; b < 3; b++) {
        Osc o, o2;
        size_t first = size_t(samples_of(starts[b], R));
        for (size_t i = first; i < w.size(); i++) {
            double u = (time_of(i) - starts[b]) / length;
            if (u >= 1.0) break;
            double hz = pitches[b] * std::exp(std::log(2.4) * u);
            float env = float(std::pow(std::sin(PI * u), 2.0)) * (1.0f - 0.2f * b);
            w[i] += (o.sine(hz, R) + 0.15f * o2.sine(hz * 2.0, R)) * env;
        }
    }
    return w;
}

// Player weapon 4: the missiles leave with a rising whoosh over a thump.
Wave missile()
{
    Wave w = blank(0.5);
    Rng rng(4);
    Svf band;
    Osc thump, motor;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        float centre = float(300.0 * std::pow(10.0, std::min(t, 0.4) / 0.4));
        float env = t < 0.08 ? attack_decay(t, 0.02, 1.0) : float(std::exp(-(t - 0.08) / 0.16));
        float whoosh = band.bandpass(rng.uniform(), centre, 2.5f, R) * env;
        float low = thump.sine(45.0 + 65.0 * std::exp(-t / 0.03), R) * attack_decay(t, 0.002, 0.06);
        float growl = motor.square(55.0, R) * attack_decay(t, 0.002, 0.03);
        w[i] = 1.4f * whoosh + 0.6f * low + 0.15f * growl;
    }
    return w;
}

// A shot strikes the scenery: a short crackling puff.
Wave small_explosion()
{
    Wave w = blank(0.4);
    Rng rng(5);
    Svf f, crack;
    Osc thump;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        float noise = f.lowpass(rng.uniform(), float(300.0 + 5000.0 * std::exp(-t / 0.06)), 0.9f, R);
        float impulse = rng.unit() < 0.02 * std::exp(-t / 0.12) ? rng.uniform() * 4.0f : 0.0f;
        float crackle = crack.bandpass(impulse, 2200.0f, 1.5f, R);
        float low = thump.sine(55.0 + 65.0 * std::exp(-t / 0.03), R) * attack_decay(t, 0.002, 0.05);
        float v = (noise + 0.5f * crackle) * attack_decay(t, 0.002, 0.09) + 0.6f * low;
        w[i] = soft_clip(1.5f * v);
    }
    return w;
}

// Ships, bosses and enemies destroyed: a deep boom with rumble and debris.
Wave big_explosion()
{
    Wave w = blank(1.5);
    Rng rng(6);
    Svf rumble, rumble2, crack, blast;
    Osc sub;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        float boom = sub.sine(30.0 + 45.0 * std::exp(-t / 0.15), R) * attack_decay(t, 0.003, 0.45);
        float x = rng.uniform();
        float cutoff = float(150.0 + 2800.0 * std::exp(-t / 0.22));
        float roar = rumble2.lowpass(rumble.lowpass(x, cutoff, 0.8f, R), cutoff, 0.7f, R) * attack_decay(t, 0.004, 0.5);
        float impulse = rng.unit() < 0.006 * std::exp(-t / 0.5) ? rng.uniform() * 5.0f : 0.0f;
        float debris = crack.bandpass(impulse, 2500.0f, 1.5f, R);
        float flash = blast.highpass(x, 1500.0f, 0.7f, R) * attack_decay(t, 0.001, 0.02);
        float v = 0.9f * boom + 1.6f * roar + 0.5f * debris + 0.5f * flash;
        w[i] = soft_clip(1.8f * v);
    }
    return w;
}

// A hit on a ship or an enemy: a short metallic knock.
Wave hit()
{
    Wave w = blank(0.15);
    const double partials[4] = {820.0, 1311.0, 2053.0, 2977.0};
    const float levels[4] = {1.0f, 0.7f, 0.5f, 0.3f};
    const double taus[4] = {0.045, 0.035, 0.025, 0.018};
    Osc osc[4], thud;
    Rng rng(7);
    Svf air;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        double bend = 1.0 + 0.08 * std::exp(-t / 0.01);
        float v = 0.0f;
        for (int k = 0; k < 4; k++) v += levels[k] * osc[k].sine(partials[k] * bend, R) * attack_decay(t, 0.0005, taus[k]);
        v += 0.6f * air.highpass(rng.uniform(), 3000.0f, 0.7f, R) * attack_decay(t, 0.0005, 0.008);
        v += 0.5f * thud.sine(180.0, R) * attack_decay(t, 0.001, 0.02);
        w[i] = v;
    }
    return w;
}

// A bonus or a cat picked up: a rising arpeggio of bells, C E G C.
Wave bonus()
{
    Wave w = blank(0.85);
    const int notes[4] = {84, 88, 91, 96};
    for (int n = 0; n < 4; n++) {
        double start = 0.06 * n;
        double hz = midi_hz(notes[n]);
        float gain = float(std::pow(0.88, n));
        for (size_t i = size_t(samples_of(start, R)); i < w.size(); i++) {
            double t = time_of(i) - start;
            double index = 1.5 * std::exp(-t / 0.1);
            double mod = index * std::sin(2.0 * PI * 2.0 * hz * t);
            w[i] += gain * float(std::sin(2.0 * PI * hz * t + mod)) * attack_decay(t, 0.002, 0.22);
        }
    }
    return w;
}

// Enemy shots of kinds 7 and 8, the commonest: a round falling "pyew",
// lower and softer than the players' laser.
Wave enemy_shot1()
{
    Wave w = blank(0.14);
    Osc a, b;
    Svf f;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        double hz = 520.0 + 600.0 * std::exp(-t / 0.03);
        float v = a.sine(hz, R) + 0.35f * b.square(hz, R);
        w[i] = f.lowpass(v, 2500.0f, 0.8f, R) * attack_decay(t, 0.002, 0.045);
    }
    return w;
}

// Enemy needles (kind 9): a nasal rising zip.
Wave enemy_shot4()
{
    Wave w = blank(0.16);
    Osc a;
    Svf band, body;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        double hz = 260.0 * std::exp(std::log(5.5) * t / 0.16);
        float s = a.saw(hz, R);
        float v = band.bandpass(s, float(2.0 * hz), 3.0f, R) + 0.5f * body.lowpass(s, 1800.0f, 0.7f, R);
        w[i] = v * attack_decay(t, 0.004, 0.06);
    }
    return w;
}

// The spread of three from enemy kind 5: three quick falling blips.
Wave enemy_shot5()
{
    Wave w = blank(0.17);
    const double starts[3] = {0.0, 0.05, 0.1};
    const double pitches[3] = {1250.0, 1050.0, 880.0};
    const double length = 0.045;
    for (int b = 0; b < 3; b++) {
        Osc o;
        Svf f;
        for (size_t i = size_t(samples_of(starts[b], R)); i < w.size(); i++) {
            double u = time_of(i) - starts[b];
            if (u >= length) break;
            float tail = float(0.5 + 0.5 * std::cos(PI * u / length));
            w[i] += f.lowpass(o.square(pitches[b], R), 3500.0f, 0.7f, R) * attack_decay(u, 0.002, 0.015) * tail;
        }
    }
    return w;
}

// Enemy shots of kind 11: a metallic FM "zhew".
Wave enemy_shot6()
{
    Wave w = blank(0.22);
    Osc mod;
    double phase = 0.0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        double hz = 300.0 + 500.0 * std::exp(-t / 0.06);
        double index = 3.0 * std::exp(-t / 0.08) + 0.5;
        double m = mod.sine(hz * 1.5, R) * index;
        w[i] = float(std::sin(2.0 * PI * phase + m)) * attack_decay(t, 0.003, 0.07);
        phase += hz / R;
        phase -= std::floor(phase);
    }
    return w;
}

// Enemy shots of kind 10: a breathy "thwip" falling through a narrow band.
Wave enemy_shot7()
{
    Wave w = blank(0.2);
    Rng rng(13);
    Svf band;
    Osc tone;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        float centre = float(800.0 + 3600.0 * std::exp(-t / 0.04));
        float v = 2.0f * band.bandpass(rng.uniform(), centre, 6.0f, R);
        v += 0.4f * tone.sine(300.0 + 180.0 * std::exp(-t / 0.03), R) * attack_decay(t, 0.002, 0.04);
        w[i] = v * attack_decay(t, 0.002, 0.06);
    }
    return w;
}

// A mine bursts into a ring of fifteen shots: a crack and a falling cluster.
Wave mine_burst()
{
    Wave w = blank(0.5);
    Rng rng(14);
    Svf air, tone;
    Osc saws[5], shimmer[2];
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        float crack = air.highpass(rng.uniform(), 2000.0f, 0.7f, R) * attack_decay(t, 0.0005, 0.012);
        float cluster = 0.0f;
        for (int k = 0; k < 5; k++) cluster += saws[k].saw((1800.0 + 250.0 * k) * std::exp(-t / 0.12) + 300.0, R);
        cluster = tone.lowpass(cluster / 5.0f, 5000.0f, 0.7f, R) * attack_decay(t, 0.002, 0.12);
        float ring = (shimmer[0].sine(3100.0, R) + shimmer[1].sine(4300.0, R)) * attack_decay(t, 0.002, 0.2);
        w[i] = 1.2f * crack + cluster + 0.15f * ring;
    }
    return w;
}

// Enemy kind 10 starts its rush: a swelling, climbing engine whine. It plays
// at the file's own volume, not the effects volume, so it is made quieter.
Wave rush()
{
    Wave w = blank(0.9);
    Rng rng(15);
    Osc a, b;
    Svf f, band;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        double wobble = 1.0 + 0.02 * t * std::sin(2.0 * PI * 9.0 * t);
        double hz = 110.0 * std::exp(std::log(4.5) * t / 0.8) * wobble;
        float v = a.saw(hz, R) + b.saw(hz * 1.007, R);
        v = f.lowpass(v, float(600.0 + 3000.0 * t), 1.2f, R);
        v += 0.8f * band.bandpass(rng.uniform(), float(3.0 * hz), 1.5f, R);
        float env = float(std::min(1.0, t / 0.35));
        if (t > 0.75) env *= float(0.5 + 0.5 * std::cos(PI * (t - 0.75) / 0.15));
        w[i] = v * env;
    }
    return w;
}

// A boss fires: a heavy, growling downward "bwom".
Wave boss_shot()
{
    Wave w = blank(0.55);
    Osc a, b;
    Svf f;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        double hz = 70.0 + 160.0 * std::exp(-t / 0.1);
        float v = a.square(hz, R) + 0.5f * b.saw(hz * 1.5, R);
        v *= float(1.0 + 0.5 * std::sin(2.0 * PI * 30.0 * t));
        v = f.lowpass(v, float(300.0 + 2600.0 * std::exp(-t / 0.12)), 3.0f, R);
        float env = t < 0.06 ? attack_decay(t, 0.004, 1.0) : float(std::exp(-(t - 0.06) / 0.18));
        w[i] = soft_clip(2.5f * v) * env;
    }
    return w;
}

// The special shot: a charging rise, then a bright chord blast that falls away.
Wave special_shot()
{
    Wave w = blank(1.3);
    Rng rng(17);
    Osc rise[3], chord[6];
    Svf rise_filter, blast_filter, chord_filter;
    const double ratios[3] = {1.0, 1.5, 2.0};
    const double chord_hz[6] = {220.0, 277.18, 329.63, 440.0, 554.37, 659.26};
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        float v = 0.0f;
        if (t < 0.32) {
            double u = t / 0.3;
            double hz = 150.0 * (1.0 + 4.0 * u * u);
            float s = 0.0f;
            for (int k = 0; k < 3; k++) s += rise[k].saw(hz * ratios[k], R);
            float fade = t > 0.3 ? float(1.0 - (t - 0.3) / 0.02) : 1.0f;
            v += rise_filter.lowpass(s / 3.0f, float(400.0 + 5000.0 * u), 1.5f, R) * float(u) * fade;
        }
        if (t >= 0.3) {
            double s = t - 0.3;
            float noise = blast_filter.lowpass(rng.uniform(), float(500.0 + 7500.0 * std::exp(-s / 0.15)), 0.8f, R);
            float c = 0.0f;
            for (int k = 0; k < 6; k++) c += chord[k].saw(chord_hz[k] * (1.0 + 0.003 * k), R);
            c = chord_filter.lowpass(c / 6.0f, float(800.0 + 5200.0 * std::exp(-s / 0.25)), 1.2f, R);
            v += (0.9f * noise + 1.2f * c) * attack_decay(s, 0.004, 0.4);
        }
        w[i] = soft_clip(1.5f * v);
    }
    return w;
}

// Menu: the highlight moves onto a button. Soft and short.
Wave hover()
{
    Wave w = blank(0.06);
    Osc a, b;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        float env = float(std::pow(std::sin(PI * t / 0.06), 2.0) * std::exp(-t / 0.04));
        w[i] = (a.sine(1320.0, R) + 0.25f * b.sine(2640.0, R)) * env;
    }
    return w;
}

// Menu: a button is chosen. A dry tick.
Wave click()
{
    Wave w = blank(0.04);
    Rng rng(19);
    Svf band;
    Osc tick, thump;
    for (size_t i = 0; i < w.size(); i++) {
        double t = time_of(i);
        float v = tick.sine(2100.0 * (1.0 + 0.2 * std::exp(-t / 0.003)), R) * attack_decay(t, 0.0005, 0.006);
        v += 0.5f * band.bandpass(rng.uniform(), 4000.0f, 1.0f, R) * attack_decay(t, 0.0003, 0.003);
        v += 0.4f * thump.sine(600.0, R) * attack_decay(t, 0.0005, 0.01);
        w[i] = v;
    }
    return w;
}

struct Effect {
    const char* file;
    Wave (*make)();
    float loudness;  // dBFS, RMS of the loudest 50 ms: how the effects sit against each other
};

// In-game effects play at the effects volume (125 of 255 by default); the
// rush and the two menu sounds play at full volume, so they are made quieter.
// Frequent small sounds sit lower than the rare big events.
constexpr Effect effects[] = {
    {"sons/tirbbl.wav", bubbles, -14.0f},
    {"sons/tirlsr.wav", laser, -15.0f},
    {"sons/tirmsl.wav", missile, -13.0f},
    {"sons/tirpwr.wav", power_shot, -13.0f},
    {"sons/petiteexpl.wav", small_explosion, -12.0f},
    {"sons/bigexpl.wav", big_explosion, -7.0f},
    {"sons/touch.wav", hit, -14.0f},
    {"sons/bonus.wav", bonus, -12.0f},
    {"sons/tiren1.wav", enemy_shot1, -15.0f},
    {"sons/tiren4.wav", enemy_shot4, -15.0f},
    {"sons/tiren5.wav", enemy_shot5, -15.0f},
    {"sons/tiren6.wav", enemy_shot6, -15.0f},
    {"sons/tiren7.wav", enemy_shot7, -15.0f},
    {"sons/tiren8.wav", mine_burst, -12.0f},
    {"sons/enem10.wav", rush, -20.0f},
    {"sons/tirboss1.wav", boss_shot, -9.0f},
    {"sons/tirspecial.wav", special_shot, -8.0f},
    {"sons/bouton.wav", hover, -18.0f},
    {"sons/click.wav", click, -18.0f},
};
static_assert(sizeof effects / sizeof effects[0] == 19, "17 effects of play and 2 of the menus");

constexpr float MAX_PEAK = 0.97f;
constexpr double MAX_SECONDS = 2.0;

}  // namespace

int make_sounds(const BuildContext& ctx)
{
    for (const Effect& e : effects) {
        Wave w = e.make();
        if (w.size() >= size_t(MAX_SECONDS * R)) {
            std::fprintf(stderr, "mkassets: %s is too long\n", e.file);
            return 1;
        }
        remove_dc(w, R);
        fade_edges(w, samples_of(0.001, R), samples_of(0.005, R));
        float gain = float(std::pow(10.0, e.loudness / 20.0)) / loudest_rms(w, samples_of(0.05, R));
        normalize(w, std::min(MAX_PEAK, peak_of(w) * gain));
        std::string path = path_in(ctx, e.file);
        if (!write_wav(path, R, 1, to_pcm16(w))) {
            std::fprintf(stderr, "mkassets: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
