/*
 * Serializes a module into the bytes of an Impulse Tracker file. The helpers only append to one
 * growing buffer, so the order of the calls is the layout: header, orders, offset table, message,
 * instruments, sample headers, patterns, sample data. Offsets that aren't known yet are written as
 * zeros and patched once the block they point to begins. Fields have fixed widths, so adding or
 * dropping a single write shifts everything after it.
 */
#include "it_writer.h"

#include <algorithm>
#include <cstring>

namespace audio {

namespace {

constexpr int HEADER_SIZE = 192;
constexpr int INSTRUMENT_SIZE = 554;
constexpr int SAMPLE_HEADER_SIZE = 80;
constexpr int TRACKER_VERSION = 0x0214;

// Integers are stored low byte first, whatever the host's byte order, and each is cut to the width
// of its field without a range check: 0x0214 becomes 14 02.
struct Bytes {
    std::vector<uint8_t> data;
    void u8(int v) { data.push_back(uint8_t(v)); }
    void u16(int v) { u8(v & 0xff); u8((v >> 8) & 0xff); }
    void u32(uint32_t v) { u16(int(v & 0xffff)); u16(int(v >> 16)); }
    void text(const std::string& s, size_t size)
    {
        // The last byte of the field is always zero, so a 26-byte name keeps at most 25
        // characters.
        for (size_t i = 0; i < size; i++) u8(i < s.size() && i + 1 < size ? s[i] : 0);
    }
    void magic(const char* four) { data.insert(data.end(), four, four + 4); }
    void zeros(size_t n) { data.insert(data.end(), n, 0); }
    // Overwrites four bytes that must already be in the buffer; it doesn't extend it.
    void put_u32_at(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; i++) data[at + i] = uint8_t(v >> (8 * i));
    }
    size_t size() const { return data.size(); }
};

void write_envelope(Bytes& b, const ItEnvelope& env, int rest_value)
{
    std::vector<std::pair<int, int>> nodes = env.nodes;
    // An envelope without nodes still gets two, a flat line at rest_value, so the block is well
    // formed even when the envelope is off.
    if (nodes.empty()) nodes = {{0, rest_value}, {100, rest_value}};
    // The format has room for 25 nodes; later ones are dropped.
    nodes.resize(std::min<size_t>(nodes.size(), 25));
    int flags = (env.enabled ? 1 : 0) | (env.sustain ? 4 : 0);
    b.u8(flags);
    b.u8(int(nodes.size()));
    b.u8(0);  // loop begin
    b.u8(0);  // loop end
    b.u8(env.sustain_node);
    b.u8(env.sustain_node);
    // All 25 slots are written, used or not, which fixes the block at 82 bytes: 6 before the
    // nodes, 75 for them and 1 after. The value goes before the tick, the reverse of the pair in
    // memory.
    for (size_t i = 0; i < 25; i++) {
        if (i < nodes.size()) {
            b.u8(nodes[i].second);
            b.u16(nodes[i].first);
        } else {
            b.zeros(3);
        }
    }
    b.u8(0);
}

void write_instrument(Bytes& b, const ItInstrument& ins)
{
    size_t start = b.size();
    b.magic("IMPI");
    b.text("", 12);
    b.u8(0);
    b.u8(ins.new_note_action);
    b.u8(0);  // duplicate check type
    b.u8(0);  // duplicate check action
    b.u16(ins.fadeout);
    b.u8(0);   // pitch-pan separation
    b.u8(60);  // pitch-pan centre
    b.u8(ins.global_volume);
    b.u8(32 | 128);  // default pan not used
    b.u8(0);   // random volume
    b.u8(0);   // random pan
    b.u16(TRACKER_VERSION);
    b.u8(1);   // number of samples
    b.u8(0);
    b.text(ins.name, 26);
    b.u8(0);   // filter cutoff: off
    b.u8(0);   // filter resonance: off
    b.u8(0);   // MIDI channel
    b.u8(255); // MIDI program
    b.u16(0xffff);
    // The keyboard table maps each of the 120 notes to itself and to the one sample, so the sample
    // is transposed over the whole range.
    for (int note = 0; note < 120; note++) {
        b.u8(note);
        b.u8(ins.sample);
    }
    // The three envelopes sit at fixed places, so the unused panning and pitch ones must be
    // written too.
    write_envelope(b, ins.volume_envelope, 64);
    write_envelope(b, ItEnvelope{}, 0);  // panning
    write_envelope(b, ItEnvelope{}, 0);  // pitch
    // Pads to the fixed size. The fields above come to 550 bytes, so four zeros follow; if they
    // ever passed 554, the unsigned subtraction would wrap to a huge count.
    b.zeros(INSTRUMENT_SIZE - (b.size() - start));
}

void write_sample_header(Bytes& b, const ItSample& s, uint32_t data_offset)
{
    size_t start = b.size();
    b.magic("IMPS");
    b.text("", 12);
    b.u8(0);
    b.u8(s.global_volume);
    b.u8(1 | 2 | (s.loop ? 16 : 0));  // has data, 16-bit, loop
    b.u8(s.volume);
    b.text(s.name, 26);
    b.u8(1);   // signed samples
    b.u8(32);  // default pan, not used
    // Length and loop points count samples, not bytes, though each sample takes two bytes.
    b.u32(uint32_t(s.pcm.size()));
    b.u32(uint32_t(s.loop ? s.loop_begin : 0));
    b.u32(uint32_t(s.loop ? s.loop_end : 0));
    b.u32(uint32_t(s.c5speed));
    b.u32(0);  // sustain loop
    b.u32(0);
    b.u32(data_offset);
    b.u8(s.vibrato_speed);
    b.u8(s.vibrato_depth);
    b.u8(s.vibrato_sweep);
    b.u8(0);   // sine
    b.zeros(SAMPLE_HEADER_SIZE - (b.size() - start));
}

// Packed rows: a channel byte (with bit 7 when a new mask follows), the mask,
// then the fields the mask names. A mask equal to the channel's last one is
// not repeated.
std::vector<uint8_t> pack_pattern(const ItPattern& p)
{
    Bytes b;
    int last_mask[IT_MAX_CHANNELS];
    // No real mask is -1, so the first cell of each channel in a pattern writes its mask. The
    // table starts afresh for each pattern because patterns are unpacked independently.
    std::fill(std::begin(last_mask), std::end(last_mask), -1);
    for (int row = 0; row < p.rows; row++) {
        for (int ch = 0; ch < p.channels; ch++) {
            const ItCell& c = p.at(row, ch);
            if (c.empty()) continue;
            // A note with instrument and volume has mask 7. On channel 0 it is first written as
            // 129, 7 and three values; the next cell of the same kind is just 1 and three values.
            int mask = (c.note != IT_NOTE_NONE ? 1 : 0) | (c.instrument ? 2 : 0) |
                       (c.volume >= 0 ? 4 : 0) | (c.command ? 8 : 0);
            if (mask == last_mask[ch]) {
                b.u8(ch + 1);
            } else {
                b.u8((ch + 1) | 128);
                b.u8(mask);
                last_mask[ch] = mask;
            }
            if (mask & 1) b.u8(c.note);
            if (mask & 2) b.u8(c.instrument);
            if (mask & 4) b.u8(c.volume);
            if (mask & 8) {
                b.u8(c.command);
                b.u8(c.param);
            }
        }
        // A zero ends the row, which is why channels are numbered from 1. An empty row is this
        // single byte.
        b.u8(0);
    }
    return b.data;
}

}  // namespace

