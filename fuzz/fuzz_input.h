// What every fuzz target needs: the library without a system driver (memory
// bitmaps in 16-bit colour, no screen, no keyboard: the messages' key waits
// return at once), and the input laid down as a file for the readers that
// take a path.
#pragma once

#include <allegro.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "shell/library.h"

inline bool library_ready() { return demarre_bibliotheque_sans_systeme(16); }

// One file per process, rewritten for every input, its path short enough for
// the high-score table's path field; empty on failure.
inline std::string input_file(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = "/tmp/cwf_" + std::to_string(getpid()) + "_" + name;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return "";
    bool ok = std::fwrite(data, 1, size, out) == size;
    ok = std::fclose(out) == 0 && ok;
    return ok ? path : "";
}
