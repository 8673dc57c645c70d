// The game's files and packets store their integers as little-endian bytes.
#pragma once

#include <cstdint>
#include <vector>

inline uint32_t lit_le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline void ecrit_le32(unsigned char* p, uint32_t v)
{
    for (int k = 0; k < 4; k++) p[k] = static_cast<unsigned char>(v >> (8 * k));
}

// Appended to a stream of bytes being written.
inline void ajoute_le16(std::vector<unsigned char>& out, uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

inline void ajoute_le32(std::vector<unsigned char>& out, uint32_t v)
{
    unsigned char b[4];
    ecrit_le32(b, v);
    out.insert(out.end(), b, b + 4);
}
