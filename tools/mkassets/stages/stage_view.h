// The stage the game holds in memory, drawn for the previews: the level
// background, the tiles and the enemy line-up, in the game's own colours.
// Reads the game's state only (tile bitmaps, second_buffer, the sprite slots,
// the spawn table); kept apart from the rest of the builder so that the tests
// can draw with it.
#pragma once

#include <allegro.h>
#include <vector>

struct Ennemi_Struct;
struct Sprite_Struct;

// Map columns col0 on of map (laid out as the game's monde), as many as dst is
// wide, rows 1..14 at full size, drawn the way the screen draws them. The
// level background (second_buffer) repeats along the map at half the speed of
// the scenery.
void draw_map(BITMAP* dst, const unsigned char* map, int col0);

// One entry of the spawn table as the factory makes it.
struct LineupEntry {
    int x, y;                     // where its record starts
    int type;
    bool y_moved;                 // its y lay outside the play heights and the factory moved it
    bool in_scenery;
    const Sprite_Struct* frame;   // its first frame, borrowed from the sprite slots
    int left, right, top, bottom; // its box in world pixels
};

// Every written entry of tab_ennemis in order, the boss group included, each
// made by the game's factory for a moment to read its place, box and first
// frame. The sprite slots must be loaded; the factory's draws use rand().
std::vector<LineupEntry> read_lineup();

// Whether e lies in the scenery: its centre, or a midpoint of its box's edges
// taken a few pixels inside, is solid. A box resting on a floor or hanging
// from a ceiling is not in it.
bool in_scenery(const Ennemi_Struct* e);

// Each entry's first frame over a picture of the map from column col0 at full
// size, placed by its hot spot as the screen places it.
void draw_lineup(BITMAP* dst, const std::vector<LineupEntry>& lineup, int col0);

// Each entry's kind number beside it, and a red ring round those in the
// scenery, over a picture of the map from column col0 drawn at 1 / shrink of
// its size with its top at y0 of dst. Kinds whose y the factory moved are
// numbered in yellow.
void mark_lineup(BITMAP* dst, const std::vector<LineupEntry>& lineup, int col0, int shrink, int y0);
