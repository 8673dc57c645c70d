// Small WAV files written by the tests: 16-bit PCM, mono unless told.
#pragma once

#include <cstdint>
#include <vector>

// False when the file cannot be written.
// samples holds the frames' sides one after the other.
bool write_test_wav(const char* path, int rate, const std::vector<int16_t>& samples, int sides = 1);
