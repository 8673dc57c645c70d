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
// The same, then reads the file over them. A missing file shows a message and
// keeps the defaults; so does a file that cannot be read, which is then never
// written; a damaged one is set aside as .bad, .bad.1 ... (the last five kept).
void open_hiscore_list(const char* path);
// Under the lock of the players' folder, reads the table on disk again, puts
// this run's new entries in it and writes it whole (a new file synced and
// renamed over the old one), so that neither a crash nor a second copy of the
// game loses an entry.
void save_hiscore_list();
// The entry at place i is this run's: the saves merge it into the table on disk.
void retient_entree(int i);
// The entry retient_entree last kept, once: false when none since.
bool prend_derniere_entree(int32_t* score, char nom[HISCORE_NOM]);
// The table in the file at path as the game reads it; false when the file
// is missing, cannot be read or is damaged.
bool lit_table(const char* path, HISCORE_LIST* t);
// The place a score takes in t, or -1: equal scores already there stay ahead.
int place_dans_table(const HISCORE_LIST* t, long score);
// Places i..8 of t go one down, the old place 10 is dropped.
void insere_dans_table(HISCORE_LIST* t, int i, int32_t score, const char* nom);
void close_hiscore_list();
// The table in use becomes the one at path (the table of another difficulty):
// the new entries of the old one saved first; a file not made yet gives the
// default table without a message. Nothing when path is already in use.
void change_hiscore_list(const char* path);
// A table is taken when every name ends within its field and holds printable
// characters only, its scores in whatever order.
bool table_valide(const unsigned char* bytes, int nb_records);
void set_hiscore_list();
int get_top_score();
