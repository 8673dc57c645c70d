// The option menus: players, controllers, keys, joystick buttons and volumes.
#pragma once

void options_menu();
