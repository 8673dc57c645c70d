/*
 * Turns a replay into bytes and back. Writing lays down a header, then each stage's commands as
 * runs of equal words packed by zlib, and last a check value over all that precedes it. Reading
 * tests length, format, game version and check value first, then walks the stages with a cursor
 * into a local replay, handed over only when everything has passed. The two directions share one
 * layout, so a change to one needs the same change in the other.
 */
#include "shell/replay_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <zlib.h>

#include "shell/bytes.h"
#include "shell/replace_file.h"

namespace {

constexpr char MAGIC[4] = {'C', 'W', 'R', 'P'};
// 8 bytes of magic, format and game version, then graine, joueurs, ten words of memoire, score and
// the number of stages: 8 + 4 + 4 + 40 + 4 + 4 = 64.
constexpr size_t TAILLE_ENTETE_1 = 64;
// format 2: the first stage, the entry's name, the difficulty, auto-fire, the join
constexpr size_t TAILLE_ENTETE = TAILLE_ENTETE_1 + 4 + REPLAY_NOM + 12;
// Six 32-bit words: stage, resultat, frames, empreinte, runs, packed size.
constexpr size_t TAILLE_SEGMENT = 24;
constexpr size_t TAILLE_SUITE = 4;   // a command word and how many frames hold it
// The count has 16 bits, so 70000 equal frames become two runs, of 65535 and 4465.
constexpr uint32_t SUITE_MAX = 0xffff;

uint16_t lit_le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Runs of equal words: a held control costs 4 bytes, however long it is held.
template <typename Fn>
void pour_chaque_suite(const std::vector<uint16_t>& mots, Fn fn)
{
    // j starts one past i, so a run holds at least one word: A A B gives (A, 2) then (B, 1).
    for (size_t i = 0; i < mots.size();) {
        size_t j = i + 1;
        while (j < mots.size() && mots[j] == mots[i] && j - i < SUITE_MAX) j++;
        fn(mots[i], static_cast<uint16_t>(j - i));
        i = j;
    }
}

// Reads forward through the bytes; every read says whether they held it.
struct Curseur {
    const unsigned char* p;
    size_t reste;
    // On a refusal neither the cursor nor *out moves. On success *out points into the caller's
    // buffer, with no copy, and lasts only as long as that buffer.
    bool prend(size_t n, const unsigned char** out)
    {
        if (reste < n) return false;
        *out = p;
        p += n;
        reste -= n;
        return true;
    }
};

// Here why is written without a test, so the readers need a real string.
bool refuse(std::string* why, const char* message)
{
    *why = message;
    return false;
}

}  // namespace

std::vector<unsigned char> octets_replay(const Replay& r)
{
    std::vector<unsigned char> out(MAGIC, MAGIC + 4);
    ajoute_le16(out, REPLAY_FORMAT);
    ajoute_le16(out, REPLAY_VERSION_JEU);
    ajoute_le32(out, r.graine);
    ajoute_le32(out, r.joueurs);
    for (int32_t k : r.memoire) ajoute_le32(out, static_cast<uint32_t>(k));
    ajoute_le32(out, r.score);
    ajoute_le32(out, static_cast<uint32_t>(r.segments.size()));
    ajoute_le32(out, r.premier_stage);
    // the name as a string, the rest of its field zeros
    const size_t longueur = strnlen(r.nom, REPLAY_NOM - 1);
    // At most REPLAY_NOM - 1 characters are kept, so the field holds at least one zero, without
    // which the reader refuses it.
    out.insert(out.end(), r.nom, r.nom + longueur);
    out.insert(out.end(), REPLAY_NOM - longueur, 0);
    ajoute_le32(out, r.difficulte);
    ajoute_le32(out, r.tir_auto);
    ajoute_le32(out, r.joueur2_sur_touche);
    for (const Replay_segment& s : r.segments) {
        ajoute_le32(out, s.stage);
        ajoute_le32(out, s.resultat);
        ajoute_le32(out, static_cast<uint32_t>(s.commandes.size()));
        ajoute_le32(out, s.empreinte);
        std::vector<unsigned char> suites;
        pour_chaque_suite(s.commandes, [&](uint16_t mot, uint16_t n) {
            ajoute_le16(suites, mot);
            ajoute_le16(suites, n);
        });
        // a player tapping fire changes the word every other frame: zlib
        // takes those patterns down to almost nothing
        uLongf taille = compressBound(suites.size());
        // compress2 takes taille as the room in serre and leaves there the size really used; only
        // that part is appended.
        std::vector<unsigned char> serre(taille);
        if (compress2(serre.data(), &taille, suites.data(), suites.size(), Z_BEST_COMPRESSION) != Z_OK) taille = 0;
        ajoute_le32(out, static_cast<uint32_t>(suites.size() / TAILLE_SUITE));
        ajoute_le32(out, static_cast<uint32_t>(taille));
        out.insert(out.end(), serre.begin(), serre.begin() + static_cast<long>(taille));
    }
    // Must come last: the reader recomputes it over everything but the final 4 bytes.
    ajoute_le32(out, fnv(FNV_DEBUT, out.data(), out.size()));
    return out;
}

