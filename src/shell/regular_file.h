// Every file the game reads is opened here first: only a regular file, and
// no larger than the largest of its kind the game ever needs (with a wide
// margin), so a FIFO never blocks the start, a device or a huge file never
// fills the memory, and a directory is refused like a missing file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum GenreFichier {
    FICHIER_DATAFILE,
    FICHIER_POLICE,
    FICHIER_BLOCS,
    FICHIER_SON,
    FICHIER_MUSIQUE,
    FICHIER_TABLE,
    FICHIER_SETTINGS,
    FICHIER_JOYSTICK,
    FICHIER_ICONE,
    FICHIER_OPTIONS,
    NB_GENRES_FICHIER
};

struct BorneFichier {
    GenreFichier genre;
    long taille_max;  // bytes
};

// The game's own files are at most a tenth of these.
constexpr BorneFichier bornes_fichiers[] = {
    {FICHIER_DATAFILE, 16L << 20},  // largest 150 KB
    {FICHIER_POLICE, 1L << 20},     // 25 KB
    {FICHIER_BLOCS, 1L << 20},      // 4 KB
    {FICHIER_SON, 8L << 20},        // 132 KB
    {FICHIER_MUSIQUE, 16L << 20},   // 674 KB
    {FICHIER_TABLE, 64L << 10},     // 250 bytes
    {FICHIER_SETTINGS, 64L << 10},  // 92 bytes
    {FICHIER_JOYSTICK, 64L << 10},  // a few hundred bytes of text
    {FICHIER_ICONE, 16L * (2 + 256 * 256) * 4},  // 16 icons of 256 x 256 at most; ours 79 KB
    {FICHIER_OPTIONS, 64L << 10},   // a few lines of text
};
static_assert(sizeof bornes_fichiers / sizeof bornes_fichiers[0] == NB_GENRES_FICHIER);

// Null, with the reason, unless path is a regular file within the bound of
// its kind; the open never waits on a FIFO or a device.
std::FILE* ouvre_fichier_regulier(const char* path, GenreFichier genre, std::string* why);
// The whole file, on the same terms.
bool lit_fichier_regulier(const char* path, GenreFichier genre, std::vector<unsigned char>* octets,
                          std::string* why);
// The same check for the library's readers, which take a path.
bool verifie_fichier_regulier(const char* path, GenreFichier genre, std::string* why);
