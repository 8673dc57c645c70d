// Stage assembly against small block files and level datafiles written here.
#include "allegro_env.h"
#include "fixture_datafile.h"
#include "game/buffers.h"
#include "game/progress.h"
#include "game/view.h"
#include "shell/fades.h"
#include "world/stage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The values index family_names and are added to TAG_FAMILY, so the order here must match the
// names: MIDDLE is 1, "mil" and tag 101.
enum Family { ORDINARY, MIDDLE, CLOSING };
const char* const family_names[] = {"bloc", "mil", "fin"};

// Every record says where it came from in its first column: row 1 the family,
// row 2 the file number, row 3 the record number.
constexpr int TAG_FAMILY = 100;
constexpr int TAG_FILE = 110;
// The highest tag, because record numbers run furthest: 30 records use 120 to 149. Beyond record
// 135 the tag no longer fits in a byte.
constexpr int TAG_RECORD = 120;

std::string block_path(Family fam, int f)
{
    char name[32];
    std::snprintf(name, sizeof name, "stages/%s%02d.stg", family_names[fam], f);
    return name;
}

// declared: the N of the header; next: the next-file number of each record
// actually written (fewer than declared makes a short file).
void write_block_file(Family fam, int f, int declared, const std::vector<int>& next)
{
    FILE* fp = std::fopen(block_path(fam, f).c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    // The count follows the first byte in little-endian order. A negative one keeps its two's
    // complement form: -4 is written as FC FF FF FF.
    unsigned char head[5] = {0, static_cast<unsigned char>(declared), static_cast<unsigned char>(declared >> 8),
                             static_cast<unsigned char>(declared >> 16), static_cast<unsigned char>(declared >> 24)};
    std::fwrite(head, 1, sizeof head, fp);
    for (size_t r = 0; r < next.size(); r++) {
        unsigned char rec[TAILLE_RECORD_BLOC] = {};
        // Byte 0 is the next-file number, byte 1 stays 0, and the columns of 14 tiles start at
        // byte 2.
        rec[0] = static_cast<unsigned char>(next[r]);
        for (int c = 0; c < BLOC_COLONNES; c++) rec[2 + 14 * c + 13] = 1;   // ground on row 14
        rec[2 + 0] = TAG_FAMILY + fam;
        rec[2 + 1] = TAG_FILE + f;
        rec[2 + 2] = TAG_RECORD + static_cast<int>(r);
        std::fwrite(rec, 1, sizeof rec, fp);
    }
    std::fclose(fp);
}

// n records in every file of every family, record r of file f leading to file (f + r + 1) mod 6.
void write_all_families(int n)
{
    for (Family fam : {ORDINARY, MIDDLE, CLOSING})
        for (int f = 0; f < 6; f++) {
            std::vector<int> next;
            // Record 3 of file 4 leads to file 8 mod 6 = 2. next_of repeats this formula, so the
            // two must change together.
            for (int r = 0; r < n; r++) next.push_back((f + r + 1) % 6);
            write_block_file(fam, f, n, next);
        }
}

struct Placed {
    int family, file, record;
};

Placed block_at(int p)
{
    // Five empty columns come before the first block and each block is 40 wide, so position 2
    // starts at column 85. Row 0 of a column is the border, which puts the tags in rows 1 to 3.
    const unsigned char* col = &monde[(5 + 40 * p) * MONDE_LIGNES];
    return {col[1] - TAG_FAMILY, col[2] - TAG_FILE, col[3] - TAG_RECORD};
}

int first_draw_middle(unsigned seed)
{
    // This foretells the middle position load_stage draws first from the same seed. It uses up a
    // random number, so callers must seed again before they load.
    std::srand(seed);
    // The remainder 0..95 becomes 0..5 and then a position from 3 to 8; 95 gives 5 + 3 = 8.
    return (std::rand() % 96) / 16 + 3;
}

// The record's next-file number as the fixture of write_all_families made it.
int next_of(const Placed& b) { return (b.file + b.record + 1) % 6; }

class StageAssembly : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_allegro_headless();
        // The paths are relative to the working directory. Both folders are emptied so that no
        // file of an earlier test can take part.
        fs::remove_all("stages");
        fs::remove_all("Datas");
        fs::create_directories("stages");
        fs::create_directories("Datas");
        for (int level = 1; level <= 3; level++) write_level(level);
        for (BITMAP*& t : tile) t = create_bitmap(32, 32);
        second_buffer = create_bitmap(800, 448);
        // A zeroed memory counts key 0 as remembered, which several tests below rely on.
        std::memset(memoire_stage, 0, sizeof memoire_stage);
        Stage = 1;
    }
    void TearDown() override
    {
        for (BITMAP*& t : tile) {
            destroy_bitmap(t);
            t = nullptr;
        }
        destroy_bitmap(second_buffer);
        second_buffer = nullptr;
    }

    // Background in the level's own colour; tile n of the sheet coloured by n.
    static void write_level(int level)
    {
        BITMAP* backdrop = filled_bitmap(800, 448, 40 * level, 10, 200);
        BITMAP* sheet = create_bitmap(640, 288);
        // Twenty tiles to a row and nine rows fill the 640 by 288 sheet; tile 21 lies in column 1
        // of row 1.
        for (int n = 0; n < 180; n++)
            rectfill(sheet, 32 * (n % 20), 32 * (n / 20), 32 * (n % 20) + 31, 32 * (n / 20) + 31,
                     makecol(n, 255 - n, 60 * level));
        // Magenta is Allegro's mask colour. The pixel lies inside the tile, and one is enough to
        // make it not opaque.
        putpixel(sheet, 32 * 1 + 5, 32 * 1 + 9, makecol(255, 0, 255));   // tile 21 has a transparent pixel
        char path[32];
        std::snprintf(path, sizeof path, "Datas/level%02d.dat", level);
        ASSERT_TRUE(write_fixture_datafile(path, {backdrop, sheet}));
        destroy_bitmap(backdrop);
        destroy_bitmap(sheet);
    }
};

