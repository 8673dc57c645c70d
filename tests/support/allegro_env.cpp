#include "allegro_env.h"

#include <cerrno>

void start_allegro_headless()
{
    static bool started = false;
    if (started) return;
    install_allegro(SYSTEM_NONE, &errno, nullptr);
    set_color_depth(16);
    started = true;
}

std::string game_file(const std::string& relative)
{
    return std::string(CATWING_GAME_DIR) + "/" + relative;
}
