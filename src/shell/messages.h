// Technical messages: the library's own font straight on the screen, then a
// wait for a key. The texts are 8-bit Latin-1.
#pragma once

void message_attente(const char* text, int x, int y, int color);
