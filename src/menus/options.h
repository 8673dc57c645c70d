// The option menus: players, controllers, keys, joystick buttons, volumes and
// the choices of play. They edit Game_settings and Choix in place; the next
// game reads what they leave.
#pragma once

void options_menu();
void controls_menu();
void sons_menu();
// Difficulty, auto-fire, how player 2 joins, the pause when the window is left.
void jeu_menu();
// 1 edits player 1's keys, any other value player 2's.
void setup_keyboard_menu(int joueur);
// 1 when a joystick is installed and both its buttons are chosen; 0 when no
// joystick could be used (or the player left before), the buttons unchanged.
// With a pad plugged in, its buttons are chosen instead and the answer is 1
// (a pad left before both are chosen keeps its buttons).
int setup_joystick_menu();

// How the set-up installs the joystick driver: 0 on success, as
// install_joystick. A test puts a stand-in device here.
extern int (*installe_joystick)();
