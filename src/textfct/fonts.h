// The two bitmap fonts of the game and the text-drawing operations.
// Style 2 selects the lite font, any other value the normal font; CERNE may be
// added to either. Every draw writes the pen of both fonts; placement 3
// continues after the last text.
#pragma once

#include <allegro.h>
#include <cstdint>

constexpr int NB_GLYPHES = 96;  // character codes 32 to 127
constexpr int MARGE_CERNE = 2;
constexpr int PLACEMENT_SUITE = 3;  // continue one space after the pen
constexpr int PLACEMENT_POS = 4;    // at (x, y)
constexpr int STYLE_NORMAL = 1;
constexpr int STYLE_LITE = 2;
// Added to a style for the texts drawn over the stage: every letter ringed in
// a dark outline, so that it reads over rock, sprites and explosions.
constexpr int CERNE = 0x100;

struct POLICE {
    BITMAP* glyphe[NB_GLYPHES];
    BITMAP* cerne[NB_GLYPHES];  // each glyph's outline, MARGE_CERNE wider on every side
    int pos_x;
    int pos_y;
    int couleur;
};

extern POLICE* Normal_police;
extern POLICE* Lite_police;

int init_text_font(const char* normal_file, int normal_a, int normal_b,
                   const char* lite_file, int lite_a, int lite_b);

// The game's two fonts in its folder, and their inks in init_text_font's
// order: the normal font's two, then the lite font's two.
constexpr const char* POLICE_NORMALE_FILE = "files/police01.fnt";
constexpr const char* POLICE_LITE_FILE = "files/police01l.fnt";
struct Encre {
    int r, g, b;
};
constexpr int NB_ENCRES = 4;
inline constexpr Encre encres_polices[NB_ENCRES] = {
    {199, 251, 213}, {137, 176, 145}, {255, 208, 60}, {255, 166, 43}};
// The ink i of that table in the colour depth in use.
int encre_police(int i);
// init_text_font with the game's fonts of the folder dossier and their inks.
int charge_polices_jeu(const char* dossier);
void remove_text_font();
int get_normal_color();
int get_lite_color();
int longueur_texte(int style, const char* text);
int hauteur_char(int style);
// The tallest glyph of the text (its letters stand on the same top line).
int hauteur_texte(int style, const char* text);
int ecrit_texte(int placement, int style, BITMAP* bmp, const char* text, int x, int y);
int ecrit_uncar(int placement, int style, BITMAP* bmp, const char* text, int x, int y);
int ecrit_long(int style, BITMAP* bmp, int value, int width, int x, int y);
int get_bit(const uint32_t* word, int n);

POLICE* police_du_style(int style);
// Puts the shared pen of both fonts at (x, y).
void pose_plume(int x, int y);
