// F12 at any screen: the picture shown, 640 x 480, saved as a PNG in the
// player's pictures folder (shell/folders), and a short notice over the
// picture for two seconds. The notice is drawn on the screen only, and taken
// out of every screenshot.
#pragma once

#include <allegro.h>
#include <ctime>
#include <string>

// catwing-YYYYMMDD-HHMMSS.png; from rang 2 on, -2, -3 ... before the extension.
std::string nom_capture(const std::tm& quand, int rang);
// image as a new PNG in folder (made when missing) under the first free name
// of that time; the path written, or empty with why.
std::string ecrit_capture(BITMAP* image, const std::string& folder, const std::tm& quand, std::string* why);

// Draws the notice: a bitmap in the screen's colour depth whose mask colour
// is left out; saved says whether the screenshot was written.
using Cree_notice = BITMAP* (*)(bool saved);
// F12 is caught from now on, and kept out of the keyboard buffer.
void installe_capture(Cree_notice cree_notice);
void retire_capture();
// Called by every paced loop between its passes (shell/timers): takes the
// screenshot asked for, and keeps the notice on the screen until it expires.
void passe_capture();
// The screen's 640 x 480 picture into dst, the notice left out: for whatever
// reads the screen back (the fades).
void lit_ecran(BITMAP* dst);
// As if F12 had been pressed (tests).
void demande_capture();
