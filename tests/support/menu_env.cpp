#include "menu_env.h"

#include <chrono>
#include <cstring>

#include "game/state.h"
#include "shell/timers.h"

EcranMemoire::EcranMemoire() : bmp_(create_bitmap(640, 480)), avant_(screen)
{
    clear_to_color(bmp_, makecol(1, 2, 3));
    screen = bmp_;
}

EcranMemoire::~EcranMemoire()
{
    screen = avant_;
    destroy_bitmap(bmp_);
}

FauxTimer::FauxTimer()
    : thread_([this] {
          while (!fin_) {
              Game_time = Game_time + 1;
              std::this_thread::sleep_for(std::chrono::microseconds(200));
          }
      })
{
}

FauxTimer::~FauxTimer()
{
    fin_ = true;
    thread_.join();
}

ScriptClavier::ScriptClavier(std::initializer_list<EvenementTouche> evenements)
    : evenements_(evenements), thread_([this] {
          auto debut = std::chrono::steady_clock::now();
          for (const EvenementTouche& e : evenements_) {
              std::this_thread::sleep_until(debut + std::chrono::milliseconds(e.ms));
              key[e.scancode] = e.enfonce ? 1 : 0;
          }
      })
{
}

ScriptClavier::~ScriptClavier() { thread_.join(); }

void entree_au_repos(int x, int y)
{
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    reset_btg();
    mouse_x = x;
    mouse_y = y;
}
