// Drawing a whole bitmap into another: plain, masked or translucent. Between
// two separate 16-bit memory bitmaps (every picture of a game) the rows are
// handled here directly; anything else goes through Allegro's own routines,
// which draw the same.
#pragma once

#include <allegro.h>

// Every pixel of src with its top left at (x, y) of dst, clipped to dst's
// clipping rectangle (to its edges when clipping is off).
void copie_bitmap(BITMAP* src, BITMAP* dst, int x, int y);
// The same, skipping src's mask colour: Allegro's masked_blit.
void copie_masquee(BITMAP* src, BITMAP* dst, int x, int y);
// Each pixel of src that is not its mask colour mixed over dst with the
// opacity alpha (0 to 255): Allegro's draw_trans_sprite with
// set_trans_blender(…, alpha).
void copie_translucide(BITMAP* src, BITMAP* dst, int x, int y, int alpha);

// A new w x h memory bitmap holding the top left of src, cleared first so that
// what src lacks stays 0; null when no memory can be had.
BITMAP* duplique_bitmap(BITMAP* src, int w, int h);
