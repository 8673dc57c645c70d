// The stage sequence without a display: a memory bitmap as the screen, behind
// a graphics driver that only knows its size, and a keyboard buffer whose
// keys come from the test.
#pragma once

// screen becomes a 640 x 480 memory bitmap; retrace, when given, runs at
// every wait for the vertical retrace.
void start_memory_screen(void (*retrace)() = nullptr);
void stop_memory_screen();

// Every key wait of the game gets the scan code answer() returns; the
// library's emptying of the buffer never swallows one.
void start_scripted_keys(int (*answer)());
void stop_scripted_keys();
