// Drives the high-score reader: the table it keeps, read or default, has
// names ending within their field in printable characters.
#include "fuzz_input.h"
#include "textfct/hiscores.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!library_ready()) return 0;
    const std::string path = input_file("h.sdt", data, size);
    if (path.empty()) return 0;
    open_hiscore_list(path.c_str());
    bool ok = Hs_list != nullptr && std::strcmp(Hs_list->fichier, path.c_str()) == 0;
    for (int i = 0; ok && i < NB_HISCORES; i++) {
        const char* name = Hs_list->nom[i];
        const void* end = std::memchr(name, '\0', HISCORE_NOM);
        ok = end != nullptr;
        for (const char* c = name; ok && *c; c++) ok = *c >= 32 && *c <= 126;
    }
    if (!ok) std::abort();
    close_hiscore_list();
    std::remove((path + ".bad").c_str());
    return 0;
}
