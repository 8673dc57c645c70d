// Technical messages: the library's own font straight on the screen, then a
// wait for a key. The texts are 8-bit Latin-1.
#pragma once

void message_attente(const char* text, int x, int y, int color);

// A file the game cannot do without: one line on the console, path and why.
void signale_fichier(const char* path, const char* why);
// The same, then "FICHIER <path> PAS CHARGE ! !" on the screen and a key.
void message_fichier(const char* path, const char* why);
