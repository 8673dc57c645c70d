// Modern pads through SDL's game controller API: the devices its mapping
// database knows (by vendor and product) come with the standard layout and
// need no calibration. Pads are found as they are plugged in and kept in the
// order they were found; a device SDL does not map is left to the library's
// joystick driver. Without SDL's joystick support nothing is found.
#pragma once

// The standard layout's buttons, numbered as SDL numbers them.
enum BoutonManette {
    BOUTON_SUD, BOUTON_EST, BOUTON_OUEST, BOUTON_NORD,
    BOUTON_BACK, BOUTON_GUIDE, BOUTON_START,
    BOUTON_STICK_GAUCHE, BOUTON_STICK_DROIT, BOUTON_EPAULE_GAUCHE, BOUTON_EPAULE_DROITE,
    BOUTON_HAUT, BOUTON_BAS, BOUTON_GAUCHE, BOUTON_DROITE,
    NB_BOUTONS_MANETTE
};

// One pad's state as plain values: the left stick from -32768 to 32767
// (positive right and down) and the buttons, the D-pad's four among them.
struct EtatManette {
    int x, y;
    bool boutons[NB_BOUTONS_MANETTE];
};

// Starts SDL's game controller support (no video) and opens the pads already
// there; false when SDL refuses, and the game goes on without pads.
bool ouvre_manettes();
void ferme_manettes();

// Takes SDL's pending events: pads plugged in or pulled out. A Start pressed
// on any pad holds the Escape key down in the key-state array (and puts it
// in the keyboard buffer) until it is let go.
void lit_manettes();

int nb_manettes();
// The state of the pad of that rank, in the order found; false (and a
// released state) when there is none.
bool etat_manette(int rang, EtatManette* etat);
// The pad's own number for as long as it stays plugged in, -1 when none.
int id_manette(int rang);
// Its name in the mapping database, "" when none.
const char* nom_manette(int rang);

// The names the choices file uses ("a", "x", "leftshoulder"), and back; -1
// for a name it does not know.
const char* nom_bouton_manette(int bouton);
int bouton_manette_de(const char* nom);
