#include "shell/window.h"

#include <allegro.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include <xalleg.h>
#include <X11/Xatom.h>

#include "shell/display.h"
#include "shell/messages.h"
#include "shell/options_file.h"
#include "shell/pause_request.h"
#include "shell/quit_request.h"
#include "shell/regular_file.h"

namespace {

// written from the library's input thread
volatile int focus = 1;

uint32_t mot_le(const unsigned char* p)
{
    return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The whole file, or nothing when it does not open or is larger than any icon.
void propriete(const char* nom, Atom type, int format, const void* valeur, int n)
{
    XChangeProperty(_xwin.display, _xwin.wm_window, XInternAtom(_xwin.display, nom, False), type, format,
                    PropModeReplace, static_cast<const unsigned char*>(valeur), n);
}

// The window's close button, from the library's input thread or from the
// main thread while it holds the events: the same request as SIGTERM.
void sur_fermeture() { demande_arret(0); }

}  // namespace

bool lit_icone(const unsigned char* octets, size_t n, std::vector<unsigned long>* mots)
{
    mots->clear();
    size_t i = 0;
    while (n - i >= 8) {
        uint32_t w = mot_le(octets + i), h = mot_le(octets + i + 4);
        if (w < 1 || h < 1 || w > ICONE_COTE_MAX || h > ICONE_COTE_MAX) break;
        size_t pixels = size_t(w) * h;
        if ((n - i - 8) / 4 < pixels) break;
        mots->push_back(w);
        mots->push_back(h);
        for (size_t k = 0; k < pixels; k++) mots->push_back(mot_le(octets + i + 8 + 4 * k));
        i += 8 + 4 * pixels;
    }
    if (i == n && i > 0) return true;
    mots->clear();
    return false;
}

void nomme_fenetre(const char* fichier_icone)
{
    if (!pilote_x11() || !_xwin.display || _xwin.wm_window == None) return;
    // a FIFO in its place must not hold up the start
    std::vector<unsigned char> octets;
    lit_fichier_regulier(fichier_icone, FICHIER_ICONE, &octets, nullptr);
    std::vector<unsigned long> icone;
    if (!lit_icone(octets.data(), octets.size(), &icone))
        signale_fichier(fichier_icone, octets.empty() ? "missing: the window goes without its icon"
                                                      : "not an icon: the window goes without it");
    // the library keeps the names for the modes to come, but gives them to
    // its inner window only: the managed one gets them here
    xwin_set_window_name("catwing", "Catwing");
    XClassHint classe = {const_cast<char*>("catwing"), const_cast<char*>("Catwing")};
    // a PID names a process only on its machine
    char machine[256] = {};
    gethostname(machine, sizeof machine - 1);
    long pid = getpid();
    XLOCK();
    XSetClassHint(_xwin.display, _xwin.wm_window, &classe);
    propriete("WM_CLIENT_MACHINE", XA_STRING, 8, machine, static_cast<int>(std::strlen(machine)));
    propriete("_NET_WM_PID", XA_CARDINAL, 32, &pid, 1);
    if (!icone.empty()) propriete("_NET_WM_ICON", XA_CARDINAL, 32, icone.data(), static_cast<int>(icone.size()));
    XUNLOCK();
}

void installe_crochets_fenetre()
{
    set_close_button_callback(sur_fermeture);
    // the game runs on behind another window; the callbacks only note it
    if (set_display_switch_mode(SWITCH_BACKGROUND) != 0) return;
    set_display_switch_callback(SWITCH_IN, fenetre_prend_focus);
    set_display_switch_callback(SWITCH_OUT, fenetre_perd_focus);
}

bool fenetre_active() { return focus; }

void fenetre_prend_focus() { focus = 1; }

void fenetre_perd_focus()
{
    focus = 0;
    if (Choix.pause_perte_focus) demande_pause();
}
