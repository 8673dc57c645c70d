// The frame loop of a stage.
#pragma once

// Runs the stage from its first frame to its end; returns the result code
// (1 quit, 2 all ships lost, 10/20/30 boss of stage 1/2/3 destroyed).
int game();

// One frame of play, without pacing: world, ships, enemies, shots, hits,
// the energy rule, the next spawn and the composition of main_buffer.
// Tests and benchmarks step frames with it.
void game_frame(int scroll_step);

// Copies the visible part of main_buffer to the screen.
void show_frame();
