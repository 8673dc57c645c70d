// Drives the block-file reader: a file it opens must hold every record it
// announces, so its first and last records must both be read.
#include "fuzz_input.h"
#include "world/stage.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!library_ready()) return 0;
    const std::string path = input_file("b.stg", data, size);
    if (path.empty()) return 0;
    int n = 0;
    for (int r : {0, -1}) {
        FILE* fp = ouvre_bloc(path.c_str(), &n);
        if (!fp) return 0;
        int f = 0;
        if (!copie_record(fp, path.c_str(), r < 0 ? n - 1 : r, 5, &f)) std::abort();
    }
    return 0;
}
