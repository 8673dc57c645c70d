// Small datafiles written by the tests themselves, in the layout and with the
// password the game reads.
#pragma once

#include <allegro.h>
#include <string>
#include <vector>

// Object n is bitmaps[n], written by the game's own datafile writer. False when it cannot be written.
bool write_fixture_datafile(const std::string& path, const std::vector<BITMAP*>& bitmaps);

// A bitmap of the current colour depth filled with one colour.
BITMAP* filled_bitmap(int w, int h, int r, int g, int b);
