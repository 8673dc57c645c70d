// The mouse pointer drawn into a picture by the game, as the library's
// show_mouse draws it on a memory bitmap (the library's sprite, its focus,
// nothing while the pointer is outside the window), but without the library's
// clock thread, which would redraw it whenever the mouse moves: the pointer
// stays where it was put until it is put again or taken off.
#pragma once

#include <allegro.h>

// Takes the pointer off the picture it is on, what it hid put back; then,
// unless b is null, puts it on b under the mouse, keeping what it hides.
void montre_pointeur(BITMAP* b);