TEST(StageMemory, RemembersTheTenNewestKeys)
{
    std::memset(memoire_stage, 0, sizeof memoire_stage);
    // The function returns 1 for a key it knows, and 0 for a new one, which it also stores in
    // front.
    EXPECT_EQ(controle_memoire_stage(0), 1) << "all keys are 0 right after start";
    EXPECT_EQ(controle_memoire_stage(2004), 0);
    EXPECT_EQ(memoire_stage[0], 2004);
    EXPECT_EQ(controle_memoire_stage(2004), 1);
    EXPECT_EQ(memoire_stage[1], 0) << "a remembered key changes nothing";
    // Nine more keys push 2004 from the first slot to the last and every starting zero out.
    for (int k = 1; k <= 9; k++) EXPECT_EQ(controle_memoire_stage(k), 0);
    EXPECT_EQ(memoire_stage[9], 2004);
    EXPECT_EQ(controle_memoire_stage(0), 0) << "key 0 is released once ten keys are stored";
    EXPECT_EQ(memoire_stage[0], 0);
    EXPECT_EQ(memoire_stage[9], 1);
    EXPECT_EQ(controle_memoire_stage(2004), 0) << "the oldest key was dropped";
    // Storing 0 dropped 2004, and storing 2004 again dropped 1, so 2 is now the oldest.
    const int expected[NB_MEMOIRE_STAGE] = {2004, 0, 9, 8, 7, 6, 5, 4, 3, 2};
    for (int i = 0; i < NB_MEMOIRE_STAGE; i++) EXPECT_EQ(memoire_stage[i], expected[i]) << i;
}

