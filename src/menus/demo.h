// The main menu's demo: once the menu has waited 30 seconds without a key, a
// click or a move of the pointer, one of the game's own replays plays, in
// turn, and the menu comes back after it; the HI-SCORES panel's choice of
// an entry's replay plays here too.
#pragma once

struct Veille {
    int x, y;      // the pointer when last seen
    int vu;        // Game_time when last seen
    long ticks;    // ticks without anything from the player
};

constexpr long TICKS_AVANT_DEMO = 145L * 30;

Veille debut_veille();
// One poll: true once the player has left the menu alone long enough.
bool veille_finie(Veille* v);

// The next demo of ./replays/ (one a stage, in turn) played to its end or a
// key; a demo that does not read costs a console line.
void joue_demo();
// The replay of the high-score table's entry at place i played to its end
// or a key, when its file still matches the entry; false when it did not
// play.
bool joue_replay_entree(int i);
