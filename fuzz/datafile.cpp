// Drives the datafile walker. An input whose first byte is even is walked as
// decoded bytes; any other input is laid down as a packed file and loaded as
// the game loads its files: walked, then handed to the library's loader
// whenever the walk accepts it, so an accepted file must load safely.
#include "fuzz_input.h"
#include "shell/datafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!library_ready() || size == 0) return 0;
    std::string why;
    if (data[0] % 2 == 0) {
        verifie_octets_datafile(std::vector<unsigned char>(data + 1, data + size), &why);
        return 0;
    }
    const std::string path = input_file("d.dat", data + 1, size - 1);
    if (path.empty()) return 0;
    if (DATAFILE* d = charge_datafile(path.c_str(), &why)) unload_datafile(d);
    return 0;
}
