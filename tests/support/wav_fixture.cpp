/*
 * Writes a PCM header and then the samples, low byte first whatever the machine's own byte order.
 */
#include "wav_fixture.h"

#include <cstdio>

bool write_test_wav(const char* path, int rate, const std::vector<int16_t>& samples, int sides)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    auto le = [f](uint32_t v, int bytes) {
        for (int k = 0; k < bytes; k++) std::fputc(v >> (8 * k) & 0xff, f);
    };
    const uint32_t data_bytes = 2 * static_cast<uint32_t>(samples.size());
    std::fputs("RIFF", f);
    // 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the
    // data chunk's head.
    le(36 + data_bytes, 4);
    std::fputs("WAVEfmt ", f);
    le(16, 4);
    le(1, 2);  // PCM
    le(sides, 2);
    le(rate, 4);
    le(2 * sides * rate, 4);
    le(2 * sides, 2);
    le(16, 2);
    std::fputs("data", f);
    le(data_bytes, 4);
    for (int16_t s : samples) le(static_cast<uint16_t>(s), 2);
    return std::fclose(f) == 0;
}
