/*
 * Provides a memory screen and threads that advance Game_time and write key states while the menu
 * blocks the test's own thread. Each object's lifetime bounds its effect, since the destructors
 * join the threads and release the screen.
 */
#include "menu_env.h"

#include <chrono>
#include <cstring>

#include "shell/null_display.h"
#include "shell/timers.h"

MemoryScreen::MemoryScreen()
{
    cree_ecran_memoire();
    bmp_ = screen;
    clear_to_color(bmp_, makecol(1, 2, 3));
}

MemoryScreen::~MemoryScreen() { libere_ecran_memoire(); }

FakeTimer::FakeTimer()
    : thread_([this] {
          while (!done_) {
              Game_time = Game_time + 1;
              std::this_thread::sleep_for(std::chrono::microseconds(200));
          }
      })
{
}

FakeTimer::~FakeTimer()
{
    done_ = true;
    thread_.join();
}

KeyScript::KeyScript(std::initializer_list<KeyEvent> events)
    : events_(events), thread_([this] {
          auto start = std::chrono::steady_clock::now();
          for (const KeyEvent& e : events_) {
              // Waits for absolute times, so delays do not add up; events must be listed in
              // ascending ms.
              std::this_thread::sleep_until(start + std::chrono::milliseconds(e.ms));
              key[e.scancode] = e.down ? 1 : 0;
          }
      })
{
}

KeyScript::~KeyScript() { thread_.join(); }

void input_at_rest(int x, int y)
{
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    reset_btg();
    mouse_x = x;
    mouse_y = y;
}
