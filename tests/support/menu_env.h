// What a menu needs around it in a test: the screen as a memory bitmap, and
// the timer and input contexts played by threads (the game timer counts, keys
// go down and up on a schedule) while the menu code blocks in its waits.
#pragma once

#include <allegro.h>
#include <atomic>
#include <initializer_list>
#include <thread>
#include <vector>

// A 640 x 480 memory bitmap stands for the screen while this lives.
class EcranMemoire {
public:
    EcranMemoire();
    ~EcranMemoire();
    BITMAP* bitmap() const { return bmp_; }

private:
    BITMAP* bmp_;
    BITMAP* avant_;
};

// Adds 1 to Game_time every 200 microseconds while it lives, so the paced
// loops (slides, waits) run quickly.
class FauxTimer {
public:
    FauxTimer();
    ~FauxTimer();

private:
    std::atomic<bool> fin_{false};
    std::thread thread_;
};

// One key event, ms milliseconds after the script starts.
struct EvenementTouche {
    int ms;
    int scancode;
    bool enfonce;
};

// Plays its events on the key-state array; the destructor waits for the last.
class ScriptClavier {
public:
    explicit ScriptClavier(std::initializer_list<EvenementTouche> evenements);
    ~ScriptClavier();

private:
    std::vector<EvenementTouche> evenements_;
    std::thread thread_;
};

// Every key up, the latch clear, the pointer at (x, y).
void entree_au_repos(int x = 0, int y = 0);
