// What a game needs besides its map and its sprite slots: the frame and
// background buffers, the status-bar pictures and the samples.
#pragma once

#include "shell/datafile_check.h"

struct FSOUND_SAMPLE;
struct FMUSIC_MODULE;

constexpr const char* GENIMG_FILE = "./Datas/genimg.dat";
// Bars, gauges, the two ship strips, the ship icon and the status bar.
inline constexpr ObjetAttendu genimg_attendus[] = {
    {DAT_BITMAP, 73, 50, 1}, {DAT_BITMAP, 73, 50, 1}, {DAT_BITMAP, 188, 30, 1},
    {DAT_BITMAP, 188, 30, 1}, {DAT_BITMAP, 24, 15, 1}, {DAT_BITMAP, 640, 32, 1},
};
constexpr int NB_SAMPLES_JEU = 17;

// Sample handles of a game, and the two menu samples of the whole run.
extern FSOUND_SAMPLE* SON_TIRLSR;
extern FSOUND_SAMPLE* SON_TIRPWR;
extern FSOUND_SAMPLE* SON_TIRBBL;
extern FSOUND_SAMPLE* SON_TIRMSL;
extern FSOUND_SAMPLE* SON_PETITEEXPL;
extern FSOUND_SAMPLE* SON_BIGEXPL;
extern FSOUND_SAMPLE* SON_TOUCH;
extern FSOUND_SAMPLE* SON_BONUS;
extern FSOUND_SAMPLE* SON_TIR_ENEM1;
extern FSOUND_SAMPLE* SON_TIR_ENEM4;
extern FSOUND_SAMPLE* SON_TIR_ENEM6;
extern FSOUND_SAMPLE* SON_TIR_ENEM7;
extern FSOUND_SAMPLE* SON_TIR_BOSS1;
extern FSOUND_SAMPLE* SON_TIR_SPECIAL;
extern FSOUND_SAMPLE* SON_TIR_ENEM5;
extern FSOUND_SAMPLE* SON_TIR_ENEM8;
extern FSOUND_SAMPLE* SON_ENEM10;
extern FSOUND_SAMPLE* SON_BOUTON;
extern FSOUND_SAMPLE* SON_CLIK;

// Music of the running stage.
extern FMUSIC_MODULE* mod;

// Creates the tile bitmaps, the buffers, pictures and samples and sets the
// game-start values. False, after a message and a key, when
// "./Datas/genimg.dat" is missing or incomplete; nothing is left allocated then.
bool init_jeu();
void quit_jeu();
