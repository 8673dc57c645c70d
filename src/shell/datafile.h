// Every datafile of the game is opened with the datafile password, which is
// reset right after the load.
#pragma once

#include <allegro.h>
#include <string>
#include <vector>

const char* datafile_password();
// Loads a datafile with the password; null when it is missing or unreadable.
DATAFILE* charge_datafile(const char* path);
// The bitmap of object n, or null when the datafile has no such bitmap object.
BITMAP* datafile_bitmap(DATAFILE* data, int n);

// Writes a packed datafile with the password whose objects are the given
// bitmaps, in order (object n is bitmaps[n]), stored in the game's 16-bit
// colours; magenta (255, 0, 255) stays the mask colour. False on failure.
bool write_datafile(const std::string& path, const std::vector<BITMAP*>& bitmaps);
