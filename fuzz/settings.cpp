// Drives the settings reader: whatever the file holds, every field the game
// indexes or divides by stays in its range.
#include "fuzz_input.h"
#include "shell/settings.h"

#include <cstdlib>

namespace {
bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!library_ready()) return 0;
    const std::string path = input_file("s.sgd", data, size);
    if (path.empty()) return 0;
    Game_settings_Struct s;
    settings_par_defaut(&s);
    if (!lire_settings(path.c_str(), &s)) std::abort();
    bool ok = in_range(s.vol_musique, 0, 255) && in_range(s.vol_sons, 0, 255) && in_range(s.nb_joueurs, 1, 2);
    for (int c : s.controle) ok = ok && in_range(c, 1, 3);
    for (int t : s.touches) ok = ok && in_range(t, 1, KEY_MAX - 1);
    for (int b : {s.bouton_tir, s.bouton_special}) ok = ok && in_range(b, 0, 31);
    if (!ok) std::abort();
    return 0;
}
