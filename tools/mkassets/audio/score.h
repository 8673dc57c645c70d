// Composition helpers: the song is written on one timeline of rows (16 rows a
// bar, 64 a pattern), part by part, then cut into the module's patterns.
#pragma once

#include "it_writer.h"

#include <string>
#include <vector>

namespace audio {

constexpr int ROWS_PER_BAR = 16;
constexpr int BARS_PER_PATTERN = 4;
constexpr int ROWS_PER_PATTERN = ROWS_PER_BAR * BARS_PER_PATTERN;

struct Timeline {
    int channels;
    int rows;
    std::vector<ItCell> cells;
    Timeline(int channel_count, int row_count)
        : channels(channel_count), rows(row_count), cells(size_t(channel_count * row_count)) {}
    ItCell& at(int row, int channel) { return cells[size_t(row * channels + channel)]; }
};

void put_note(Timeline& t, int row, int channel, int note, int instrument, int volume = -1);
void put_off(Timeline& t, int row, int channel);
void put_command(Timeline& t, int row, int channel, int command, int param);
// One pattern per stretch of 64 rows, in order.
std::vector<ItPattern> cut_patterns(const Timeline& t);

// A chord by name: "Am", "F", "G7", "Bb", "C#m", "Esus4", "Dm7", "Ebmaj7".
struct Chord {
    int root;               // pitch class 0..11 (C = 0)
    std::vector<int> tones; // intervals above the root, 0 first
};
Chord parse_chord(const std::string& name);

// The chord's first three tones as close voicing in [low, high], the one
// nearest to the previous voicing (empty: the lowest one).
std::vector<int> voice_chord(const Chord& c, const std::vector<int>& previous, int low, int high);

// The root of a chord in the octave that starts at `low` (a MIDI note).
int root_in(const Chord& c, int low);

// A melody line: notes with lengths in rows, "E5:3 A5:3 r:2 C6:8".
// Scientific pitch (C4 is MIDI 60, written C-5 in a tracker); "r" is a rest.
struct MelodyNote {
    int note;   // MIDI number, or -1 for a rest
    int rows;
};
std::vector<MelodyNote> parse_melody(const std::string& text);

}  // namespace audio
