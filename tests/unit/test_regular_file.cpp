// The shared opener of every reader: regular files only, bounded by kind, and
// never a wait on a FIFO or a device.
#include "allegro_env.h"
#include "shell/datafile.h"
#include "shell/regular_file.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void write_bytes(const char* path, const std::string& bytes)
{
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A sparse file of that size: costs no disk.
void sized_file(const char* path, long size)
{
    // Emptying the file first creates it if missing, because truncate works only on an existing
    // path; it also drops old content, so the bytes up to size read as zeros.
    write_bytes(path, "");
    ASSERT_EQ(truncate(path, size), 0);
}

}  // namespace

TEST(RegularFile, AnythingButABoundedRegularFileIsRefusedAtOnce)
{
    const long bound = bornes_fichiers[FICHIER_TABLE].taille_max;
    // A FIFO left by an earlier test or run would make mkfifo fail with EEXIST.
    std::remove("fifo");
    ASSERT_EQ(mkfifo("fifo", 0600), 0);  // nobody writes: a blocking open would hang here
    mkdir("folder", 0700);
    // One byte past the bound is the smallest size that must be refused.
    sized_file("over", bound + 1);
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"no-such-file", "missing or unreadable"},
        {"folder", "a folder, not a file"},
        {"fifo", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"/dev/null", "not a regular file"},
        {"over", "larger than any game file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_FALSE(verifie_fichier_regulier(c.path, FICHIER_TABLE, &why));
        EXPECT_EQ(why, c.why);
        // Cleared so that the text set by the first call cannot satisfy the check on the second.
        why.clear();
        EXPECT_EQ(ouvre_fichier_regulier(c.path, FICHIER_TABLE, &why), nullptr);
        EXPECT_EQ(why, c.why);
        // The vector starts with three bytes so that an empty one afterwards proves the refused
        // read cleared it; the null reason shows that the text is optional.
        std::vector<unsigned char> bytes{1, 2, 3};
        EXPECT_FALSE(lit_fichier_regulier(c.path, FICHIER_TABLE, &bytes, nullptr));
        EXPECT_TRUE(bytes.empty());
    }
    EXPECT_FALSE(verifie_fichier_regulier(nullptr, FICHIER_TABLE, nullptr));
}

TEST(RegularFile, AFileAtTheBoundIsReadWhole)
{
    const long bound = bornes_fichiers[FICHIER_SETTINGS].taille_max;
    sized_file("at", bound);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(lit_fichier_regulier("at", FICHIER_SETTINGS, &bytes, nullptr));
    EXPECT_EQ(bytes.size(), size_t(bound));
    write_bytes("small", "abc");
    // bytes still holds the whole first file here, so the result "abc" also shows that a read
    // replaces the content and does not append to it.
    ASSERT_TRUE(lit_fichier_regulier("small", FICHIER_SETTINGS, &bytes, nullptr));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
    FILE* f = ouvre_fichier_regulier("small", FICHIER_SETTINGS, nullptr);
    ASSERT_NE(f, nullptr);
    // Four zeroed bytes for three read: the last one stays as the terminator that the string
    // comparison needs.
    char got[4] = {};
    EXPECT_EQ(std::fread(got, 1, 3, f), 3u);  // the stream reads as any other
    std::fclose(f);
    EXPECT_STREQ(got, "abc");
}

TEST(RegularFile, TheReadersTakeTheRefusal)
{
    start_allegro_headless();
    std::remove("fifo");
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    std::string why;
    EXPECT_EQ(charge_datafile("fifo", &why), nullptr);
    EXPECT_EQ(why, "not a regular file");
    // Reading /dev/zero would never reach an end, so the refusal has to come before any read.
    EXPECT_EQ(charge_datafile("/dev/zero", &why), nullptr);
    sized_file("huge.dat", bornes_fichiers[FICHIER_DATAFILE].taille_max + 1);
    EXPECT_EQ(charge_datafile("huge.dat", &why), nullptr);
    EXPECT_EQ(why, "larger than any game file");

    Game_settings_Struct s;
    settings_par_defaut(&s);
    EXPECT_FALSE(lire_settings("fifo", &s));
    EXPECT_FALSE(lire_settings("/dev/zero", &s));
}
