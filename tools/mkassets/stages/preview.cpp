// Previews of the stage blocks, read back from the files just written: whole
// stages strung together the way the game does it (random middle position,
// next-file chain, ten-record memory carried from stage to stage), drawn with
// each level's tiles over its background, and a sheet of every file's records.
#include "stages.h"
#include "common/tiles.h"

#include "shell/datafile.h"
#include "shell/octets.h"
#include "world/stage.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int COLS = MONDE_COLONNES, ROWS = MONDE_LIGNES, TILE = TAILLE_TILE;
constexpr int RECORD_BYTES = TAILLE_RECORD_BLOC, MEMORY = NB_MEMOIRE_STAGE, BORDER = BORD_MONDE;
// The steps of the game's assembly.
constexpr int FIRST_COL = 5, POSITIONS = 9, TRIES = 64;
constexpr int STAGES_PER_LEVEL = 3;
constexpr int BACKGROUND_W = 800;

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

// Non-negative ints like the C library's rand(), from a fixed seed.
struct Rng {
    std::uint32_t s;
    int operator()()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<int>(s >> 1);
    }
};

struct Placed {
    Family family;
    int file, record;
};

struct Stage {
    unsigned char monde[COLS * ROWS];
    int m;
    Placed blocks[POSITIONS + 1];
};

struct Memory {
    int keys[MEMORY] = {};
    bool check(int key)
    {
        for (int k : keys)
            if (k == key) return true;
        std::memmove(keys + 1, keys, sizeof(int) * (MEMORY - 1));
        keys[0] = key;
        return false;
    }
};

void copy_record(Stage& st, const Record& r, int col)
{
    for (int c = 0; c < BLOCK_COLS; c++) {
        unsigned char* column = &st.monde[(col + c) * ROWS];
        column[0] = BORDER;
        std::memcpy(column + 1, r.cells[c], BLOCK_ROWS);
        column[ROWS - 1] = BORDER;
    }
}

int limit(int r, int n) { return r < 0 ? 0 : r > n - 1 ? n - 1 : r; }

// The game's assembly, step by step, on the records read back.
void assemble(const Files& files, Rng& rng, Memory& memory, Stage& st)
{
    std::memset(st.monde, 0, sizeof st.monde);
    st.m = (rng() % 96) / 16 + 3;
    Family family = ORDINARY;
    int file = 0, f = 0, col = FIRST_COL;
    for (int p = 0; p < POSITIONS; p++) {
        const std::vector<Record>& recs = files.records[family][file];
        int n = static_cast<int>(recs.size());
        int r = 0;
        for (int t = 0; t < TRIES; t++) {
            r = limit((rng() % (16 * n)) / 16, n);
            if (!memory.check(p == st.m - 1 ? 6000 + r : f * 1000 + r)) break;
        }
        st.blocks[p] = {family, file, r};
        copy_record(st, recs[r], col);
        col += BLOCK_COLS;
        f = recs[r].next;
        if (f < FILES_PER_FAMILY) {
            file = f;
            family = p == st.m - 1 ? MIDDLE : ORDINARY;
        }
    }
    const std::vector<Record>& recs = files.records[CLOSING][file];
    int r = limit(rng() % static_cast<int>(recs.size()), static_cast<int>(recs.size()));
    st.blocks[POSITIONS] = {CLOSING, file, r};
    copy_record(st, recs[r], col);
}

// ---- drawing

struct Look {
    BITMAP* background = nullptr;  // borrowed from the datafile, or made here
    BITMAP* sheet = nullptr;
    DATAFILE* data = nullptr;
    bool own = false;
};

// Without the level datafile: flat colours by attribute.
void flat_look(Look& look, int level)
{
    const LevelRow& lc = level_rows[level - 1];
    look.own = true;
    look.background = create_bitmap(BACKGROUND_W, 448);
    clear_to_color(look.background, makecol(lc.r / 2, lc.g / 2, lc.b / 2));
    look.sheet = create_bitmap(640, 288);
    clear_to_color(look.sheet, makecol(255, 0, 255));
    int rock = makecol(120, 110, 100), grass = makecol(90, 200, 90), decor = makecol(lc.r, lc.g, lc.b);
    for (int n = 1; n < tile_count; n++) {
        int x = TILE * (n % 20), y = TILE * (n / 20);
        unsigned char a = tile_attribute(n);
        if (a & 0x04) {
            rectfill(look.sheet, x, y, x + 31, y + 31, rock);
            if (a & 0x02) rectfill(look.sheet, x, y, x + 31, y + 3, grass);
        } else if (a & 0x01) {
            for (int qb = 0; qb < 4; qb++)
                if (a & (0x08 << qb))
                    rectfill(look.sheet, x + 16 * (qb & 1), y + 16 * (qb >> 1), x + 16 * (qb & 1) + 15,
                             y + 16 * (qb >> 1) + 15, rock);
        } else if (look_of(n).role != r_border && look_of(n).role != r_rubble) {
            circlefill(look.sheet, x + 16, y + 16, 6, decor);
        }
    }
}

bool level_look(const BuildContext& ctx, int level, Look& look)
{
    std::string path = path_in(ctx, level_rows[level - 1].datafile);
    look.data = charge_datafile(path.c_str());
    look.background = datafile_bitmap(look.data, 0);
    look.sheet = datafile_bitmap(look.data, 1);
    if (look.background && look.sheet) return true;
    if (look.data) unload_datafile(look.data);
    look.data = nullptr;
    flat_look(look, level);
    return false;
}

