// Allegro without a display, for tests that work on memory bitmaps.
#pragma once

#include <allegro.h>
#include <string>

// Starts Allegro with its system-less driver and 16-bit colour (once per process).
void start_allegro_headless();

// Allegro on the X display with its timer and keyboard (once per process), for
// tests that feed keys through the library's key buffer; false without a display.
bool start_allegro_keyboard();

// How two bitmaps of one size differ: "" when every pixel is the same, else
// the count of pixels that differ and the first of them.
std::string pixel_differences(BITMAP* a, BITMAP* b);

// Full path of a file of the built game folder, e.g. game_file("Datas/menu.dat").
std::string game_file(const std::string& relative);
