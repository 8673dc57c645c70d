// PNG files written with libpng: the screenshots and the asset builder's
// previews and icons. Depth 8, RGB or RGBA, no time or text chunk, so the same
// pixels always give the same bytes.
#pragma once

#include <allegro.h>
#include <cstdio>
#include <vector>

// w x h pixels of canaux bytes each (3: RGB, 4: RGBA), row after row from the
// top, into the open file f; false when libpng or the file fails.
bool ecrit_png_pixels(FILE* f, int w, int h, int canaux, const unsigned char* pixels);
// The bitmap's pixels as RGB bytes, row after row, in its own colour depth.
std::vector<unsigned char> pixels_rgb(BITMAP* image);
// The bitmap as an RGB PNG at path; a file that could not be written whole is removed.
bool ecrit_png(const char* path, BITMAP* image);
// The same for pixels already in bytes.
bool ecrit_png_fichier(const char* path, int w, int h, int canaux, const unsigned char* pixels);
