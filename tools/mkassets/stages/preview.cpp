// Previews of the stage blocks, read back from the files just written: whole
// stages assembled by the game's own load_stage in the game folder (random
// middle position, next-file chain, ten-record memory carried from stage to
// stage) and drawn with the level's tiles as the game loads them, with the
// line-up create_ennemis draws for each; and a sheet of every file's records.
// Everything is drawn in the game's 16-bit colours.
#include "stages.h"
#include "stages/stage_view.h"

#include "enemies/placement.h"
#include "game/buffers.h"
#include "game/progress.h"
#include "game/sprites.h"
#include "shell/bytes.h"
#include "world/stage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int COLS = MONDE_COLONNES, ROWS = MONDE_LIGNES, TILE = TAILLE_TILE;
constexpr int RECORD_BYTES = TAILLE_RECORD_BLOC;
// Where the game's assembly puts the blocks.
constexpr int FIRST_COL = 5, POSITIONS = 9;
constexpr int STAGES_PER_LEVEL = 3;
constexpr unsigned SEED = 20261218u;

enum Family { ORDINARY, MIDDLE, CLOSING };
constexpr const char* family_names[] = {"bloc", "mil", "fin"};
constexpr char family_marks[] = {'b', 'm', 'f'};

struct Record {
    int next;
    unsigned char cells[BLOCK_COLS][BLOCK_ROWS];
};

struct Files {
    std::vector<Record> records[3][FILES_PER_FAMILY];
};

bool read_block_file(const std::string& path, std::vector<Record>& out)
{
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return false;
    std::vector<unsigned char> bytes;
    unsigned char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, fp)) > 0) bytes.insert(bytes.end(), buf, buf + got);
    std::fclose(fp);
    if (bytes.size() < 5) return false;
    long n = static_cast<long>(lit_le32(&bytes[1]));
    if (n < 1 || static_cast<long>(bytes.size()) < 5 + n * RECORD_BYTES) return false;
    for (long i = 0; i < n; i++) {
        const unsigned char* p = &bytes[5 + i * RECORD_BYTES];
        Record r;
        r.next = p[0];
        for (int c = 0; c < BLOCK_COLS; c++) std::memcpy(r.cells[c], p + 2 + c * BLOCK_ROWS, BLOCK_ROWS);
        out.push_back(r);
    }
    return true;
}

void copy_record(unsigned char* map, const Record& r, int col)
{
    for (int c = 0; c < BLOCK_COLS; c++) {
        unsigned char* column = &map[(col + c) * ROWS];
        column[0] = BORD_MONDE;
        std::memcpy(column + 1, r.cells[c], BLOCK_ROWS);
        column[ROWS - 1] = BORD_MONDE;
    }
}

struct Placed {
    Family family;
    int file, record;   // record -1: no record of the file matches the map
};

bool matches(const Record& r, int col)
{
    for (int c = 0; c < BLOCK_COLS; c++)
        if (std::memcmp(&monde[(col + c) * ROWS + 1], r.cells[c], BLOCK_ROWS) != 0) return false;
    return true;
}

// Which record the game put at each position: the chain of next-file numbers
// followed as its assembly follows it, each position's record found by its
// cells. The middle file comes after the block before the middle, which
// holds debut_mil.
void identify(const Files& files, Placed (&blocks)[POSITIONS + 1])
{
    int m = (debut_mil - FIRST_COL) / BLOCK_COLS;
    Family family = ORDINARY;
    int file = 0;
    for (int p = 0; p <= POSITIONS; p++) {
        const std::vector<Record>& recs = files.records[family][file];
        int col = FIRST_COL + BLOCK_COLS * p, r = 0;
        while (r < static_cast<int>(recs.size()) && !matches(recs[r], col)) r++;
        blocks[p] = {family, file, r < static_cast<int>(recs.size()) ? r : -1};
        if (blocks[p].record < 0 || p == POSITIONS) continue;
        // A next-file number beyond the families keeps the current file.
        int f = recs[r].next;
        if (f >= FILES_PER_FAMILY) continue;
        file = f;
        family = p == POSITIONS - 1 ? CLOSING : p == m - 1 ? MIDDLE : ORDINARY;
    }
}

