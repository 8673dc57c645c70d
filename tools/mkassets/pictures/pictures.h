// Shared pieces of the picture generators: the palette every picture draws
// from, the ship and the cat (drawn at any scale: sprites, icons, artwork),
// and one routine per datafile.
#pragma once

#include "common/art.h"
#include "mkassets.h"

#include <string>
#include <vector>

// The one-pixel outline round every sprite.
constexpr Rgb ink = {14, 10, 26};

// Player colours: ship 0 cool blue, ship 1 warm orange, both with white.
struct ShipPaint {
    Rgb hull, trim, flame_outer, flame_inner;
};
constexpr ShipPaint ship_paints[2] = {
    {{64, 128, 236}, {236, 242, 255}, {40, 150, 255}, {190, 245, 255}},
    {{244, 132, 36}, {255, 244, 230}, {255, 150, 30}, {255, 240, 170}},
};

// The ship seen from the side, nose right, in its 47 x 30 frame units:
// drawn into `im` with every coordinate times k, shifted by (ox, oy).
// `flame` 0..3 picks the engine glow.
void draw_ship(Image& im, const ShipPaint& paint, float k, float ox, float oy, int flame);
// The ship's four 47 x 30 frames, hot spot (30, 17), side by side.
Image ship_strip(const ShipPaint& paint);

// The cat, centred at (cx, cy), body about 30 units across, times k.
// pose 0..3 moves the tail and blinks; `paws_up` lifts the front paws.
void draw_cat(Image& im, float cx, float cy, float k, int pose, bool paws_up);
// The cat's head only (for the cockpit and the cage), about 18 units wide.
void draw_cat_head(Image& im, float cx, float cy, float k, bool blink);

// Ship 0 with the cat at the controls (the opening picture, the icons); `k`
// pixels per ship unit, its frame's top left at (ox, oy).
void ship_with_pilot(Image& im, float k, float ox, float oy);

// A line of letters in a dark outline with a drop shadow, over nothing;
// `paint` colours the letters by height, 0 at their top to 1 at their foot.
Image lettering(const std::string& text, int pixel_size, float slant, Rgb (*paint)(float t));
// The game's name in big warm letters with a dark outline, over nothing.
Image title_lettering(int pixel_size);
// Deep teal space with clouds and stars, filling the whole picture.
void starry_sky(Image& im, uint32_t seed);

// An enemy's or a boss's shot: a white-hot core in a ring of its hue lit from
// the top left, for the outline round it to close. Seen at once over any level.
void shot_orb(Image& im, float cx, float cy, float rx, float ry, Rgb hue);

// A bevelled frame round the rectangle x0..x1, y0..y1 (the frame lies outside it).
void bevel_frame(Image& im, int x0, int y0, int x1, int y1, int thickness, Rgb face);

// Writes one datafile and, with previews on, its contact sheet.
struct DatObject {
    Image picture;
    int frames;
    int hot_x, hot_y;
};
bool write_dat(const BuildContext& ctx, const std::string& name, const std::vector<DatObject>& objects);

// The generators behind make_pictures, one per datafile family.
bool make_genimg(const BuildContext& ctx);   // Datas/genimg.dat
bool make_sprites(const BuildContext& ctx);  // Datas/sprites.dat
bool make_bosses(const BuildContext& ctx);   // Datas/boss1.dat .. boss3.dat
bool make_menu(const BuildContext& ctx);     // Datas/menu.dat
bool make_levels(const BuildContext& ctx);   // Datas/level01.dat .. level03.dat

// Sprites over the level backgrounds at real size, to judge readability.
void preview_sprites_on_levels(const BuildContext& ctx, const std::vector<DatObject>& sprites);
