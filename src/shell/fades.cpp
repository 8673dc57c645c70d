/*
 * Mixes a whole picture with the background colour in alpha steps and shows each step after a
 * retrace wait. Both fades compose off screen from an unchanged source, so no step builds on the
 * one before, and their last draw stands outside the loop, so the end state is reached even
 * without work bitmaps.
 */
#include "shell/fades.h"

#include "shell/display.h"
#include "shell/drawing.h"
#include "shell/net_session.h"
#include "shell/screenshot.h"
#include "shell/timers.h"

int fondr = 0, fondg = 0, fondb = 0;

int vitesse_fondu(int speed) { return speed <= 0 ? 16 : speed; }

// Without a display there is no retrace to wait for.
void attente_retrace()
{
    // the menus and fades wait here rather than in shell/timers
    passe_capture();
    entretient_session();
    if (gfx_driver) attente_retrace_simulee();
}

void attente_repos(int retraces)
{
    passe_capture();
    entretient_session();
    if (gfx_driver) attente_au_repos(retraces);
}

void attente_retrace_reelle()
{
    // On X11 the capture and session calls of attente_retrace are skipped along with the wait.
    if (pilote_x11()) return;
    attente_retrace();
}

void compose_image_fondu(BITMAP* work, BITMAP* picture, int alpha)
{
    clear_to_color(work, makecol(fondr, fondg, fondb));
    copie_translucide(picture, work, 0, 0, alpha);
}

void highcolor_fade_out(int speed)
{
    BITMAP* saved = create_bitmap(IMAGE_L, IMAGE_H);
    BITMAP* work = create_bitmap(IMAGE_L, IMAGE_H);
    if (saved && work) {
        lit_ecran(saved);
        speed = vitesse_fondu(speed);
        // Speed 16 gives alpha 239, 223 and so on down to 15.
        for (int alpha = 255 - speed; alpha > 0; alpha -= speed) {
            compose_image_fondu(work, saved, alpha);
            attente_retrace();
            blit(work, screen, 0, 0, 0, 0, IMAGE_L, IMAGE_H);
        }
    }
    if (saved) destroy_bitmap(saved);
    if (work) destroy_bitmap(work);
    clear_to_color(screen, makecol(fondr, fondg, fondb));
}

void fondu_entrant(BITMAP* bitmap, int speed, int x)
{
    // The 16 extra columns keep the blit from column x inside work for x up to 16.
    BITMAP* work = create_bitmap(IMAGE_L + 16, IMAGE_H);
    if (work) {
        speed = vitesse_fondu(speed);
        for (int alpha = 0; alpha < 256; alpha += speed) {
            compose_image_fondu(work, bitmap, alpha);
            attente_retrace();
            blit(work, screen, x, 0, 0, 0, IMAGE_L, IMAGE_H);
        }
        destroy_bitmap(work);
    }
    blit(bitmap, screen, x, 0, 0, 0, IMAGE_L, IMAGE_H);
}
