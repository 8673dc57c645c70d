// The frame loop of a stage.
#pragma once

// A frame of play (and of the end show) runs once more than 3 ticks of
// Game_time have passed.
constexpr int TICKS_PER_FRAME = 3;

// Runs the stage from its first frame to its end; returns the result code
// (1 quit, 2 all ships lost, 10/20/30 boss of stage 1/2/3 destroyed).
int game();

struct Commandes;
struct Shoot_struct;

// One frame of play, without pacing, in this order: the view moves on by
// scroll_step, the ships fly by commandes (indexed by num_joueur), the enemies act, the player shots then the enemy
// shots move, the energy rule, the next spawn entry comes in, and main_buffer
// is composed. Tests and benchmarks step
// frames with it, stopping the map with defilement_fini as game() does.
void game_frame(const Commandes commandes[2], int scroll_step);

// The passes of a frame over the lists. Each routine may free its own record.
void vol_des_joueurs();
void action_des_ennemis();
void mouvement_des_tirs(Shoot_struct* head);

// Copies the visible part of main_buffer to the screen.
void show_frame();
