// The two timer routines that pace the program, and the mouse-button latch.
// The routines only count; the main thread reads and resets the counters.
#pragma once

#include <initializer_list>

constexpr long TICK_JEU = 8228;  // library ticks: 145.01 Hz
constexpr long TICK_FPS = 19886;  // library ticks: 60.00 Hz

// The two counters the timer routines add to; the main thread reads them and
// sets them back to 0.
extern volatile int Game_time;
extern volatile int fps_count;

void install_timers();
void quit_timers();
void Game_timer();
void fps_counter();

// Mouse latches: bt_g_rel is set when the left button was released (the
// release reported alone), bt_g_enf when it was pressed; reset_btg clears both.
extern volatile int bt_g_rel;
extern volatile int bt_g_enf;
void bt_gauche_souris_relache(int flags);
int relache_btg();
void reset_btg();
// True once for a click since the last reset: its release latched, or its
// press latched and the button up now; the latches are then cleared.
bool clic_btg();

// Waits for the next retrace the library simulates with its timer (X), or
// for the real one (vsync) elsewhere; at once when the program is asked to quit.
void attente_retrace_simulee();

// Gives the processor away between two polls of a paced loop.
void laisse_processeur();
// The same when n more ticks of Game_time must pass before the loop acts:
// the ticks that surely cannot end before it are slept through in one wait.
void laisse_ticks(int n);
// Brings the key-state array up to date where the driver needs polling, and
// takes the pads' events (a pad's Start is Escape).
void lit_clavier();
// Empties the keyboard buffer before a key wait; keys scripted on the null
// display are left for the wait.
void vide_clavier();
// Polls until the key is up.
void attente_relache(int scancode);
// Every wait below returns at once when the program is asked to quit.
// Polls until one of the keys is down and returns it; the first of the list
// wins when several are, and is the answer when the program is quitting, so
// callers list first the key that leaves.
int attente_touche(std::initializer_list<int> scancodes);
// Waits for a key in the keyboard buffer, yielding between polls, and takes
// it (readkey's value); without a keyboard, or when quitting, it returns 0.
int attente_readkey();
// Waits n ticks of Game_time, yielding between polls; Game_time is left at 0.
void attente_ticks(int n);
