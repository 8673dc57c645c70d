// The line-up of a stage: the merge of the kind lists, the three searches on
// small maps, the groups, and what the real stages get.
#include "harness.h"

#include "enemies/placement.h"
#include "game/progress.h"
#include "world/scroll.h"
#include "world/stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Template of each list that searches; the bonus lists have none.
constexpr int TEMPLATE_KIND1 = 0, TEMPLATE_KIND5 = 4, TEMPLATE_KIND7 = 6;
// Indexes into listes_ennemis, which double as template indexes, so m[t] has the box of list t. An
// entry's type is the list index plus one for the lists checked below: list 0 gives type 1, list 6
// type 7, list 8 type 9.
const std::vector<int> air_lists = {0, 1, 2, 3, 7, 10};
const std::vector<int> ground_lists = {4, 5, 8};
constexpr int CEILING_LIST = 6;
constexpr int MINE_LIST = 7;
constexpr int COLUMN_LIST = 8;
constexpr int MISSILE_LIST = 9;

// Fills a fresh set of models and returns a copy of model t moved to x, y. A search writes its
// result into the structure it is given, so each try starts from a new copy and leaves nothing
// behind for the next.
Ennemi_Struct enemy_template(int t, float x, float y = 0)
{
    Ennemi_Struct m[NB_MODELES] = {};
    remplissage_ennemi(m);
    m[t].posx = x;
    m[t].posy = y;
    return m[t];
}

// Takes pixels, not cells. The shift by 5 divides by 32, and the map is stored column after
// column: x 1288, y 160 is column 40, row 5, read at 40 * MONDE_LIGNES + 5. The point must lie on
// the map, so entries at X_ABANDON have to be skipped before calling.
unsigned char attribute_at(int x, int y)
{
    return tile_attribut[monde[(x >> 5) * MONDE_LIGNES + (y >> 5)]];
}

// ---- the merge, on hand-made lists

struct Head {
    int list, x, y;
};

struct Taken {
    int list, x;
};

struct MergeCase {
    const char* name;
    std::vector<Head> heads;   // in list order
    // Handed to fusion_listes as the number of entries to expect. It need not match the heads: the
    // cut-off case gives 2 for four heads and gets three entries back.
    int total;
    std::vector<Taken> expected;
};

TEST(Merge, OrderTiesSkipsAndCutOffs)
{
    // The second case in numbers: 100, 200 and 13009 are taken, the last from list 0. Both heads
    // are then beyond 13009, 13100 in list 0 and 13010 in list 1. List 0 was taken last, so it
    // alone goes on with 13100 and 13300 and stops before 13301, while 13010 is left out although
    // it is smaller.
    const MergeCase cases[] = {
        {"smallest x first, ties to the lower list", {{0, 800, 100}, {1, 700, 100}, {1, 900, 100}, {3, 700, 100}}, 4,
         {{1, 700}, {3, 700}, {0, 800}, {1, 900}}},
        {"beyond 13009 only the list taken last goes on, up to 13300",
         {{0, 100, 50}, {0, 13009, 50}, {0, 13100, 50}, {0, 13300, 50}, {0, 13301, 50}, {1, 200, 50}, {1, 13010, 50}},
         7, {{0, 100}, {1, 200}, {0, 13009}, {0, 13100}, {0, 13300}}},
        {"all heads beyond 13009 from the start: list 0 is the one taken last", {{0, 13100, 50}, {2, 13050, 50}}, 2,
         {{0, 13100}}},
        {"an entry at y 0 is passed over and lowers the total", {{0, 100, 0}, {0, 150, 50}, {1, 120, 50}}, 3,
         {{1, 120}, {0, 150}}},
        {"stops once more than total entries are taken", {{0, 100, 50}, {0, 200, 50}, {0, 300, 50}, {0, 400, 50}}, 2,
         {{0, 100}, {0, 200}, {0, 300}}},
        {"a search that gave up is never kept", {{0, 500, 50}, {0, X_ABANDON, Y_ABANDON}}, 2, {{0, 500}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        static Liste_ennemis lists[NB_LISTES_ENNEMIS];
        static Entree_ennemi table[NB_ENTREES_ENNEMIS];
        // The lists and the table are static and keep the previous case's entries, so both are
        // wiped before new heads go in.
        std::memset(lists, OCTET_VIDE, sizeof lists);
        std::memset(table, OCTET_VIDE, sizeof table);
        // Has to follow the memset, which writes OCTET_VIDE over the cursor and the count as well.
        for (Liste_ennemis& l : lists) l.curseur = l.nombre = 0;
        for (const Head& e : c.heads) {
            Liste_ennemis& l = lists[e.list];
            // The list index is stored as the entry's type, which lets the checks on the merged
            // table tell which list an entry came from.
            valide_ennemi(&l.entree[l.nombre++], e.x, e.y, e.list, 0, 0, 0);
        }
        int n = fusion_listes(lists, c.total, table);
        // Fatal because the loop below indexes expected up to n. A wrong count ends the whole
        // test, so the cases after it do not run.
        ASSERT_EQ(n, static_cast<int>(c.expected.size()));
        for (int i = 0; i < n; i++) {
            EXPECT_EQ(table[i].type, c.expected[i].list) << "entry " << i;
            EXPECT_EQ(table[i].x, c.expected[i].x) << "entry " << i;
        }
    }
}

// ---- the searches, on small maps

class Search : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no search runs without a
        // game. TearDown is still called.
        ASSERT_TRUE(start_game(BARE_GAME));
        std::srand(1);
    }
    void TearDown() override { stop_game(); }
};

