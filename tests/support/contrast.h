// How well a text reads over play: the WCAG contrast of its letters against
// what surrounds them, and the stretch of the stage where play is brightest.
#pragma once

#include <allegro.h>

// WCAG relative luminance, 0..1, of a colour of the current colour depth,
// and of a pixel of a bitmap of any depth.
double luminance(int colour);
double luminance(BITMAP* b, int x, int y);
// The WCAG contrast ratio of two luminances, whichever is the lighter.
double contrast_ratio(double a, double b);

// The view whose rows y0..y1 of the screen are brightest on average among
// the columns the map scrolls through, composed by the screen routine and
// shown on the screen; returns its column. The stage must be loaded.
int show_brightest_stretch(int y0, int y1);

// The weakest letter contrast of a text: ink holds the text's pixels over
// its mask colour, shot the picture it was drawn on, with the same origin.
// Each 8-connected group of ink pixels is a letter; its contrast is the WCAG
// ratio of the mean luminance of its pixels in shot to the mean of the pixels
// within 2 of them that no letter covers. 0 when ink holds nothing.
double weakest_letter_contrast(BITMAP* shot, BITMAP* ink);
