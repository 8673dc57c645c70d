// The running state of the game, shared by every piece that takes part in play.
// Both players draw on one common pool: one score, one energy gauge, one stock
// of ships, one weapon power and one stock of special shots.
#pragma once

#include <allegro.h>

#include "game/sprite_slots.h"

struct Player_Struct;
struct Ennemi_Struct;
struct Shoot_struct;
struct Explo_Struct;
struct Sprite_Struct;
struct FSOUND_SAMPLE;
struct FMUSIC_MODULE;

// Object lists: doubly linked, new records at the head.
extern Player_Struct* Players;
extern Ennemi_Struct* ennemi_list;
extern Shoot_struct* haut_list_tir_play;
extern Shoot_struct* haut_list_tir_ennemi;
extern Explo_Struct* explo_list;

// The view in the world: pos_mondex == 32 * pos_tilex + pos_ecranx.
extern int pos_mondex;
extern int pos_tilex;
extern int pos_ecranx;
extern int pos_arrplanx;
extern float Move_delta;
extern int Ennemi_pos;

// Progress and the shared counters.
extern int Stage;
extern int Niveau;
extern unsigned int Score;
extern int Life;
extern int Vie;
extern int Level;
extern int Nb_special;
extern int Boss_actif;
extern int Exit_stage;
extern int Blink;

// The per-stage tables (level, boss pictures, music) have a row for stage 1,
// one for stage 2 and one for any later stage: rang_stage() gives it.
constexpr int NB_RANGS_STAGE = 3;
int rang_stage();

// The common energy a game and every new ship start with.
constexpr int ENERGIE_DEPART = 79;

// What the status bar last drew, so that only changed pieces are redrawn.
extern unsigned int Last_Score;
extern int Time_Score;
extern int Last_Life;
extern int Last_Level;
extern int Last_vie;
extern int Nb_last_special;
// A Last_Life unlike the start energy, so that the gauge is drawn again.
constexpr int JAUGE_A_REDESSINER = 70;

// Pacing and debug. The two counters grow in the timer context.
extern volatile int Game_time;
extern volatile int fps_count;
extern int nb_fps;
extern int Top_game_time;
extern int Affiche_fps;
extern int Joystick_actif;

// Bitmaps of a game (created by init_jeu, freed by quit_jeu).
extern BITMAP* main_buffer;      // 704 x 480, shown from column pos_ecranx + 16
extern BITMAP* second_buffer;    // 800 x 448, the level background
extern BITMAP* trans_buffer;     // 96 x 448, scratch strip of the background rotation
extern BITMAP* statut_buffer;    // 640 x 32
extern BITMAP* vie_buffer;       // 135 x 32
extern BITMAP* tir_special_buffer;  // 15 x 32
extern BITMAP* slife;            // 24 x 15
constexpr int NB_BARRES = 5;     // steps of the energy and power gauges
extern BITMAP* lifebar[NB_BARRES];    // 73 x 10 each
extern BITMAP* levelbar[NB_BARRES];   // 73 x 10 each
extern BITMAP* mouse_buffer;     // 22 x 20, lives for the whole run

// Background colour: what the fades and translucent drawing blend towards.
extern int fondr, fondg, fondb;

// Sprite slots.
extern int Nb_sprite;
extern Sprite_Struct* Tab_sprite[NB_SPRITE_SLOTS];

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

// The start of a game: the lists empty, the view at the start of the map,
// stage 1 and the counters of a new game; each Last_ value differs from its
// counter, so the first frame draws the whole status bar.
void valeurs_debut_jeu();
