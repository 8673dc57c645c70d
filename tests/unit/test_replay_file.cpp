// The replay file on its own: what is written is read back whole, and a cut,
// flipped, foreign, too-new or unreadable file is refused with its reason and
// leaves the record it was to fill as it was.
#include "shell/bytes.h"
#include "shell/replay_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// Where the tests below damage the header: format at 4, game version at 6, players at 12, stage
// count at 60, first stage at 64, a 24-byte name at 68, difficulty at 92 and auto-fire at 96.
// Moving a field in the writer means moving these offsets too.
constexpr long HEAD = 104;   // the first stage's record starts there

Replay sample()
{
    Replay r;
    r.graine = 123456789u;
    r.joueurs = 2;
    // Entry 0 is -3, so a negative value has to survive the round trip as well.
    for (int k = 0; k < REPLAY_MEMOIRE; k++) r.memoire[k] = k * 1000 - 3;
    r.score = 98765;
    r.premier_stage = 2;
    std::snprintf(r.nom, sizeof r.nom, "KIM");
    r.difficulte = DIFFICILE;
    r.tir_auto = 1;
    r.joueur2_sur_touche = 1;
    Replay_segment a{1, 2, 0xdeadbeefu, {}};
    // 66000 frames of the word 5 exceed the 65535 one run can count, so they need two runs, 65535
    // and 465. After that the word changes every seven frames: the last 4000 frames give 572 short
    // runs, with words kept within twelve bits by the mask.
    for (int i = 0; i < 70000; i++) a.commandes.push_back(static_cast<uint16_t>(i < 66000 ? 5 : (i / 7) & 0xfff));
    Replay_segment b{1, 10, 42u, {0, 0, 0x800, 0x3f}};
    Replay_segment c{2, 1, 7u, {}};   // quit before its first frame
    r.segments = {a, b, c};
    return r;
}

void expect_same(const Replay& a, const Replay& b)
{
    EXPECT_EQ(a.graine, b.graine);
    EXPECT_EQ(a.joueurs, b.joueurs);
    for (int k = 0; k < REPLAY_MEMOIRE; k++) EXPECT_EQ(a.memoire[k], b.memoire[k]);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.premier_stage, b.premier_stage);
    EXPECT_STREQ(a.nom, b.nom);
    EXPECT_EQ(a.difficulte, b.difficulte);
    EXPECT_EQ(a.tir_auto, b.tir_auto);
    EXPECT_EQ(a.joueur2_sur_touche, b.joueur2_sur_touche);
    // ASSERT leaves this helper when the counts differ, so the loop never indexes past the end of
    // b.
    ASSERT_EQ(a.segments.size(), b.segments.size());
    for (size_t i = 0; i < a.segments.size(); i++) {
        EXPECT_EQ(a.segments[i].stage, b.segments[i].stage);
        EXPECT_EQ(a.segments[i].resultat, b.segments[i].resultat);
        EXPECT_EQ(a.segments[i].empreinte, b.segments[i].empreinte);
        EXPECT_EQ(a.segments[i].commandes, b.segments[i].commandes) << "segment " << i;
    }
}

void write_bytes(const char* path, const std::vector<unsigned char>& bytes)
{
    std::FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The check over the bytes made right again, so that a case reaches the
// field it damages.
void reseal(std::vector<unsigned char>& b)
{
    // The last four bytes hold the hash of everything before them, in little-endian order. The
    // buffer must have at least four bytes, and this must be the last change made to it.
    ecrit_le32(b.data() + b.size() - 4, fnv(FNV_DEBUT, b.data(), b.size() - 4));
}

// The first stage's runs replaced by these raw ones (word, frames), compressed
// as the writer does, with the count made to match when count < 0.
void with_runs(std::vector<unsigned char>& b, std::vector<uint16_t> raw, long count = -1)
{
    std::vector<unsigned char> bytes;
    // Each 16-bit value goes low byte first, so the pair {5, 1} becomes the bytes 5, 0, 1, 0.
    for (uint16_t v : raw) {
        bytes.push_back(static_cast<unsigned char>(v));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
    }
    // n goes in as the room available and comes out of compress2 as the length really written;
    // only that many bytes of z are inserted below.
    uLongf n = compressBound(bytes.size());
    std::vector<unsigned char> z(n);
    compress2(z.data(), &n, bytes.data(), bytes.size(), 9);
    // Within the stage record, +8 is the frame count, +16 the run count, +20 the compressed length
    // and +24 the stream. The old length is read before it is overwritten, as it tells how many
    // bytes to erase.
    const uint32_t old = lit_le32(b.data() + HEAD + 20);
    b.erase(b.begin() + HEAD + 24, b.begin() + HEAD + 24 + old);
    b.insert(b.begin() + HEAD + 24, z.begin(), z.begin() + static_cast<long>(n));
    // Two values make a run: {5, 1, 6, 1} is two runs. A count of 1 passed with them announces one
    // too few.
    ecrit_le32(b.data() + HEAD + 16, static_cast<uint32_t>(count < 0 ? raw.size() / 2 : count));
    ecrit_le32(b.data() + HEAD + 20, static_cast<uint32_t>(n));
    reseal(b);
}

}  // namespace