struct Tile {
    int col, row, number;
};

void put_tiles(const std::vector<Tile>& tiles)
{
    for (const Tile& t : tiles) put_tile(t.col, t.row, t.number);
}

// Both ends are included. Row 0 stays as it was, and rows 1 to 14 are filled.
void fill_columns(int first, int last)
{
    for (int c = first; c <= last; c++)
        for (int r = 1; r <= 14; r++) put_tile(c, r, SOLID_TILE);
}

constexpr int GROUND_TILE = 1;          // solid with a ground surface
constexpr int TOP_LEFT_TILE = 49;      // top-left quarter
constexpr int SCENERY_TILE = 93;       // drawn, never solid

// Template 0 asked at y0 = 44: the heights tried are 47, 45, 47, 46, 47, 47,
// 47, 48, ... Each map blocks the first ones; x = 32 * 30 + 4 puts the top and
// bottom probes in the left half of column 30, the left probe in column 29.
TEST_F(Search, AirTriesHeightsAroundTheAskedOneInTurn)
{
    constexpr int X = 32 * 30 + 4;
    struct Case {
        const char* name;
        std::vector<Tile> tiles;
        float x0;
        float x, y;
    } cases[] = {
        {"free air: the clamped first try, neither 43 nor 44", {}, X, X, 47},
        {"top probe blocked from y 32: 45, never 44", {{30, 1, TOP_LEFT_TILE}}, X, X, 45},
        {"45 and 46 blocked above, 47 on the left: 48 after seven tries",
         {{30, 0, SOLID_TILE}, {29, 1, TOP_LEFT_TILE}}, X, X, 48},
        {"a column without room: 8 pixels right until the box clears it", {{30, 1, SOLID_TILE}, {30, 2, SOLID_TILE},
         {30, 3, SOLID_TILE}, {30, 4, SOLID_TILE}, {30, 5, SOLID_TILE}, {30, 6, SOLID_TILE}, {30, 7, SOLID_TILE},
         {30, 8, SOLID_TILE}, {30, 9, SOLID_TILE}, {30, 10, SOLID_TILE}, {30, 11, SOLID_TILE}, {30, 12, SOLID_TILE},
         {30, 13, SOLID_TILE}, {30, 14, SOLID_TILE}}, X, 32 * 31 + 28, 47},
    };
    // In the last case column 30 covers x 960 to 991. The search goes from 964 in steps of 8 and
    // stops at 1020, which is 32 * 31 + 28, after seven steps: at 1012 the box still touches the
    // column.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_world();
        put_tiles(c.tiles);
        Ennemi_Struct e = enemy_template(TEMPLATE_KIND1, c.x0);
        EXPECT_EQ(positionnement_ennemi_vol(&e, 44), 1);
        EXPECT_EQ(e.posx, c.x);
        EXPECT_EQ(e.posy, c.y);
        // Asks the collision test itself about the final place, so a wrong expected height in the
        // table cannot pass for free air.
        EXPECT_EQ(collision_monde_ennemi(&e, 0, 0), 0);
    }
}

