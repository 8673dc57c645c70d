// Drives the choices file's reader: whatever the file holds, every choice
// stays in its range, and what the game writes back reads back the same.
#include "fuzz_input.h"
#include "shell/options_file.h"

#include <cstdlib>

namespace {
bool in_range(int v, int hi) { return v >= 0 && v <= hi; }

bool same(const Choix_jeu& a, const Choix_jeu& b)
{
    return a.difficulte == b.difficulte && a.tir_auto == b.tir_auto && a.joueur2_sur_touche == b.joueur2_sur_touche &&
           a.pause_perte_focus == b.pause_perte_focus;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!library_ready()) return 0;
    const std::string path = input_file("options.cfg", data, size);
    if (path.empty()) return 0;
    Choix_jeu c = CHOIX_DEFAUT;
    std::vector<std::string> autres;
    if (!lire_choix(path.c_str(), &c, &autres)) std::abort();
    if (!in_range(c.difficulte, NB_DIFFICULTES - 1) || !in_range(c.tir_auto, 1) || !in_range(c.joueur2_sur_touche, 1) ||
        !in_range(c.pause_perte_focus, 1))
        std::abort();
    // the lines the game does not know are kept as they stand
    if (!ecrire_choix(path.c_str(), c, autres)) return 0;
    Choix_jeu again = CHOIX_DEFAUT;
    std::vector<std::string> autres_again;
    if (!lire_choix(path.c_str(), &again, &autres_again) || !same(c, again) || autres != autres_again) std::abort();
    return 0;
}
