/*
 * Places notes on a timeline and turns the text of a plan into pitches. The put functions write
 * single cells at absolute rows and ignore rows outside the timeline; cut_patterns then slices the
 * finished cells into patterns. Chord names become a pitch class, with C as 0, plus intervals, and
 * voice_chord and root_in give them a register. Melody tokens become MIDI notes directly, with 60
 * as middle C.
 */
#include "score.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace audio {

namespace {

// The letter must be a capital A to G, since it indexes the table directly.
int pitch_class(char letter)
{
    static const int classes[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    return classes[letter - 'A'];
}

}  // namespace

// Replaces any note or note-off in the cell but leaves its command alone.
void put_note(Timeline& t, int row, int channel, int note, int instrument, int volume)
{
    if (row < 0 || row >= t.rows) return;
    ItCell& c = t.at(row, channel);
    c.note = note;
    c.instrument = instrument;
    c.volume = volume;
}

void put_off(Timeline& t, int row, int channel)
{
    if (row < 0 || row >= t.rows) return;
    ItCell& c = t.at(row, channel);
    // A note already on this row wins over the release, and a later put_note replaces the release,
    // so the order of the two calls doesn't matter.
    if (c.note == IT_NOTE_NONE) c.note = IT_NOTE_OFF;
}

void put_command(Timeline& t, int row, int channel, int command, int param)
{
    if (row < 0 || row >= t.rows) return;
    t.at(row, channel).command = command;
    t.at(row, channel).param = param;
}

std::vector<ItPattern> cut_patterns(const Timeline& t)
{
    std::vector<ItPattern> out;
    for (int start = 0; start < t.rows; start += ROWS_PER_PATTERN) {
        ItPattern p;
        p.rows = std::min(ROWS_PER_PATTERN, t.rows - start);
        p.channels = t.channels;
        // Cells are stored row by row, so a pattern is one contiguous slice.
        p.cells.assign(t.cells.begin() + size_t(start * t.channels),
                       t.cells.begin() + size_t((start + p.rows) * t.channels));
        out.push_back(std::move(p));
    }
    return out;
}

// A flat adds 11, which is one down modulo 12: "Bbm7" is 11 + 11 = 22, so root 10. A suffix that
// isn't listed, or none, gives a major triad.
Chord parse_chord(const std::string& name)
{
    Chord c;
    size_t i = 0;
    c.root = pitch_class(name[i++]);
    if (i < name.size() && name[i] == '#') { c.root = (c.root + 1) % 12; i++; }
    if (i < name.size() && name[i] == 'b') { c.root = (c.root + 11) % 12; i++; }
    std::string q = name.substr(i);
    if (q == "m") c.tones = {0, 3, 7};
    else if (q == "m7") c.tones = {0, 3, 7, 10};
    else if (q == "7") c.tones = {0, 4, 7, 10};
    else if (q == "maj7") c.tones = {0, 4, 7, 11};
    else if (q == "sus4") c.tones = {0, 5, 7};
    else if (q == "sus2") c.tones = {0, 2, 7};
    else if (q == "dim") c.tones = {0, 3, 6};
    else c.tones = {0, 4, 7};
    return c;
}

// Tries each inversion in the range and keeps the one whose voices move least in total, the first
// on a tie. From 60, 64, 67 to F major, 60, 65, 69 costs 3 while 65, 69, 72 costs 15. Without a
// previous voicing the lowest wins; if none fits, the result is empty.
std::vector<int> voice_chord(const Chord& c, const std::vector<int>& previous, int low, int high)
{
    // Seventh chords are voiced root, third and seventh.
    const int tones[3] = {c.tones[0], c.tones[1], c.tones.size() > 3 ? c.tones[3] : c.tones[2]};
    std::vector<int> best;
    int best_cost = INT_MAX;
    // Starts an octave below the range because inversions raise the lower tones: root 53 in second
    // inversion gives 60, 65, 69.
    for (int base = low - 12; base <= high; base++) {
        if ((base % 12 + 12) % 12 != c.root) continue;
        for (int inversion = 0; inversion < 3; inversion++) {
            std::vector<int> v;
            for (int k = 0; k < 3; k++) {
                int idx = (k + inversion) % 3;
                int n = base + tones[idx] + (k + inversion >= 3 ? 12 : 0);
                v.push_back(n);
            }
            std::sort(v.begin(), v.end());
            if (v.front() < low || v.back() > high) continue;
            int cost = 0;
            if (previous.size() == 3)
                for (int k = 0; k < 3; k++) cost += std::abs(v[size_t(k)] - previous[size_t(k)]);
            else
                cost = v.front();
            if (cost < best_cost) {
                best_cost = cost;
                best = v;
            }
        }
    }
    return best;
}

// Returns the lowest note at or above low with the chord's root. The root must be 0..11, or the
// search finds no match.
int root_in(const Chord& c, int low)
{
    int n = low;
    while ((n % 12 + 12) % 12 != c.root) n++;
    return n;
}

// Each token is a pitch, a colon and a length in rows: "F#4:8" is note 66 for 8 rows, and "r:4" a
// rest, stored as -1.
std::vector<MelodyNote> parse_melody(const std::string& text)
{
    std::vector<MelodyNote> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        size_t colon = token.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "mkassets: melody token without length: %s\n", token.c_str());
            std::abort();
        }
        MelodyNote m;
        m.rows = std::atoi(token.c_str() + colon + 1);
        std::string pitch = token.substr(0, colon);
        if (pitch == "r") {
            m.note = -1;
        } else {
            size_t i = 0;
            int pc = pitch_class(pitch[i++]);
            // The pitch class isn't wrapped here, so the octave comes out right: "Cb4" is 60 - 1 =
            // 59.
            if (pitch[i] == '#') { pc++; i++; }
            else if (pitch[i] == 'b') { pc--; i++; }
            int octave = std::atoi(pitch.c_str() + i);
            m.note = (octave + 1) * 12 + pc;
        }
        out.push_back(m);
    }
    return out;
}

}  // namespace audio
