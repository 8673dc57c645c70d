// The game's files store their integers as four little-endian bytes.
#pragma once

#include <cstdint>

inline uint32_t lit_le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline void ecrit_le32(unsigned char* p, uint32_t v)
{
    for (int k = 0; k < 4; k++) p[k] = static_cast<unsigned char>(v >> (8 * k));
}