TEST_F(Search, EverySearchGivesUpAtTheEndOfTheMap)
{
    // Columns 420 to 447 cover x 13440 to 14335. The air search starts inside them, the other two
    // in column 418, which is empty. The filled columns offer no ground surface, and the one gap
    // under a tile is below row 14, which the ceiling search does not accept.
    fill_columns(420, 447);
    Ennemi_Struct air = enemy_template(TEMPLATE_KIND1, 13600);
    positionnement_ennemi_vol(&air, 200);
    Ennemi_Struct ground = enemy_template(TEMPLATE_KIND5, 13400);
    positionnement_ennemi_sol(&ground);
    Ennemi_Struct ceiling = enemy_template(TEMPLATE_KIND7, 13400);
    positionnement_ennemi_haut(&ceiling);
    for (const Ennemi_Struct* e : {&air, &ground, &ceiling}) {
        EXPECT_EQ(e->posx, X_ABANDON);
        EXPECT_EQ(e->posy, Y_ABANDON);
    }
}

// From x = 32 * 40 + 8, over many draws: a place in column 40 or, failing
// that, the next column, always at the same offset inside the column.
struct CellCase {
    const char* name;
    std::vector<Tile> tiles;
    // Parallel vectors: x[i] and y[i] form one place, and counts[i] in check_search tells how
    // often it came up.
    std::vector<int> x, y;   // the places the search may give
};

// Runs the search from the same start with 200 seeds and requires each result to be one of the
// listed places. The template t must be the one that belongs to the search. The counts are reset
// on entry, so callers can reuse one vector.
void check_search(const CellCase& c, int t, void (*search)(Ennemi_Struct*), std::vector<int>* counts)
{
    SCOPED_TRACE(c.name);
    clear_world();
    put_tiles(c.tiles);
    counts->assign(c.y.size(), 0);
    for (unsigned seed = 1; seed <= 200; seed++) {
        std::srand(seed);
        Ennemi_Struct e = enemy_template(t, 32 * 40 + 8);
        search(&e);
        bool seen = false;
        for (size_t i = 0; i < c.y.size(); i++)
            if (e.posx == c.x[i] && e.posy == c.y[i]) {
                (*counts)[i]++;
                seen = true;
            }
        // A fatal failure leaves this helper but not the calling test, so the caller's remaining
        // cases still run. The counts then cover just the seeds tried so far.
        ASSERT_TRUE(seen) << "placed at " << e.posx << ", " << e.posy;
    }
}

TEST_F(Search, GroundStandsOnASurfaceWithRoomAbove)
{
    constexpr int XC = 32 * 40 + 8, XS = 32 * 41 + 8;
    // Distance from the position down to the lower edge of the box. Standing on row 5 means the
    // lower edge at 5 * 32 = 160, hence y = 160 - b.
    const int b = enemy_template(TEMPLATE_KIND5, 0).bord_b;
    const CellCase cases[] = {
        {"two places: the downward scan finds row 5, the upward one row 10", {{40, 5, GROUND_TILE}, {40, 10, GROUND_TILE}},
         {XC, XC}, {5 * 32 - b, 10 * 32 - b}},
        {"a stack: only its top tile has room above", {{40, 9, GROUND_TILE}, {40, 10, GROUND_TILE}}, {XC}, {9 * 32 - b}},
        {"scenery above does not block", {{40, 10, GROUND_TILE}, {40, 9, SCENERY_TILE}}, {XC}, {10 * 32 - b}},
        {"no surface on a plain block, a quarter above blocks: the next column",
         {{40, 6, SOLID_TILE}, {40, 10, GROUND_TILE}, {40, 9, TOP_LEFT_TILE}, {41, 12, GROUND_TILE}}, {XS}, {12 * 32 - b}},
        {"row 1 is never a ground place", {{40, 1, GROUND_TILE}, {41, 14, GROUND_TILE}}, {XS}, {14 * 32 - b}},
    };
    std::vector<int> counts;
    check_search(cases[0], TEMPLATE_KIND5, positionnement_ennemi_sol, &counts);
    // One in four of 200 draws is 50. The bounds are wide because the sequence std::rand gives for
    // a seed depends on the C library.
    EXPECT_GT(counts[1], 20);   // about one in four scans upward
    EXPECT_LT(counts[1], 80);
    for (const CellCase& c : cases) check_search(c, TEMPLATE_KIND5, positionnement_ennemi_sol, &counts);
}

