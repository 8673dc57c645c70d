/*
 * Helpers that start Allegro for tests, with or without a display, compare bitmaps and locate game
 * files.
 */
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
    // -1 means not tried yet; later calls return the first outcome, even a failure, without
    // installing again.
    static int started = -1;
    if (started < 0) {
        started = std::getenv("DISPLAY") && install_allegro(SYSTEM_AUTODETECT, &errno, nullptr) == 0 &&
                  install_timer() == 0 && install_keyboard() == 0;
        set_color_depth(16);
    }
    return started == 1;
}

std::string pixel_differences(BITMAP* a, BITMAP* b)
{
    // n++ runs only for differing pixels, so the position kept is the first in row order.
    int n = 0;
    std::string first;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y) && n++ == 0)
                first = " first at " + std::to_string(x) + "," + std::to_string(y);
    return n ? std::to_string(n) + " pixels differ" + first : "";
}

std::string game_file(const std::string& relative)
{
    return std::string(CATWING_GAME_DIR) + "/" + relative;
}
