// Allegro without a display, for tests that work on memory bitmaps.
#pragma once

#include <allegro.h>
#include <string>

// Starts Allegro with its system-less driver and 16-bit colour (once per process).
void start_allegro_headless();

// Full path of a file of the built game folder, e.g. game_file("Datas/menu.dat").
std::string game_file(const std::string& relative);