TEST_F(Search, CeilingHangsUnderAWholeSolidTileAboveAnEmptyCell)
{
    constexpr int XC = 32 * 40 + 8, XS = 32 * 41 + 8;
    // Distance from the position up to the upper edge of the box. Hanging under row 3 puts that
    // edge at the top of row 4, 4 * 32 = 128, hence y = 128 + h.
    const int h = enemy_template(TEMPLATE_KIND7, 0).bord_h;
    const CellCase cases[] = {
        {"two places: the downward scan finds row 3, the upward one row 9", {{40, 3, SOLID_TILE}, {40, 9, GROUND_TILE}},
         {XC, XC}, {4 * 32 + h, 10 * 32 + h}},
        {"the cell below must have attribute 0; scenery has", {{40, 3, SOLID_TILE}, {40, 4, SCENERY_TILE}}, {XC},
         {4 * 32 + h}},
        {"a quarter below or a quarter tile itself: the next column",
         {{40, 3, SOLID_TILE}, {40, 4, TOP_LEFT_TILE}, {40, 8, TOP_LEFT_TILE}, {41, 13, SOLID_TILE}}, {XS}, {14 * 32 + h}},
        {"row 14 is never a ceiling place", {{40, 14, SOLID_TILE}, {41, 1, SOLID_TILE}}, {XS}, {2 * 32 + h}},
    };
    std::vector<int> counts;
    check_search(cases[0], TEMPLATE_KIND7, positionnement_ennemi_haut, &counts);
    EXPECT_GT(counts[1], 60);   // one in two scans upward
    EXPECT_LT(counts[1], 140);
    for (const CellCase& c : cases) check_search(c, TEMPLATE_KIND7, positionnement_ennemi_haut, &counts);
}

TEST_F(Search, MiddleBlockShiftHasOpenBounds)
{
    // The bounds are columns: 219 and 237 here, so start is 217 * 32 = 6944 and end is 237 * 32 =
    // 7584. A place strictly between them moves right by 900, as 6944.5 to 7844.5 and 7583 to
    // 8483, while 6944 and 7584 themselves stay.
    debut_mil = 40 * 5 + 19;
    fin_mil = 40 * 5 + 37;
    const float start = (debut_mil - 2) * 32.0f, end = fin_mil * 32.0f;
    const struct {
        float x, after;
    } cases[] = {{start, start}, {start + 0.5f, start + 900.5f}, {end - 1, end + 899}, {end, end}, {100, 100}};
    for (const auto& c : cases) {
        Ennemi_Struct e = enemy_template(TEMPLATE_KIND1, c.x);
        correc_bloc_mil(&e);
        EXPECT_EQ(e.posx, c.after) << "from " << c.x;
    }
}

// ---- the whole line-up on an empty map: every search is free or gives up

