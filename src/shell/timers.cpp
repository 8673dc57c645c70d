#include "shell/timers.h"

#include <allegro.h>
#include <ctime>
#include <poll.h>

#include "shell/clock.h"
#include "shell/display.h"
#include "shell/net_session.h"
#include "shell/null_display.h"
#include "shell/pads.h"
#include "shell/quit_request.h"
#include "shell/screenshot.h"

Compteur_horloge Game_time(TICK_JEU);
Compteur_horloge fps_count(TICK_FPS);
volatile int bt_g_rel = 0;
volatile int bt_g_enf = 0;

namespace {

// The retraces a 70 Hz display would show, as the library counts them.
Compteur_horloge retraces(BPS_TO_TIMER(70));

// Nanoseconds since the program's first look at the clock.
long long maintenant()
{
    const long long t = horloge_ns();
    static const long long debut = t;
    return t - debut;
}

// The periods of periode library ticks begun by the time t, and when the
// nth begins.
long long periodes(long long t, long periode)
{
    return static_cast<long long>(static_cast<__int128>(t) * TIMERS_PER_SECOND /
                                  (static_cast<__int128>(periode) * NS_PAR_S));
}
long long debut_periode(long long n, long periode)
{
    const __int128 ns = static_cast<__int128>(n) * periode * NS_PAR_S;
    return static_cast<long long>((ns + TIMERS_PER_SECOND - 1) / TIMERS_PER_SECOND);
}

bool horloges_installees = false;

// Until the time t, or until the window system sends something, which is
// handled before the return (true then).
bool attend_jusqu_a(long long t)
{
    if (traite_evenements()) return true;
    const long long reste = t - maintenant();
    if (reste <= 0) return false;
    const timespec d = {static_cast<time_t>(reste / NS_PAR_S), static_cast<long>(reste % NS_PAR_S)};
    pollfd f = {connexion_evenements(), POLLIN, 0};
    return ppoll(&f, 1, &d, nullptr) > 0 && traite_evenements();
}

// The waits sleep until their time where the window system is the X one;
// elsewhere they go on polling.
bool attente_par_horloge() { return horloges_installees && pilote_x11(); }

// Pads and joysticks are only read by polling: waits stay short while one is open.
bool manette_ouverte() { return nb_manettes() > 0 || num_joysticks > 0; }

}  // namespace

Compteur_horloge::operator int() const
{
    return static_cast<int>(periodes(maintenant(), periode_) - origine_);
}

Compteur_horloge& Compteur_horloge::operator=(int valeur)
{
    origine_ = periodes(maintenant(), periode_) - valeur;
    return *this;
}

long long Compteur_horloge::instant(int valeur) const { return debut_periode(origine_ + valeur, periode_); }

void install_timers()
{
    Game_time = 0;
    fps_count = 0;
    retraces = 0;
    horloges_installees = true;
}

void quit_timers() { horloges_installees = false; }

int compte_retraces() { return retraces; }

namespace {

// Until the nth retrace from now; after the window's first events too where
// un_evenement_suffit.
void attend_retraces(int n, bool un_evenement_suffit)
{
    synchronise_affichage();
    if (!attente_par_horloge()) {
        vsync();
        return;
    }
    const long long fin = retraces.instant(retraces + n);
    while (maintenant() < fin && !arret_demande())
        if (attend_jusqu_a(fin) && un_evenement_suffit) return;
}

}  // namespace

void attente_retrace_simulee() { attend_retraces(1, false); }

void attente_au_repos(int n)
{
    attend_retraces(manette_ouverte() ? 1 : n, true);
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
void attend_tick(int tick)
{
    if (Game_time < tick) attend_jusqu_a(Game_time.instant(tick));
}

}  // namespace

void laisse_processeur()
{
    passe_capture();
    suit_touches_plein_ecran();
    entretient_session();
    if (!attente_par_horloge() || manette_ouverte()) {
        dort_ns(NS_PAR_MS);
        return;
    }
    // keys and pointer wake the wait the moment they come; the tick
    // after brings the loop's other looks round
    attend_tick(Game_time + 1);
}

void laisse_ticks(int n)
{
    // within the last tick a poll every 2 ms: the loop may act up to 2 ms
    // after the tick, never a tick late
    constexpr int MS_DERNIER_TICK = 2;
    passe_capture();
    suit_touches_plein_ecran();
    if (attente_par_horloge()) {
        // until the tick itself, or at once for an event
        attend_tick(Game_time + n);
        return;
    }
    // the tick under way may end at once: only the n - 1 after it are whole
    if (n > 1) dort_ns((n - 1) * US_PAR_TICK / 1000 * NS_PAR_MS);
    else dort_ns(MS_DERNIER_TICK * NS_PAR_MS);
}

void lit_clavier()
{
    lit_evenements();
    // without a pad only a pad plugged in is looked for: every other
    // retrace, as the window's events
    static int vu = -1;
    if (nb_manettes() > 0 || compte_retraces() / 2 != vu) {
        vu = compte_retraces() / 2;
        lit_manettes();
    }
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