TEST_F(StageAssembly, SeededDrawsGiveTheMiddleTheKeysAndTheFileChain)
{
    write_all_families(8);
    for (unsigned seed = 1; seed <= 24; seed++) {
        SCOPED_TRACE(seed);
        std::memset(memoire_stage, 0, sizeof memoire_stage);
        int m = first_draw_middle(seed);
        std::srand(seed);
        // Values other than 0, so that the checks below show load_stage resets both.
        pos_mondex = 77;
        pos_tilex = 2;
        ASSERT_TRUE(load_stage());
        EXPECT_EQ(pos_mondex, 0);
        EXPECT_EQ(pos_tilex, 0);
        // For m = 3 these are columns 139 and 157.
        EXPECT_EQ(debut_mil, 40 * m + 19);
        EXPECT_EQ(fin_mil, 40 * m + 37);

        // The chain begins at file 0; each block's record then names the file expected at the next
        // position.
        int f = 0;
        for (int p = 0; p <= 9; p++) {
            Placed b = block_at(p);
            EXPECT_EQ(b.family, p == 9 ? CLOSING : p == m ? MIDDLE : ORDINARY) << "position " << p;
            EXPECT_EQ(b.file, f) << "position " << p;
            EXPECT_GE(b.record, 0);
            EXPECT_LT(b.record, 8);
            // The closing block stores no key, so a stage leaves nine keys behind.
            if (p < 9) {
                // Newest first; the middle block keys like an ordinary block of its number.
                int key = p == m - 1 ? 6000 + b.record : b.file * 1000 + b.record;
                // Position 8 was stored last and is in slot 0, position 0 in slot 8. The 6000 keys
                // belong to the position before the middle: with m = 4, record 5 at position 3
                // stores 6005.
                EXPECT_EQ(memoire_stage[8 - p], key) << "position " << p;
            }
            f = next_of(b);
        }
        // Nine keys in ten slots leave one starting zero at the end.
        EXPECT_EQ(memoire_stage[9], 0);
        // Key 0 means record 0 of file 0, and the zeroed memory already holds it.
        EXPECT_NE(block_at(0).record, 0) << "key 0 is barred right after start";

        for (int c = 0; c < MONDE_COLONNES; c++)
            for (int r = 0; r < MONDE_LIGNES; r++) {
                int v = monde[c * MONDE_LIGNES + r];
                // Ten blocks of 40 columns fill 5 to 404; the columns on either side must stay
                // empty.
                if (c < 5 || c >= 405) {
                    ASSERT_EQ(v, 0) << c << "," << r;
                } else if (r == 0 || r == 15) {
                    ASSERT_EQ(v, BORD_MONDE) << c << "," << r;
                }
            }
    }
}

TEST_F(StageAssembly, ANewStageCannotReuseThePreviousStagesRecords)
{
    write_all_families(8);
    for (unsigned seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        ASSERT_TRUE(load_stage());
        // Copied because the second load writes its own keys over these.
        std::vector<int> before(memoire_stage, memoire_stage + NB_MEMOIRE_STAGE);
        ASSERT_TRUE(load_stage());
        Placed first = block_at(0);
        int key = first.file * 1000 + first.record;
        // Only the first block is compared, since each key stored after it pushes an old one out.
        // Slots 0 to 8 hold the nine keys of the stage before.
        for (int i = 0; i < 9; i++) EXPECT_NE(before[i], key);
    }
}

TEST_F(StageAssembly, NextFileSixOrMoreKeepsTheFile)
{
    // Only bloc00 exists: every position, the middle and the closing block included, reads it.
    std::vector<int> next;
    // The records lead to 6, 7 and 8 in turn, all beyond the last file number, 5.
    for (int r = 0; r < 30; r++) next.push_back(6 + r % 3);
    write_block_file(ORDINARY, 0, 30, next);
    for (unsigned seed = 1; seed <= 6; seed++) {
        SCOPED_TRACE(seed);
        int m = first_draw_middle(seed);
        std::srand(seed);
        ASSERT_TRUE(load_stage());
        int f = 0;
        for (int p = 0; p <= 9; p++) {
            Placed b = block_at(p);
            EXPECT_EQ(b.family, ORDINARY) << "position " << p;
            EXPECT_EQ(b.file, 0) << "position " << p;
            // The position before the middle is left out because its key starts from 6000 whatever
            // the file number.
            if (p < 9 && p != m - 1) {
                EXPECT_EQ(memoire_stage[8 - p], f * 1000 + b.record) << "position " << p;
            }
            // f holds the number as the record gives it, not the file read. After record 4 it is
            // 7, so record 2 is then keyed 7002 although it comes from file 0.
            f = 6 + b.record % 3;
        }
    }
}

