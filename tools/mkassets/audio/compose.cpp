// Turns a tune's plan into a module: every part is written on one timeline,
// order by order, then the timeline is cut into one pattern per order.
#include "score.h"
#include "songs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace audio {

namespace {

// Stops the build on a malformed plan. It never returns, so the code after a check can index
// tables with the values just tested.
[[noreturn]] void plan_error(const char* what, const char* detail)
{
    std::fprintf(stderr, "mkassets: bad tune plan: %s (%s)\n", what, detail);
    std::abort();
}

// Splits the section's chord string at whitespace and parses each name. The count must be exact
// because compose picks the chord by bar number.
std::vector<Chord> bar_chords(const Section& s)
{
    std::vector<Chord> chords;
    std::istringstream in(s.chords);
    std::string name;
    while (in >> name) chords.push_back(parse_chord(name));
    if (chords.size() != BARS_PER_PATTERN) plan_error("a section needs four chords", s.chords);
    return chords;
}

// Adding a half before the cast rounds to the nearest step: 45 at 0.45 is 20.25, so 20. The clamp
// keeps the result within the volume column's 0..64.
int scaled(int volume, float factor) { return std::clamp(int(volume * factor + 0.5f), 0, 64); }

// Capitals are full hits, small letters softer ones. Any other character gives -1, a rest, which
// callers must tell apart from 0, a silent note that is still written.
int drum_volume(char c, int volume)
{
    switch (c) {
    case 'X': case 'O': return scaled(volume, 1.0f);
    case 'x': return scaled(volume, 0.8f);
    case 'o': return scaled(volume, 0.45f);
    }
    return -1;
}

// A null line leaves the part out for the bar, and a line shorter than a bar leaves its remaining
// rows untouched. Note 60 is C-5, where a sample plays at its own recorded rate.
void drum_line(Timeline& t, int row, int channel, const char* line, int instrument, int volume)
{
    if (!line) return;
    for (int i = 0; i < ROWS_PER_BAR && line[i]; i++) {
        int v = drum_volume(line[i], volume);
        if (v >= 0) put_note(t, row + i, channel, 60, instrument, v);
    }
}

void drums(Timeline& t, int row, const Groove& g, const PartVolumes& vol)
{
    drum_line(t, row, CH_KICK, g.kick, INS_KICK, vol.kick);
    drum_line(t, row, CH_SNARE, g.snare, INS_SNARE, vol.snare);
    drum_line(t, row, CH_PERC, g.perc, INS_PERC, vol.perc);
    // The hat can't go through drum_line because its characters also choose the instrument: 'O' is
    // the open hat with its own volume, the rest are closed. Both use one channel, so a row holds
    // one or the other.
    if (!g.hat) return;
    for (int i = 0; i < ROWS_PER_BAR && g.hat[i]; i++) {
        char c = g.hat[i];
        if (c == 'O') put_note(t, row + i, CH_HAT, 60, INS_OPEN_HAT, drum_volume(c, vol.open_hat));
        else if (drum_volume(c, vol.hat) >= 0) put_note(t, row + i, CH_HAT, 60, INS_HAT, drum_volume(c, vol.hat));
    }
}

// Each figure character is one row, relative to the chord's root placed at or above bass_low. With
// bass_low 28 and an A chord the root is 33, so 'f' is 40, 'l' is 21 and 'o' is 45. The 'a' step
// sits a semitone under the next bar's root and leads into it, which is why the next chord is
// passed in.
void bass_bar(Timeline& t, int row, const char* figure, const Chord& c, const Chord& next, const SongPlan& p)
{
    int root = root_in(c, p.bass_low);
    int fifth = root + 7;
    int next_root = root_in(next, p.bass_low);
    for (int i = 0; i < ROWS_PER_BAR && figure[i]; i++) {
        int note = -1;
        switch (figure[i]) {
        case 'r': note = root; break;
        case 'o': note = root + 12; break;
        case 'l': note = root - 12; break;
        case 'f': note = fifth; break;
        case 'F': note = fifth + 12; break;
        case 'a': note = next_root - 1; break;
        // The note stays at -1 here, so only the note-off is written. Characters not listed write
        // nothing and let the last note ring.
        case '-': put_off(t, row + i, CH_BASS); break;
        }
        // Rows 0, 4, 8 and 12 of the bar carry the beat at full volume; the others are played
        // softer.
        if (note >= 0) put_note(t, row + i, CH_BASS, note, INS_BASS, scaled(p.volume.bass, i % 4 == 0 ? 1.0f : 0.82f));
    }
}

// A harmony under the melody: the diatonic third when it belongs to the
// chord, else the highest chord tone a third to a sixth below.
int harmony_below(int note, const Chord& chord, const int* scale)
{
    // Compares pitch classes, so the octave doesn't matter. The double modulo keeps the result in
    // 0..11 for negative notes too.
    auto in_chord = [&](int n) {
        for (int tone : chord.tones)
            if ((chord.root + tone) % 12 == (n % 12 + 12) % 12) return true;
        return false;
    };
    // Four semitones down is the fallback for a melody note outside the scale.
    int third = note - 4;
    int pc = note % 12;
    // The scale holds seven pitch classes. In C major, E (64) is degree 2, so the third below is
    // C, 60. For C (60) the degree wraps round to A, and adding 12 before the modulo gives a drop
    // of 3, to 57.
    for (int d = 0; d < 7; d++) {
        if (scale[d] != pc) continue;
        int below = scale[(d + 5) % 7];  // two degrees down
        third = note - ((pc - below + 12) % 12);
        break;
    }
    if (in_chord(third)) return third;
    // Searching downward from the nearest candidate finds the highest fit. F (65) over C major has
    // D as its third, which is not in the chord, so the search passes 62 and 61 and returns 60.
    for (int n = note - 3; n >= note - 9; n--)
        if (in_chord(n)) return n;
    return third;
}

}  // namespace

