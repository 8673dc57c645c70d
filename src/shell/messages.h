// Technical messages: the library's own font straight on the screen, then a
// wait for a key.
#pragma once

void message_attente(const char* text, int x, int y, int color);
