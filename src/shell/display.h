// The game's 640 x 480 picture on the display: full screen, or a window shown
// N times larger with whole pixels.
//
// At a scale above 1 the library's `screen` is a 640 x 480 memory bitmap, the
// picture, that every drawing of the game goes to as before; each drawing
// operation on it is copied at once, enlarged, to the window (the library's
// own window screen is kept aside). The pointer's moves are brought back to
// the picture, so mouse_x and mouse_y keep reading 640 x 480 places. On a
// 24- or 32-bit display the window is of 32 bits and the picture is there at
// scale 1 too, its changed rows converted on their way (the game draws in 16
// bits whatever the display). At scale 1 on a 16-bit display the screen is
// the library's and nothing is copied.
#pragma once

#include <allegro.h>

constexpr int IMAGE_L = 640;
constexpr int IMAGE_H = 480;
constexpr int ECHELLE_MAX = 4;

enum Mode_affichage { MODE_AUTO, MODE_FENETRE, MODE_PLEIN_ECRAN };

struct Choix_affichage {
    Mode_affichage mode;
    int echelle;  // 0: the largest that fits the desktop
};

// The largest scale whose window fits a desktop of w x h pixels with room
// left for the window's frame and the desktop's panels; 1 at least.
int echelle_pour_bureau(int w, int h);

// True when the library runs on the X window system.
bool pilote_x11();

// Opens the graphics mode after the library, keyboard and mouse are up:
// full screen first unless a window was asked for, then the window. 0 on
// success, non-zero when no mode could be set.
int ouvre_affichage(const Choix_affichage& choix);
// Full screen to window or back, the picture kept: the window by the same
// rules as at the start (the scale asked for, or the largest that fits).
// Where the display offers no full screen the window stays; where no mode
// at all opens again, the program is asked to quit with status 1.
void bascule_plein_ecran();
// F11 or Alt+Enter pressed since the last look switches (every paced loop
// looks, through shell/timers).
void suit_touches_plein_ecran();
// Gives the library its own screen back before it shuts the mode down.
void ferme_affichage();
// The scale the picture is shown at (1 in full screen and without a display).
int echelle_affichage();
// Puts the pointer at (x, y) of the picture, and the window system's pointer
// under it, so that the next move of the mouse starts from there.
void place_pointeur(int x, int y);

// While the window is open the main thread reads the window's events itself
// (keys, pointer): in lit_clavier, and in every wait of shell/timers as soon
// as they come. The library's event thread, which would wake a thousand
// times a second to look for them, is held until rend_evenements. Without
// the X driver neither does anything.
void prend_evenements();
void rend_evenements();
// The pending events, when the main thread holds them: at most every other
// retrace tick, a look at the server whether or not some came.
void lit_evenements();
// The window system's connection, to wait on, while the main thread holds
// the events; -1 otherwise.
int connexion_evenements();
// What was drawn sent to the window system, and every event the connection
// has brought read and handled; true when some were. Nothing when the main
// thread does not hold the events.
bool traite_evenements();
// Waits until the window system has shown what was drawn (the first half
// of the library's vsync on X).
void synchronise_affichage();

// Shows the 640 x 480 of b from its column x, as a blit of them to the
// screen would. Where the picture stands in for the library's screen, the
// window is made from b straight, and the picture is copied from b only
// when something next draws on the screen or reads it: until then b is not
// to be drawn on nor freed (see met_image_a_jour).
void montre_tampon(BITMAP* b, int x);
// The bitmap the picture is still to be copied from, or null.
BITMAP* image_en_retard();
// Copies it now.
void met_image_a_jour();

// Rows y0 to y1 - 1 of the 640 x 480 picture src, their columns x0 to
// x1 - 1, each pixel made a scale x scale square, into dst from its row
// scale * y0 and column scale * x0 (dst is at least scale times as large).
// Both are memory bitmaps of one colour depth, or src of 16 bits and dst of
// 32, each colour then as the library's blit makes it.
void copie_a_l_echelle(BITMAP* src, BITMAP* dst, int scale, int y0, int y1, int x0 = 0, int x1 = IMAGE_L);
