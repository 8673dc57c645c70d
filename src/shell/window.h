// The game's window as the desktop sees it: the class, process and icon of
// its launcher, a close button that quits in order, and whether it
// has the focus.
#pragma once

#include <cstddef>
#include <vector>

// Before the graphics mode maps the window, so that the window manager reads
// them at once: WM_CLASS catwing/Catwing (the launcher's StartupWMClass),
// _NET_WM_PID and the icon of fichier_icone. Without the X driver it does nothing; an icon that
// cannot be read gives a console line and the window goes without it.
void nomme_fenetre(const char* fichier_icone);
// After the graphics mode: the close button asks for the orderly quit, and
// the focus is followed.
void installe_crochets_fenetre();

// The focus as the window system reports it (true until it says otherwise).
// Losing it asks for a pause when the choice of pausing on focus loss is on.
bool fenetre_active();
void fenetre_prend_focus();
void fenetre_perd_focus();

// The icon file: for each size, width, height, then width x height ARGB
// pixels, each a 32-bit little-endian word (the layout of _NET_WM_ICON).
constexpr int ICONE_COTE_MAX = 256;
// Its words as _NET_WM_ICON wants them; false when the bytes are not a
// sequence of whole icons of 1 to ICONE_COTE_MAX pixels a side.
bool lit_icone(const unsigned char* octets, size_t n, std::vector<unsigned long>* mots);
