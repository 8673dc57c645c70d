// Stage 1: "Teal Cavern Run", A minor at 150 beats a minute. A driving,
// bright tune: octave bass, plucked arpeggios, strings and a saw lead with an
// echo, then a harmonised second verse, a breakdown in D minor colours and
// the chorus again before it loops to the first verse.
#include "drums.h"
#include "songs.h"

namespace audio {

namespace {

// Holds the tables of the first tune and the function that builds its sounds, gathered at the end
// into one constant plan for compose(). A section picks its drums, bass and arpeggio by row number
// in the tables above it, and the order list picks sections the same way, so inserting a row in
// the middle of a table shifts what the later numbers mean. The instrument function is handed over
// as a pointer and fills the module it is given.
constexpr Groove grooves[] = {
    // kick                 snare                hat                  perc
    {"x...x...x...x...", "................", "..x...x...x...x.", nullptr},             // 0 intro
    {"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", nullptr},             // 1 intro, full
    {"x.....x.x.....x.", "....X.......X...", "X.x.X.xoX.x.X.xo", nullptr},             // 2 verse
    {"X...x...X...x...", "....X.......X...", "x.O.x.O.x.O.x.O.", "....x.......x..."},  // 3 chorus
    {"................", "................", "..o...o...o...o.", nullptr},             // 4 breakdown
    {"x...x...x...x...", "........x.......", "x.x.x.x.x.x.x.x.", nullptr},             // 5 build
};
// Sixteen characters for the sixteen rows of a bar, as in the grooves. The hat stops after row 6,
// which leaves the second half of the bar to the kick and the snare roll.
constexpr Groove fill = {"x.......x.x.....", "....X.x.X.xxXxXX", "x.x.x.x.........", nullptr};

// The letters are relative to the chord, so one figure serves any harmony. The 'a' on row 14 of
// figure 4 looks ahead to the following bar: going from Am to F it is an E, a semitone under F.
constexpr const char* bass_figures[] = {
    "r.r.r.r.r.r.r.r.",  // 0 eighths
    "r.o.r.o.r.o.r.o.",  // 1 octave bounce
    "rrorrrorrrorrror",  // 2 sixteenths
    "r.......f.......",  // 3 long notes
    "r.o.r.o.r.o.f.a.",  // 4 bounce leading to the next root
};

// Figure 0 repeats every three rows against beats of four, so its 0 falls on a beat again only at
// row 12. With a three-note chord, the 3 and 4 of the other figures carry on into the next octave.
constexpr const char* arp_figures[] = {
    "0120120120120120",  // 0 three against four
    "0123432101234321",  // 1 up and down
    "0.1.2.3.2.1.2.3.",  // 2 eighths
};

// The lengths in a melody must add up to 64 rows, 16 for each chord; the first bar of section 1 is
// 3+3+2+4+2+2 = 16. Double spaces mark the bar lines. Where a melody is split over two literals,
// the space before the closing quote keeps the last note of one from running into the first of the
// next.
constexpr Section sections[] = {
    // 0 intro
    {.chords = "Am F G E", .melody = "",
     .groove = 1, .bass = 0, .arp = 0, .pad = true, .second = SECOND_NONE, .fill = true, .crash = false},
    // 1 verse, first half
    {.chords = "Am F C G",
     .melody = "E5:3 A5:3 B5:2 C6:4 B5:2 A5:2  A5:3 G5:3 F5:2 E5:4 C5:4 "
               "E5:3 G5:3 C6:2 B5:2 C6:2 D6:4  B5:6 A5:2 G5:4 D5:4",
     .groove = 2, .bass = 1, .arp = 2, .pad = true, .second = SECOND_ECHO, .fill = false, .crash = true},
    // 2 verse, second half
    {.chords = "Am F G E",
     .melody = "E5:3 A5:3 B5:2 C6:4 D6:2 E6:2  F6:3 E6:3 D6:2 C6:4 A5:4 "
               "B5:3 C6:3 D6:2 B5:4 G5:4  G#5:6 B5:2 E6:8",
     .groove = 2, .bass = 4, .arp = 2, .pad = true, .second = SECOND_ECHO, .fill = true, .crash = false},
    // 3 chorus, first half
    {.chords = "F G Am Am",
     .melody = "C6:6 A5:2 C6:4 F6:4  E6:6 D6:2 B5:4 G5:4  A5:6 B5:2 C6:4 E6:4  E6:12 D6:2 C6:2",
     .groove = 3, .bass = 2, .arp = 1, .pad = true, .second = SECOND_HARMONY, .fill = false, .crash = true},
    // 4 chorus, second half
    {.chords = "F G C E",
     .melody = "C6:6 A5:2 C6:4 F6:4  G6:6 F6:2 E6:4 D6:4  E6:6 D6:2 C6:4 G5:4  G#5:4 B5:4 E6:8",
     .groove = 3, .bass = 2, .arp = 1, .pad = true, .second = SECOND_HARMONY, .fill = true, .crash = false},
    // 5 second verse, first half: busier, harmonised
    {.chords = "Am F C G",
     .melody = "A5:2 E5:2 A5:2 B5:2 C6:4 B5:2 A5:2  F5:2 A5:2 C6:2 A5:2 G5:4 F5:2 E5:2 "
               "G5:2 C6:2 E6:2 D6:2 C6:4 D6:2 E6:2  D6:6 B5:2 G5:4 B5:4",
     .groove = 2, .bass = 1, .arp = 0, .pad = true, .second = SECOND_HARMONY, .fill = false, .crash = true},
    // 6 second verse, second half
    {.chords = "Am F G E",
     .melody = "A5:2 E5:2 A5:2 B5:2 C6:4 D6:2 E6:2  F6:4 E6:2 D6:2 C6:4 A5:4 "
               "B5:4 D6:2 C6:2 B5:4 G5:4  G#5:4 A5:2 B5:2 E6:4 r:4",
     .groove = 2, .bass = 4, .arp = 0, .pad = true, .second = SECOND_ECHO, .fill = true, .crash = false},
    // 7 breakdown
    {.chords = "Dm Am Dm E",
     .melody = "F5:8 E5:4 D5:4  E5:12 C5:4  D5:8 F5:4 A5:4  G#5:8 B5:8",
     .groove = 4, .bass = 3, .arp = 1, .pad = true, .second = SECOND_ECHO, .fill = false, .crash = true},
    // 8 build back up
    {.chords = "F G Am E",
     .melody = "A5:8 G5:4 F5:4  G5:8 B5:4 D6:4  C6:12 B5:2 A5:2  B5:8 G#5:4 E5:4",
     .groove = 5, .bass = 0, .arp = 1, .pad = true, .second = SECOND_ECHO, .fill = true, .crash = false},
};

// The chorus pair 3, 4 is listed twice but stored once. It also ends the list, so its closing E
// chord leads back to the Am of the verse when the tune loops.
constexpr int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 3, 4};

void instruments(ItModule& m)
{
    ToneRecipe bass{256, 10, 8, Waveform::saw, 90, 48.0f, 10.0f, 1.0f, 0.0f, 0.0f, 0, nullptr};
    ToneRecipe pluck{64, 40, 4, Waveform::pulse25, 30, 28.0f, 4.0f, 0.6f, 0.0f, 0.0f, 0, nullptr};
    ToneRecipe strings{128, 0, 256, Waveform::saw, 48, 12.0f, 12.0f, 0.3f, 1.0f, 0.8f, 0x51u, nullptr};
    ToneRecipe lead{48, 6, 128, Waveform::saw, 22, 20.0f, 10.0f, 0.8f, 1.0f, 0.5f, 0, nullptr};

    ItSample lead_sample = tone_sample("Saw lead", make_tone(lead), 64);
    // Set before the list below copies lead_sample; a change made after that would not reach the
    // module.
    lead_sample.vibrato_speed = 12;
    lead_sample.vibrato_depth = 5;
    lead_sample.vibrato_sweep = 24;

    // The position in this list is the sample number, counted from 1, and must follow
    // SongInstrument: the clap comes last because INS_PERC is 10, although percussion is the
    // fourth channel.
    m.samples = {
        drum_sample("Kick", make_kick({160.0, 48.0, 0.035, 0.16, 0.45, 1.6f, 0.5f}), 64),
        drum_sample("Snare", make_snare({190.0, 0.05, 0.11, 3200.0, 0.32, 0.7f, 0.25f, 11}), 64),
        drum_sample("Closed hat", make_metal({0.028, 0.12, 7000.0, 0.6f, 320.0, 21}), 64),
        drum_sample("Open hat", make_metal({0.22, 0.5, 6500.0, 0.6f, 320.0, 22}), 64),
        drum_sample("Crash", make_metal({0.8, 2.2, 4000.0, 0.4f, 410.0, 23}), 64),
        tone_sample("Octave bass", make_tone(bass), 64),
        tone_sample("Pluck", make_tone(pluck), 64),
        tone_sample("Strings", make_tone(strings), 64),
        lead_sample,
        drum_sample("Clap", make_clap(0.09, 1300.0, 31), 64),
    };

    ItEnvelope none;
    ItEnvelope bass_env{true, true, 3, {{0, 64}, {3, 60}, {12, 46}, {30, 40}}};
    // The points are pairs of tick and level. This one falls to 0 at tick 40, so a pluck dies away
    // by itself after 40 / 6, nearly seven rows, while the other three end on a level above 0.
    ItEnvelope pluck_env{true, false, 0, {{0, 64}, {4, 34}, {14, 14}, {40, 0}}};
    ItEnvelope pad_env{true, true, 3, {{0, 0}, {18, 44}, {48, 60}, {80, 56}}};
    ItEnvelope lead_env{true, true, 2, {{0, 64}, {8, 58}, {24, 52}}};
    m.instruments = {
        {"Kick", INS_KICK, 0, 0, 128, none},
        {"Snare", INS_SNARE, 0, 0, 128, none},
        {"Closed hat", INS_HAT, 0, 0, 128, none},
        {"Open hat", INS_OPEN_HAT, 0, 0, 128, none},
        {"Crash", INS_CRASH, 1, 0, 128, none},
        {"Octave bass", INS_BASS, 0, 200, 128, bass_env},
        {"Pluck", INS_ARP, 0, 0, 128, pluck_env},
        {"Strings", INS_PAD, 3, 40, 128, pad_env},
        {"Saw lead", INS_LEAD, 0, 96, 128, lead_env},
        {"Clap", INS_PERC, 0, 0, 128, none},
    };
}

}  // namespace