// The voicings and the on flags outlive each order, so held notes and voice leading run across
// section borders. That is why a repeated section still gets its own pattern: its cells can depend
// on what came before.
ItModule compose(const SongPlan& p)
{
    Timeline t(SONG_CHANNELS, p.order_count * ROWS_PER_PATTERN);
    std::vector<int> pad_voicing, arp_voicing;
    bool pad_on = false;
    bool lead_on = false;

    for (int o = 0; o < p.order_count; o++) {
        const Section& s = p.sections[p.order[o]];
        // The last order is followed by the loop point, so the bass leads back into the section
        // that will really sound next.
        const int next_order = o + 1 < p.order_count ? o + 1 : p.loop_to;
        const Section& next = p.sections[p.order[next_order]];
        std::vector<Chord> chords = bar_chords(s);
        // A fifth chord, the first of the following order, makes chords[bar + 1] valid in the last
        // bar.
        chords.push_back(bar_chords(next)[0]);
        const int base = o * ROWS_PER_PATTERN;

        if (s.groove < 0 || s.groove >= p.groove_count) plan_error("groove out of the table", s.chords);
        if (s.crash) put_note(t, base, CH_CRASH, 60, INS_CRASH, p.volume.crash);

        for (int bar = 0; bar < BARS_PER_PATTERN; bar++) {
            const int row = base + bar * ROWS_PER_BAR;
            const Chord& c = chords[size_t(bar)];
            drums(t, row, s.fill && bar == BARS_PER_PATTERN - 1 ? *p.fill : p.grooves[s.groove], p.volume);
            if (s.bass >= 0) bass_bar(t, row, p.bass_figures[s.bass], c, chords[size_t(bar + 1)], p);

            if (s.pad) {
                std::vector<int> v = voice_chord(c, pad_voicing, p.pad_low, p.pad_high);
                // Only voices that move are struck again; common tones ring on. After a pause
                // pad_voicing still holds the old chord, so pad_on is needed to strike all three.
                // The pad range must have room for a voicing of each chord, as three voices are
                // read here.
                for (int k = 0; k < 3; k++)
                    if (!pad_on || v[size_t(k)] != pad_voicing[size_t(k)])
                        put_note(t, row, CH_PAD1 + k, v[size_t(k)], INS_PAD, p.volume.pad);
                pad_voicing = v;
                pad_on = true;
            } else if (pad_on) {
                for (int k = 0; k < 3; k++) put_off(t, row, CH_PAD1 + k);
                pad_on = false;
            }

            if (s.arp >= 0) {
                arp_voicing = voice_chord(c, arp_voicing, p.arp_low, p.arp_high);
                const char* fig = p.arp_figures[s.arp];
                // Digits 0 to 2 pick a voice of the chord and 3 to 5 the same voices an octave up.
                // Over 60, 64, 67 the digit '4' is voice 1 plus 12, so 76. Other characters are
                // skipped and the last note rings.
                for (int i = 0; i < ROWS_PER_BAR && fig[i]; i++) {
                    if (fig[i] < '0' || fig[i] > '5') continue;
                    int d = fig[i] - '0';
                    int note = arp_voicing[size_t(d % 3)] + 12 * (d / 3);
                    put_note(t, row + i, CH_ARP, note, INS_ARP, scaled(p.volume.arp, i % 4 == 0 ? 1.0f : 0.75f));
                }
            }
        }

        std::vector<MelodyNote> line = parse_melody(s.melody);
        int total = 0;
        for (const MelodyNote& m : line) total += m.rows;
        // The exact length also keeps the chord lookup below inside this order's bars.
        if (!line.empty() && total != ROWS_PER_PATTERN) plan_error("a melody must fill 64 rows", s.melody);
        // An empty melody becomes one long rest, so a lead note held over from the previous order
        // is still released.
        if (line.empty()) line.push_back({-1, ROWS_PER_PATTERN});
        int row = base;
        for (const MelodyNote& m : line) {
            const Chord& c = chords[size_t((row - base) / ROWS_PER_BAR)];
            if (m.note < 0) {
                if (lead_on) put_off(t, row, CH_LEAD);
                // The echo is released three rows late, the same delay as its notes.
                if (lead_on && s.second == SECOND_ECHO) put_off(t, row + 3, CH_SECOND);
                if (lead_on && s.second == SECOND_HARMONY) put_off(t, row, CH_SECOND);
                lead_on = false;
            } else {
                put_note(t, row, CH_LEAD, m.note, INS_LEAD, p.volume.lead);
                // Near the end of an order the echo lands in the next pattern: a note on row 62
                // echoes on row 1 there. Past the end of the timeline it is dropped.
                if (s.second == SECOND_ECHO) put_note(t, row + 3, CH_SECOND, m.note, INS_LEAD, p.volume.second);
                if (s.second == SECOND_HARMONY)
                    put_note(t, row, CH_SECOND, harmony_below(m.note, c, p.scale), INS_LEAD, p.volume.second);
                lead_on = true;
            }
            row += m.rows;
        }
        // The previous section's echo can reach row 2 at the latest, from a note on row 63, so row
        // 3 is the first where the channel can be silenced without cutting it short.
        if (s.second == SECOND_NONE) put_off(t, base + 3, CH_SECOND);
    }
    // Back to the loop point from the last row, on the crash channel's command.
    put_command(t, t.rows - 1, CH_CRASH, IT_FX_JUMP, p.loop_to);

    ItModule m;
    m.name = p.name;
    m.message = p.message;
    m.channels = SONG_CHANNELS;
    m.speed = p.speed;
    m.tempo = p.tempo;
    m.global_volume = p.global_volume;
    m.mix_volume = p.mix_volume;
    m.channel_pan.assign(p.pan, p.pan + SONG_CHANNELS);
    m.channel_volume.assign(SONG_CHANNELS, 64);
    m.patterns = cut_patterns(t);
    // Pattern numbers equal order numbers, which also makes loop_to valid as the target of the
    // jump.
    for (int o = 0; o < p.order_count; o++) m.orders.push_back(o);
    p.instruments(m);
    // The cells already hold fixed INS_ numbers, so the list built by the plan must match them in
    // length.
    if (int(m.instruments.size()) != SONG_INSTRUMENTS) plan_error("wrong number of instruments", p.name);
    return m;
}

}  // namespace audio
