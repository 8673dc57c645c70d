// The high-score table and its 250-byte file.
#include "allegro_env.h"
#include "shell/bytes.h"
#include "textfct/hiscores.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {
long bytes_of(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// Nested folders with long names, made, whose path is at least `length` characters.
std::string deep_folder(size_t length)
{
    std::string path = "deep";
    mkdir(path.c_str(), 0755);
    while (path.size() < length) {
        path += "/" + std::string(std::min<size_t>(200, length - path.size()), 'd');
        mkdir(path.c_str(), 0755);
    }
    return path;
}
}  // namespace

TEST(Hiscores, RoundTripKeepsNamesScoresAndOrder)
{
    std::remove("round.sdt");
    init_hiscore_list("round.sdt");
    std::strcpy(Hs_list->nom[3], "ZOE");
    Hs_list->score[3] = 8421;
    save_hiscore_list();
    EXPECT_EQ(bytes_of("round.sdt"), 250);
    HISCORE_LIST before = *Hs_list;
    close_hiscore_list();

    open_hiscore_list("round.sdt");
    ASSERT_NE(Hs_list, nullptr);
    for (int i = 0; i < NB_HISCORES; i++) {
        EXPECT_STREQ(Hs_list->nom[i], before.nom[i]) << i;
        EXPECT_EQ(Hs_list->score[i], before.score[i]) << i;
    }
    close_hiscore_list();
}

TEST(Hiscores, DefaultsAndTheBestScore)
{
    init_hiscore_list("defaults.sdt");
    set_hiscore_list();
    EXPECT_EQ(get_top_score(), 10000);
    for (int i = 1; i < NB_HISCORES; i++) EXPECT_EQ(Hs_list->score[i], Hs_list->score[i - 1] - 500);

    // a file whose first record holds 100
    unsigned char bytes[250] = {};
    std::memcpy(bytes, "ANNA", 4);
    bytes[21] = 100;
    FILE* f = std::fopen("hundred.sdt", "wb");
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    open_hiscore_list("hundred.sdt");
    EXPECT_EQ(get_top_score(), 100);
    EXPECT_STREQ(Hs_list->nom[0], "ANNA");
    close_hiscore_list();
}

TEST(Hiscores, BadFilesNeverLeaveGarbage)
{
    start_allegro_headless();
    // a missing file: the defaults and the path, so that the exit still writes a table
    std::remove("missing.sdt");
    open_hiscore_list("missing.sdt");
    EXPECT_EQ(get_top_score(), 10000);
    EXPECT_STREQ(Hs_list->fichier, "missing.sdt");
    save_hiscore_list();
    EXPECT_EQ(bytes_of("missing.sdt"), 250);

    // a short file with an unterminated name: set aside, the defaults used
    unsigned char bytes[40];
    std::memset(bytes, 'A', sizeof bytes);
    FILE* f = std::fopen("short.sdt", "wb");
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    open_hiscore_list("short.sdt");
    EXPECT_EQ(get_top_score(), 10000);
    EXPECT_STREQ(Hs_list->nom[0], "MISTY");
    EXPECT_EQ(bytes_of("short.sdt.bad"), 40);
    close_hiscore_list();

    // a path as long as its field is a path; a longer one is refused, never
    // cut to another file's name
    std::string fits = deep_folder(HISCORE_FICHIER - 1 - 200);
    fits += "/" + std::string(HISCORE_FICHIER - 2 - fits.size(), 'n');
    ASSERT_EQ(fits.size(), static_cast<size_t>(HISCORE_FICHIER - 1));
    init_hiscore_list(fits.c_str());
    EXPECT_EQ(fits, Hs_list->fichier);
    // written beside itself first: a deep path with room for the temporary name's ".XXXXXX"
    std::string deep = fits.substr(0, fits.size() - 7);
    std::strcpy(Hs_list->fichier, deep.c_str());
    save_hiscore_list();
    EXPECT_EQ(bytes_of(deep.c_str()), 250);
    close_hiscore_list();
    std::string too_long = fits + "x";
    open_hiscore_list(too_long.c_str());
    EXPECT_STREQ(Hs_list->fichier, "");
    EXPECT_EQ(get_top_score(), 10000) << "the defaults";
    save_hiscore_list();
    EXPECT_EQ(bytes_of(fits.c_str()), -1);
    EXPECT_EQ(bytes_of(".XXXXXX"), -1);
    close_hiscore_list();

    // a write that cannot happen keeps the old file whole
    init_hiscore_list("nodir/x.sdt");
    save_hiscore_list();
    EXPECT_EQ(bytes_of("nodir/x.sdt"), -1);
    close_hiscore_list();
    EXPECT_EQ(get_top_score(), 0);
}

