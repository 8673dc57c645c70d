// The frame loop of a stage.
#pragma once

// A frame of play (and of the end show) runs once more than 3 ticks of
// Game_time have passed.
constexpr int TICKS_PAR_IMAGE = 3;

// The result codes of a stage, which Exit_stage asks game() to return.
constexpr int RESULTAT_EN_COURS = 0;        // the stage goes on
constexpr int RESULTAT_QUITTE = 1;
constexpr int RESULTAT_PERDU = 2;           // every ship lost
constexpr int RESULTAT_BOSS_STAGE1 = 10;    // the boss of that stage destroyed
constexpr int RESULTAT_BOSS_STAGE2 = 20;
constexpr int RESULTAT_BOSS_STAGE3 = 30;

// Runs the stage from its first frame to its end; returns its result code.
int game();
// The quit prompt, drawn straight on the screen; the picture stays frozen
// until Escape (RESULTAT_QUITTE) or Space (RESULTAT_EN_COURS).
int demande_quitter();

// The stage frozen under PAUSE, the music down, until a key is typed while
// the window has the focus (or the program is asked to quit). Play takes it
// when a pause was asked for (shell/pause_request).
void pause_de_jeu();

struct Commandes;
struct Shoot_struct;

// One frame of play, without pacing, in this order: the view moves on by
// scroll_step, the ships fly by commandes (indexed by num_joueur), the enemies act, the player shots then the enemy
// shots move, the energy rule, the next spawn entry comes in, and main_buffer
// is composed. Tests and benchmarks step
// frames with it, stopping the map with defilement_fini as game() does.
void image_de_jeu(const Commandes commandes[2], int scroll_step);

// The passes of a frame over the lists. Each routine may free its own record.
void vol_des_joueurs();
void action_des_ennemis();
void mouvement_des_tirs(Shoot_struct* head);

// Copies the visible part of main_buffer to the screen.
void montre_image();
