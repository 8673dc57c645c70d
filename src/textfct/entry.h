// Typing a text or a number straight onto a bitmap, with the typed glyphs
// echoed, a cursor at the next position, and what lay under each cell put
// back when it is erased; Escape leaves the field as it found it. Both block
// until Enter or a cancel and leave the keyboard buffer empty.
#pragma once

#include <allegro.h>

constexpr int TEXTE_MAX = 59;    // characters of a text entry
constexpr int CHIFFRES_MAX = 28; // digits of a number entry; one more cancels

// 1 when confirmed with Enter, 0 when cancelled with Escape. out holds
// maxlen + 1 bytes (maxlen held to 0..59) and always ends with a NUL: the text
// typed, "nobody" for Enter on an empty entry, " " when cancelled.
int get_texte(int style, BITMAP* bmp, char* out, int maxlen, int x, int y);
// The number typed, held to the int range; 0 when cancelled or empty.
int get_int(int style, BITMAP* bmp, int x, int y);