// The game's loaders read "./Datas/..." and "./stages/...": they run from the
// game folder, and the builder's folder comes back afterwards.
struct InGameFolder {
    int back;
    bool ok;
    explicit InGameFolder(const std::string& dir)
        : back(open(".", O_RDONLY)), ok(back >= 0 && chdir(dir.c_str()) == 0)
    {
    }
    ~InGameFolder()
    {
        if (back < 0) return;
        if (fchdir(back) != 0) std::perror("mkassets: cannot return to the build folder");
        close(back);
    }
};

// ---- drawing

void label(BITMAP* dst, int x, int y, const char* text, int colour)
{
    rectfill(dst, x, y, x + 8 * static_cast<int>(std::strlen(text)) + 3, y + 10, makecol(0, 0, 0));
    textout_ex(dst, font, text, x + 2, y + 2, colour, -1);
}

// A whole stage at half size in four strips of 112 columns, each block
// labelled with its family, file and record, the line-up over it.
bool write_overview(const std::string& path, const Placed (&blocks)[POSITIONS + 1],
                    const std::vector<LineupEntry>& lineup)
{
    constexpr int STRIP = 112, GAP = 14;
    BITMAP* full = create_bitmap(STRIP * TILE, 448);
    BITMAP* out = create_bitmap(STRIP * TILE / 2, 4 * (224 + GAP));
    clear_to_color(out, makecol(16, 16, 16));
    for (int s = 0; s < 4; s++) {
        int top = s * (224 + GAP) + GAP;
        draw_map(full, monde, s * STRIP);
        draw_lineup(full, lineup, s * STRIP);
        for (int p = 0; p <= POSITIONS; p++) {
            int x = (FIRST_COL + BLOCK_COLS * p - s * STRIP) * TILE;
            if (x < 0 || x >= full->w) continue;
            vline(full, x, 0, 447, makecol(255, 255, 0));
        }
        stretch_blit(full, out, 0, 0, full->w, full->h, 0, top, full->w / 2, 224);
        mark_lineup(out, lineup, s * STRIP, 2, top);
        for (int p = 0; p <= POSITIONS; p++) {
            int x = (FIRST_COL + BLOCK_COLS * p - s * STRIP) * TILE / 2;
            if (x < 0 || x >= out->w) continue;
            char text[16];
            const Placed& b = blocks[p];
            if (b.record < 0) std::snprintf(text, sizeof text, "%c%d.?", family_marks[b.family], b.file);
            else std::snprintf(text, sizeof text, "%c%d.%d", family_marks[b.family], b.file, b.record);
            label(out, x + 1, s * (224 + GAP) + 1, text,
                  b.family == MIDDLE ? makecol(255, 160, 60) : makecol(255, 255, 255));
        }
    }
    bool ok = write_png(path, out);
    destroy_bitmap(full);
    destroy_bitmap(out);
    return ok;
}

// Full size: ncols columns from col0, with the line-up.
bool write_window(const std::string& path, const std::vector<LineupEntry>& lineup, int col0, int ncols)
{
    if (col0 < 0) col0 = 0;
    if (col0 + ncols > COLS) ncols = COLS - col0;
    BITMAP* bmp = create_bitmap(ncols * TILE, 448);
    draw_map(bmp, monde, col0);
    draw_lineup(bmp, lineup, col0);
    mark_lineup(bmp, lineup, col0, 1, 0);
    bool ok = write_png(path, bmp);
    destroy_bitmap(bmp);
    return ok;
}

// The line-up as text, one entry a line in spawn order.
bool write_listing(const std::string& path, const std::vector<LineupEntry>& lineup)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    int inside = 0, moved = 0;
    for (const LineupEntry& e : lineup) {
        inside += e.in_scenery;
        moved += e.y_moved;
    }
    std::fprintf(f, "# %d entries, %d in the scenery, %d brought in at y 240\n# x y kind box(l r t b) marks\n",
                 static_cast<int>(lineup.size()), inside, moved);
    for (const LineupEntry& e : lineup)
        std::fprintf(f, "%d %d %d %d %d %d %d%s%s\n", e.x, e.y, e.type, e.left, e.right, e.top, e.bottom,
                     e.in_scenery ? " in-scenery" : "", e.y_moved ? " y-moved" : "");
    return std::fclose(f) == 0;
}

