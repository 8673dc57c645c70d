// What a player asks of its ship in one frame. The frame loop reads both
// players' controls once before the frame body, which takes only these
// records: a replay or a remote player would feed the same two records.
#pragma once

struct Commandes {
    bool haut, bas, droite, gauche, tir, special;
};

// The records of the frame being played, indexed by num_joueur; the frame
// body sets them and the flight routines read them.
extern Commandes commandes_joueurs[2];

// True when the settings give player num_joueur the joystick (2); any other
// value is the keyboard.
bool au_joystick(int num_joueur);
// The first joystick, polled, with the settings' fire and special buttons;
// both players steer with it.
Commandes commandes_joystick();
// Each player's record from its controller: its key block of the settings, or
// the joystick, polled once for both.
void lit_commandes(Commandes commandes[2]);
