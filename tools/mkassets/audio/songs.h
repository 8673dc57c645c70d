// The plan of a stage tune: its sections (chords, melody, which groove and
// figures), the order they play in, and its instruments. compose() turns a
// plan into a module; the two plans are in song_stage1.cpp and song_stage2.cpp.
#pragma once

#include "it_writer.h"

namespace audio {

// Channels, the same in both tunes.
enum SongChannel {
    CH_KICK, CH_SNARE, CH_HAT, CH_PERC, CH_CRASH, CH_BASS, CH_ARP,
    CH_PAD1, CH_PAD2, CH_PAD3, CH_LEAD, CH_SECOND,
    SONG_CHANNELS
};

// Instruments (1-based as in the patterns), the same roles in both tunes.
enum SongInstrument {
    INS_KICK = 1, INS_SNARE, INS_HAT, INS_OPEN_HAT, INS_CRASH, INS_BASS,
    INS_ARP, INS_PAD, INS_LEAD, INS_PERC,
    SONG_INSTRUMENTS = INS_PERC
};

// One bar of drums, a character a row: '.' nothing, 'o' soft, 'x' normal,
// 'X' accented; on the hat line 'O' is the open hat.
struct Groove {
    const char* kick;
    const char* snare;
    const char* hat;
    const char* perc;
};

enum SecondVoice { SECOND_NONE, SECOND_ECHO, SECOND_HARMONY };

// Four bars: one pattern of the module.
struct Section {
    const char* chords;  // four chord names
    const char* melody;  // lead line of 64 rows, "" for none
    int groove;          // row of the tune's groove table
    int bass;            // row of the bass figures, -1 none
    int arp;             // row of the arpeggio figures, -1 none
    bool pad;
    SecondVoice second;
    bool fill;           // the fill groove in the fourth bar
    bool crash;          // a crash on the first row
};

struct PartVolumes {
    int kick, snare, hat, open_hat, perc, crash, bass, arp, pad, lead, second;
};

struct SongPlan {
    const char* name;
    const char* message;
    int tempo, speed;
    int global_volume, mix_volume;
    const Section* sections;
    int section_count;
    const int* order;  // sections in play order
    int order_count;
    int loop_to;       // the order the tune jumps back to after the last
    const Groove* grooves;
    int groove_count;
    const Groove* fill;
    // Bass figures, a character a row: 'r' root, 'o' root an octave up,
    // 'f' fifth, 'F' fifth an octave up, 'l' root an octave down,
    // 'a' a semitone under the next bar's root, '.' hold, '-' release.
    const char* const* bass_figures;
    // Arpeggio figures: digits index the chord's tones over two octaves, '.' hold.
    const char* const* arp_figures;
    int scale[7];      // pitch classes of the key, for the harmony voice
    int bass_low;      // lowest root of the bass (MIDI)
    int pad_low, pad_high;
    int arp_low, arp_high;
    PartVolumes volume;
    int pan[SONG_CHANNELS];
    void (*instruments)(ItModule& m);  // fills m.samples and m.instruments
};

ItModule compose(const SongPlan& plan);

extern const SongPlan stage1_plan;
extern const SongPlan stage2_plan;

}  // namespace audio
