/*
 * Measures how long the player has left the menu alone, and plays replays from the demo files or
 * the high-score table. The caller keeps a Veille from debut_veille and passes it to veille_finie
 * at each poll.
 */
#include "menus/demo.h"

#include <allegro.h>
#include <string>

#include "game/entry_replays.h"
#include "game/replay.h"
#include "shell/messages.h"
#include "shell/replay_file.h"
#include "shell/timers.h"
#include "textfct/hiscores.h"

namespace {

constexpr const char* demos[] = {"./replays/demo1.cwr", "./replays/demo2.cwr", "./replays/demo3.cwr"};
constexpr int NB_DEMOS = sizeof demos / sizeof demos[0];
int prochaine = 0;

bool touche_enfoncee()
{
    if (keypressed()) return true;
    // Allegro's key codes start at 1. This catches a key held down without a new press in the
    // buffer.
    for (int k = 1; k < KEY_MAX; k++)
        if (key[k]) return true;
    return false;
}

}  // namespace

Veille debut_veille() { return {mouse_x, mouse_y, Game_time, 0}; }

bool veille_finie(Veille* v)
{
    const int t = Game_time;
    // another wait may have set the counter back to 0 meanwhile
    v->ticks += t >= v->vu ? t - v->vu : t;
    v->vu = t;
    // The restart also zeroes ticks, so this poll answers false.
    if (touche_enfoncee() || mouse_b || mouse_x != v->x || mouse_y != v->y) *v = debut_veille();
    return v->ticks >= TICKS_AVANT_DEMO;
}

void joue_demo()
{
    const char* path = demos[prochaine];
    // Moved on before reading, so an unreadable demo does not hold up the next one.
    prochaine = (prochaine + 1) % NB_DEMOS;
    Replay r;
    std::string why;
    if (!lit_replay(path, &r, &why)) {
        signale_fichier(path, why.c_str());
        return;
    }
    if (!rejoue(r, &why)) signale_fichier(path, why.c_str());
}

bool joue_replay_entree(int i)
{
    Replay r;
    if (!Hs_list || !lit_replay_entree(Hs_list, i, &r)) return false;
    std::string why;
    if (!rejoue(r, &why)) signale_fichier(fichier_replay_entree(Hs_list->fichier, i + 1).c_str(), why.c_str());
    return true;
}
