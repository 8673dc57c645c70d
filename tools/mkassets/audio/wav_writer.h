// 16-bit PCM WAV files: the sound effects, mono, and the stereo previews of
// the tunes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

// `pcm` holds the channels interleaved, one sample of each per frame.
bool write_wav(const std::string& path, int rate, int channels, const std::vector<int16_t>& pcm);

}  // namespace audio
