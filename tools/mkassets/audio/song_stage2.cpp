// Stages 2 and 3: "Steel Depths", D minor at 124 beats a minute. Darker and
// heavier: a pulsing low saw bass, half-time industrial drums with metal
// clanks, a choir pad and FM bells; the lead leans on the flat second (Eb)
// and the leading tone of the harmonic minor.
#include "drums.h"
#include "songs.h"

#include <cmath>

namespace audio {

namespace {

// Describes the second tune as constant tables, plus one function that synthesises its samples and
// sets up its instruments. Control enters through the plan at the end: compose() gets pointers to
// the tables and to that function, and the order list leads to sections, whose numbers lead to
// rows of the groove and figure tables. Row positions are therefore part of the data and have to
// stay in step with the sections. The choir's spectrum comes from a small function that is passed
// along inside its tone recipe.
constexpr Groove grooves[] = {
    // kick                 snare                hat                  perc
    {"x.......x.......", "................", "....x.......x...", "......x.......x."},  // 0 intro
    {"x.....x...x.....", "........X.......", "x.x.x.x.x.x.x.x.", "...o......o...o."},  // 1 half time
    {"x..x..x...x..x..", "....X.......X...", "xoxoxoxoxoxoxoxo", "..o...o...o...o."},  // 2 driving
    {"x...............", "................", "..o...o...o...o.", "o.......o......."},  // 3 breakdown
    {"x...x...x...x...", "....x.......x...", "x.O.x.O.x.O.x.O.", nullptr},             // 4 build
};
// Unlike the grooves, where the clank is sparse, the fill gives it six strokes, closing up to
// every second row from row 8 on.
constexpr Groove fill = {"x.x.....x.x.....", "....X..xX.xxXXXX", "x.x.x.x.........", "x...x...x.x.x.x."};

// Figure 1 groups its first nine rows in threes, against the four-row beat. Figure 3 ends on 'a'
// in row 15, a single row before the root it leads to; from Dm to C that note is a B.
constexpr const char* bass_figures[] = {
    "rrrrrrrrrrrrrrrr",  // 0 sixteenth pulse
    "r..r..r.o..r..f.",  // 1 syncopated
    "r.......r.......",  // 2 long
    "r.rrr.rrr.rrr.ra",  // 3 gallop into the next root
};

// A '.' lets the previous note ring, so figure 1 moves once a beat and the other two every second
// row.
constexpr const char* arp_figures[] = {
    "0.2.1.2.0.2.1.2.",  // 0 eighths
    "0...1...2...3...",  // 1 slow
    "0.1.2.3.4.3.2.1.",  // 2 rising and falling
};

// Four chords and 64 rows of melody make up a section. A rest counts towards that sum: section 5
// waits 32 rows, then 8+8+16 fill the other half. Section 0 has no lead line, hence no second
// voice to derive from one.
constexpr Section sections[] = {
    // 0 intro
    {.chords = "Dm Dm Eb Dm", .melody = "",
     .groove = 0, .bass = 2, .arp = 1, .pad = true, .second = SECOND_NONE, .fill = false, .crash = false},
    // 1 theme
    {.chords = "Dm Bb Gm A",
     .melody = "D5:6 E5:2 F5:4 A5:4  G5:6 F5:2 D5:8  Bb4:4 C5:4 D5:4 G5:4  F5:6 E5:2 C#5:8",
     .groove = 1, .bass = 1, .arp = 0, .pad = true, .second = SECOND_ECHO, .fill = false, .crash = true},
    // 2 theme, answered through Eb
    {.chords = "Dm Bb Eb A",
     .melody = "D5:6 E5:2 F5:4 A5:4  Bb5:6 A5:2 F5:8  G5:6 F5:2 Eb5:8  E5:4 C#5:4 A4:8",
     .groove = 1, .bass = 1, .arp = 0, .pad = true, .second = SECOND_ECHO, .fill = true, .crash = false},
    // 3 rising section
    {.chords = "Gm Dm Eb Bb",
     .melody = "G5:8 A5:4 Bb5:4  A5:8 F5:4 D5:4  Eb5:8 G5:4 Bb5:4  D6:12 C6:2 Bb5:2",
     .groove = 2, .bass = 0, .arp = 2, .pad = true, .second = SECOND_HARMONY, .fill = false, .crash = true},
    // 4 rising section, to the dominant
    {.chords = "Gm Dm A A7",
     .melody = "G5:8 A5:4 Bb5:4  A5:8 F5:4 D5:4  E5:8 C#5:4 E5:4  G5:8 F5:4 E5:4",
     .groove = 2, .bass = 0, .arp = 2, .pad = true, .second = SECOND_HARMONY, .fill = true, .crash = false},
    // 5 breakdown
    {.chords = "Dm C Bb A",
     .melody = "r:32 F5:8 D5:8 E5:16",
     .groove = 3, .bass = 2, .arp = 1, .pad = true, .second = SECOND_ECHO, .fill = false, .crash = true},
    // 6 build
    {.chords = "Dm C Bb A",
     .melody = "A5:8 G5:4 F5:4  E5:8 G5:8  F5:8 D5:4 Bb4:4  C#5:8 E5:4 A5:4",
     .groove = 4, .bass = 3, .arp = 2, .pad = true, .second = SECOND_ECHO, .fill = true, .crash = false},
    // 7 theme an octave up, driving
    {.chords = "Dm Bb Gm A",
     .melody = "D6:6 C6:2 A5:4 F5:4  G5:6 A5:2 Bb5:8  D6:4 C6:4 Bb5:4 G5:4  A5:6 G5:2 E5:8",
     .groove = 2, .bass = 0, .arp = 0, .pad = true, .second = SECOND_HARMONY, .fill = false, .crash = true},
    // 8 theme an octave up, answered
    {.chords = "Dm Bb Eb A",
     .melody = "D6:6 C6:2 A5:4 F5:4  F5:6 G5:2 Bb5:8  G5:4 Bb5:4 Eb6:4 D6:4  C#6:8 E5:4 A5:4",
     .groove = 2, .bass = 0, .arp = 0, .pad = true, .second = SECOND_ECHO, .fill = true, .crash = false},
};

// Played straight through, nine patterns of about 7.7 seconds. The loop returns to entry 1, where
// the A chord that closes section 8 resolves to the Dm of the theme.
constexpr int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

// Vowel formants of the choir, for a pad voiced around 220 Hz.
float choir_shape(int harmonic)
{
    // The shape depends on the harmonic's number, not on the pitch being played, so the formants
    // move with the note: harmonic 3 is weighted for 660 Hz, but sounds at 1320 Hz when the pad
    // plays an A at 440 Hz.
    double f = 220.0 * harmonic;
    // A bell curve that is 1 at the centre and about 0.37 one width away. The minus binds to the
    // first d, so the exponent is the negative square and never rises above 0.
    auto bump = [f](double centre, double width) { double d = (f - centre) / width; return std::exp(-d * d); };
    // The 0.2 is a floor that keeps harmonics between and above the formants audible. Harmonic 3
    // gets about 0.2 + 1.0 + 0.05 = 1.25, harmonic 5 about 0.91 and harmonic 1 only 0.22.
    return float(0.2 + bump(650.0, 220.0) + 0.7 * bump(1080.0, 260.0) + 0.35 * bump(2600.0, 450.0));
}

void instruments(ItModule& m)
{
    ToneRecipe bass{256, 6, 8, Waveform::saw, 90, 22.0f, 6.0f, 2.0f, 0.0f, 0.0f, 0, nullptr};
    ToneRecipe choir{128, 0, 256, Waveform::saw, 40, 30.0f, 30.0f, 0.0f, 1.0f, 0.85f, 0x77u, choir_shape};
    ToneRecipe lead{48, 8, 128, Waveform::square, 22, 14.0f, 8.0f, 1.2f, 1.0f, 0.3f, 0, nullptr};

    ItSample lead_sample = tone_sample("Hollow lead", make_tone(lead), 64);
    lead_sample.vibrato_speed = 10;
    lead_sample.vibrato_depth = 7;
    lead_sample.vibrato_sweep = 16;

    // Same ten roles in the same order as SongInstrument, so the numbers in the patterns fit both
    // tunes; only the sounds differ, with a bell for the arpeggio and a clank for the percussion.
    m.samples = {
        drum_sample("Kick", make_kick({120.0, 40.0, 0.06, 0.3, 0.7, 2.6f, 0.3f}), 64),
        drum_sample("Snare", make_snare({165.0, 0.08, 0.22, 1800.0, 0.6, 0.9f, 0.6f, 12}), 64),
        drum_sample("Closed hat", make_metal({0.04, 0.15, 5500.0, 1.0f, 260.0, 41}), 64),
        drum_sample("Open hat", make_metal({0.3, 0.6, 5000.0, 1.0f, 260.0, 42}), 64),
        drum_sample("Crash", make_metal({1.2, 2.8, 3000.0, 0.7f, 300.0, 43}), 64),
        tone_sample("Pulse bass", make_tone(bass), 64),
        tone_sample("Bell", make_bell(128, 3.5, 2.2, 0.5, 1.6), 64),
        tone_sample("Choir", make_tone(choir), 64),
        lead_sample,
        drum_sample("Clank", make_clank(420.0, 1.41, 5.0, 0.12, 0.45), 64),
    };

    ItEnvelope none;
    ItEnvelope bass_env{true, true, 2, {{0, 64}, {3, 50}, {10, 40}}};
    // A slow swell: at 6 ticks a row a bar lasts 96 ticks, so the peak at tick 70 comes late in
    // the bar and the last point, at 110, lies beyond it.
    ItEnvelope pad_env{true, true, 3, {{0, 0}, {30, 40}, {70, 60}, {110, 56}}};
    ItEnvelope lead_env{true, true, 2, {{0, 64}, {10, 56}, {30, 50}}};
    m.instruments = {
        {"Kick", INS_KICK, 0, 0, 128, none},
        {"Snare", INS_SNARE, 0, 0, 128, none},
        {"Closed hat", INS_HAT, 0, 0, 128, none},
        {"Open hat", INS_OPEN_HAT, 0, 0, 128, none},
        {"Crash", INS_CRASH, 1, 0, 128, none},
        {"Pulse bass", INS_BASS, 0, 220, 128, bass_env},
        {"Bell", INS_ARP, 3, 16, 128, none},
        {"Choir", INS_PAD, 3, 32, 128, pad_env},
        {"Hollow lead", INS_LEAD, 0, 80, 128, lead_env},
        {"Clank", INS_PERC, 0, 0, 128, none},
    };
}

}  // namespace

// At speed 6 a row lasts 6 * 2.5 / 124, about 0.12 seconds, and four rows make a beat. The pan
// values are positional and follow SongChannel, with 32 as the centre: the three pad voices spread
// evenly to 16, 32 and 48, while the arpeggio at 44 and the second voice at 20 sit on opposite
// sides. bass_low is a D, so the tonic is the lowest root and C, at 48, the highest one used.
const SongPlan stage2_plan = {
    .name = "Steel Depths",
    .message = "Catwing - stages 2 and 3\nSteel Depths\nD minor, 124 bpm",
    .tempo = 124, .speed = 6,
    .global_volume = 128, .mix_volume = 72,
    .sections = sections, .section_count = int(sizeof sections / sizeof sections[0]),
    .order = order, .order_count = int(sizeof order / sizeof order[0]),
    .loop_to = 1,
    .grooves = grooves, .groove_count = int(sizeof grooves / sizeof grooves[0]),
    .fill = &fill,
    .bass_figures = bass_figures,
    .arp_figures = arp_figures,
    .scale = {2, 4, 5, 7, 9, 10, 0},
    .bass_low = 38,
    .pad_low = 50, .pad_high = 69,
    .arp_low = 62, .arp_high = 77,
    .volume = {.kick = 50, .snare = 56, .hat = 26, .open_hat = 24, .perc = 34, .crash = 34,
               .bass = 44, .arp = 28, .pad = 26, .lead = 50, .second = 24},
    // kick snare hat perc crash bass arp pad1 pad2 pad3 lead second
    .pan = {32, 34, 42, 22, 30, 32, 44, 16, 32, 48, 30, 20},
    .instruments = instruments,
};

}  // namespace audio