// The extern declaration in songs.h gives this constant external linkage; without it a const at
// namespace scope would be private to this file. The two figure tables are passed without a count,
// unlike the sections, order and grooves, so the bass and arp numbers above have to be kept in
// range by hand. loop_to is an index into order, not a section number: it skips the intro, so 10
// patterns of 6.4 seconds repeat.
const SongPlan stage1_plan = {
    .name = "Teal Cavern Run",
    .message = "Catwing - stage 1\nTeal Cavern Run\nA minor, 150 bpm",
    .tempo = 150, .speed = 6,
    .global_volume = 128, .mix_volume = 80,
    .sections = sections, .section_count = int(sizeof sections / sizeof sections[0]),
    .order = order, .order_count = int(sizeof order / sizeof order[0]),
    .loop_to = 1,
    .grooves = grooves, .groove_count = int(sizeof grooves / sizeof grooves[0]),
    .fill = &fill,
    .bass_figures = bass_figures,
    .arp_figures = arp_figures,
    .scale = {9, 11, 0, 2, 4, 5, 7},
    .bass_low = 40,
    .pad_low = 55, .pad_high = 74,
    .arp_low = 60, .arp_high = 76,
    .volume = {.kick = 52, .snare = 58, .hat = 30, .open_hat = 28, .perc = 34, .crash = 36,
               .bass = 44, .arp = 28, .pad = 22, .lead = 54, .second = 26},
    // kick snare hat perc crash bass arp pad1 pad2 pad3 lead second
    .pan = {32, 30, 40, 26, 36, 32, 20, 18, 32, 46, 30, 44},
    .instruments = instruments,
};

}  // namespace audio
