// The clocks that pace the program, and the mouse-button latch.
// The clocks are read from the system's monotonic clock: no thread has to
// wake to count them, and a wait sleeps until the tick it waits for.
#pragma once

#include <atomic>
#include <initializer_list>

constexpr long TICK_JEU = 8228;  // library ticks: 145.01 Hz
constexpr long TICK_FPS = 19886;  // library ticks: 60.00 Hz

// A count of fixed periods of the clock: it reads as the value last set plus
// one for each period begun since, the periods' bounds falling where they
// would without the setting (as a timer routine adding to a variable did).
class Compteur_horloge {
public:
    explicit constexpr Compteur_horloge(long periode) : periode_(periode) {}
    operator int() const;
    Compteur_horloge& operator=(int valeur);
    // The monotonic clock's time, in nanoseconds, at which it reads valeur or more.
    long long instant(int valeur) const;

private:
    const long periode_;   // library ticks (TIMERS_PER_SECOND a second)
    std::atomic<long long> origine_{0};   // the period that read 0
};

// The game's ticks (TICK_JEU), and the frame counter's sixtieths of a second
// (a second gone shows as a value past 60); the main thread reads them and
// sets them back to 0.
extern Compteur_horloge Game_time;
extern Compteur_horloge fps_count;

// The clocks from 0; the waits then sleep until their time on X.
void install_timers();
// The waits poll again.
void quit_timers();
// The retraces of a 70 Hz display, counted since the program started.
int compte_retraces();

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

// Waits for the next retrace of compte_retraces, handling the window's events
// meanwhile; at once when the program is asked to quit.
void attente_retrace_simulee();
// The same for a screen with nothing to do until the player acts: up to n
// retraces, but only until the window's first events on X (keys, pointer,
// focus), and one retrace while pads are open.
void attente_au_repos(int n);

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