TEST_F(StageAssembly, RememberedRecordsAreAcceptedAfterBoundedDraws)
{
    // One record per file and every record leading to file 0: the keys repeat at once.
    for (Family fam : {ORDINARY, MIDDLE, CLOSING})
        for (int f = 0; f < 6; f++) write_block_file(fam, f, 1, {0});
    // The first position can only offer key 0, which the zeroed memory holds, so a search that
    // insisted on a new record would never end.
    std::srand(3);
    ASSERT_TRUE(load_stage());
    for (int p = 0; p <= 9; p++) EXPECT_EQ(block_at(p).record, 0);
}

TEST_F(StageAssembly, BadBlockFilesStopTheAssembly)
{
    struct Case {
        const char* what;
        // Run on a complete, valid set of files, so each case fails for its own damage alone.
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"bloc00 missing", [] { fs::remove(block_path(ORDINARY, 0)); }},
        {"N of 0", [] { write_block_file(ORDINARY, 0, 0, {1, 1}); }},
        {"negative N", [] { write_block_file(ORDINARY, 0, -4, {1, 1}); }},
        {"fewer records than N", [] { write_block_file(ORDINARY, 0, 5, {1, 1, 1, 1}); }},
        {"header cut short", [] {
             FILE* fp = std::fopen(block_path(ORDINARY, 0).c_str(), "wb");
             // Two bytes of the five-byte header: the count breaks off after its first byte.
             std::fwrite("\0\1", 1, 2, fp);
             std::fclose(fp);
         }},
        {"middle files missing", [] { for (int f = 0; f < 6; f++) fs::remove(block_path(MIDDLE, f)); }},
        {"closing files missing", [] { for (int f = 0; f < 6; f++) fs::remove(block_path(CLOSING, f)); }},
        {"closing files short", [] { for (int f = 0; f < 6; f++) write_block_file(CLOSING, f, 3, {0}); }},
        {"level datafile missing", [] { fs::remove("Datas/level01.dat"); }},
        {"level datafile without its tile sheet", [] {
             BITMAP* backdrop = filled_bitmap(800, 448, 1, 2, 3);
             write_fixture_datafile("Datas/level01.dat", {backdrop});
             destroy_bitmap(backdrop);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, because the damage before it may have removed or shortened
        // files.
        write_all_families(8);
        write_level(1);
        c.damage();
        std::srand(5);
        EXPECT_FALSE(load_stage());
    }
    // A good load after the failures shows that they leave nothing behind that blocks the next
    // one.
    write_all_families(8);
    write_level(1);
    EXPECT_TRUE(load_stage()) << "the mended files load again";
}

TEST_F(StageAssembly, LevelPicturesAndColours)
{
    write_all_families(8);
    struct Case {
        int stage, level, r, g, b;
    };
    // Stage 7 expects the pictures and colours of level 3, the last one written.
    const Case cases[] = {{1, 1, 9, 73, 89}, {2, 2, 32, 45, 50}, {3, 3, 91, 145, 141}, {7, 3, 91, 145, 141}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Stage = c.stage;
        ASSERT_TRUE(load_stage());
        EXPECT_EQ(fondr, c.r);
        EXPECT_EQ(fondg, c.g);
        EXPECT_EQ(fondb, c.b);
        // Opposite corners are read, so a backdrop copied only in part or shifted would show.
        EXPECT_EQ(getpixel(second_buffer, 0, 0), makecol(40 * c.level, 10, 200));
        EXPECT_EQ(getpixel(second_buffer, 799, 447), makecol(40 * c.level, 10, 200));
        // Tiles 19 and 20 lie on either side of the first row's end in the sheet, where a wrong
        // row length would show.
        for (int n : {0, 19, 20, 133, 176}) {
            EXPECT_EQ(getpixel(tile[n], 0, 0), makecol(n, 255 - n, 60 * c.level)) << "tile " << n;
            EXPECT_EQ(getpixel(tile[n], 31, 31), makecol(n, 255 - n, 60 * c.level)) << "tile " << n;
            EXPECT_TRUE(tile_opaque[n]) << "tile " << n;
        }
        EXPECT_FALSE(tile_opaque[21]);
    }
}

}  // namespace
