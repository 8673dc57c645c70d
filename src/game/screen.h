// Composition of one frame of play in main_buffer, with the status bar kept
// up to date piece by piece.
#pragma once

#include <vector>

struct BITMAP;
struct Sprite_Struct;

// Status bar, in statut_buffer.
constexpr int STATUT_Y = 448;   // where it sits in main_buffer

// Where a frame drawn for world position (posx, posy) lands in main_buffer.
int ecran_x(const Sprite_Struct* s, float posx);
int ecran_y(const Sprite_Struct* s, float posy);

// A rectangle of main_buffer.
struct Zone_image {
    int x, y, w, h;
};

// Every explosion, in list order: its frame advances once its counter passes
// periode, it is drawn translucent with alpha - 32 * frame at its position
// moved by (dx, dy), less the frame's hot spot, and freed after its sixth
// frame. Play and the end show differ only in these four values. The
// rectangles drawn go to zones where it is given.
void anime_explosions(int periode, int alpha, int dx, int dy, std::vector<Zone_image>* zones = nullptr);

// Background, tiles, shots, ships, enemies, explosions (animated and retired
// here), status bar and, with F1, the debug lines.
void refresh_screen();

// The fade in of a picture laid out like main_buffer, whose visible part
// starts at column pos_ecranx + 16.
void highcolor_fade_in(BITMAP* bitmap, int speed);
