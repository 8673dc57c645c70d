// Technical messages: the library's own font straight on the screen, then a
// wait for a key, and always a line on the console. The texts are 8-bit Latin-1.
#pragma once

// The colour of the technical messages: readable on the black of any screen.
int couleur_message();

// The text on the console and on the screen, then a key typed after it
// (the keys typed before are dropped); no wait once the program is quitting.
void message_attente(const char* text, int x, int y, int color);

// A file the game cannot do without: one line on the console, path and why.
void signale_fichier(const char* path, const char* why);
// The same, then "FICHIER <path> PAS CHARGE ! !" on the screen and a key; the
// program then ends in order with status 1.
void message_fichier(const char* path, const char* why);

// A start-up failure told in the library's message window: the console line
// first, and the graphics mode left, so that the window can be answered.
void message_bibliotheque(const char* text);