TEST_F(Search, KindOneTriosOnAnEmptyMap)
{
    Stage = 1;
    // Set before create_ennemis, which reads the start of the middle block to place the missiles'
    // leader: 179 * 32 = 5728.
    debut_mil = 40 * 4 + 19;
    fin_mil = 40 * 4 + 37;
    int trios = 0;
    for (unsigned seed = 1; seed <= 5; seed++) {
        std::srand(seed);
        create_ennemis();
        const Liste_ennemis& l = listes_ennemis[0];
        for (int i = 0; i + 2 < l.nombre; i++) {
            const Entree_ennemi &a = l.entree[i], &b = l.entree[i + 1], &c = l.entree[i + 2];
            // A trio is recognised by the p1 of its second and third entries. Other windows of
            // three are passed over, so each trio is counted once even though the windows overlap.
            if (b.p1 != 159 || c.p1 != 138) continue;
            trios++;
            EXPECT_EQ(a.p1, 180);
            EXPECT_EQ(a.p3, 1);
            EXPECT_EQ(b.x, a.x + 16);
            EXPECT_EQ(c.x, a.x + 32);
            // Asked at the last one's height, found at the first try: one higher,
            // or the clamped top.
            EXPECT_EQ(b.y, std::max(a.y - 1, 47));
            // A first entry at y 200 gives 199 and 198; one at 47 leaves the whole trio at 47.
            EXPECT_EQ(c.y, std::max(b.y - 1, 47));
            for (const Entree_ennemi* m : {&b, &c}) {
                EXPECT_EQ(m->p2, 15);
                EXPECT_EQ(m->p3, 1);
                EXPECT_EQ(m->type, 1);
            }
        }
        // No ground, no ceiling: those searches all gave up and nothing of theirs is kept.
        for (int t : {4, 5, 6, 8})
            for (int i = 0; i < listes_ennemis[t].nombre; i++) EXPECT_EQ(listes_ennemis[t].entree[i].x, X_ABANDON);
        // These types belong to lists 4, 5, 6 and 8, one more than the index.
        for (const Entree_ennemi& e : tab_ennemis)
            for (int kind : {5, 6, 7, 9}) EXPECT_NE(e.type, kind);
        // The missiles' leader is placed in free air, at the start of the middle block.
        const Entree_ennemi& leader = listes_ennemis[MISSILE_LIST].entree[0];
        EXPECT_EQ(leader.x, debut_mil * 32);
        EXPECT_GE(leader.y, 47);
        EXPECT_LE(leader.y, 479);
    }
    // Without this the test would pass even if no trio had ever been built.
    EXPECT_GT(trios, 0);
}

// ---- the real stages

struct ExpectedBoss {
    // The height is a range because it can vary from one draw to another; equal bounds ask for one
    // exact height.
    int x, y_min, y_max, type, p1, p2, p3;
};

// Indexed by stage - 1. The type of a stage's first row also marks where the merged part ends in
// the test below, so that type must not occur among the merged entries.
const std::vector<ExpectedBoss> expected_bosses[] = {
    {{13375, 67, 444, 15, 29, 0, 1},
     {13415, 67, 444, 15, 33, 0, 1},
     {13455, 67, 444, 15, 37, 0, 1},
     {13525, 100, 407, 16, 25, 0, 1}},
    {{13525, 256, 256, 20, 0, 0, 0}},
    {{13357, 256, 256, 17, 2, 2617, 2},
     {13422, 256, 256, 17, 2, 4886, 1},
     {13487, 256, 256, 17, 2, 7154, 2},
     {13552, 256, 256, 18, 2, 9422, 1}},
};

// Lowest and highest count of each list by stage.
struct Bornes {
    int min[3], max[3];
};
// One row for each list, in list order, with the stages inside. List 0 holds 27 to 31 entries on
// stage 1. From list 10 on the two bounds are equal, so the count must be exact.
const Bornes count_bounds[NB_LISTES_ENNEMIS] = {
    {{27, 30, 36}, {31, 34, 40}}, {{21, 25, 29}, {25, 29, 33}}, {{25, 33, 37}, {29, 37, 41}},
    {{24, 29, 31}, {28, 33, 35}}, {{21, 26, 28}, {25, 30, 32}}, {{15, 21, 26}, {19, 25, 30}},
    {{18, 26, 33}, {22, 30, 37}}, {{0, 5, 21}, {0, 9, 25}},     {{4, 11, 19}, {4, 15, 23}},
    {{45, 50, 55}, {49, 54, 59}}, {{15, 20, 25}, {15, 20, 25}}, {{12, 11, 13}, {12, 11, 13}},
    {{15, 12, 15}, {15, 12, 15}}, {{3, 3, 5}, {3, 3, 5}},       {{25, 30, 35}, {25, 30, 35}},
    {{3, 5, 7}, {3, 5, 7}},
};

