// What a game needs besides its map and its sprite slots: the frame and
// background buffers, the status-bar pictures and the samples.
#pragma once

#include "shell/datafile_check.h"

constexpr const char* GENIMG_FILE = "./Datas/genimg.dat";
// Bars, gauges, the two ship strips, the ship icon and the status bar.
inline constexpr ObjetAttendu genimg_attendus[] = {
    {DAT_BITMAP, 73, 50, 1}, {DAT_BITMAP, 73, 50, 1}, {DAT_BITMAP, 188, 30, 1},
    {DAT_BITMAP, 188, 30, 1}, {DAT_BITMAP, 24, 15, 1}, {DAT_BITMAP, 640, 32, 1},
};
constexpr int NB_SAMPLES_JEU = 17;

// Creates the tile bitmaps, the buffers, pictures and samples and sets the
// game-start values. False, after a message and a key, when
// "./Datas/genimg.dat" is missing or incomplete; nothing is left allocated then.
bool init_jeu();
void quit_jeu();
