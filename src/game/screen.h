// Composition of one frame of play in main_buffer, with the status bar kept
// up to date piece by piece.
#pragma once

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

struct Explo_Struct;

// What an explosion shows: its frame's picture, translucent with an opacity,
// over a rectangle of main_buffer.
struct Vue_explosion {
    const Explo_Struct* explosion;
    BITMAP* image;
    int alpha;
    Zone_image z;
};

// An explosion's frame advances once its counter passes periode; false, the
// explosion freed, after its sixth frame.
bool avance_explosion(Explo_Struct* e, int periode);
// What it shows now, translucent with alpha - 32 * frame at its position
// moved by (dx, dy), less the frame's hot spot; false when its frame has no
// picture.
bool vue_explosion(const Explo_Struct* e, int alpha, int dx, int dy, Vue_explosion* v);
void dessine_explosion(const Vue_explosion& v);

// Every explosion, in list order, advanced and drawn. Play and the end show
// differ only in these four values.
void anime_explosions(int periode, int alpha, int dx, int dy);

// Background, tiles, shots, ships, enemies, explosions (animated and retired
// here), status bar and, with F1, the debug lines.
void refresh_screen();

// The fade in of a picture laid out like main_buffer, whose visible part
// starts at column pos_ecranx + 16.
void highcolor_fade_in(BITMAP* bitmap, int speed);
