// What a game needs besides its map and its sprite slots: the frame and
// background buffers, the status-bar pictures and the samples.
#pragma once

constexpr const char* GENIMG_FILE = "./Datas/genimg.dat";
constexpr int NB_SAMPLES_JEU = 17;

// Creates the tile bitmaps, the buffers, pictures and samples and sets the
// game-start values. False, after a message and a key, when
// "./Datas/genimg.dat" is missing or incomplete; nothing is left allocated then.
bool init_jeu();
void quit_jeu();
