/*
 * Builds a stage: load_stage loads the level's pictures and colour, then fills the map with nine
 * blocks and a closing one, drawn at random from block files. Each record names the file number
 * for the next block, so the blocks form a chain and must be read in order. A short memory of
 * recent keys, kept between calls, steers the draws away from repeats. File failures go through
 * message_monde, which also requests the program's stop. init_attributs and cree_tiles prepare the
 * attribute table and the tile bitmaps that the map's numbers refer to.
 */
#include "world/stage.h"

#include <string>

#include "game/buffers.h"
#include "game/progress.h"
#include "game/view.h"
#include "shell/fades.h"
#include "shell/quit_request.h"
#include "shell/datafile.h"
#include "shell/messages.h"
#include "shell/regular_file.h"
#include "shell/bytes.h"
#include "shell/timers.h"
#include "textfct/fonts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

unsigned char monde[MONDE_COLONNES * MONDE_LIGNES];
BITMAP* tile[NB_TILES];
bool tile_opaque[NB_TILES];
unsigned char tile_attribut[256];
int memoire_stage[NB_MEMOIRE_STAGE];
int debut_mil = 0;
int fin_mil = 0;

namespace {

constexpr int NB_FICHIERS_BLOC = 6;    // file numbers 0..5 in each family
// File numbers 0 to 5 give keys f * 1000 + r, below 6000 while r is under 1000, so the record
// before the middle gets a range of its own.
constexpr int CLE_AVANT_MILIEU = 6000;
// A remembered record is accepted after this many draws, so a file with few
// records cannot hold the assembly forever.
constexpr int ESSAIS_MEMOIRE = 64;
constexpr int PREMIERE_COLONNE = 5;
constexpr int POSITIONS_BLOC = 9;      // then the closing block

// The scrolling background and the tile sheet of 20 x 9 tiles.
constexpr ObjetAttendu level_attendus[] = {{DAT_BITMAP, 800, 448, 1}, {DAT_BITMAP, 640, 288, 1}};

constexpr const char* MESSAGE_MONDE = "DATAS DU MONDE PAS CHARGE ! !";
constexpr const char* MESSAGE_BLOC = "PROBLEME AVEC BLOC00";

// Works at several stages of start-up: without a screen the text is skipped, and without the
// game's font Allegro's built-in one is used. It waits for a key before requesting the stop, so
// the text can be read.
void message_monde(const char* text, const char* path, const char* why)
{
    signale_fichier(path, why);
    if (screen) {
        if (Normal_police) ecrit_texte(PLACEMENT_POS, 0, screen, text, 230, 300);
        else textout_ex(screen, font, text, 230, 300, makecol(255, 255, 255), makecol(0, 0, 0));
    }
    if (keyboard_driver) vide_clavier();
    attente_readkey();
    demande_arret(1);
}

void nom_bloc(char* name, size_t size, const char* family, int f)
{
    std::snprintf(name, size, "./stages/%s%02d.stg", family, f);
}

// A single pixel of the mask colour decides against the plain copy, because that copy would draw
// the pixel instead of leaving it transparent.
bool sans_masque(BITMAP* b)
{
    const int mask = bitmap_mask_color(b);
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (getpixel(b, x, y) == mask) return false;
    return true;
}

// Needs n of at least 1, which ouvre_bloc ensures; for n = 0 the result would be -1.
int limite_record(int r, int n) { return r < 0 ? 0 : r > n - 1 ? n - 1 : r; }

bool charge_level()
{
    const LevelRow& level = lignes_level[rang_stage()];
    fondr = level.r;
    fondg = level.g;
    fondb = level.b;
    std::string why;
    DATAFILE* data = charge_datafile(level.datafile, level_attendus, &why);
    if (!data) {
        message_monde(MESSAGE_MONDE, level.datafile, why.c_str());
        return false;
    }
    BITMAP* fond = bitmap_du_datafile(data, 0);
    BITMAP* planche = bitmap_du_datafile(data, 1);
    if (second_buffer) blit(fond, second_buffer, 0, 0, 0, 0, 800, 448);
    for (int n = 0; n < NB_TILES; n++) {
        tile_opaque[n] = false;
        if (!tile[n]) continue;
        // The sheet holds 20 tiles per row: tile 45 is at column 5, row 2, so it is copied from
        // (160, 64).
        blit(planche, tile[n], TAILLE_TILE * (n % 20), TAILLE_TILE * (n / 20), 0, 0, TAILLE_TILE, TAILLE_TILE);
        tile_opaque[n] = sans_masque(tile[n]);
    }
    // The two pictures belong to the datafile and go with it, so they must be copied out before
    // this line.
    unload_datafile(data);
    return true;
}

}  // namespace

// Opens a block file and reads N; null (the file closed) when the file is
// missing, N is below 1 or the file is shorter than its N records.
FILE* ouvre_bloc(const char* name, int* n)
{
    std::string why;
    FILE* fp = ouvre_fichier_regulier(name, FICHIER_BLOCS, &why);
    if (!fp) {
        message_monde(MESSAGE_BLOC, name, why.c_str());
        return nullptr;
    }
    unsigned char head[TAILLE_ENTETE_BLOC];
    long size = -1;
    bool ok = std::fread(head, 1, sizeof head, fp) == sizeof head;
    if (ok) {
        *n = static_cast<int>(lit_le32(head + 1));
        // load_stage takes remainders by multiples of N, so an N of 0 would divide by zero.
        ok = *n >= 1;
    }
    if (ok && std::fseek(fp, 0, SEEK_END) == 0) size = std::ftell(fp);
    // Dividing the size avoids a product of N and 562 that could overflow. A file of 1691 bytes
    // leaves 1686 after the header, room for 3 records. Extra bytes at the end are accepted.
    ok = ok && size >= 0 &&
         (size - TAILLE_ENTETE_BLOC) / TAILLE_RECORD_BLOC >= static_cast<long>(*n);
    if (!ok) {
        std::fclose(fp);
        message_monde(MESSAGE_BLOC, name, "fewer records than it announces");
        return nullptr;
    }
    return fp;
}

