// The eighteen block files as the game reads them. Every record opens at both
// ends, leaves a ship a way through and no pocket in which the scroll could
// pin it, and gives the standing and hanging enemies their places; whole
// stages assembled by the game's own load_stage are held to the same rules.
#include "allegro_env.h"
#include "game/progress.h"
#include "shell/bytes.h"
#include "world/stage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ROWS = 14;          // map rows 1..14 of a block column
constexpr int COLS = 40;
constexpr int RECORD = 562;
constexpr int MIN_RECORDS = 4;

using Column = std::array<unsigned char, ROWS>;  // tile numbers, map row 1 first
using Strip = std::vector<Column>;

struct Record {
    int next;
    Strip columns;
};

enum Family { ORDINARY, MIDDLE, CLOSING };
constexpr const char* family_names[] = {"bloc", "mil", "fin"};

struct BlockFile {
    std::string name;
    Family family;
    int number;
    long size = -1;
    int n = 0;
    std::vector<Record> records;
};

long read_all(const std::string& path, std::vector<unsigned char>& bytes)
{
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return -1;
    unsigned char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, fp)) > 0) bytes.insert(bytes.end(), buf, buf + got);
    std::fclose(fp);
    return static_cast<long>(bytes.size());
}

// The byte layout: a header byte, N (little-endian), N records of a
// next-file byte, a spare byte and 40 columns of 14 tile numbers.
BlockFile read_block_file(Family family, int number)
{
    BlockFile f;
    char name[32];
    std::snprintf(name, sizeof name, "stages/%s%02d.stg", family_names[family], number);
    f.name = name;
    f.family = family;
    f.number = number;
    std::vector<unsigned char> bytes;
    f.size = read_all(game_file(name), bytes);
    if (f.size < 5) return f;
    f.n = static_cast<int>(lit_le32(&bytes[1]));
    for (long i = 0; i < f.n && 5 + (i + 1) * RECORD <= f.size; i++) {
        const unsigned char* p = &bytes[5 + i * RECORD];
        Record r{p[0], Strip(COLS)};
        for (int c = 0; c < COLS; c++)
            for (int row = 0; row < ROWS; row++) r.columns[c][row] = p[2 + c * ROWS + row];
        f.records.push_back(r);
    }
    return f;
}

const std::vector<BlockFile>& block_files()
{
    static std::vector<BlockFile> files;
    if (files.empty()) {
        init_attributs();
        for (Family fam : {ORDINARY, MIDDLE, CLOSING})
            for (int i = 0; i < 6; i++) files.push_back(read_block_file(fam, i));
    }
    return files;
}

unsigned char attr(const Strip& s, int c, int row)  // row 1..14; the border rows are free
{
    if (row < 1 || row > ROWS) return 0;
    return tile_attribut[s[c][row - 1]];
}
bool free_cell(const Strip& s, int c, int row) { return (attr(s, c, row) & ATT_BLOQUE) == 0; }

// Solid quarters of a tile: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
int quarters(unsigned char a)
{
    if (a & ATT_PLEIN) return 15;
    if (a & ATT_BLOQUE) return (a >> 3) & 15;
    return 0;
}

// First column where no window of three free rows continues the one before
// (moving at most one row a column), or -1 when the passage runs through.
int broken_passage(const Strip& s)
{
    std::set<int> open;
    for (int c = 0; c < static_cast<int>(s.size()); c++) {
        std::set<int> next;
        for (int r = 1; r + 2 <= ROWS; r++) {
            if (!free_cell(s, c, r) || !free_cell(s, c, r + 1) || !free_cell(s, c, r + 2)) continue;
            if (c == 0 || open.count(r - 1) || open.count(r) || open.count(r + 1)) next.insert(r);
        }
        if (next.empty()) return c;
        open = next;
    }
    return -1;
}

// A ship's scenery box (half sizes 14 and 12) anywhere its clamp lets it go
// (y 49..467) must be able to reach the far end of the strip moving only
// right, up or down: otherwise the scroll can push it into a wall it cannot
// get round. The whole box is tested, not only its corners, to be safe.
struct Trap {
    bool found = false;
    int x = 0, y = 0;
};

Trap find_trap(const Strip& s)
{
    const int qw = static_cast<int>(s.size()) * 2, qh = ROWS * 2;
    std::vector<unsigned char> solid(static_cast<size_t>(qw) * qh);
    for (int c = 0; c < static_cast<int>(s.size()); c++)
        for (int row = 1; row <= ROWS; row++) {
            int q = quarters(attr(s, c, row));
            for (int b = 0; b < 4; b++)
                if (q & (1 << b)) solid[(2 * c + (b & 1)) * qh + 2 * (row - 1) + (b >> 1)] = 1;
        }
    auto box_free = [&](int x, int y) {
        for (int qx = (x - 14) >> 4; qx <= (x + 14) >> 4; qx++)
            for (int qy = (y - 12 - 32) >> 4; qy <= (y + 12 - 32) >> 4; qy++)
                if (qx >= 0 && qx < qw && solid[qx * qh + qy]) return false;
        return true;
    };
    constexpr int STEP = 4, YMIN = 49, YMAX = 467;
    const int ny = (YMAX - YMIN) / STEP + 1;
    std::vector<char> reach_next(ny, 1), reach(ny), fr(ny);
    Trap trap;
    for (int x = static_cast<int>(s.size()) * 32 + 14; x >= 14; x -= STEP) {
        for (int j = 0; j < ny; j++) fr[j] = box_free(x, YMIN + STEP * j);
        for (int j = 0; j < ny;) {
            if (!fr[j]) {
                reach[j++] = 0;
                continue;
            }
            int k = j;
            bool good = false;
            for (; k < ny && fr[k]; k++) good = good || reach_next[k];
            for (int t = j; t < k; t++) reach[t] = good;
            if (!good) trap = {true, x, YMIN + STEP * j};
            j = k;
        }
        reach_next.swap(reach);
    }
    return trap;
}

