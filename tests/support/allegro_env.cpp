#include "allegro_env.h"

#include <cerrno>
#include <cstdlib>

#include "shell/library.h"

void start_allegro_headless()
{
    demarre_bibliotheque_sans_systeme(16);
}

bool start_allegro_keyboard()
{
    static int started = -1;
    if (started < 0) {
        started = std::getenv("DISPLAY") && install_allegro(SYSTEM_AUTODETECT, &errno, nullptr) == 0 &&
                  install_timer() == 0 && install_keyboard() == 0;
        set_color_depth(16);
    }
    return started == 1;
}

std::string game_file(const std::string& relative)
{
    return std::string(CATWING_GAME_DIR) + "/" + relative;
}
