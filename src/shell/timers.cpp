#include "shell/timers.h"

#include <allegro.h>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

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

namespace {

// The main thread's waits on X sleep until the timer thread wakes them
// through this descriptor, or the window system sends something: not a poll
// a millisecond.
int reveil = -1;
volatile int tick_attendu = INT_MAX;   // the Game_time that wakes the main thread
volatile int retrace_attendue = 0;     // the next retrace wakes it

// fps_count counts in sixtieths of a second, but the frame loop only looks
// for a second gone: the routine adds them by the second.
constexpr int FPS_PAR_APPEL = 61;
// A retrace comes every 14 ms: past this the wait looks again.
constexpr int MS_RETRACE_MAX = 20;

void reveille()
{
    const uint64_t un = 1;
    if (reveil >= 0 && write(reveil, &un, sizeof un) < 0) {
        // full: the main thread has a wake-up waiting already
    }
}

void sur_retrace()
{
    if (retrace_attendue) reveille();
}

// Until the main thread is woken, for ms at most; events that come meanwhile
// are handled before the return.
void attend_reveil(int ms)
{
    if (traite_evenements()) return;
    pollfd f[2] = {{reveil, POLLIN, 0}, {connexion_evenements(), POLLIN, 0}};
    int n = poll(f, f[1].fd >= 0 ? 2 : 1, ms);
    if (n <= 0) return;
    uint64_t v;
    if ((f[0].revents & POLLIN) && read(reveil, &v, sizeof v) < 0 && errno != EAGAIN) {
        // nothing to take
    }
    if (f[1].revents) traite_evenements();
}

// The waits sleep on the descriptor where the window system is the X one;
// without it they go on polling.
bool attente_par_reveil() { return reveil >= 0 && pilote_x11(); }

}  // namespace

void Game_timer()
{
    Game_time = Game_time + 1;
    if (Game_time >= tick_attendu) reveille();
}
END_OF_FUNCTION(Game_timer)

void fps_counter() { fps_count = fps_count + FPS_PAR_APPEL; }
END_OF_FUNCTION(fps_counter)

void install_timers()
{
    LOCK_VARIABLE(Game_time);
    LOCK_VARIABLE(fps_count);
    LOCK_FUNCTION(Game_timer);
    LOCK_FUNCTION(fps_counter);
    Game_time = 0;
    if (reveil < 0) reveil = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    retrace_proc = sur_retrace;
    install_int_ex(Game_timer, TICK_JEU);
    install_int_ex(fps_counter, TICK_FPS * FPS_PAR_APPEL);
}

void quit_timers()
{
    remove_int(fps_counter);
    remove_int(Game_timer);
    retrace_proc = nullptr;
    if (reveil >= 0) close(reveil);
    reveil = -1;
}

void attente_retrace_simulee()
{
    synchronise_affichage();
    if (!attente_par_reveil()) {
        vsync();
        return;
    }
    // the library counts the retraces when its timer thread wakes for ours
    const int avant = retrace_count;
    retrace_attendue = 1;
    while (retrace_count == avant && !arret_demande()) attend_reveil(MS_RETRACE_MAX);
    retrace_attendue = 0;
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

namespace {

constexpr long US_PAR_TICK = 1000000L * TICK_JEU / TIMERS_PER_SECOND;

// Until Game_time reaches the tick, or an event comes.
void attend_tick(int tick, int ms_max)
{
    tick_attendu = tick;
    if (Game_time < tick) attend_reveil(ms_max);
    tick_attendu = INT_MAX;
}

}  // namespace

void laisse_processeur()
{
    passe_capture();
    suit_touches_plein_ecran();
    entretient_session();
    // the pads are only read by polling: for them the poll stays as short
    if (!attente_par_reveil() || nb_manettes() > 0 || num_joysticks > 0) {
        rest(1);
        return;
    }
    // keys and pointer wake the wait the moment they come; the tick
    // after brings the loop's other looks round
    attend_tick(Game_time + 1, static_cast<int>(US_PAR_TICK / 1000) + 2);
}

void laisse_ticks(int n)
{
    // within the last tick a poll every 2 ms: the loop may act up to 2 ms
    // after the tick, never a tick late
    constexpr int MS_DERNIER_TICK = 2;
    passe_capture();
    suit_touches_plein_ecran();
    if (attente_par_reveil()) {
        // woken by the tick itself, or at once by an event
        attend_tick(Game_time + n, static_cast<int>(n * US_PAR_TICK / 1000) + 2);
        return;
    }
    // the tick under way may end at once: only the n - 1 after it are whole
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
