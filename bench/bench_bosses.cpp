// The busiest boss fight: the boss of stage 2 at the stopped end of its map,
// its waves of sub-bosses crossing the screen and its volleys at both ships,
// while the two ships fire weapon 4 at full power. The fight is first run
// until the waves fill the screen; every frame then has the same load on
// average over the boss's cycle of bursts and launches.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/bosses.h"
#include "enemies/enemy.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprites.h"
#include "game/view.h"
#include "players/flight.h"
#include "players/player.h"
#include "players/players.h"
#include "players/weapons.h"
#include "world/stage.h"

namespace {

constexpr int VIEW_TILE = 406;   // the scroll has stopped
constexpr int WARM_UP = 200;     // frames until the waves fill the screen

template <typename T>
int count(const T* r)
{
    int n = 0;
    for (; r; r = r->next) n++;
    return n;
}

Ennemi_Struct* boss = nullptr;

// Both ships at free heights at the left of the view, firing weapon 4.
void place_ships()
{
    int y = 150;
    for (Player_Struct* p = Players; p; p = p->next, y += 150) {
        p->fct_tir = Tir_player_type4;
        p->posx = pos_mondex + 100;
        p->vitx = p->vity = 0;
        positionnement_player(p, y);
        p->fct_vol = Vol_Normal_kb;
    }
}

// The fight keeps going: no ship dies, the boss never falls.
void hold_the_fight()
{
    Life = 79;
    Level = 47;
    Exit_stage = 0;
    if (boss->vie < 100) boss->vie = 375;
}

bool start_boss_fight()
{
    if (!start_bench_game(2, 11)) return false;
    Stage = 2;
    if (!MaJ_Boss() || !load_stage()) return false;
    pos_tilex = VIEW_TILE;
    pos_ecranx = 0;
    pos_mondex = 32 * VIEW_TILE;
    place_ships();
    creation_ennemi(pos_mondex + 560, 240, 20, 0, 0, 0);
    boss = ennemi_list;
    for (int i = 0; i < WARM_UP; i++) {
        hold_the_fight();
        image_de_jeu(FIRE_HELD, 0);
    }
    return true;
}

void BM_FrameStage2BossTwoShipsWeapon4(benchmark::State& state)
{
    static bool ok = start_boss_fight();
    if (!ok) {
        state.SkipWithError("the game folder lacks its files");
        return;
    }
    long enemies = 0, shots = 0;
    for (auto _ : state) {
        hold_the_fight();
        image_de_jeu(FIRE_HELD, 0);
        enemies += count(ennemi_list);
        shots += count(haut_list_tir_play) + count(haut_list_tir_ennemi);
        benchmark::ClobberMemory();
    }
    state.counters["enemies"] = double(enemies) / state.iterations();
    state.counters["shots"] = double(shots) / state.iterations();
    state.counters["explosions"] = count(explo_list);
}
BENCHMARK(BM_FrameStage2BossTwoShipsWeapon4)->Unit(benchmark::kMicrosecond);

}  // namespace
