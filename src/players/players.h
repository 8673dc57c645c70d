// The ships' life in a game: made once, put back at the left of the view at
// every stage and after a lost ship, dying together, freed at the end.
#pragma once

#include <allegro.h>

struct Commandes;
struct Player_Struct;

// The ship frames: 188 x 30 strips cut into four, hot spot (30, 17).
constexpr int NB_FRAMES_VAISSEAU = 4;
constexpr int LARGEUR_BANDE_VAISSEAU = 188;
constexpr int HAUTEUR_VAISSEAU = 30;
constexpr int HOT_X_VAISSEAU = 30;
constexpr int HOT_Y_VAISSEAU = 17;
// Squared radius of a ship that can be hit; 0 while it cannot.
constexpr int RAYON2_VAISSEAU = 255;

// One ship, or two with nb_joueurs 2 (player 1 at the head of Players).
// False, after a message and a key, when "./Datas/genimg.dat" or one of its
// ship strips is missing: the game cannot go on without them.
bool create_players();
// The record of player num_joueur (0 or 1) of a game of nb_joueurs (1 or 2),
// with its start values and its frames cut from strip, put at the head of Players.
Player_Struct* cree_joueur(int num_joueur, int nb_joueurs, BITMAP* strip);
void reinit_players();
// Moves p vertically from y to the nearest height where the scenery test
// finds no contact; falls back to a fixed height when none is free.
void positionnement_player(Player_Struct* p, int y);
void destroy_players();
// With the choice of player 2 joining on a key, player 2's ship is made but
// kept out of Players (not drawn, never hit, firing nothing) until a frame
// whose commands c of player 2 hold any control: it then joins, blinking,
// at the left of the view, for the rest of the game.
void arrivee_joueur2(const Commandes& c);
// The ship kept out of Players, or null.
Player_Struct* joueur2_en_attente();
// The flight routine of a dying ship: explosions, then the stage ends lost.
void Player_touche(Player_Struct* p);
// True while p runs its death sequence.
bool vaisseau_mourant(const Player_Struct* p);
// When the common energy has run out, every ship not dying yet starts dying.
void regle_energie();

constexpr int HAUTEUR_SECOURS = 256;   // where a ship goes when no height is free
