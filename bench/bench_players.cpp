// One frame of play at its busiest for the ships: two ships firing weapon 4
// at full power every frame, with 100 player shots in flight.
#include <algorithm>
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

#include "bench_game.h"
#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/sprites.h"
#include "game/screen.h"
#include "game/view.h"
#include "players/flight.h"
#include "players/player.h"
#include "players/players.h"
#include "players/weapons.h"
#include "shell/trig.h"
#include "textfct/fonts.h"
#include "world/scroll.h"
#include "world/stage.h"

namespace {

bool start_two_ships()
{
    static bool ok = start_bench_game(2, 3);
    return ok;
}

int player_shots()
{
    int n = 0;
    for (Shoot_struct* s = haut_list_tir_play; s; s = s->next) n++;
    return n;
}

// Straight shots spread over the open parts of the view and the two volleys
// of the coming frame make the 100 in flight; both ships, at free heights,
// fire weapon 4 in that frame.
void prepare_busy_frame()
{
    for (int i = player_shots(), k = 0; i < 90 && k < 1000; k++) {
        int x = pos_mondex + 40 + (k * 37) % 560, y = 60 + (k * 53) % 380;
        if (collision_monde(x, y)) continue;
        creation_tir(0, 0, x, y, 4, 0);
        i++;
    }
    int y = 150;
    for (Player_Struct* p = Players; p; p = p->next, y += 150) {
        p->fct_tir = Tir_player_type4;
        p->posx = pos_mondex + 100;
        p->vitx = p->vity = 0;
        positionnement_player(p, y);
        p->vitx = p->vity = 0;
        p->fct_vol = Vol_Normal_kb;
        p->cpt_tir = 16;
    }
    Life = 79;
    Exit_stage = 0;
}

void BM_FramePlayWeapon4TwoShips(benchmark::State& state)
{
    if (!start_two_ships()) {
        state.SkipWithError("the game folder lacks its files");
        return;
    }
    Level = 47;
    int scroll = 1;
    for (auto _ : state) {
        state.PauseTiming();
        prepare_busy_frame();
        state.ResumeTiming();

        image_de_jeu(FIRE_HELD, scroll);
        if (defilement_fini()) scroll = 0;
    }
    int explosions = 0;
    for (Explo_Struct* e = explo_list; e; e = e->next) explosions++;
    state.counters["explosions"] = explosions;
}
BENCHMARK(BM_FramePlayWeapon4TwoShips)->Unit(benchmark::kMicrosecond);

// The composition alone, in the same state, to tell the ships' and shots'
// share of the frame from the drawing.
void BM_RefreshScreenSameState(benchmark::State& state)
{
    if (!start_two_ships()) {
        state.SkipWithError("the game folder lacks its files");
        return;
    }
    delete_list_explosion();
    for (auto _ : state) refresh_screen();
}
BENCHMARK(BM_RefreshScreenSameState)->Unit(benchmark::kMicrosecond);

// The ships' and shots' part of the same frame: the flight routines with
// their volleys and every shot's movement, without the composition.
void BM_ShipsAndShotsWeapon4TwoShips(benchmark::State& state)
{
    if (!start_two_ships()) {
        state.SkipWithError("the game folder lacks its files");
        return;
    }
    std::copy_n(FIRE_HELD, 2, commandes_joueurs);
    Level = 47;
    for (auto _ : state) {
        state.PauseTiming();
        prepare_busy_frame();
        state.ResumeTiming();
        vol_des_joueurs();
        mouvement_des_tirs(haut_list_tir_play);
        state.PauseTiming();
        delete_list_explosion();   // retired by the composition in play
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShipsAndShotsWeapon4TwoShips)->Unit(benchmark::kMicrosecond);

}  // namespace
