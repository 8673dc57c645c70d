// An Impulse Tracker module in memory, and its writer: the 192-byte header,
// the orders, instruments (new format, with envelopes), 16-bit samples and
// packed patterns, as a tracker saves them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

constexpr int IT_NOTE_NONE = -1;
constexpr int IT_NOTE_OFF = 255;
constexpr int IT_NOTE_CUT = 254;
constexpr int IT_MAX_CHANNELS = 64;

// Effect letters are numbered from A = 1.
constexpr int IT_FX_JUMP = 2;  // Bxx: position jump

struct ItCell {
    int note = IT_NOTE_NONE;  // 0..119 (C-0..B-9, the MIDI numbers), or OFF / CUT
    int instrument = 0;       // 1-based, 0 none
    int volume = -1;          // volume column 0..64, -1 none
    int command = 0;          // 0 none
    int param = 0;
    bool empty() const { return note == IT_NOTE_NONE && instrument == 0 && volume < 0 && command == 0; }
};

struct ItPattern {
    int rows = 64;
    int channels = 0;
    std::vector<ItCell> cells;  // rows * channels, row-major
    ItCell& at(int row, int channel) { return cells[size_t(row * channels + channel)]; }
    const ItCell& at(int row, int channel) const { return cells[size_t(row * channels + channel)]; }
};

struct ItEnvelope {
    bool enabled = false;
    bool sustain = false;
    int sustain_node = 0;  // a one-node sustain loop: held until note-off
    std::vector<std::pair<int, int>> nodes;  // (tick, value); volume 0..64
};

struct ItSample {
    std::string name;
    std::vector<int16_t> pcm;
    int c5speed = 8363;
    int volume = 64;         // default volume 0..64
    int global_volume = 64;  // 0..64
    bool loop = false;
    int loop_begin = 0, loop_end = 0;
    int vibrato_speed = 0, vibrato_depth = 0, vibrato_sweep = 0;  // auto-vibrato, sine
};

struct ItInstrument {
    std::string name;
    int sample = 1;            // 1-based, for every note
    int new_note_action = 0;   // 0 cut, 1 continue, 2 note off, 3 note fade
    int fadeout = 0;           // 0..256
    int global_volume = 128;   // 0..128
    ItEnvelope volume_envelope;
};

struct ItModule {
    std::string name;
    std::string message;
    int channels = 0;          // used channels, 1..64
    int speed = 6, tempo = 125;
    int global_volume = 128, mix_volume = 48;
    std::vector<int> channel_pan;     // 0..64 per used channel
    std::vector<int> channel_volume;  // 0..64 per used channel
    std::vector<int> orders;          // pattern numbers; the end marker is added
    std::vector<ItPattern> patterns;
    std::vector<ItInstrument> instruments;
    std::vector<ItSample> samples;
};

std::vector<uint8_t> write_it(const ItModule& m);

}  // namespace audio
