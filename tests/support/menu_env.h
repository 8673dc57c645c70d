// What a menu needs around it in a test: the platform's memory screen, and
// the timer and input contexts played by threads (the game timer counts, keys
// go down and up on a schedule) while the menu code blocks in its waits.
#pragma once

#include <allegro.h>
#include <atomic>
#include <initializer_list>
#include <thread>
#include <vector>

// The memory screen stands, filled with a colour no picture has, while this lives.
class MemoryScreen {
public:
    MemoryScreen();
    ~MemoryScreen();
    BITMAP* bitmap() const { return bmp_; }

private:
    BITMAP* bmp_;
};

// Adds 1 to Game_time every 200 microseconds while it lives, so the paced
// loops (slides, waits) run quickly.
class FakeTimer {
public:
    FakeTimer();
    ~FakeTimer();

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// One key event, ms milliseconds after the script starts.
struct KeyEvent {
    int ms;
    int scancode;
    bool down;
};

// Plays its events on the key-state array; the destructor waits for the last.
class KeyScript {
public:
    explicit KeyScript(std::initializer_list<KeyEvent> events);
    ~KeyScript();

private:
    std::vector<KeyEvent> events_;
    std::thread thread_;
};

// Every key up, the latch clear, the pointer at (x, y).
void input_at_rest(int x = 0, int y = 0);
