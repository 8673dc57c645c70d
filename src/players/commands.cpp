#include "players/commands.h"

#include "shell/pads.h"
#include "shell/pause_request.h"
#include "shell/settings.h"

#include <allegro.h>

Commandes commandes_joueurs[2];

namespace {

// XInput's advised dead zone for a left stick is 7849 of 32767: a worn stick
// rests inside it, and a quarter of the travel already steers.
constexpr int ZONE_MORTE = 8000;

// The pad each player read last, -1 when none: one that goes away in play pauses.
int manette_lue[2] = {-1, -1};

bool touche(int code) { return code > 0 && code < KEY_MAX && key[code]; }

Commandes commandes_clavier(int num_joueur)
{
    const int* t = touches_joueur(num_joueur);
    return {touche(t[0]), touche(t[1]), touche(t[2]), touche(t[3]), touche(t[4]), touche(t[5])};
}

bool bouton(const JOYSTICK_INFO& j, int n) { return n >= 0 && n < j.num_buttons && j.button[n].b; }

Commandes commandes_allegro()
{
    poll_joystick();
    const JOYSTICK_INFO& j = joy[0];
    const JOYSTICK_AXIS_INFO& horizontal = j.stick[0].axis[0];
    const JOYSTICK_AXIS_INFO& vertical = j.stick[0].axis[1];
    return {vertical.d1 != 0,   vertical.d2 != 0, horizontal.d2 != 0, horizontal.d1 != 0,
            bouton(j, Game_settings.bouton_tir), bouton(j, Game_settings.bouton_special)};
}

bool un_de(const EtatManette& e, unsigned masque)
{
    for (int b = 0; b < NB_BOUTONS_MANETTE; b++)
        if (masque & (1u << b) && e.boutons[b]) return true;
    return false;
}

}  // namespace

Commandes commandes_manette(const EtatManette& e, const Boutons_manette& choix)
{
    const bool* b = e.boutons;
    return {e.y < -ZONE_MORTE || b[BOUTON_HAUT],   e.y > ZONE_MORTE || b[BOUTON_BAS],
            e.x > ZONE_MORTE || b[BOUTON_DROITE],  e.x < -ZONE_MORTE || b[BOUTON_GAUCHE],
            un_de(e, choix.tir), un_de(e, choix.special)};
}

bool au_joystick(int num_joueur) { return Game_settings.controle[num_joueur == 1 ? 1 : 0] == 2; }

bool joystick_pret() { return Joystick_actif || nb_manettes() > 0; }

Commandes commandes_joystick()
{
    lit_manettes();
    EtatManette e;
    if (etat_manette(0, &e)) return commandes_manette(e, Boutons_manettes);
    return commandes_allegro();
}

void lit_commandes(Commandes commandes[2])
{
    lit_manettes();
    // With pads, the joystick players take them in turn; the library's
    // joystick, which may well be one of them, is read only without pads.
    bool manettes = nb_manettes() > 0;
    Commandes allegro{};
    if (!manettes && (au_joystick(0) || au_joystick(1))) allegro = commandes_allegro();
    int rang = 0;
    for (int n = 0; n < 2; n++) {
        int id = -1;
        if (!au_joystick(n)) {
            commandes[n] = commandes_clavier(n);
        } else if (manettes) {
            EtatManette e;
            etat_manette(rang, &e);
            commandes[n] = commandes_manette(e, Boutons_manettes);
            id = id_manette(rang++);
        } else {
            commandes[n] = allegro;
        }
        if (manette_lue[n] >= 0 && id != manette_lue[n]) demande_pause();
        manette_lue[n] = id;
    }
}

void oublie_manettes_lues() { manette_lue[0] = manette_lue[1] = -1; }
