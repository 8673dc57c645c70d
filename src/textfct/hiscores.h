// The table of the ten best scores and its file.
#pragma once

#include <climits>
#include <cstdint>

constexpr int NB_HISCORES = 10;
constexpr int HISCORE_NOM = 21;     // bytes of a name field, NUL included
// bytes of the path field, NUL included: any path the system opens, the
// player's data folder of an installed game too
constexpr int HISCORE_FICHIER = PATH_MAX;

struct HISCORE_LIST {
    char fichier[HISCORE_FICHIER];
    char nom[NB_HISCORES][HISCORE_NOM];
    int32_t score[NB_HISCORES];
};

extern HISCORE_LIST* Hs_list;

// Creates the table with the default entries and its path; a path longer than
// its field is not kept, and the table can then be neither read nor written.
void init_hiscore_list(const char* path);
// The same, then reads the file
// over them; a file that does not open shows a message and keeps the defaults.
void open_hiscore_list(const char* path);
// Writes a new file, syncs it and renames it over the old one, so that a
// failed write or a crash never loses the table already on disk.
void save_hiscore_list();
void close_hiscore_list();
// A table is taken when every name ends within its field and holds printable
// characters only, its scores in whatever order.
bool table_valide(const unsigned char* bytes, int nb_records);
void set_hiscore_list();
int get_top_score();
