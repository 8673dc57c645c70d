// What the status bar last drew, so that only changed pieces are redrawn, and
// the frame-rate figures its debug lines show.
#pragma once

extern unsigned int Last_Score;
extern int Time_Score;
extern int Last_Life;
extern int Last_Level;
extern int Last_vie;
extern int Nb_last_special;
// A Last_Life unlike the start energy, so that the gauge is drawn again.
constexpr int JAUGE_A_REDESSINER = 70;

extern int nb_fps;
extern int Top_game_time;
extern int Affiche_fps;