bool lit_replay_octets(const unsigned char* bytes, size_t n, Replay* r, std::string* why)
{
    if (n < 4 || std::memcmp(bytes, MAGIC, 4) != 0) return refuse(why, "not a Catwing replay");
    // 64 + 4 = 68 bytes is the shortest header with its check value; past this test the format and
    // version can be read within bounds.
    if (n < TAILLE_ENTETE_1 + 4) return refuse(why, "cut short");
    const uint16_t format = lit_le16(bytes + 4);
    if (format > REPLAY_FORMAT) return refuse(why, "made by a newer Catwing (replay format too new)");
    if (format < 1) return refuse(why, "of an unknown replay format");
    // A format 1 file stops at 64 bytes, and the later fields keep the values a new Replay starts
    // with.
    const size_t entete = format == 1 ? TAILLE_ENTETE_1 : TAILLE_ENTETE;
    if (n < entete + 4) return refuse(why, "cut short");
    if (lit_le16(bytes + 6) != REPLAY_VERSION_JEU)
        return refuse(why, "recorded by another version of the game, whose rules differ");
    // Tested after the version, so that a replay from other rules gets that reason first.
    if (lit_le32(bytes + n - 4) != fnv(FNV_DEBUT, bytes, n - 4)) return refuse(why, "damaged (its check fails)");

    Replay lu;
    // Leaves out the 8 bytes already read and the check value: a header of 64 in a file of 100
    // gives 88 bytes, 56 of them the rest of the header.
    Curseur c{bytes + 8, n - 4 - 8};
    const unsigned char* p = nullptr;
    // Cannot fail, as n was found to be at least entete + 4.
    c.prend(entete - 8, &p);
    lu.graine = lit_le32(p);
    lu.joueurs = lit_le32(p + 4);
    for (int k = 0; k < REPLAY_MEMOIRE; k++) lu.memoire[k] = static_cast<int32_t>(lit_le32(p + 8 + 4 * k));
    lu.score = lit_le32(p + 48);
    const uint32_t nb_segments = lit_le32(p + 52);
    if (format > 1) {
        lu.premier_stage = lit_le32(p + 56);
        const unsigned char* nom = p + 60;
        const void* fin = std::memchr(nom, '\0', REPLAY_NOM);
        if (!fin) return refuse(why, "damaged (entry's name)");
        std::memcpy(lu.nom, nom, static_cast<size_t>(static_cast<const unsigned char*>(fin) - nom));
    }
    if (lu.joueurs < 1 || lu.joueurs > 2) return refuse(why, "damaged (players)");
    if (lu.premier_stage < 1 || lu.premier_stage > REPLAY_STAGE_MAX) return refuse(why, "damaged (first stage)");
    if (nb_segments < 1 || nb_segments > REPLAY_SEGMENTS_MAX) return refuse(why, "damaged (stages)");
    if (format > 1) {
        lu.difficulte = lit_le32(p + 60 + REPLAY_NOM);
        lu.tir_auto = lit_le32(p + 64 + REPLAY_NOM);
        lu.joueur2_sur_touche = lit_le32(p + 68 + REPLAY_NOM);
        // The fields are unsigned, so an upper bound is enough.
        if (lu.difficulte >= NB_DIFFICULTES || lu.tir_auto > 1 || lu.joueur2_sur_touche > 1)
            return refuse(why, "damaged (choices)");
    }

    uint32_t total = 0;
    for (uint32_t i = 0; i < nb_segments; i++) {
        if (!c.prend(TAILLE_SEGMENT, &p)) return refuse(why, "cut short");
        Replay_segment s;
        s.stage = lit_le32(p);
        s.resultat = lit_le32(p + 4);
        const uint32_t images = lit_le32(p + 8);
        s.empreinte = lit_le32(p + 12);
        const uint32_t suites = lit_le32(p + 16);
        const uint32_t serre = lit_le32(p + 20);
        // Subtracting from the maximum cannot wrap, as total never passes it, whereas a sum could:
        // 10 + 0xffffffff gives 9. A run holds at least one frame, so more runs than frames is
        // damage; this also bounds the buffer allocated below.
        if (images > REPLAY_IMAGES_MAX - total || suites > images) return refuse(why, "damaged (frames)");
        total += images;
        const unsigned char* z = nullptr;
        if (!c.prend(serre, &z)) return refuse(why, "cut short");
        std::vector<unsigned char> brut(static_cast<size_t>(suites) * TAILLE_SUITE);
        uLongf taille = brut.size();
        // the stream must give exactly the runs announced, no more
        if (uncompress(brut.data(), &taille, z, serre) != Z_OK || taille != brut.size())
            return refuse(why, "damaged (commands)");
        s.commandes.reserve(images);
        for (uint32_t k = 0; k < suites; k++) {
            const unsigned char* q = brut.data() + static_cast<size_t>(k) * TAILLE_SUITE;
            const uint16_t mot = lit_le16(q), fois = lit_le16(q + 2);
            // Tested before the insertion, so the commands never outgrow images: with 90 of 100
            // frames placed, a run of 11 is refused.
            if ((mot & ~REPLAY_BITS_COMMANDES) != 0 || fois == 0 || fois > images - s.commandes.size())
                return refuse(why, "damaged (commands)");
            s.commandes.insert(s.commandes.end(), fois, mot);
        }
        // The runs may also add up to too few frames.
        if (s.commandes.size() != images) return refuse(why, "damaged (frames)");
        lu.segments.push_back(std::move(s));
    }
    if (c.reste != 0) return refuse(why, "damaged (bytes after its end)");
    *r = std::move(lu);
    return true;
}

