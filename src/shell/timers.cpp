#include "shell/timers.h"

#include <allegro.h>

#include "shell/display.h"
#include "shell/net_session.h"
#include "shell/null_display.h"
#include "shell/pads.h"
#include "shell/quit_request.h"
#include "shell/screenshot.h"

volatile int Game_time = 0;
volatile int fps_count = 0;
volatile int bt_g_rel = 0;
volatile int bt_g_enf = 0;

void Game_timer() { Game_time = Game_time + 1; }
END_OF_FUNCTION(Game_timer)

void fps_counter() { fps_count = fps_count + 1; }
END_OF_FUNCTION(fps_counter)

void install_timers()
{
    LOCK_VARIABLE(Game_time);
    LOCK_VARIABLE(fps_count);
    LOCK_FUNCTION(Game_timer);
    LOCK_FUNCTION(fps_counter);
    Game_time = 0;
    install_int_ex(Game_timer, TICK_JEU);
    install_int_ex(fps_counter, TICK_FPS);
}

void quit_timers()
{
    remove_int(fps_counter);
    remove_int(Game_timer);
}

void bt_gauche_souris_relache(int flags)
{
    if (flags & MOUSE_FLAG_LEFT_DOWN) bt_g_enf = 1;
    // only a call that reports the release alone counts
    if (flags == MOUSE_FLAG_LEFT_UP) bt_g_rel = 1;
}
END_OF_FUNCTION(bt_gauche_souris_relache)

int relache_btg() { return bt_g_rel; }

void reset_btg()
{
    bt_g_rel = 0;
    bt_g_enf = 0;
}

bool clic_btg()
{
    // a press and its release may both come between two looks at mouse_b
    bool clic = bt_g_rel || (bt_g_enf && !(mouse_b & 1));
    if (clic) reset_btg();
    return clic;
}

void laisse_processeur()
{
    passe_capture();
    suit_touches_plein_ecran();
    entretient_session();
    rest(1);
}

void laisse_ticks(int n)
{
    // the tick under way may end at once: only the n - 1 after it are whole
    constexpr long US_PAR_TICK = 1000000L * TICK_JEU / TIMERS_PER_SECOND;
    // within the last tick a poll every 2 ms: the loop may act up to 2 ms
    // after the tick, never a tick late
    constexpr int MS_DERNIER_TICK = 2;
    passe_capture();
    suit_touches_plein_ecran();
    if (n > 1) rest(static_cast<unsigned>((n - 1) * US_PAR_TICK / 1000));
    else rest(MS_DERNIER_TICK);
}

void lit_clavier()
{
    lit_evenements();
    lit_manettes();
    if (keyboard_needs_poll()) poll_keyboard();
    suit_touches_plein_ecran();
}

void vide_clavier()
{
    if (!touches_scriptees()) clear_keybuf();
}

void attente_relache(int scancode)
{
    while (key[scancode] && !arret_demande()) {
        lit_clavier();
        laisse_processeur();
    }
}

int attente_touche(std::initializer_list<int> scancodes)
{
    for (;;) {
        if (arret_demande()) return *scancodes.begin();
        lit_clavier();
        for (int code : scancodes)
            if (key[code]) return code;
        laisse_processeur();
    }
}

int attente_readkey()
{
    if (!keyboard_driver) return 0;
    for (;;) {
        if (arret_demande()) return 0;
        lit_clavier();
        if (keypressed()) return readkey();
        laisse_processeur();
    }
}

void attente_ticks(int n)
{
    Game_time = 0;
    while (Game_time < n && !arret_demande()) laisse_processeur();
    Game_time = 0;
}
