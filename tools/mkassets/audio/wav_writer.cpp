/*
 * Writes a 44-byte WAV header and then the samples, splitting numbers into bytes so that the file
 * is little-endian on any machine.
 */
#include "wav_writer.h"

#include <cstdio>

namespace audio {

namespace {

void put_u16(std::FILE* f, unsigned v)
{
    std::fputc(v & 0xff, f);
    std::fputc((v >> 8) & 0xff, f);
}

void put_u32(std::FILE* f, unsigned v)
{
    put_u16(f, v & 0xffff);
    put_u16(f, v >> 16);
}

}  // namespace

bool write_wav(const std::string& path, int rate, int channels, const std::vector<int16_t>& pcm)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    unsigned bytes = unsigned(pcm.size() * 2);
    unsigned frame_bytes = unsigned(channels) * 2;
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size omits its own first 8 bytes, hence 44 - 8 = 36.
    put_u32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put_u32(f, 16);
    put_u16(f, 1);  // PCM
    put_u16(f, unsigned(channels));
    put_u32(f, unsigned(rate));
    put_u32(f, unsigned(rate) * frame_bytes);
    put_u16(f, frame_bytes);
    put_u16(f, 16);
    std::fwrite("data", 1, 4, f);
    put_u32(f, bytes);
    for (int16_t s : pcm) put_u16(f, uint16_t(s));
    bool ok = std::ferror(f) == 0;
    // fclose comes first so that it runs even after an error; its final flush can fail too.
    return std::fclose(f) == 0 && ok;
}

}  // namespace audio