bool lit_replay(const char* path, Replay* r, std::string* why)
{
    struct stat st;
    if (stat(path, &st) != 0) return refuse(why, std::strerror(errno));
    // Checked before fopen, which would wait on a FIFO with no writer.
    if (!S_ISREG(st.st_mode)) return refuse(why, "not a file");
    if (static_cast<unsigned long long>(st.st_size) > REPLAY_TAILLE_MAX) return refuse(why, "too large for a replay");
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return refuse(why, std::strerror(errno));
    // One byte more than the size seen, so a file at the limit that has grown since stat reads as
    // too large.
    std::vector<unsigned char> bytes(static_cast<size_t>(st.st_size) + 1);
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    const bool erreur = std::ferror(f);
    std::fclose(f);
    if (erreur) return refuse(why, "cannot be read");
    if (n > REPLAY_TAILLE_MAX) return refuse(why, "too large for a replay");
    return lit_replay_octets(bytes.data(), n, r, why);
}

bool ecrit_replay(const char* path, const Replay& r)
{
    const std::string chemin = path;
    const size_t slash = chemin.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        const std::string dossier = chemin.substr(0, slash);
        // Only the last folder is made, its parent must exist; one already there is no failure.
        if (mkdir(dossier.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    const std::vector<unsigned char> bytes = octets_replay(r);
    return remplace_fichier(path, bytes.data(), bytes.size());
}

// "/a/scores.dat" with rank 3 gives "/a/replays/scores-3.cwr".
std::string fichier_replay_entree(const char* table, int rang)
{
    const std::string chemin = table;
    const size_t slash = chemin.rfind('/');
    const std::string dossier = slash == std::string::npos ? std::string() : chemin.substr(0, slash + 1);
    std::string nom = chemin.substr(dossier.size());
    const size_t point = nom.rfind('.');
    // The dot is sought in the file's name alone, not in its folder, and a leading one is kept:
    // ".scores" stays whole.
    if (point != std::string::npos && point > 0) nom.erase(point);
    return dossier + "replays/" + nom + "-" + std::to_string(rang) + ".cwr";
}
