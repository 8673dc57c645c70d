// Datas/menu.dat: the backdrop of every menu. The menu boxes (300 x 330 at
// 170, 150) take their colour from the point (320, 400), so the whole panel is
// that one calm colour. It is wider than the boxes so that the first stage's
// preparation lines (x 160 to about 475) stand inside its frame.
#include "pictures.h"

namespace {

constexpr int box_x0 = 152, box_y0 = 150, box_x1 = 487, box_y1 = 479;
// On the 16-bit grid, so the panel stays one colour in the game.
constexpr Rgb panel = {24, 44, 56};

Image backdrop()
{
    Image pic = new_image(640, 480);
    starry_sky(pic, 4321u);
    // The two ships climbing on the left, the cat waving on the right, drawn at
    // twice the size and shrunk for smooth edges.
    constexpr int s = 2;
    Image big = new_image(640 * s, 480 * s);
    draw_ship(big, ship_paints[0], 3.0f * s, 4.0f * s, 236.0f * s, 1);
    draw_ship(big, ship_paints[1], 2.4f * s, 30.0f * s, 330.0f * s, 2);
    draw_cat(big, 556.0f * s, 300.0f * s, 3.2f * s, 1, true);
    draw_image(pic, shrink(big, s), 0, 0);
    Image title = title_lettering(84);
    draw_image(pic, title, (640 - title.w) / 2, 18);
    dither_565(pic);
    fill_rect(pic, box_x0, box_y0, box_x1, box_y1, panel);
    bevel_frame(pic, box_x0, box_y0, box_x1, box_y1 + 4, 3, {60, 96, 112});
    return pic;
}

}  // namespace

bool make_menu(const BuildContext& ctx) { return write_dat(ctx, "menu", {{backdrop(), 1, -1, -1}}); }