// What the worst neighbour of a record leaves open: only rows 5 to 10.
Column worst_neighbour()
{
    Column col;
    col.fill(3);  // a plain solid tile
    for (int row = 5; row <= 10; row++) col[row - 1] = 0;
    return col;
}

Strip padded(const BlockFile& f, const Record& r)
{
    Strip s;
    s.push_back(worst_neighbour());
    s.insert(s.end(), r.columns.begin(), r.columns.end());
    // The closing block opens into the empty arena.
    s.push_back(f.family == CLOSING ? Column{} : worst_neighbour());
    s.push_back(Column{});
    return s;
}

std::string where(const BlockFile& f, int i) { return f.name + " record " + std::to_string(i); }

TEST(StageBlocks, FilesHoldTheirRecords)
{
    ASSERT_EQ(block_files().size(), 18u);
    for (const BlockFile& f : block_files()) {
        ASSERT_GE(f.size, 5) << f.name << " missing or empty";
        EXPECT_GE(f.n, MIN_RECORDS) << f.name;
        EXPECT_EQ(f.size, 5L + static_cast<long>(RECORD) * f.n) << f.name << " length";
        ASSERT_EQ(static_cast<int>(f.records.size()), f.n) << f.name;
        for (int i = 0; i < f.n; i++) {
            const Record& r = f.records[i];
            EXPECT_GE(r.next, 0) << where(f, i);
            EXPECT_LE(r.next, 5) << where(f, i);
            for (int c = 0; c < COLS; c++)
                for (int row = 0; row < ROWS; row++) {
                    unsigned char t = r.columns[c][row];
                    EXPECT_LT(t, NB_TILES) << where(f, i) << " col " << c;
                    EXPECT_NE(t, BORD_MONDE) << where(f, i) << " col " << c;
                }
        }
    }
}

TEST(StageBlocks, EveryRecordJoinsAnyOtherAndLetsAShipThrough)
{
    for (const BlockFile& f : block_files())
        for (int i = 0; i < static_cast<int>(f.records.size()); i++) {
            const Strip& s = f.records[i].columns;
            for (int c : {0, COLS - 1})
                for (int row = 5; row <= 10; row++)
                    EXPECT_TRUE(free_cell(s, c, row)) << where(f, i) << " edge col " << c << " row " << row;
            EXPECT_EQ(broken_passage(s), -1) << where(f, i) << ": no passage three rows high";
            Trap t = find_trap(padded(f, f.records[i]));
            EXPECT_FALSE(t.found) << where(f, i) << ": a ship at x " << t.x - 32 << ", y " << t.y
                                  << " cannot get on";
        }
}

TEST(StageBlocks, OrdinaryRecordsOfferGroundAndCeilingPlaces)
{
    constexpr int MIN_COLUMNS = 10;
    for (const BlockFile& f : block_files()) {
        if (f.family != ORDINARY) continue;
        for (int i = 0; i < static_cast<int>(f.records.size()); i++) {
            const Strip& s = f.records[i].columns;
            std::set<int> ground, ceiling;
            for (int c = 0; c < COLS; c++) {
                // The placement searches scan rows 2..14 for ground, 1..13 for ceilings.
                for (int row = 2; row <= ROWS; row++)
                    if ((attr(s, c, row) & ATT_SOL) && free_cell(s, c, row - 1)) {
                        ground.insert(c);
                        // Room for the tallest standing enemy.
                        EXPECT_TRUE(free_cell(s, c, row - 2)) << where(f, i) << " ground place col " << c;
                    }
                for (int row = 1; row < ROWS; row++)
                    if ((attr(s, c, row) & ATT_PLEIN) && attr(s, c, row + 1) == 0) ceiling.insert(c);
            }
            EXPECT_GE(ground.size(), static_cast<size_t>(MIN_COLUMNS)) << where(f, i) << " ground places";
            EXPECT_GE(ceiling.size(), static_cast<size_t>(MIN_COLUMNS)) << where(f, i) << " ceiling places";
        }
    }
}