std::vector<uint8_t> write_it(const ItModule& m)
{
    Bytes b;
    std::vector<int> orders = m.orders;
    // 255 marks the end of the song. It is added to a copy and counted in the header's number of
    // orders.
    orders.push_back(255);
    std::string message = m.message;
    // The terminator is part of the stored length, so it is added before the size is written.
    if (!message.empty()) message.push_back('\0');

    b.magic("IMPM");
    b.text(m.name, 26);
    b.u8(4);   // row highlight: beat
    b.u8(16);  // row highlight: bar
    b.u16(int(orders.size()));
    b.u16(int(m.instruments.size()));
    b.u16(int(m.samples.size()));
    b.u16(int(m.patterns.size()));
    b.u16(TRACKER_VERSION);
    b.u16(TRACKER_VERSION);
    b.u16(1 | 4 | 8);  // stereo, instruments, linear slides
    b.u16(message.empty() ? 0 : 1);
    b.u8(m.global_volume);
    b.u8(m.mix_volume);
    b.u8(m.speed);
    b.u8(m.tempo);
    b.u8(128);  // panning separation
    b.u8(0);    // pitch wheel depth
    b.u16(int(message.size()));
    size_t message_offset_at = b.size();
    b.u32(0);
    b.u32(0);
    // The header has 64 slots whatever the module uses. The pan and volume lists must hold at
    // least m.channels entries.
    for (int ch = 0; ch < 64; ch++)
        b.u8(ch < m.channels ? m.channel_pan[size_t(ch)] : 32 | 128);  // unused: disabled
    for (int ch = 0; ch < 64; ch++) b.u8(ch < m.channels ? m.channel_volume[size_t(ch)] : 64);
    for (int o : orders) b.u8(o);

    size_t table = b.size();
    size_t count = m.instruments.size() + m.samples.size() + m.patterns.size();
    b.zeros(4 * count);
    // One table serves instruments, then samples, then patterns. With 10 instruments and 10
    // samples, pattern 0 is entry 20.
    auto set_offset = [&](size_t index, size_t offset) { b.put_u32_at(table + 4 * index, uint32_t(offset)); };

    if (!message.empty()) {
        b.put_u32_at(message_offset_at, uint32_t(b.size()));
        // Line breaks in the message are stored as carriage returns, one for one, so the length
        // stays right.
        for (char c : message) b.u8(c == '\n' ? '\r' : c);
    }
    for (size_t i = 0; i < m.instruments.size(); i++) {
        set_offset(i, b.size());
        write_instrument(b, m.instruments[i]);
    }
    // The headers are written back to back, so the last loop can find each one by multiplying.
    size_t sample_headers = b.size();
    for (size_t i = 0; i < m.samples.size(); i++) {
        set_offset(m.instruments.size() + i, b.size());
        write_sample_header(b, m.samples[i], 0);
    }
    for (size_t i = 0; i < m.patterns.size(); i++) {
        set_offset(m.instruments.size() + m.samples.size() + i, b.size());
        std::vector<uint8_t> packed = pack_pattern(m.patterns[i]);
        // The packed length leaves out this 8-byte pattern header.
        b.u16(int(packed.size()));
        b.u16(m.patterns[i].rows);
        b.u32(0);
        b.data.insert(b.data.end(), packed.begin(), packed.end());
    }
    for (size_t i = 0; i < m.samples.size(); i++) {
        // the sample pointer sits 72 bytes into its header
        b.put_u32_at(sample_headers + i * SAMPLE_HEADER_SIZE + 72, uint32_t(b.size()));
        for (int16_t s : m.samples[i].pcm) b.u16(uint16_t(s));
    }
    return b.data;
}

}  // namespace audio