class RealStage : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { stop_game(); }
};

// Reads the entry as six ints in a row starting at x, so x has to stay the first field and the six
// fields have to stay ints. One field with another value is enough to make it a real entry.
bool is_end_marker(const Entree_ennemi& e)
{
    const int* v = &e.x;
    for (int i = 0; i < 6; i++)
        if (v[i] != X_VIDE) return false;
    return true;
}

TEST_P(RealStage, LineUpFitsTheMapAndEndsInTheBossGroup)
{
    const int stage = GetParam();
    std::string why;
    ASSERT_TRUE(start_game(GameOptions{1, 1, stage}, &why)) << why;
    int cut_tails = 0;
    for (unsigned seed = 1; seed <= 8; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeded before the stage is loaded, so the draws of both the loading and the line-up
        // repeat from run to run.
        std::srand(seed);
        ASSERT_TRUE(load_stage());
        create_ennemis();

        Ennemi_Struct m[NB_MODELES] = {};
        remplissage_ennemi(m);
        int expected_entries = 0;
        for (int t = 0; t < NB_LISTES_ENNEMIS; t++) {
            SCOPED_TRACE("list " + std::to_string(t));
            const Liste_ennemis& l = listes_ennemis[t];
            EXPECT_GE(l.nombre, count_bounds[t].min[stage - 1]);
            EXPECT_LE(l.nombre, count_bounds[t].max[stage - 1]);
            EXPECT_TRUE(is_end_marker(l.entree[l.nombre]));   // exactly the count was written
            for (int i = 0; i < l.nombre; i++) {
                const Entree_ennemi& e = l.entree[i];
                // The same two conditions are applied to the merged table further down: y 0 is
                // passed over by the merge, and up to X_CHOIX_MAX no entry may be lost. The two
                // totals must agree.
                if (e.x <= X_CHOIX_MAX && e.y != 0) expected_entries++;
                if (i > 0 && e.x <= X_GARDE_MAX) {   // past the give-ups a formation may step back
                    EXPECT_GE(e.x, l.entree[i - 1].x);
                }
                if (e.x == X_ABANDON) continue;
                bool air = false;
                for (int a : air_lists) air |= a == t;
                if (air) {
                    Ennemi_Struct b = m[t];
                    b.posx = static_cast<float>(e.x);
                    b.posy = static_cast<float>(e.y);
                    EXPECT_EQ(collision_monde_ennemi(&b, 0, 0), 0) << "x " << e.x << " y " << e.y;
                }
                bool ground = false;
                for (int s : ground_lists) ground |= s == t;
                if (ground) {
                    // The first pixel line of the tile stood on. For a tile in row 10 it is 320,
                    // so foot looks up row 10 and foot - 1, at 319, looks up the cell above it.
                    int foot = e.y + m[t].bord_b;
                    EXPECT_EQ(foot % 32, 0);
                    EXPECT_TRUE(attribute_at(e.x, foot) & ATT_SOL) << "x " << e.x << " y " << e.y;
                    EXPECT_FALSE(attribute_at(e.x, foot - 1) & ATT_BLOQUE) << "x " << e.x << " y " << e.y;
                }
                if (t == CEILING_LIST) {
                    // The mirror of the ground check: with a ceiling in row 3, head is 128, head -
                    // 1 falls in row 3 and head in row 4. The cell below must have no attribute at
                    // all, not just be free of blocking ones.
                    int head = e.y - m[t].bord_h;
                    EXPECT_EQ(head % 32, 0);
                    EXPECT_TRUE(attribute_at(e.x, head - 1) & ATT_PLEIN) << "x " << e.x << " y " << e.y;
                    EXPECT_EQ(attribute_at(e.x, head), 0) << "x " << e.x << " y " << e.y;
                }
                if (t > 10) {
                    EXPECT_GE(e.y, 57);
                    EXPECT_LE(e.y, 453);
                }
            }
        }
        // A lower bound and not an equality as on the empty map, since scenery can push the leader
        // to the right.
        EXPECT_GE(listes_ennemis[MISSILE_LIST].entree[0].x, debut_mil * 32);

        // The merged part: sorted, nothing beyond 13300, every head up to 13009 in it.
        int n = 0;
        int taken = 0;
        // Counts the merged entries by walking to the first boss entry, so n is also the index of
        // the boss group. The bound is tested first, which keeps the walk from reading past the
        // table.
        while (n < NB_ENTREES_ENNEMIS && tab_ennemis[n].type != expected_bosses[stage - 1][0].type) {
            EXPECT_LE(tab_ennemis[n].x, X_GARDE_MAX);
            if (n > 0) {
                EXPECT_GE(tab_ennemis[n].x, tab_ennemis[n - 1].x);
            }
            // Entries between 13009 and 13300 are left out of the count, since whether they get in
            // depends on which list was taken last.
            if (tab_ennemis[n].x <= X_CHOIX_MAX && tab_ennemis[n].y != 0) taken++;
            n++;
        }
        EXPECT_EQ(taken, expected_entries);
        EXPECT_GT(n, 100);

        // Then the boss group, then entries that never spawn.
        const std::vector<ExpectedBoss>& boss = expected_bosses[stage - 1];
        for (size_t i = 0; i < boss.size(); i++) {
            const Entree_ennemi& e = tab_ennemis[n + i];
            EXPECT_EQ(e.x, boss[i].x);
            EXPECT_GE(e.y, boss[i].y_min);
            EXPECT_LE(e.y, boss[i].y_max);
            EXPECT_EQ(e.type, boss[i].type);
            EXPECT_EQ(e.p1, boss[i].p1);
            EXPECT_EQ(e.p2, boss[i].p2);
            EXPECT_EQ(e.p3, boss[i].p3);
        }
        for (int i = n + static_cast<int>(boss.size()); i < NB_ENTREES_ENNEMIS; i++)
            ASSERT_TRUE(is_end_marker(tab_ennemis[i])) << "entry " << i;

        if (stage == 1) {
            // No mines; the four columns are 4550 apart, so the tail is cut.
            EXPECT_EQ(listes_ennemis[MINE_LIST].nombre, 0);
            const Liste_ennemis& col = listes_ennemis[COLUMN_LIST];
            EXPECT_EQ(col.nombre, 4);
            // Three gaps of 4550 make 13650, already more than X_GARDE_MAX.
            EXPECT_EQ(col.espacement, 4550);
            std::vector<int> kept;
            bool tail_kept = false;
            for (int i = 0; i < n; i++) {
                EXPECT_NE(tab_ennemis[i].type, 8);
                if (tab_ennemis[i].type != 9) continue;
                if (tab_ennemis[i].x <= X_CHOIX_MAX) kept.push_back(tab_ennemis[i].x);
                tail_kept |= tab_ennemis[i].x == col.entree[3].x;
            }
            std::vector<int> up_to_13009;
            for (int i = 0; i < col.nombre; i++)
                if (col.entree[i].x <= X_CHOIX_MAX) up_to_13009.push_back(col.entree[i].x);
            // Compares order as well as content: the merge must keep the columns in the order of
            // their list.
            EXPECT_EQ(kept, up_to_13009);
            if (col.entree[3].x > X_CHOIX_MAX) {
                EXPECT_FALSE(tail_kept);
                cut_tails++;
            }
        }
    }
    if (stage == 1) {
        // At least one of the eight seeds must have put the last column past 13009; otherwise the
        // cut was never exercised.
        EXPECT_GT(cut_tails, 0);
    }
}

// The parameter is the stage number and indexes expected_bosses and the arrays in Bornes as stage
// - 1, so another stage needs a row or column in both.
INSTANTIATE_TEST_SUITE_P(Stages, RealStage, ::testing::Values(1, 2, 3));

}  // namespace