TEST(StageBlocks, MiddleRecordsAreOpenAirAndClosingRecordsOpenOntoTheArena)
{
    for (const BlockFile& f : block_files())
        for (int i = 0; i < static_cast<int>(f.records.size()); i++) {
            const Strip& s = f.records[i].columns;
            // The missile runs cross the middle block; the boss waits right of the closing one.
            int first = f.family == MIDDLE ? 0 : COLS - 4, top = f.family == MIDDLE ? 3 : 1;
            int bottom = f.family == MIDDLE ? 12 : ROWS;
            if (f.family == ORDINARY) continue;
            for (int c = first; c < COLS; c++)
                for (int row = top; row <= bottom; row++) {
                    EXPECT_TRUE(free_cell(s, c, row)) << where(f, i) << " col " << c << " row " << row;
                }
        }
}

// The assembly over the files' own counts and next-file numbers, with the
// ten-record memory: every record gets its turn, and a draw almost never
// finds every record of its file remembered.
TEST(StageBlocks, NextFileNumbersMakeTheStagesVary)
{
    const std::vector<BlockFile>& files = block_files();
    auto file = [&](Family fam, int n) -> const BlockFile& { return files[fam * 6 + n]; };
    for (const BlockFile& f : files) {
        std::set<int> next;
        for (const Record& r : f.records) next.insert(r.next);
        EXPECT_GE(next.size(), 3u) << f.name << " leads to too few files";
    }

    std::mt19937 rng(7);
    std::vector<int> memory(NB_MEMOIRE_STAGE, 0);
    auto remembered = [&](int key) {
        for (int k : memory)
            if (k == key) return true;
        return false;
    };
    auto remember = [&](int key) {
        memory.pop_back();
        memory.insert(memory.begin(), key);
    };
    std::set<std::pair<int, int>> used;  // (file index, record)
    long draws = 0, exhausted = 0;
    for (int stage = 0; stage < 20000; stage++) {
        int m = static_cast<int>(rng() % 6) + 3;
        Family fam = ORDINARY;
        int f = 0;
        for (int p = 0; p < 9; p++) {
            const BlockFile& bf = file(fam, f);
            int n = static_cast<int>(bf.records.size());
            auto key = [&](int r) { return p == m - 1 ? 6000 + r : f * 1000 + r; };
            std::vector<int> fresh;
            for (int r = 0; r < n; r++)
                if (!remembered(key(r))) fresh.push_back(r);
            draws++;
            int r;
            if (fresh.empty()) {
                exhausted++;
                r = static_cast<int>(rng() % n);
            } else {
                r = fresh[rng() % fresh.size()];
                remember(key(r));
            }
            used.insert({fam * 6 + f, r});
            f = bf.records[r].next;
            fam = p == m - 1 ? MIDDLE : ORDINARY;
        }
        const BlockFile& closing = file(CLOSING, f);
        used.insert({CLOSING * 6 + f, static_cast<int>(rng() % closing.records.size())});
    }
    for (const BlockFile& f : files)
        for (int i = 0; i < static_cast<int>(f.records.size()); i++)
            EXPECT_TRUE(used.count({f.family * 6 + f.number, i})) << where(f, i) << " is never drawn";
    EXPECT_LT(exhausted * 5000, draws) << exhausted << " of " << draws << " draws found only remembered records";
}

// The checks themselves: a pocket open to the left and a squeeze of two rows.
TEST(StageBlocks, TheChecksCatchAPocketAndASqueeze)
{
    init_attributs();
    Strip open(12, Column{});
    EXPECT_EQ(broken_passage(open), -1);
    EXPECT_FALSE(find_trap(open).found);

    Strip pocket = open;
    for (int c = 6; c < 12; c++) pocket[c][10] = pocket[c][12] = 3;  // rows 11 and 13
    pocket[9][11] = pocket[10][11] = pocket[11][11] = 3;             // the back wall of row 12
    Trap t = find_trap(pocket);
    EXPECT_TRUE(t.found);
    EXPECT_GT(t.y, 11 * 32);
    EXPECT_LT(t.y, 13 * 32);

    Strip squeeze = open;
    for (int row = 0; row < ROWS; row++)
        if (row != 6 && row != 7) squeeze[5][row] = 3;
    EXPECT_EQ(broken_passage(squeeze), 5);
}

// Whole stages from the game's load_stage, run in the game folder.
TEST(StageBlocks, StagesAssembledByTheGameAreFair)
{
    start_allegro_headless();
    init_attributs();
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    std::string dir = game_file("");
    ASSERT_EQ(chdir(dir.c_str()), 0) << dir;
    for (int& k : memoire_stage) k = 0;
    std::srand(11);
    for (Stage = 1; Stage <= 3; Stage++)
        for (int n = 0; n < 6; n++) {
            ASSERT_TRUE(load_stage()) << "stage " << Stage;
            Strip s(MONDE_COLONNES);
            for (int c = 0; c < MONDE_COLONNES; c++)
                for (int row = 0; row < ROWS; row++) s[c][row] = monde[c * MONDE_LIGNES + row + 1];
            EXPECT_EQ(broken_passage(s), -1) << "stage " << Stage << " number " << n;
            Trap t = find_trap(s);
            EXPECT_FALSE(t.found) << "stage " << Stage << " number " << n << ": trap at x " << t.x << ", y " << t.y;
        }
    ASSERT_EQ(chdir(here), 0);
}

}  // namespace
