#include "players/commands.h"

#include "shell/settings.h"

#include <allegro.h>

Commandes commandes_joueurs[2];

namespace {

bool touche(int code) { return code > 0 && code < KEY_MAX && key[code]; }

Commandes commandes_clavier(int num_joueur)
{
    const int* t = touches_joueur(num_joueur);
    return {touche(t[0]), touche(t[1]), touche(t[2]), touche(t[3]), touche(t[4]), touche(t[5])};
}

bool bouton(const JOYSTICK_INFO& j, int n) { return n >= 0 && n < j.num_buttons && j.button[n].b; }

}  // namespace

bool au_joystick(int num_joueur) { return Game_settings.controle[num_joueur == 1 ? 1 : 0] == 2; }

Commandes commandes_joystick()
{
    poll_joystick();
    const JOYSTICK_INFO& j = joy[0];
    const JOYSTICK_AXIS_INFO& horizontal = j.stick[0].axis[0];
    const JOYSTICK_AXIS_INFO& vertical = j.stick[0].axis[1];
    return {vertical.d1 != 0,   vertical.d2 != 0, horizontal.d2 != 0, horizontal.d1 != 0,
            bouton(j, Game_settings.bouton_tir), bouton(j, Game_settings.bouton_special)};
}

void lit_commandes(Commandes commandes[2])
{
    Commandes joystick{};
    if (au_joystick(0) || au_joystick(1)) joystick = commandes_joystick();
    for (int n = 0; n < 2; n++) commandes[n] = au_joystick(n) ? joystick : commandes_clavier(n);
}
