// Assembling a stage from the game's own files, and composing a busy frame
// against a plain copy of the frame buffer.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "bench_game.h"
#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"
#include "game/screen.h"
#include "game/view.h"
#include "players/player.h"
#include "textfct/fonts.h"
#include "world/stage.h"

namespace {

bool start_game_folder()
{
    static bool ok = start_bench_program() && init_jeu();
    return ok;
}

void BM_LoadStage(benchmark::State& state)
{
    if (!start_game_folder()) {
        state.SkipWithError("the game folder lacks its files");
        return;
    }
    // Chosen before the loop, so each iteration loads the same stage over the one already in
    // place.
    Stage = static_cast<int>(state.range(0));
    std::srand(1);
    for (auto _ : state) {
        if (!load_stage()) {
            state.SkipWithError("load_stage failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::ClobberMemory();
    }
    Stage = 1;
}
BENCHMARK(BM_LoadStage)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The record is zeroed and linked before the caller fills it in, so fields left unset read as zero
// or null.
template <typename T>
T* push(T*& head)
{
    T* r = static_cast<T*>(std::calloc(1, sizeof(T)));
    insere_en_tete(head, r);
    return r;
}

// A full screen of tiles, 40 enemies, 100 shots, 30 explosions, two shielded
// ships and a score changing every frame.
void BM_RefreshScreenBusy(benchmark::State& state)
{
    if (!start_game_folder() || !load_sprites()) {
        state.SkipWithError("the game folder lacks its files");
        return;
    }
    Stage = 1;
    std::srand(2);
    load_stage();
    // The map is stored by columns of 16 cells, of which rows 1 to 14 are filled. Tile numbers
    // stay within 1 to 92: column 90, row 5 is cell 1445 and gets 1 + 95 % 92 = 4.
    for (int c = 0; c < MONDE_COLONNES; c++)
        for (int r = 1; r < 15; r++) monde[c * 16 + r] = static_cast<unsigned char>(1 + (c + r) % 92);
    pos_tilex = 100;
    pos_ecranx = 11;
    // The world position must agree with the tile and the pixel offset, here 32 * 100 + 11 = 3211,
    // as everything below is placed relative to it.
    pos_mondex = 32 * pos_tilex + pos_ecranx;

    Sprite_Struct* ship_frames[2][4];
    Player_Struct ships[2] = {};
    for (int p = 0; p < 2; p++) {
        for (int i = 0; i < 4; i++) {
            BITMAP* b = create_bitmap(47, 30);
            clear_to_color(b, makecol(60, 120 + 60 * p, 255));
            ship_frames[p][i] = cree_sprite(b, 30, 17);
            ships[p].sprite[i] = ship_frames[p][i];
        }
        ships[p].posx = pos_mondex + 100.0f;
        ships[p].posy = 150.0f + 150 * p;
        ships[p].bouclier = 1;
        ships[p].anim = p;
    }
    // The ships are locals linked by hand, so Players must be cleared before the function returns.
    ships[0].next = &ships[1];
    ships[1].prev = &ships[0];
    Players = &ships[0];

    // The enemies spread from 40 to 625 pixels right of the view's position. Each takes the four
    // consecutive frames of one of ten kinds: number 13 uses the slots at offsets 12 to 15.
    for (int i = 0; i < 40; i++) {
        Ennemi_Struct* e = push(ennemi_list);
        e->posx = pos_mondex + 40.0f + 15 * i;
        e->posy = 60.0f + (i * 37) % 400;
        e->anim = i % 4;
        for (int k = 0; k < 4; k++) e->sprite[k] = Tab_sprite[SLOT_ENNEMI1 + 4 * (i % 10) + k];
    }
    // Odd numbers go to the players' list with camp 0, even ones to the enemies' with camp 1, 50
    // shots each.
    for (int i = 0; i < 100; i++) {
        Shoot_struct* s = push(i % 2 ? haut_list_tir_play : haut_list_tir_ennemi);
        s->camp = i % 2 ? 0 : 1;
        s->posx = pos_mondex + 6.0f * i;
        s->posy = 40.0f + (i * 53) % 420;
        s->sprite = Tab_sprite[SLOT_TIR_ARME1 + i % 12];
    }
    for (int i = 0; i < 30; i++) creation_explosion(1 + i % 4, pos_mondex + 20.0f * i, 60.0f + (i * 71) % 400);
    Blink = 0;

    // The plain copy the composition is measured against, timed in the same
    // iterations so that both see the same machine load.
    BITMAP* shown = create_bitmap(640, 480);
    double total_ns = 0, blit_ns = 0;
    for (auto _ : state) {
        // Composing a frame retires explosions that have run their course; rewinding them all
        // keeps the 30 alive through every iteration.
        for (Explo_Struct* e = explo_list; e; e = e->next) e->anim = e->cpt_anim = 0;
        Score += 10;
        // Three clock readings split the iteration in two: composition from t0 to t1, plain copy
        // from t1 to t2. The benchmark's own time includes both, so the counters are what tell
        // them apart.
        auto t0 = std::chrono::steady_clock::now();
        refresh_screen();
        auto t1 = std::chrono::steady_clock::now();
        blit(main_buffer, shown, pos_ecranx + 16, 0, 0, 0, 640, 480);
        auto t2 = std::chrono::steady_clock::now();
        total_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
        blit_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
        benchmark::ClobberMemory();
    }
    state.counters["plain_blit_us"] = blit_ns / state.iterations() / 1000;
    // A ratio of the two sums: 3 means that composing costs as much as three plain copies.
    state.counters["in_plain_blits"] = total_ns / blit_ns;

    destroy_bitmap(shown);
    // The lists are emptied and Players cleared before any sprite is freed, because the records
    // and ships point at those sprites.
    delete_list_explosion();
    delete_list_ennemi();
    delete_list_tir();
    Players = nullptr;
    for (auto& frames : ship_frames)
        for (Sprite_Struct* s : frames) libere_sprite(s);
    destroy_sprites();
}
BENCHMARK(BM_RefreshScreenBusy)->Unit(benchmark::kMicrosecond);

}  // namespace
