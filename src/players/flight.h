// The flight routines stored in Player_Struct.fct_vol, one keyboard and one
// joystick member for each state, and their two tools. Both members steer by
// the ship's record of commandes_joueurs, which its controller filled.
#pragma once

struct Player_Struct;

void Vol_Normal_kb(Player_Struct* p);
void Vol_Normal_joy(Player_Struct* p);
void Vol_Blink_kb(Player_Struct* p);
void Vol_Blink_joy(Player_Struct* p);
void Vol_Collision_kb(Player_Struct* p);
void Vol_Collision_joy(Player_Struct* p);

// The routines of one controller: the settings' 2 is the joystick, any
// other value the keyboard.
struct Famille_vol {
    void (*normal)(Player_Struct*);
    void (*blink)(Player_Struct*);
    void (*collision)(Player_Struct*);
};
const Famille_vol& famille_vol(int num_joueur);

// 1 when a corner of p's box at its next position is solid; then the speeds
// bounce by the corner mask and p drifts in the collision routine.
int test_collision(Player_Struct* p);
// Keeps p's next position inside the screen, stopping the clamped axis.
void cadrage(Player_Struct* p);

// Corner bits of the mask test_collision builds.
constexpr int COIN_HAUT_DROIT = 1;
constexpr int COIN_BAS_DROIT = 2;
constexpr int COIN_BAS_GAUCHE = 4;
constexpr int COIN_HAUT_GAUCHE = 8;