// Reads record r into map columns col..col + 39 and closes the file; the
// record's next-file number goes to f.
bool copie_record(FILE* fp, const char* name, int r, int col, int* f)
{
    // The file is closed on success and failure alike, so the caller must not use fp afterwards.
    // Record 2 starts at 5 + 2 * 562 = 1129.
    unsigned char rec[TAILLE_RECORD_BLOC];
    bool ok = std::fseek(fp, TAILLE_ENTETE_BLOC + static_cast<long>(TAILLE_RECORD_BLOC) * r, SEEK_SET) == 0 &&
              std::fread(rec, 1, sizeof rec, fp) == sizeof rec;
    std::fclose(fp);
    if (!ok) {
        message_monde(MESSAGE_BLOC, name, "unreadable record");
        return false;
    }
    *f = rec[0];
    // The 14 tile numbers of a column go to rows 1 to 14, between the two border rows. The caller
    // must keep col + 39 below MONDE_COLONNES, as nothing here checks it.
    for (int c = 0; c < BLOC_COLONNES; c++) {
        unsigned char* column = &monde[(col + c) * MONDE_LIGNES];
        column[0] = BORD_MONDE;
        std::memcpy(column + 1, rec + 2 + c * BLOC_LIGNES, BLOC_LIGNES);
        column[MONDE_LIGNES - 1] = BORD_MONDE;
    }
    return true;
}

// Until this has run, each attribute is 0 and the whole map counts as free. The rows cover 0 to
// 255, so no entry keeps an old value.
void init_attributs()
{
    for (const AttributRow& r : lignes_attributs)
        for (int t = r.first; t <= r.last; t++) tile_attribut[t] = r.value;
}

// Overwrites the pointers, so libere_tiles has to come between two calls. A bitmap that could not
// be created stays null, and charge_level passes over it.
void cree_tiles()
{
    for (BITMAP*& t : tile) t = create_bitmap(TAILLE_TILE, TAILLE_TILE);
}

// Setting each pointer to null makes a second call harmless.
void libere_tiles()
{
    for (int i = NB_TILES - 1; i >= 0; i--) {
        if (tile[i]) destroy_bitmap(tile[i]);
        tile[i] = nullptr;
    }
}

// A new key goes in front and pushes out the oldest of the ten. A key already present keeps its
// place, so being drawn again does not make it last longer.
int controle_memoire_stage(int key)
{
    for (int k : memoire_stage)
        if (k == key) return 1;
    std::memmove(memoire_stage + 1, memoire_stage, sizeof(int) * (NB_MEMOIRE_STAGE - 1));
    memoire_stage[0] = key;
    return 0;
}

bool load_stage()
{
    std::memset(monde, 0, sizeof monde);
    pos_mondex = 0;
    pos_tilex = 0;

    // m runs from 3 to 8 and is the position of the middle block. For m = 3 that block fills
    // columns 125 to 164, and the middle is marked as 139 to 157 within it.
    int m = (std::rand() % 96) / 16 + 3;
    debut_mil = 40 * m + 19;
    fin_mil = 40 * m + 37;

    if (!charge_level()) return false;

    std::memset(monde, 0, sizeof monde);
    char name[64];
    nom_bloc(name, sizeof name, "bloc", 0);
    int f = 0;
    int col = PREMIERE_COLONNE;

    for (int p = 0; p < POSITIONS_BLOC; p++) {
        int n = 0;
        FILE* fp = ouvre_bloc(name, &n);
        if (!fp) return false;
        int r = 0;
        for (int essai = 0; essai < ESSAIS_MEMOIRE; essai++) {
            // For n = 5 the draw is 0 to 79 and the division brings it to 0 to 4.
            r = limite_record((std::rand() % (16 * n)) / 16, n);
            int key = p == m - 1 ? CLE_AVANT_MILIEU + r : f * 1000 + r;
            if (controle_memoire_stage(key) == 0) break;
        }
        // Replaces f by the record's next-file number, which both the next file name and the next
        // key are built from.
        if (!copie_record(fp, name, r, col, &f)) return false;
        col += BLOC_COLONNES;
        // A next-file number beyond the families keeps the current file.
        if (f < NB_FICHIERS_BLOC) nom_bloc(name, sizeof name, p == m - 1 ? "mil" : "bloc", f);
    }

    // The closing block has no memory and may repeat.
    if (f < NB_FICHIERS_BLOC) nom_bloc(name, sizeof name, "fin", f);
    int n = 0;
    FILE* fp = ouvre_bloc(name, &n);
    if (!fp) return false;
    // Nothing follows the closing block, so its next-file number is read into a local and dropped.
    // The block fills columns 365 to 404.
    int last_f = f;
    return copie_record(fp, name, limite_record(std::rand() % n, n), col, &last_f);
}
