// The sprite slots: the frames every object but a ship borrows, cut from
// sprites.dat and the boss file of the stage.
#pragma once

#include <allegro.h>

#include "game/sprite_slots.h"

// One animation frame. Tab_sprite owns these; object records borrow them.
struct Sprite_Struct {
    BITMAP* image;
    int hot_x;     // drawn with the hot spot on the object's position
    int hot_y;
};

// A record owning image; null when no memory can be had.
Sprite_Struct* cree_sprite(BITMAP* image, int hot_x, int hot_y);
// Frees the record and its image.
void libere_sprite(Sprite_Struct* s);

// Fills the sprite slots from "./Datas/sprites.dat" and the boss file of the
// stage. False, after a message and a key, when a file is missing or lacks a
// picture; the slots filled so far stay for destroy_sprites.
bool load_sprites();
// Cuts object of data into frames (a horizontal strip when frames > 1) and
// stores them from slot first on, each with the hot spot (hot_x, hot_y).
void transfert_data(DATAFILE* data, int object, int first, int frames, int hot_x, int hot_y);
// Replaces the boss pictures by those of the current Stage.
bool MaJ_Boss();
void destroy_sprites();
