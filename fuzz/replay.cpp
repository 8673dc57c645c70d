// Drives the replay reader. An odd first byte has the file's check made right
// over the rest, so that the inputs reach the fields behind it; a replay that
// reads is written again and reads back the same.
#include "fuzz_input.h"
#include "shell/bytes.h"
#include "shell/replay_file.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool same(const Replay& a, const Replay& b)
{
    if (a.graine != b.graine || a.joueurs != b.joueurs || a.score != b.score ||
        a.premier_stage != b.premier_stage || std::memcmp(a.nom, b.nom, REPLAY_NOM) != 0 ||
        a.difficulte != b.difficulte || a.tir_auto != b.tir_auto || a.joueur2_sur_touche != b.joueur2_sur_touche ||
        a.segments.size() != b.segments.size())
        return false;
    for (int k = 0; k < REPLAY_MEMOIRE; k++)
        if (a.memoire[k] != b.memoire[k]) return false;
    for (size_t i = 0; i < a.segments.size(); i++) {
        const Replay_segment &s = a.segments[i], &t = b.segments[i];
        if (s.stage != t.stage || s.resultat != t.resultat || s.empreinte != t.empreinte || s.commandes != t.commandes)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    std::vector<unsigned char> bytes(data + 1, data + size);
    if ((data[0] & 1) && bytes.size() >= 4)
        ecrit_le32(bytes.data() + bytes.size() - 4, fnv(FNV_DEBUT, bytes.data(), bytes.size() - 4));
    const std::string path = input_file("r.cwr", bytes.data(), bytes.size());
    if (path.empty()) return 0;
    Replay r;
    std::string why;
    if (!lit_replay(path.c_str(), &r, &why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    const std::vector<unsigned char> again = octets_replay(r);
    Replay back;
    if (!lit_replay_octets(again.data(), again.size(), &back, &why) || !same(r, back)) std::abort();
    return 0;
}