TEST(ReplayFile, WrittenAndReadBackWhole)
{
    const Replay r = sample();
    ASSERT_TRUE(ecrit_replay("replays/last.cwr", r)) << "the folder is made when missing";
    Replay back;
    std::string why;
    ASSERT_TRUE(lit_replay("replays/last.cwr", &back, &why)) << why;
    expect_same(r, back);
    EXPECT_EQ(access("replays/last.cwr.new", F_OK), -1) << "no provisional file left";
    // long holds are split into runs the 16-bit count can carry
    EXPECT_LT(octets_replay(r).size(), HEAD + 3 * 24 + 4 + 4 * 4000u);
}

// The first format had neither the first stage, the entry's name nor the
// choices: its game is the default one from stage 1.
TEST(ReplayFile, AFirstFormatFileStillReads)
{
    std::vector<unsigned char> b = octets_replay(sample());
    // Forty bytes go: four of first stage, 24 of name and 12 of choices. The stage records then
    // start at 64, where a format 1 file has them.
    b.erase(b.begin() + 64, b.begin() + HEAD);
    b[4] = 1;
    reseal(b);
    write_bytes("old.cwr", b);
    Replay back;
    std::string why;
    ASSERT_TRUE(lit_replay("old.cwr", &back, &why)) << why;
    Replay expected = sample();
    expected.premier_stage = 1;
    expected.nom[0] = '\0';
    expected.difficulte = NORMAL;
    expected.tir_auto = 0;
    expected.joueur2_sur_touche = 0;
    expect_same(expected, back);
}

TEST(ReplayFile, DamagedFilesAreRefusedWithTheirReason)
{
    const std::vector<unsigned char> good = octets_replay(sample());
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
        const char* reason;
    };
    // Cases without reseal show which checks come before the hash: a wrong magic or a length of 40
    // is named as such although the hash is wrong too. With reseal the hash matches and the
    // damaged field itself must be noticed. For the runs, the stage has 70000 frames: {5, 1}
    // covers 1, {5, 65535, 5, 65535} covers 131070. Word 0x1000 sets the bit just above 0x800, the
    // highest one sample() uses.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "not a Catwing replay"},
        {"another file", [](auto& b) { b[0] = 'P'; }, "not a Catwing replay"},
        {"only the magic", [](auto& b) { b.resize(4); }, "cut short"},
        {"cut in the header", [](auto& b) { b.resize(40); }, "cut short"},
        {"cut in the commands", [](auto& b) { b.resize(b.size() / 2); }, "damaged"},
        {"cut, check made right", [](auto& b) { b.resize(b.size() / 2); reseal(b); }, "cut short"},
        {"last byte lost", [](auto& b) { b.pop_back(); }, "damaged"},
        {"a flipped byte", [](auto& b) { b[100] ^= 0x40; }, "damaged (its check fails)"},
        {"a flipped check", [](auto& b) { b.back() ^= 1; }, "damaged (its check fails)"},
        {"a newer format", [](auto& b) { b[4] = REPLAY_FORMAT + 1; reseal(b); }, "newer"},
        {"format 0", [](auto& b) { b[4] = 0; reseal(b); }, "unknown replay format"},
        {"another game version", [](auto& b) { b[6] ^= 0x10; reseal(b); }, "another version"},
        {"three players", [](auto& b) { b[12] = 3; reseal(b); }, "players"},
        {"a fourth difficulty", [](auto& b) { b[92] = 3; reseal(b); }, "choices"},
        {"auto-fire neither on nor off", [](auto& b) { b[96] = 2; reseal(b); }, "choices"},
        {"format 2 cut before its choices", [](auto& b) { Replay r = sample(); r.segments.resize(1); r.segments[0].commandes.clear(); b = octets_replay(r); b.erase(b.begin() + 64, b.end() - 4); reseal(b); }, "cut short"},
        {"no stage", [](auto& b) { ecrit_le32(b.data() + 60, 0); reseal(b); }, "stages"},
        {"a million stages", [](auto& b) { ecrit_le32(b.data() + 60, 1000000); reseal(b); }, "stages"},
        {"a start past the last stage", [](auto& b) { ecrit_le32(b.data() + 64, 4); reseal(b); }, "first stage"},
        {"a start before the first", [](auto& b) { ecrit_le32(b.data() + 64, 0); reseal(b); }, "first stage"},
        {"a name without its end", [](auto& b) { std::fill(b.begin() + 68, b.begin() + 92, 'A'); reseal(b); }, "name"},
        {"frames beyond the bound", [](auto& b) { ecrit_le32(b.data() + HEAD + 8, 0xffffffffu); reseal(b); }, "frames"},
        {"more runs than frames", [](auto& b) { ecrit_le32(b.data() + HEAD + 16, 0x7fffffffu); reseal(b); }, "frames"},
        {"a word of unknown controls", [](auto& b) { Replay r = sample(); r.segments[1].commandes[2] = 0x1000; b = octets_replay(r); }, "commands"},
        {"a run of no frame", [](auto& b) { with_runs(b, {5, 0, 5, 70000 - 65535}); }, "commands"},
        {"runs short of the frames", [](auto& b) { with_runs(b, {5, 1}); }, "frames"},
        {"runs past the frames", [](auto& b) { with_runs(b, {5, 65535, 5, 65535}); }, "commands"},
        {"more runs than announced", [](auto& b) { with_runs(b, {5, 1, 6, 1}, 1); }, "commands"},
        {"fewer runs than announced", [](auto& b) { with_runs(b, {5, 1}, 2); }, "commands"},
        {"commands that are no zlib stream", [](auto& b) { b[HEAD + 24] ^= 0xff; reseal(b); }, "commands"},
        {"bytes after the end", [](auto& b) { b.insert(b.end() - 4, 3, 0); reseal(b); }, "after its end"},
    };
    // A filled record rather than an empty one: a reader that stored even the seed before refusing
    // would be caught by expect_same.
    const Replay before = sample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> b = good;
        c.damage(b);
        write_bytes("damaged.cwr", b);
        Replay r = before;
        std::string why;
        EXPECT_FALSE(lit_replay("damaged.cwr", &r, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        expect_same(r, before);
    }
}

