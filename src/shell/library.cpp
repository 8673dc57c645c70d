#include "shell/library.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "shell/display.h"
#include "shell/window.h"

Choix_affichage choix_affichage = {MODE_AUTO, 0};

namespace {

// Console messages of a failed start-up: a key wait only where a console can answer.
void echec_console(const char* text)
{
    std::printf("%s", text);
    std::fflush(stdout);
    if (isatty(STDIN_FILENO)) std::getchar();
}

int echec_mode_graphique()
{
    char text[512];
    std::snprintf(text, sizeof text, "Mode graphique ne marche pas : %s\n", allegro_error);
    echec_console(text);
    return 1;
}

}  // namespace

int install_alleg(int)
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, nullptr) != 0) {
        echec_console("allegro_init() NE MARCHE PAS !!! TERMINE ...\n\n");
        return 1;
    }
    if (install_timer() != 0) {
        echec_console("install_timer() NE MARCHE PAS !!! TERMINE...\n\n");
        return 1;
    }
    if (install_keyboard() != 0) {
        echec_console("install_keyboard() NE MARCHE PAS ! TERMINE\n\n");
        return 1;
    }
    // the game has its own quit; the library's ends the process by a signal
    three_finger_flag = FALSE;
    int buttons = install_mouse();
    set_mouse_speed(60, 60);
    if (buttons <= 0) {
        echec_console("install_mouse() NE MARCHE PAS !\npas de gestionnaire sourie\nTERMINE...\n\n");
        return 1;
    }
    set_window_title("Catwing");
    nomme_fenetre("./Datas/window_icon.bin");
    // full screen first unless told otherwise; a display that refuses it
    // still gets the game in a window
    if (ouvre_affichage(choix_affichage) != 0) return echec_mode_graphique();
    installe_crochets_fenetre();
    prend_evenements();
    // The game keeps its time by the system's clock (shell/timers) and draws
    // its own pointer (shell/pointer): the library's clock thread, which would
    // wake 36 times a second for nothing, stops once the keyboard, the mouse
    // and the mode are in.
    remove_timer();
    return 0;
}

void quit_alleg()
{
    rend_evenements();
    ferme_affichage();
    allegro_exit();
}

bool demarre_bibliotheque_sans_systeme(int profondeur)
{
    static const bool demarree = install_allegro(SYSTEM_NONE, &errno, nullptr) == 0;
    if (demarree) set_color_depth(profondeur);
    return demarree;
}
