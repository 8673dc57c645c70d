// One empty frame of play: a stage scrolling with its background and status
// bar, no ship, no enemy, no shot; the whole body of the frame loop.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

#include "game/frame.h"
#include "game/resources.h"
#include "game/state.h"
#include "shell/settings.h"
#include "shell/trig.h"
#include "textfct/fonts.h"
#include "world/stage.h"

namespace {

bool start_empty_stage()
{
    install_allegro(SYSTEM_NONE, &errno, nullptr);
    set_color_depth(16);
    if (chdir(CATWING_GAME_DIR) != 0) return false;
    settings_par_defaut(&Game_settings);
    init_cosin();
    init_attributs();
    Nb_sprite = NB_SPRITE_SLOTS;
    if (init_text_font("./files/police01.fnt", makecol(199, 251, 213), makecol(137, 176, 145),
                       "./files/police01l.fnt", makecol(255, 208, 60), makecol(255, 166, 43)) != 0)
        return false;
    std::srand(5);
    return init_jeu() && load_stage() && load_sprites();
}

void BM_EmptyFrameOfPlay(benchmark::State& state)
{
    static bool ok = start_empty_stage();
    if (!ok) {
        state.SkipWithError("no game folder or no assets");
        return;
    }
    for (auto _ : state) {
        game_frame(1);
        if (pos_tilex > 405) pos_tilex = pos_ecranx = pos_mondex = 0;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EmptyFrameOfPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
