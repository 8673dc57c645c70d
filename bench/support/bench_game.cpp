/*
 * Brings the game up without a display, in two layers. The first enters the game folder and starts
 * the program once; the second runs for each new game, calling the first, then seeding the draw
 * and loading tables, stage, sprites and ships in turn, stopping at the first failure.
 */
#include "bench_game.h"

#include <allegro.h>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "enemies/enemy.h"
#include "game/resources.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"
#include "players/players.h"
#include "program/program.h"
#include "shell/settings.h"
#include "world/stage.h"

bool start_bench_program()
{
    static bool started = false;
    static bool ok = false;
    // A failed first attempt is remembered too and is not tried again.
    if (started) return ok;
    started = true;
    if (chdir(CATWING_GAME_DIR) != 0) return false;
    settings_par_defaut(&Game_settings);
    Nb_sprite = NB_SPRITE_SLOTS;
    ok = demarre_jeu_sans_affichage(".");
    return ok;
}

bool start_bench_game(int players, unsigned seed)
{
    if (!start_bench_program()) return false;
    // The setting is at least 1 even when no ship is wanted; with 0 players the last line simply
    // skips create_players.
    Game_settings.nb_joueurs = players > 0 ? players : 1;
    std::srand(seed);
    if (!init_jeu()) return false;
    // a spawn table whose entries lie beyond the map: nothing enters unbidden
    std::memset(tab_ennemis, 0x20, sizeof tab_ennemis);
    return load_stage() && load_sprites() && (players == 0 || create_players());
}
