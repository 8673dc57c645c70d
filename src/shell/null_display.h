// A display that is only memory, so that the game draws and waits for keys
// with no window: a memory bitmap as the screen, behind a graphics driver
// that only knows its size, and a keyboard whose keys come from a routine.
#pragma once

// screen becomes a 640 x 480 memory bitmap; retrace, when given, runs at
// every wait for the vertical retrace.
void cree_ecran_memoire(void (*retrace)() = nullptr);
// The screen the library had before; nothing when no memory screen stands.
void libere_ecran_memoire();

// From now on every key wait of the game gets the scan code reponse()
// returns; vide_clavier never swallows one. A null reponse ends it.
void scripte_touches(int (*reponse)());
bool touches_scriptees();