namespace {

struct TableCase {
    const char* name;
    void (*damage)(unsigned char* bytes);   // damages a sound 250-byte table
    bool valid;
};

void score(unsigned char* bytes, int place, int32_t v)
{
    for (int k = 0; k < 4; k++) bytes[25 * place + 21 + k] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * k));
}

constexpr TableCase table_cases[] = {
    {"sound", [](unsigned char*) {}, true},
    {"random bytes", [](unsigned char* b) { for (int i = 0; i < 250; i++) b[i] = static_cast<unsigned char>(i * 97 + 13); }, false},
    {"unterminated name", [](unsigned char* b) { std::memset(b + 25 * 4, 'Q', 21); }, false},
    {"unprintable name", [](unsigned char* b) { b[25 * 2] = 7; }, false},
    {"byte after the end of a name", [](unsigned char* b) { b[25 * 3 + 19] = 0xFF; }, true},
    {"increasing scores", [](unsigned char* b) { score(b, 6, 9001); }, true},
    {"equal scores", [](unsigned char* b) { score(b, 1, 10000); }, true},
    {"negative scores in order", [](unsigned char* b) { for (int p = 5; p < 10; p++) score(b, p, -100 * p); }, true},
    {"a negative score before a positive one", [](unsigned char* b) { score(b, 8, -1); }, true},
    {"edited by hand: the best last", [](unsigned char* b) { score(b, 9, 2000000); }, true},
};

}  // namespace

TEST(Hiscores, DamagedTablesAreSetAsideAndValidOnesKept)
{
    start_allegro_headless();
    for (const TableCase& c : table_cases) {
        unsigned char bytes[250] = {};
        for (int p = 0; p < 10; p++) {
            std::snprintf(reinterpret_cast<char*>(bytes + 25 * p), 21, "N%d", p);
            score(bytes, p, 10000 - 500 * p);
        }
        c.damage(bytes);
        EXPECT_EQ(table_valide(bytes, 10), c.valid) << c.name;

        std::remove("case.sdt.bad");
        FILE* f = std::fopen("case.sdt", "wb");
        std::fwrite(bytes, 1, sizeof bytes, f);
        std::fclose(f);
        open_hiscore_list("case.sdt");
        EXPECT_EQ(bytes_of("case.sdt.bad"), c.valid ? -1 : 250) << c.name;
        EXPECT_STREQ(Hs_list->nom[0], c.valid ? "N0" : "MISTY") << c.name;
        // a table that is kept is kept as it was written, in its order
        for (int p = 0; c.valid && p < 10; p++) {
            EXPECT_EQ(Hs_list->score[p], static_cast<int32_t>(lit_le32(bytes + 25 * p + 21))) << c.name << " place " << p + 1;
        }
        // the table in use is always a sound one, and is what the exit writes
        save_hiscore_list();
        close_hiscore_list();
        f = std::fopen("case.sdt", "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, f), 250u);
        std::fclose(f);
        EXPECT_TRUE(table_valide(bytes, 10)) << c.name;
    }
}
