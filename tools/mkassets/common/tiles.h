// Tile numbers of the three tile sheets: their collision attributes (the
// game's own table, bits 0x01 blocks, 0x02 ground surface, 0x04 whole cell
// solid, 0x08/0x10/0x20/0x40 the top-left, top-right, bottom-left and
// bottom-right quarters) and what each one shows, which the level pictures
// draw and the stage blocks choose from.
#pragma once

#include "world/stage.h"

// Attribute of a tile number 0..255, from the game's table.
constexpr unsigned char tile_attribute(int n)
{
    for (const AttributRow& r : lignes_attributs)
        if (n >= r.first && n <= r.last) return r.value;
    return 0;
}

constexpr int tile_count = NB_TILES;   // tile numbers 0..176 have a picture

static_assert(tile_attribute(6) == 0 && tile_attribute(133) == 0 && tile_attribute(93) == 0);
static_assert(tile_attribute(176) == 0x85 && tile_attribute(87) == 0x07 && tile_attribute(52) == 0x71);

// What a tile shows, the same in the three levels, each level in its own
// materials. Every solid tile's texture joins seamlessly with any solid
// neighbour; the ends, faces and undersides draw an exposed edge and belong
// where the cell on that side is empty.
enum TileRole : unsigned char {
    r_empty,
    r_ground, r_ground_left, r_ground_right, r_ground_both,   // ground tops; the ends open on that side
    r_interior,                                                 // inside the rock
    r_under, r_under_left, r_under_right,                       // ceiling undersides
    r_face_left, r_face_right,                                  // wall faces open on that side
    // Shapes by attribute: a solid quarter shows the ground surface on its top
    // where that top is open (inside the cell, and at the cell's top when the
    // cell's bottom row is solid: the steps of a rising slope) and a dark
    // underside where its bottom is open.
    r_quarter,
    r_marked,                                                   // a marked block
    // Scenery: no collision, dark, drawn behind the play.
    r_rubble,                                                   // small rubble on the ground
    r_stand, r_hang,     // drawn at the bottom of the cell, from its top
    r_vpipe_top, r_vpipe_mid, r_vpipe_bottom,                   // a pipe or pillar
    r_hpipe_left, r_hpipe_mid, r_hpipe_right,                   // a pipe or beam
    r_pipe_cross,
    r_tall_top, r_tall_bottom,          // a tall piece: its top stands over its bottom
    r_float,                                                    // free-floating details
    r_border,                           // the border value of rows 0 and 15, never drawn
};

struct TileLook {
    int first, last;
    TileRole role;
    int material;   // 0 the level's main rock or metal, 1 its second material (slabs, plating, bricks)
    int variant;    // the variant `first` is drawn as; each next tile the next one
};

// One row per run of tiles drawn alike. The first interior tile of a material
// is its plain one, the calm texture most cells show.
inline constexpr TileLook tile_looks[] = {
    {0, 0, r_empty, 0, 0},
    {1, 2, r_ground, 0, 0},
    {3, 3, r_interior, 0, 0},
    {4, 4, r_ground_left, 0, 0},
    {5, 5, r_ground_right, 0, 0},
    {6, 6, r_rubble, 0, 0},
    {7, 10, r_interior, 0, 0},
    {11, 11, r_ground, 0, 0},
    {12, 12, r_ground_both, 0, 0},      // one cell wide
    {13, 15, r_ground, 0, 0},
    {16, 17, r_under, 0, 0},
    {18, 18, r_under_left, 0, 0},
    {19, 19, r_under_right, 0, 0},
    {20, 20, r_face_left, 0, 0},
    {21, 21, r_face_right, 0, 0},
    {22, 42, r_interior, 0, 0},
    {43, 58, r_quarter, 0, 0},
    {59, 66, r_quarter, 1, 0},
    {67, 67, r_ground_left, 1, 0},
    {68, 69, r_ground, 1, 0},
    {70, 70, r_ground_right, 1, 0},
    {71, 71, r_ground_both, 1, 0},
    {72, 75, r_interior, 1, 0},
    {76, 77, r_under, 1, 0},
    {78, 78, r_under_left, 1, 0},
    {79, 79, r_under_right, 1, 0},
    {80, 80, r_face_left, 1, 0},
    {81, 81, r_face_right, 1, 0},
    {82, 86, r_interior, 1, 0},
    {87, 87, r_ground, 1, 0},
    {88, 92, r_interior, 1, 0},
    {93, 100, r_stand, 0, 0},
    {101, 108, r_hang, 0, 0},
    {109, 109, r_vpipe_top, 0, 0},
    {110, 110, r_vpipe_mid, 0, 0},
    {111, 111, r_vpipe_bottom, 0, 0},
    {112, 112, r_hpipe_left, 0, 0},
    {113, 113, r_hpipe_mid, 0, 0},
    {114, 114, r_hpipe_right, 0, 0},
    {115, 115, r_pipe_cross, 0, 0},
    {116, 116, r_vpipe_mid, 0, 1},      // banded: a chain's links
    {117, 117, r_hpipe_mid, 0, 1},
    {118, 121, r_tall_top, 0, 0},       // each over its bottom: 118 over 122 ... 121 over 125
    {122, 125, r_tall_bottom, 0, 0},
    {126, 132, r_float, 0, 0},
    {133, 133, r_border, 0, 0},
    {134, 149, r_stand, 0, 3},
    {150, 165, r_hang, 0, 0},
    {166, 174, r_float, 0, 0},
    {175, 175, r_interior, 0, 0},
    {176, 176, r_marked, 1, 0},
};

constexpr bool looks_cover_every_tile()
{
    int next = 0;
    for (const TileLook& l : tile_looks) {
        if (l.first != next || l.last < l.first) return false;
        next = l.last + 1;
    }
    return next == tile_count;
}
static_assert(looks_cover_every_tile(), "one look per tile number 0..176, in order");

constexpr const TileLook& look_of(int n)
{
    for (const TileLook& l : tile_looks)
        if (n >= l.first && n <= l.last) return l;
    return tile_looks[0];
}

// Solid roles block, scenery never does.
constexpr bool roles_match_attributes()
{
    for (int n = 1; n < tile_count; n++)
        if (((tile_attribute(n) & ATT_BLOQUE) != 0) == (look_of(n).role >= r_rubble)) return false;
    return true;
}
static_assert(roles_match_attributes(), "solid tiles block, scenery does not");

// How many tiles show `role` in `material`, and the k-th of them by number.
constexpr int role_count(TileRole role, int material = 0)
{
    int count = 0;
    for (const TileLook& l : tile_looks)
        if (l.role == role && l.material == material) count += l.last - l.first + 1;
    return count;
}

constexpr int role_tile(TileRole role, int material = 0, int k = 0)
{
    for (const TileLook& l : tile_looks) {
        if (l.role != role || l.material != material) continue;
        if (k <= l.last - l.first) return l.first + k;
        k -= l.last - l.first + 1;
    }
    return 0;
}
