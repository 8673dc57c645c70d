// Every datafile of the game is opened with the datafile password, which is
// reset right after the load.
#pragma once

#include <allegro.h>
#include <string>
#include <vector>

const char* mot_de_passe_datafile();
#include "shell/datafile_check.h"

// Walks a datafile, then loads it with the password; null (with the reason)
// when it is missing, unreadable or damaged.
DATAFILE* charge_datafile(const char* path, std::string* why = nullptr);
// The same, then its objects checked against the list: a file that does not
// hold what the game expects is unloaded and gives null with the reason.
DATAFILE* charge_datafile(const char* path, const ObjetAttendu* attendus, int nb, std::string* why);
template <int N>
DATAFILE* charge_datafile(const char* path, const ObjetAttendu (&attendus)[N], std::string* why)
{
    return charge_datafile(path, attendus, N, why);
}
// The bitmap of object n, or null when the datafile has no such bitmap object.
BITMAP* bitmap_du_datafile(DATAFILE* data, int n);

// Writes a packed datafile with the password whose objects are the given
// bitmaps, in order (object n is bitmaps[n]), stored in the game's 16-bit
// colours; magenta (255, 0, 255) stays the mask colour. False on failure.
bool ecrit_datafile(const std::string& path, const std::vector<BITMAP*>& bitmaps);
