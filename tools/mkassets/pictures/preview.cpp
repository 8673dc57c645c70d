// Preview of a moment of play on each level: sprites at their real size over
// the background and the tiles, placed by their hot spots as the game places
// them, effects half transparent. For judging readability, not read by the game.
#include "pictures.h"

#include "shell/datafile.h"

namespace {

// Draws frame f of an object with its hot spot at (x, y).
void place(Image& scene, const DatObject& o, int f, int x, int y, float alpha = 1.0f)
{
    int fw = o.picture.w / o.frames;
    draw_image(scene, crop(o.picture, f * fw, 0, fw, o.picture.h), x - o.hot_x, y - o.hot_y, alpha);
}

void put_tile(Image& scene, const Image& sheet, int n, int col, int row)
{
    draw_image(scene, crop(sheet, 32 * (n % 20), 32 * (n / 20), 32, 32), 32 * col, 32 * row);
}

}  // namespace

void preview_sprites_on_levels(const BuildContext& ctx, const std::vector<DatObject>& s)
{
    Image ships[2] = {ship_strip(ship_paints[0]), ship_strip(ship_paints[1])};
    for (int level = 1; level <= 3; level++) {
        std::string name = "level0" + std::to_string(level);
        DATAFILE* data = charge_datafile(path_in(ctx, "Datas/" + name + ".dat").c_str());
        BITMAP* bg = bitmap_du_datafile(data, 0);
        BITMAP* sheet_bmp = bitmap_du_datafile(data, 1);
        if (!bg || !sheet_bmp) {
            if (data) unload_datafile(data);
            continue;
        }
        Image scene = crop(from_bitmap(bg), 0, 0, 640, 448);
        Image sheet = from_bitmap(sheet_bmp);
        unload_datafile(data);
        // A ceiling above, a floor below with a step, scenery in between.
        for (int c = 0; c < 20; c++) {
            put_tile(scene, sheet, 3, c, 0);
            put_tile(scene, sheet, c % 5 == 2 ? 17 : 16, c, 1);
            put_tile(scene, sheet, c < 14 ? (c % 4 == 1 ? 2 : 1) : 3, c, 12);
            put_tile(scene, sheet, 3, c, 13);
        }
        put_tile(scene, sheet, 4, 14, 11);
        for (int c = 15; c < 20; c++) put_tile(scene, sheet, c == 17 ? 11 : 1, c, 11);
        put_tile(scene, sheet, 101, 3, 2);
        put_tile(scene, sheet, 150, 11, 2);
        put_tile(scene, sheet, 93, 6, 11);
        put_tile(scene, sheet, 96, 12, 11);
        put_tile(scene, sheet, 118, 9, 10);
        put_tile(scene, sheet, 122, 9, 11);
        put_tile(scene, sheet, 126, 17, 6);

        // Ground enemies stand 20 above the floor (16 for a column), turrets hang 20 below the ceiling.
        int floor = 12 * 32, step = 11 * 32, ceiling = 2 * 32;
        place(scene, s[23], 0, 200, floor - 20);
        place(scene, s[24], 1, 290, floor - 20);
        for (int k = 0; k < 3; k++) place(scene, s[19], k, 560, step - 16 - 32 * k);
        place(scene, s[25], 2, 150, ceiling + 20);
        place(scene, s[25], 0, 420, ceiling + 20);
        // Flyers, the hunter, a mine, a drifter, a missile.
        place(scene, s[17], 0, 330, 150);
        place(scene, s[17], 2, 370, 170);
        place(scene, s[20], 1, 470, 220);
        place(scene, s[21], 1, 520, 120);
        place(scene, s[22], 2, 600, 260);
        place(scene, s[26], 0, 420, 300);
        place(scene, s[18], 1, 250, 110);
        // Bonuses, the cage and the cat.
        int bonus_x = 30;
        for (int o : {30, 31, 6, 9, 11, 7, 10, 8, 13}) {
            place(scene, s[o], 1, bonus_x + s[o].picture.w / (2 * s[o].frames), 420 - 12);
            bonus_x += s[o].picture.w / s[o].frames + 8;
        }
        place(scene, s[15], 0, 380, 360);
        place(scene, s[16], 1, 440, 350);
        // Ships, their shots and the enemies' shots.
        DatObject ship0{ships[0], 4, 30, 17}, ship1{ships[1], 4, 30, 17};
        place(scene, ship0, 1, 80, 200);
        place(scene, ship1, 2, 80, 290);
        place(scene, s[29], 2, 80, 290, 125 / 255.0f);
        place(scene, s[33], 0, 130, 205);
        place(scene, s[33], 0, 180, 205);
        place(scene, s[34], 0, 130, 295);
        place(scene, s[35], 0, 175, 300);
        place(scene, s[37], 0, 215, 290);
        place(scene, s[36], 0, 100, 340);
        place(scene, s[45], 0, 250, 250);
        int shot_x = 280;
        for (int o : {40, 41, 42, 43, 44}) {
            place(scene, s[o], 0, shot_x, 240);
            shot_x += 18;
        }
        // Explosions as the game draws them: translucent, fading with age.
        place(scene, s[2], 0, 520, 330, 168 / 255.0f);
        place(scene, s[12], 2, 360, 420 - 12, 136 / 255.0f);
        place(scene, s[49], 0, 470, 240, 200 / 255.0f);
        place(scene, s[32], 1, 200, 366, 168 / 255.0f);
        place(scene, s[28], 2, 40, 205, 136 / 255.0f);

        // The status bar under the play area, as the game fills it in.
        Image frame = new_image(640, 480);
        draw_image(frame, scene, 0, 0);
        DATAFILE* gen = charge_datafile(path_in(ctx, "Datas/genimg.dat").c_str());
        if (BITMAP* bar = bitmap_du_datafile(gen, 5)) {
            Image status = from_bitmap(bar);
            Image icon = from_bitmap(bitmap_du_datafile(gen, 4));
            Image life = from_bitmap(bitmap_du_datafile(gen, 1)), power = from_bitmap(bitmap_du_datafile(gen, 0));
            for (int i = 0; i < 3; i++) draw_image(status, icon, 15 + 26 * i, 8);
            for (int i = 0; i < 3; i++) fill_rect(status, 145, 27 - 6 * i, 152, 28 - 6 * i, {239, 201, 94});
            draw_image(status, crop(life, 0, 10 * (level + 1), 73, 10), 167, 17);
            draw_image(status, crop(power, 0, 10 * (level - 1), 73, 10), 327, 17);
            small_text(status, 544, 10, " 12340", {199, 251, 213});
            draw_image(frame, status, 0, 448);
        }
        if (gen) unload_datafile(gen);
        BITMAP* out = to_bitmap(frame);
        if (out) {
            write_png(ctx.preview_dir + "/play_" + name + ".png", out);
            destroy_bitmap(out);
        }
    }
}
