// The names shown for Allegro's key codes on the key-assignment buttons.
#pragma once

constexpr int NOM_TOUCHE_MAX = 14;  // characters of the longest name

// Copies the name of the key code into out, which holds NOM_TOUCHE_MAX + 1 bytes.
void key_convert(char* out, int code);
// The same name, without a copy.
const char* nom_touche(int code);
