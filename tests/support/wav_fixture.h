// Small WAV files written by the tests: mono 16-bit PCM.
#pragma once

#include <cstdint>
#include <vector>

// False when the file cannot be written.
bool write_test_wav(const char* path, int rate, const std::vector<int16_t>& samples);