TEST(ReplayFile, PathsThatAreNoReplayFile)
{
    mkdir("a_folder.cwr", 0755);
    // A regular file used as a folder in a path makes the open fail with ENOTDIR, whose text the
    // third case expects.
    write_bytes("plain", {1, 2, 3});
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"missing.cwr", "No such file"},
        {"a_folder.cwr", "not a file"},
        {"plain/inside.cwr", "Not a directory"},
        {"/dev/null", "not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Replay r;
        std::string why;
        EXPECT_FALSE(lit_replay(c.path, &r, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    // root reads whatever the mode says
    if (geteuid() != 0) {
        write_bytes("locked.cwr", octets_replay(sample()));
        // Mode 0 takes the read right from the owner too, so opening fails although the content is
        // a good replay.
        chmod("locked.cwr", 0);
        Replay r;
        std::string why;
        EXPECT_FALSE(lit_replay("locked.cwr", &r, &why));
        EXPECT_NE(why.find("Permission denied"), std::string::npos) << why;
    }
    // more frames over all stages than the reader holds in memory
    Replay huge;
    // Each stage alone stays within the limit but the sum passes it: with a limit of 10, two
    // stages of 6 make 12. The reader therefore has to count over all stages.
    huge.segments.assign(2, Replay_segment{1, 2, 0, std::vector<uint16_t>(REPLAY_IMAGES_MAX / 2 + 1, 1)});
    write_bytes("huge.cwr", octets_replay(huge));
    Replay r;
    std::string why;
    EXPECT_FALSE(lit_replay("huge.cwr", &r, &why));
    EXPECT_NE(why.find("frames"), std::string::npos) << why;
    // a file where the folder should be: the write fails and says why
    write_bytes("replays_blocked", {0});
    EXPECT_FALSE(ecrit_replay("replays_blocked/last.cwr", sample()));
}

TEST(ReplayFile, AnEntrysReplayIsNamedAfterItsTableAndRank)
{
    struct Case {
        const char* table;
        int rank;
        const char* file;
    } cases[] = {
        {"files/datas.sdt", 1, "files/replays/datas-1.cwr"},
        {"/home/k/.local/share/catwing/datas_hard.sdt", 10, "/home/k/.local/share/catwing/replays/datas_hard-10.cwr"},
        {"datas_easy.sdt", 4, "replays/datas_easy-4.cwr"},
        {"a.folder/table", 2, "a.folder/replays/table-2.cwr"},
    };
    // The table's extension is cut and the rank added after a hyphen. Only a dot in the last path
    // component counts: a.folder/table keeps its folder whole. A table with no folder gets a
    // relative replays/ path, and the table's name keeps entries of the same rank in different
    // tables apart.
    for (const Case& c : cases) EXPECT_EQ(fichier_replay_entree(c.table, c.rank), c.file) << c.table;
}
