// Tile numbers of the three tile sheets: their collision attributes (the
// game's own table, bits 0x01 blocks, 0x02 ground surface, 0x04 whole cell
// solid, 0x08/0x10/0x20/0x40 the top-left, top-right, bottom-left and
// bottom-right quarters) and what each one shows.
#pragma once

#include "world/stage.h"

// Attribute of a tile number 0..255, from the game's table.
constexpr unsigned char tile_attribute(int n)
{
    for (const AttributRow& r : attribut_rows)
        if (n >= r.first && n <= r.last) return r.value;
    return 0;
}

constexpr int tile_count = NB_TILES;   // tile numbers 0..176 have a picture

static_assert(tile_attribute(6) == 0 && tile_attribute(133) == 0 && tile_attribute(93) == 0);
static_assert(tile_attribute(176) == 0x85 && tile_attribute(87) == 0x07 && tile_attribute(52) == 0x71);

// What the tiles show, the same in the three levels (each level in its own
// material). "Primary" is the level's main rock or metal, "secondary" its
// second material (slabs, plating, bricks). Every solid tile's texture joins
// seamlessly with any solid neighbour; the "end", "face" and "underside"
// tiles draw an exposed edge and belong where the cell on that side is empty.
//
//  0              empty, never drawn
//  1, 2           primary ground top, flat                        (0x07)
//  3              primary interior, plain                         (0x05)
//  4 / 5          primary ground top, left end / right end        (0x07)
//  6              small rubble on the ground, no collision        (0x00)
//  7..10          primary interior variants
//  11, 13..15     primary ground top, flat variants
//  12             primary ground top, both ends (one cell wide)
//  16, 17         primary ceiling underside, flat
//  18 / 19        primary ceiling underside, left end / right end
//  20 / 21        primary wall face: left side open / right side open
//  22..42, 175    primary interior variants
//  43..58         primary quarter tiles (shapes by attribute): a solid quarter
//                 shows the ground surface on its top where that top is open
//                 (inside the cell, and at the cell's top when the cell's
//                 bottom row is solid: the steps of a rising slope) and a
//                 dark underside where its bottom is open
//  59..66         secondary quarter tiles, same rules
//  67 / 70        secondary ground top, left end / right end
//  68, 69, 87     secondary ground top, flat
//  71             secondary ground top, both ends
//  72..75         secondary interior
//  76, 77         secondary underside, flat
//  78 / 79        secondary underside, left end / right end
//  80 / 81        secondary wall face: left side open / right side open
//  82..86, 88..92 secondary interior variants
//  176            secondary interior, marked block
// Scenery (no collision, dark, drawn behind the play):
//  93..100, 134..149   standing on the ground (drawn at the bottom of the cell)
//  101..108, 150..165  hanging from a ceiling (drawn from the top of the cell)
//  109 / 110 / 111     vertical pipe or pillar: top end / middle / bottom end
//  112 / 113 / 114     horizontal pipe or beam: left end / middle / right end
//  115                 pipe crossing
//  116 / 117           vertical / horizontal middle variant
//  118..121            tall pieces, upper halves, each placed directly above
//                      its lower half 122..125 (118 over 122, ... 121 over 125)
//  126..132, 166..174  free-floating background details
//  133                 the border value of rows 0 and 15: never drawn, empty