// Every record of one file at half size, one under the other.
bool write_sheet(const std::string& path, const std::vector<Record>& recs, const char* name)
{
    constexpr int H = 224 + 14;
    BITMAP* full = create_bitmap(BLOCK_COLS * TILE, 448);
    BITMAP* out = create_bitmap(BLOCK_COLS * TILE / 2, H * static_cast<int>(recs.size()));
    clear_to_color(out, makecol(16, 16, 16));
    static unsigned char one[BLOCK_COLS * ROWS];
    for (size_t i = 0; i < recs.size(); i++) {
        copy_record(one, recs[i], 0);
        draw_map(full, one, 0);
        stretch_blit(full, out, 0, 0, full->w, full->h, 0, static_cast<int>(i) * H + 14, full->w / 2, 224);
        char text[48];
        std::snprintf(text, sizeof text, "%s record %d, next %d", name, static_cast<int>(i), recs[i].next);
        label(out, 0, static_cast<int>(i) * H, text, makecol(255, 255, 255));
    }
    bool ok = write_png(path, out);
    destroy_bitmap(full);
    destroy_bitmap(out);
    return ok;
}

// The stages of one level, made as a game makes them: the map, the sprites
// of the stage, then the line-up.
bool preview_level(const BuildContext& ctx, const Files& files, int level)
{
    Stage = level;
    bool ok;
    {
        InGameFolder in(ctx.game_dir);
        ok = in.ok && load_sprites();
    }
    for (int s = 0; ok && s < STAGES_PER_LEVEL; s++) {
        {
            InGameFolder in(ctx.game_dir);
            ok = in.ok && load_stage();
        }
        if (!ok) break;
        create_ennemis();
        std::vector<LineupEntry> lineup = read_lineup();
        Placed blocks[POSITIONS + 1];
        identify(files, blocks);

        std::string base = ctx.preview_dir + "/stage" + std::to_string(level) + "_" + char('a' + s);
        ok = write_overview(base + ".png", blocks, lineup) && write_listing(base + ".txt", lineup);
        if (ok && s == 0) {
            // At full size: the middle block with its neighbours, and the way into the arena.
            int m = (debut_mil - FIRST_COL) / BLOCK_COLS;
            ok = write_window(base + "_middle.png", lineup, FIRST_COL + BLOCK_COLS * m - 10, 60) &&
                 write_window(base + "_end.png", lineup, FIRST_COL + BLOCK_COLS * POSITIONS - 20, 80);
        }
    }
    if (ok && level == 1)
        for (int fam = 0; fam < 3; fam++)
            for (int f = 0; f < FILES_PER_FAMILY; f++) {
                char name[32];
                std::snprintf(name, sizeof name, "%s%02d", family_names[fam], f);
                ok = write_sheet(ctx.preview_dir + "/blocks_" + name + ".png", files.records[fam][f], name) && ok;
            }
    destroy_sprites();
    return ok;
}

}  // namespace

bool preview_stages(const BuildContext& ctx)
{
    Files files;
    for (int fam = 0; fam < 3; fam++)
        for (int f = 0; f < FILES_PER_FAMILY; f++) {
            const char* name = block_families[fam][f].name;
            if (!read_block_file(path_in(ctx, name), files.records[fam][f])) {
                std::fprintf(stderr, "mkassets: cannot read back %s\n", name);
                return false;
            }
        }

    // The game's pictures, buffers and tiles at the game's depth; the
    // builder draws in 24 bits again afterwards.
    set_color_depth(16);
    init_attributs();
    cree_tiles();
    second_buffer = create_bitmap(800, 448);
    std::srand(SEED);
    bool ok = second_buffer != nullptr;
    for (int level = 1; ok && level <= 3; level++) ok = preview_level(ctx, files, level);
    libere_tiles();
    if (second_buffer) destroy_bitmap(second_buffer);
    second_buffer = nullptr;
    set_color_depth(24);
    if (!ok) std::fprintf(stderr, "mkassets: cannot write the stage previews\n");
    return ok;
}
