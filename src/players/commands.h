// What a player asks of its ship in one frame. The frame loop reads both
// players' controls once before the frame body, which takes only these
// records: a replay or a remote player would feed the same two records.
#pragma once

struct EtatManette;
struct Boutons_manette;

struct Commandes {
    bool haut, bas, droite, gauche, tir, special;
};

// The records of the frame being played, indexed by num_joueur; the frame
// body sets them and the flight routines read them.
extern Commandes commandes_joueurs[2];

// True when the settings give player num_joueur the joystick (2); any other
// value is the keyboard.
bool au_joystick(int num_joueur);
// A pad's record: the left stick (past a dead zone) or the D-pad moves, the
// chosen buttons shoot and fire the special shot.
Commandes commandes_manette(const EtatManette& etat, const Boutons_manette& choix);
// A pad or a calibrated joystick is there to read.
bool joystick_pret();
// The first pad, or without pads the first joystick, polled, with the
// settings' fire and special buttons.
Commandes commandes_joystick();
// Each player's record from its controller: its key block of the settings,
// or for the joystick players the pads in the order found (the first
// joystick player the first pad), or without pads the one joystick, polled
// once for both. A pad a player was reading that goes away asks for a pause.
void lit_commandes(Commandes commandes[2]);
// Play starts with no pad remembered: one pulled out in a menu does not pause.
void oublie_manettes_lues();
