// The tile map of a stage, its assembly from random block records, the tile
// bitmaps and collision attributes of the level, and the level colour.
#pragma once

#include <allegro.h>
#include <cstdio>

constexpr int MONDE_COLONNES = 448;
constexpr int MONDE_LIGNES = 16;     // row 0 and row 15 are hidden borders
constexpr int TAILLE_TILE = 32;
constexpr int NB_TILES = 177;        // tile numbers with a bitmap
constexpr int BORD_MONDE = 133;      // border rows of every filled column; never solid
constexpr int NB_MEMOIRE_STAGE = 10;

// Column-major: the 16 rows of column c start at monde[16 * c].
extern unsigned char monde[MONDE_COLONNES * MONDE_LIGNES];
extern BITMAP* tile[NB_TILES];
// Tiles without a pixel of the mask colour, which draw with a plain copy.
extern bool tile_opaque[NB_TILES];
extern unsigned char tile_attribut[256];
extern int memoire_stage[NB_MEMOIRE_STAGE];  // newest key first
extern int debut_mil;   // map columns of the middle of the stage
extern int fin_mil;

// Attribute bits.
constexpr unsigned char ATT_BLOQUE = 0x01;   // blocks at all
constexpr unsigned char ATT_SOL = 0x02;      // a ground enemy may stand on it
constexpr unsigned char ATT_PLEIN = 0x04;    // the whole cell is solid
constexpr unsigned char ATT_HAUT_G = 0x08;   // quarters
constexpr unsigned char ATT_HAUT_D = 0x10;
constexpr unsigned char ATT_BAS_G = 0x20;
constexpr unsigned char ATT_BAS_D = 0x40;

// Block files: a header byte, N, then N records of a next-file byte, a spare
// byte and 40 columns of 14 tile numbers.
constexpr int BLOC_COLONNES = 40;
constexpr int BLOC_LIGNES = 14;
constexpr int TAILLE_ENTETE_BLOC = 5;
constexpr int TAILLE_RECORD_BLOC = 2 + BLOC_COLONNES * BLOC_LIGNES;
static_assert(TAILLE_RECORD_BLOC == 562, "block record layout");

struct AttributRow {
    int first;
    int last;
    unsigned char value;
};

// The collision attributes: consecutive ranges of tile numbers, 0 to 255.
// The asset builder draws the tile sheets from the same table.
inline constexpr AttributRow lignes_attributs[] = {
    {0, 0, 0x00},       // empty
    {1, 2, 0x07},       // solid with a ground surface
    {3, 3, 0x05},       // solid
    {4, 5, 0x07},
    {6, 6, 0x00},
    {7, 10, 0x05},
    {11, 15, 0x07},
    {16, 42, 0x05},
    {43, 44, 0x41},     // bottom-right quarter
    {45, 46, 0x21},     // bottom-left quarter
    {47, 48, 0x11},     // top-right quarter
    {49, 50, 0x09},     // top-left quarter
    {51, 51, 0x41},
    {52, 52, 0x71},     // all but the top-left quarter
    {53, 53, 0x69},     // all but the top-right quarter
    {54, 54, 0x21},
    {55, 55, 0x11},
    {56, 56, 0x59},     // all but the bottom-left quarter
    {57, 57, 0x39},     // all but the bottom-right quarter
    {58, 58, 0x09},
    {59, 59, 0x71},
    {60, 60, 0x41},
    {61, 61, 0x21},
    {62, 62, 0x69},
    {63, 63, 0x59},
    {64, 64, 0x11},
    {65, 65, 0x09},
    {66, 66, 0x39},
    {67, 71, 0x07},
    {72, 86, 0x05},
    {87, 87, 0x07},
    {88, 92, 0x05},
    {93, 174, 0x00},    // scenery without collision
    {175, 175, 0x05},
    {176, 176, 0x85},
    {177, 255, 0x00},   // no bitmap
};

constexpr bool attributs_contigus()
{
    int next = 0;
    for (const AttributRow& r : lignes_attributs) {
        if (r.first != next || r.last < r.first) return false;
        next = r.last + 1;
    }
    return next == 256;
}
static_assert(attributs_contigus(), "attribute rows cover tile numbers 0 to 255 once");

struct LevelRow {
    const char* datafile;
    int r, g, b;        // the level colour
};

// The asset builder paints each level's pictures round the same colour.
inline constexpr LevelRow lignes_level[] = {
    {"./Datas/level01.dat", 9, 73, 89},
    {"./Datas/level02.dat", 32, 45, 50},
    {"./Datas/level03.dat", 91, 145, 141},
};
static_assert(sizeof(lignes_level) / sizeof(lignes_level[0]) == 3, "three levels");

void init_attributs();
// Attribute of the map cell under a world point; outside the map, none.
inline unsigned char attribut_sous(int x, int y)
{
    if (x < 0 || y < 0 || x >= MONDE_COLONNES * TAILLE_TILE || y >= MONDE_LIGNES * TAILLE_TILE) return 0;
    return tile_attribut[monde[(x >> 5) * MONDE_LIGNES + (y >> 5)]];
}

// The tile bitmaps, made once a game and filled by each level; the destruction
// takes them in the reverse order.
void cree_tiles();
void libere_tiles();

// 1 when key is one of the remembered keys; otherwise remembers it and returns 0.
int controle_memoire_stage(int key);

// The block files: ouvre_bloc opens one and reads its record count N, and
// gives null (the file closed, after the message) when the file is missing,
// N is below 1 or the file is shorter than its N records; copie_record reads
// record r into map columns col..col + 39, gives its next-file number in f and
// closes the file.
FILE* ouvre_bloc(const char* name, int* n);
bool copie_record(FILE* fp, const char* name, int r, int col, int* f);

// Loads the level of Stage and assembles a new map. False, after a message
// on the screen and a key, when a datafile or block file is missing or bad.
bool load_stage();
