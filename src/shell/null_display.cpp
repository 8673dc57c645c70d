/*
 * Stands in for Allegro's screen and keyboard: a memory bitmap behind a nearly empty driver
 * record, and hooks that take scan codes from a routine. Creating and freeing the screen go in
 * pairs, since the earlier screen is kept in a single variable.
 */
#include "shell/null_display.h"

#include <allegro.h>

#include "shell/display.h"

namespace {

GFX_DRIVER pilote_memoire;
BITMAP* ecran_garde = nullptr;
int (*reponse_scriptee)() = nullptr;
// install_keyboard_hooks empties the buffer through the hooks it replaces or
// sets: no key is offered to that emptying.
bool crochets_en_pose = false;

int touche_prete() { return crochets_en_pose ? 0 : 1; }
// The scan code goes in the high byte and the character in the low one: 1 becomes 0x100.
int touche_scriptee() { return reponse_scriptee() << 8; }

void pose_crochets(int (*pret)(), int (*touche)())
{
    crochets_en_pose = true;
    install_keyboard_hooks(pret, touche);
    crochets_en_pose = false;
}

}  // namespace

void cree_ecran_memoire(void (*retrace)())
{
    pilote_memoire = GFX_DRIVER{};
    pilote_memoire.w = IMAGE_L;
    pilote_memoire.h = IMAGE_H;
    pilote_memoire.vsync = retrace;
    gfx_driver = &pilote_memoire;
    ecran_garde = screen;
    screen = create_bitmap(IMAGE_L, IMAGE_H);
    clear_to_color(screen, 0);
}

void libere_ecran_memoire()
{
    if (gfx_driver != &pilote_memoire) return;
    destroy_bitmap(screen);
    screen = ecran_garde;
    gfx_driver = nullptr;
}

void scripte_touches(int (*reponse)())
{
    if (reponse) {
        reponse_scriptee = reponse;
        pose_crochets(touche_prete, touche_scriptee);
    } else {
        pose_crochets(nullptr, nullptr);
        // Cleared after the hooks are gone, because touche_scriptee calls it without a test.
        reponse_scriptee = nullptr;
    }
}

bool touches_scriptees() { return reponse_scriptee != nullptr; }
