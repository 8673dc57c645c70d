#include "memory_screen.h"

#include <allegro.h>

#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>

namespace {

GFX_DRIVER memory_driver;
BITMAP* saved_screen = nullptr;
int (*scripted_answer)() = nullptr;

// clear_keybuf drains the buffer through the same hooks as the game's polls:
// keys are offered to the game only.
bool polled_by_clear_keybuf()
{
    // Entry 0 is this function itself, so up to four callers above it are compared by symbol name.
    void* frames[5];
    int n = backtrace(frames, 5);
    for (int i = 1; i < n; i++) {
        Dl_info info;
        if (dladdr(frames[i], &info) && info.dli_sname && std::strcmp(info.dli_sname, "clear_keybuf") == 0)
            return true;
    }
    return false;
}

int scripted_keypressed() { return polled_by_clear_keybuf() ? 0 : 1; }
// Allegro's readkey carries the scan code in the high byte: an answer of 28 becomes 7168.
int scripted_readkey() { return scripted_answer() << 8; }

}  // namespace

void start_memory_screen(void (*retrace)())
{
    memory_driver = GFX_DRIVER{};
    memory_driver.w = 640;
    memory_driver.h = 480;
    memory_driver.vsync = retrace;
    gfx_driver = &memory_driver;
    saved_screen = screen;
    screen = create_bitmap(640, 480);
    clear_to_color(screen, 0);
}

void stop_memory_screen()
{
    // Without this driver installed, screen is not ours to destroy.
    if (gfx_driver != &memory_driver) return;
    destroy_bitmap(screen);
    screen = saved_screen;
    gfx_driver = nullptr;
}

void start_scripted_keys(int (*answer)())
{
    scripted_answer = answer;
    install_keyboard_hooks(scripted_keypressed, scripted_readkey);
}

void stop_scripted_keys()
{
    install_keyboard_hooks(nullptr, nullptr);
    scripted_answer = nullptr;
}
