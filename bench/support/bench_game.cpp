#include "bench_game.h"

#include <allegro.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "enemies/enemy.h"
#include "game/resources.h"
#include "game/state.h"
#include "players/players.h"
#include "shell/settings.h"
#include "shell/trig.h"
#include "textfct/fonts.h"
#include "world/stage.h"

bool start_bench_program()
{
    static bool started = false;
    static bool ok = false;
    if (started) return ok;
    started = true;
    install_allegro(SYSTEM_NONE, &errno, nullptr);
    set_color_depth(16);
    if (chdir(CATWING_GAME_DIR) != 0) return false;
    settings_par_defaut(&Game_settings);
    init_cosin();
    init_attributs();
    Nb_sprite = NB_SPRITE_SLOTS;
    ok = init_text_font("./files/police01.fnt", makecol(199, 251, 213), makecol(137, 176, 145),
                        "./files/police01l.fnt", makecol(255, 208, 60), makecol(255, 166, 43)) == 0;
    return ok;
}

bool start_bench_game(int players, unsigned seed)
{
    if (!start_bench_program()) return false;
    Game_settings.nb_joueurs = players > 0 ? players : 1;
    std::srand(seed);
    if (!init_jeu()) return false;
    // a spawn table whose entries lie beyond the map: nothing enters unbidden
    std::memset(tab_ennemis, 0x20, sizeof tab_ennemis);
    return load_stage() && load_sprites() && (players == 0 || create_players());
}