void free_look(Look& look)
{
    if (look.data) unload_datafile(look.data);
    if (look.own) {
        destroy_bitmap(look.background);
        destroy_bitmap(look.sheet);
    }
}

// Map columns col0 .. col0 + ncols - 1, rows 1..14, at full size; the
// background repeats along the map at half the speed of the scenery.
void draw_map(BITMAP* dst, const Look& look, const unsigned char* monde, int col0, int ncols)
{
    for (int x = 0; x < dst->w; x++) {
        int bx = ((col0 * TILE + x) / 2) % BACKGROUND_W;
        blit(look.background, dst, bx, 0, x, 0, 1, 448);
    }
    for (int c = 0; c < ncols; c++)
        for (int row = 1; row < ROWS - 1; row++) {
            int n = monde[(col0 + c) * ROWS + row];
            if (n == 0 || n >= tile_count) continue;
            masked_blit(look.sheet, dst, TILE * (n % 20), TILE * (n / 20), c * TILE, (row - 1) * TILE, TILE, TILE);
        }
}

void label(BITMAP* dst, int x, int y, const char* text, int colour)
{
    rectfill(dst, x, y, x + 8 * static_cast<int>(std::strlen(text)) + 3, y + 10, makecol(0, 0, 0));
    textout_ex(dst, font, text, x + 2, y + 2, colour, -1);
}

// A whole stage at half size in four strips of 112 columns, each block
// labelled with its family, file and record.
bool write_overview(const std::string& path, const Look& look, const Stage& st)
{
    constexpr int STRIP = 112, GAP = 14;
    BITMAP* full = create_bitmap(STRIP * TILE, 448);
    BITMAP* out = create_bitmap(STRIP * TILE / 2, 4 * (224 + GAP));
    clear_to_color(out, makecol(16, 16, 16));
    for (int s = 0; s < 4; s++) {
        draw_map(full, look, st.monde, s * STRIP, STRIP);
        for (int p = 0; p <= POSITIONS; p++) {
            int x = (FIRST_COL + BLOCK_COLS * p - s * STRIP) * TILE;
            if (x < 0 || x >= full->w) continue;
            vline(full, x, 0, 447, makecol(255, 255, 0));
        }
        stretch_blit(full, out, 0, 0, full->w, full->h, 0, s * (224 + GAP) + GAP, full->w / 2, 224);
        for (int p = 0; p <= POSITIONS; p++) {
            int x = (FIRST_COL + BLOCK_COLS * p - s * STRIP) * TILE / 2;
            if (x < 0 || x >= out->w) continue;
            char text[16];
            const Placed& b = st.blocks[p];
            std::snprintf(text, sizeof text, "%c%d.%d", family_marks[b.family], b.file, b.record);
            label(out, x + 1, s * (224 + GAP) + 1, text,
                  b.family == MIDDLE ? makecol(255, 160, 60) : makecol(255, 255, 255));
        }
    }
    bool ok = write_png(path, out);
    destroy_bitmap(full);
    destroy_bitmap(out);
    return ok;
}

// Full size: ncols columns from col0.
bool write_window(const std::string& path, const Look& look, const Stage& st, int col0, int ncols)
{
    if (col0 < 0) col0 = 0;
    if (col0 + ncols > COLS) ncols = COLS - col0;
    BITMAP* bmp = create_bitmap(ncols * TILE, 448);
    draw_map(bmp, look, st.monde, col0, ncols);
    bool ok = write_png(path, bmp);
    destroy_bitmap(bmp);
    return ok;
}

// Every record of one file at half size, one under the other.
bool write_sheet(const std::string& path, const Look& look, const std::vector<Record>& recs, const char* name)
{
    constexpr int H = 224 + 14;
    BITMAP* full = create_bitmap(BLOCK_COLS * TILE, 448);
    BITMAP* out = create_bitmap(BLOCK_COLS * TILE / 2, H * static_cast<int>(recs.size()));
    clear_to_color(out, makecol(16, 16, 16));
    static Stage one;
    for (size_t i = 0; i < recs.size(); i++) {
        copy_record(one, recs[i], 0);
        draw_map(full, look, one.monde, 0, BLOCK_COLS);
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

    bool ok = true;
    Rng rng{20261218u};
    Memory memory;
    static Stage st;
    for (int level = 1; level <= 3; level++) {
        Look look;
        if (!level_look(ctx, level, look))
            std::fprintf(stderr, "mkassets: no tiles for level %d yet, stage previews in flat colours\n", level);
        for (int s = 0; s < STAGES_PER_LEVEL; s++) {
            assemble(files, rng, memory, st);
            std::string base = ctx.preview_dir + "/stage" + std::to_string(level) + "_" + char('a' + s);
            ok = write_overview(base + ".png", look, st) && ok;
            if (s > 0) continue;
            // At full size: the middle block with its neighbours, and the way into the arena.
            ok = write_window(base + "_middle.png", look, st, FIRST_COL + BLOCK_COLS * st.m - 10, 60) && ok;
            ok = write_window(base + "_end.png", look, st, FIRST_COL + BLOCK_COLS * POSITIONS - 20, 80) && ok;
        }
        if (level == 1)
            for (int fam = 0; fam < 3; fam++)
                for (int f = 0; f < FILES_PER_FAMILY; f++) {
                    char name[32];
                    std::snprintf(name, sizeof name, "%s%02d", family_names[fam], f);
                    ok = write_sheet(ctx.preview_dir + "/blocks_" + name + ".png", look, files.records[fam][f],
                                     name) && ok;
                }
        free_look(look);
    }
    if (!ok) std::fprintf(stderr, "mkassets: cannot write the stage previews\n");
    return ok;
}
