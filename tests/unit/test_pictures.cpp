// Every picture datafile of the game folder, loaded the way the game loads
// them (password set, 16-bit colour): objects, sizes, frame cuts, hot spots,
// and the tile sheets against the tile attributes.
#include "allegro_env.h"
#include "contrast.h"
#include "game/sprite_slots.h"
#include "shell/datafile.h"

#include "../../tools/mkassets/common/tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Owns one datafile for the length of a scope: the constructor brings up Allegro and loads by bare
// name, so "menu" becomes Datas/menu.dat, and the destructor unloads it. Bitmaps got through the
// index operator are borrowed and must not be used after the Loaded is gone. Do not copy one,
// since both copies would unload the same data. A failed load leaves data null, which callers
// check before they touch a picture.
struct Loaded {
    DATAFILE* data = nullptr;
    explicit Loaded(const std::string& name)
    {
        start_allegro_headless();
        data = charge_datafile(game_file("Datas/" + name + ".dat").c_str());
    }
    ~Loaded()
    {
        if (data) unload_datafile(data);
    }
    BITMAP* operator[](int n) const { return bitmap_du_datafile(data, n); }
    // Walks to the DAT_END entry that closes an Allegro datafile. A file that failed to load
    // counts 0, so a count check reports it instead of crashing.
    int count() const
    {
        int n = 0;
        while (data && data[n].type != DAT_END) n++;
        return n;
    }
};

// Callers must keep x and y inside the bitmap: Allegro's getpixel gives -1 outside it, which is
// not the mask colour and would pass for a drawn pixel.
bool drawn(BITMAP* b, int x, int y) { return getpixel(b, x, y) != bitmap_mask_color(b); }

// Weighted brightness on the 0 to 255 scale of the colour components. Do not mix it with
// luminance(), whose thresholds in these tests, such as 0.01 and 0.5, are on another scale.
float luma_at(BITMAP* b, int x, int y)
{
    int c = getpixel(b, x, y);
    return 0.299f * getr(c) + 0.587f * getg(c) + 0.114f * getb(c);
}

// Bounding box of the drawn pixels of one frame; empty when right < left.
struct Box {
    int left, top, right, bottom;
    int count;
};

// Scans the w columns that start at x0, over the full height. Left and right are relative to x0,
// so a box compares directly with a hot spot given in frame coordinates. All four edges are
// inclusive.
Box drawn_box(BITMAP* b, int x0, int w)
{
    // The box starts inside out, so the first drawn pixel sets all four edges; with no drawn
    // pixel, right stays -1, below left, and count stays 0.
    Box box{w, b->h, -1, -1, 0};
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < w; x++)
            if (drawn(b, x0 + x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                box.count++;
            }
    return box;
}

// Counts the drawn pixels of a rectangle given in sheet coordinates, which must lie inside the
// bitmap.
int drawn_in(BITMAP* b, int x0, int y0, int w, int h)
{
    int n = 0;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) n += drawn(b, x, y);
    return n;
}

// An object whose frames lie side by side in one row, all of the same width. The hot spot is
// measured from the top left of a frame and is shared by every frame.
struct Strip {
    int object, frames, hot_x, hot_y;
};

// Every frame is cut exactly, holds its hot spot, is not empty, and its drawing
// lies around the hot spot.
void check_strip(const Loaded& file, const Strip& s, const std::string& name)
{
    BITMAP* b = file[s.object];
    ASSERT_NE(b, nullptr) << name << " object " << s.object;
    EXPECT_EQ(b->w % s.frames, 0) << name << " object " << s.object << " is not " << s.frames << " whole frames";
    // A remainder would be dropped here and shift the later cuts, hence the check above. A 188
    // pixel strip of 4 frames gives 47 pixels a frame, with frame 2 starting at column 94.
    int fw = b->w / s.frames;
    EXPECT_LT(s.hot_x, fw) << name << " object " << s.object;
    EXPECT_LT(s.hot_y, b->h) << name << " object " << s.object;
    for (int f = 0; f < s.frames; f++) {
        Box box = drawn_box(b, f * fw, fw);
        // An empty box has no edges to compare with the hot spot. The ASSERT leaves only this
        // helper, so the calling test goes on with its next strip.
        ASSERT_GT(box.count, 0) << name << " object " << s.object << " frame " << f << " is empty";
        EXPECT_TRUE(box.left <= s.hot_x && s.hot_x <= box.right && box.top <= s.hot_y && s.hot_y <= box.bottom)
            << name << " object " << s.object << " frame " << f << ": hot spot (" << s.hot_x << ", " << s.hot_y
            << ") outside the drawing " << box.left << ".." << box.right << " x " << box.top << ".." << box.bottom;
    }
}


// What a player sees of a shot: its size, its core (the brightest quarter of its
// pixels), the colour between the core and the rim, and whether its rim is dark.
struct ShotLook {
    int w = 0, h = 0;
    double core = 0;
    int ring = 0;   // pixels between the core and the rim, and their mean colour
    double r = 0, g = 0, b = 0;
    // Starts true and is only ever cleared: one rim pixel that is too bright settles it for the
    // whole shot.
    bool dark_rim = true;
};

// Works in two passes: the first ranks the luminance of all drawn pixels to find the core, the
// second sorts each pixel into rim, ring or core. The shot needs at least one drawn pixel, because
// the core's floor is read from the ranked list.
ShotLook look_of(BITMAP* shot)
{
    ShotLook look;
    Box box = drawn_box(shot, 0, shot->w);
    look.w = box.right - box.left + 1;
    look.h = box.bottom - box.top + 1;
    std::vector<double> lum;
    for (int y = 0; y < shot->h; y++)
        for (int x = 0; x < shot->w; x++)
            if (drawn(shot, x, y)) lum.push_back(luminance(getpixel(shot, x, y)));
    // Sorting through reverse iterators puts the brightest pixel first.
    std::sort(lum.rbegin(), lum.rend());
    // Rounded up, so even a tiny shot has a core: 10 pixels give (10 + 3) / 4 = 3, and a single
    // pixel gives 1.
    size_t quarter = (lum.size() + 3) / 4;
    for (size_t i = 0; i < quarter; i++) look.core += lum[i] / quarter;
    // The darkest luminance still in the core. The ring test below is a strict less-than, so
    // pixels that tie with this value stay out of the ring.
    double core_floor = lum[quarter - 1];
    // The bounds are tested before the pixel is read, so a shot that touches the edge of its
    // bitmap still has a rim there.
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < shot->w && y < shot->h && drawn(shot, x, y); };
    for (int y = 0; y < shot->h; y++)
        for (int x = 0; x < shot->w; x++) {
            if (!inside(x, y)) continue;
            int c = getpixel(shot, x, y);
            // A rim pixel has an empty neighbour to the left, right, above or below; diagonal
            // neighbours do not count. The rim is tested first, so its pixels never tint the
            // ring's mean colour.
            if (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)) {
                look.dark_rim = look.dark_rim && luminance(c) < 0.01;
            } else if (luminance(c) < core_floor) {
                look.r += getr(c);
                look.g += getg(c);
                look.b += getb(c);
                look.ring++;
            }
        }
    // Without ring pixels the colour stays 0, 0, 0 and nothing is divided by zero; callers tell
    // this case by ring being 0.
    if (look.ring) {
        look.r /= look.ring;
        look.g /= look.ring;
        look.b /= look.ring;
    }
    return look;
}

// The brightest 16 x 16 patch of a level background: the worst place a shot can cross.
double brightest_patch(BITMAP* bg)
{
    double best = 0;
    // Patches step by 8 pixels, half their size, so they overlap and a bright spot that straddles
    // two patches is still caught by the one between them.
    for (int y0 = 0; y0 + 16 <= bg->h; y0 += 8)
        for (int x0 = 0; x0 + 16 <= bg->w; x0 += 8) {
            double sum = 0;
            for (int y = y0; y < y0 + 16; y++)
                for (int x = x0; x < x0 + 16; x++) sum += luminance(getpixel(bg, x, y));
            best = std::max(best, sum / 256);
        }
    return best;
}

// Mean luminance of the drawn pixels of a level's scenery tiles.
double scenery_luminance(BITMAP* sheet)
{
    double sum = 0;
    int n_px = 0;
    // Tile 0 is the blank tile, so the count starts at 1. Tiles with bit 0x01 are the solid ones
    // and are skipped; what remains is scenery.
    for (int n = 1; n < tile_count; n++) {
        if (tile_attribute(n) & 0x01) continue;
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                // The sheet holds 20 tiles of 32 x 32 a row: tile 47 is column 7 of row 2, so its
                // corner is at 224, 64.
                int px = 32 * (n % 20) + x, py = 32 * (n / 20) + y;
                if (!drawn(sheet, px, py)) continue;
                sum += luminance(getpixel(sheet, px, py));
                n_px++;
            }
    }
    return sum / n_px;
}

// Names without folder or extension, as Loaded takes them. A new picture datafile needs an entry
// here and one in the object count table below.
constexpr const char* all_files[] = {"ouverture", "menu", "genimg", "sprites", "boss1", "boss2", "boss3",
                                     "level01", "level02", "level03"};

}  // namespace

TEST(Pictures, EveryDatafileOpensWithThePasswordOnly)
{
    start_allegro_headless();
    for (const char* name : all_files) {
        std::string path = game_file(std::string("Datas/") + name + ".dat");
        // The load with the password comes first, to show that the file exists and is readable;
        // only then does a failed plain load point to the password.
        Loaded file(name);
        EXPECT_NE(file.data, nullptr) << path;
        // Allegro keeps one password for all packfiles, so clearing it outlasts this block. The
        // next Loaded depends on charge_datafile to set it again.
        packfile_password(nullptr);
        DATAFILE* plain = load_datafile(path.c_str());
        EXPECT_EQ(plain, nullptr) << path << " opens without the password";
        if (plain) unload_datafile(plain);
    }
}

TEST(Pictures, ObjectCountsAndFixedSizes)
{
    struct Size {
        const char* file;
        int object, w, h;
    };
    static const Size sizes[] = {
        {"genimg", 0, 73, 50},    {"genimg", 1, 73, 50},  {"genimg", 2, 188, 30}, {"genimg", 3, 188, 30},
        {"genimg", 4, 24, 15},    {"genimg", 5, 640, 32}, {"menu", 0, 640, 480},  {"ouverture", 0, 640, 480},
        {"ouverture", 1, 22, 20}, {"level01", 1, 640, 288}, {"level02", 1, 640, 288}, {"level03", 1, 640, 288},
    };
    for (const Size& s : sizes) {
        Loaded file(s.file);
        BITMAP* b = file[s.object];
        ASSERT_NE(b, nullptr) << s.file << " object " << s.object;
        EXPECT_EQ(b->w, s.w) << s.file << " object " << s.object;
        EXPECT_EQ(b->h, s.h) << s.file << " object " << s.object;
    }
    struct Count {
        const char* file;
        int objects;
    };
    static const Count counts[] = {{"ouverture", 2}, {"menu", 1}, {"genimg", 6}, {"sprites", 52}, {"boss1", 3},
                                   {"boss2", 3},     {"boss3", 3}, {"level01", 2}, {"level02", 2}, {"level03", 2}};
    for (const Count& c : counts) EXPECT_EQ(Loaded(c.file).count(), c.objects) << c.file;
}

TEST(Pictures, SpriteStripsAreCutIntoFramesAroundTheirHotSpots)
{
    Loaded sprites("sprites");
    ASSERT_NE(sprites.data, nullptr);
    // The built file against the game's slot table: every object cut into the
    // game's frames, each around the game's hot spot.
    for (const SlotRow& r : lignes_slots) check_strip(sprites, {r.object, r.frames, r.hot_x, r.hot_y}, "sprites.dat");

    Loaded genimg("genimg");
    ASSERT_NE(genimg.data, nullptr);
    // Objects 2 and 3 are the 188 pixel strips, cut into 47 pixel frames. A right edge of 44 or
    // more means the nose reaches one of the last three columns, 44 to 46.
    for (int ship : {2, 3}) {
        check_strip(genimg, {ship, 4, 30, 17}, "genimg.dat");
        // The nose points right, well past the hot spot.
        for (int f = 0; f < 4; f++) EXPECT_GE(drawn_box(genimg[ship], 47 * f, 47).right, 44) << "ship " << ship;
    }
}

TEST(Pictures, GroundAndCeilingEnemiesMeetTheirTile)
{
    // Placement puts a ground enemy's hot spot 20 pixels (16 for the column) above
    // the ground, and a ceiling turret's 20 pixels below the ceiling.
    struct Contact {
        int object;
        bool bottom;
        int row;
    };
    // Each sum is the hot spot's row plus its height above the ground. Object 23 has its hot spot
    // at row 16, so its lowest drawn row must be 36 in every frame, or it would float over the
    // ground or sink into it. The ceiling turret must touch row 0.
    static const Contact contacts[] = {{23, true, 16 + 20}, {24, true, 10 + 20}, {19, true, 16 + 16}, {25, false, 0}};
    Loaded sprites("sprites");
    ASSERT_NE(sprites.data, nullptr);
    for (const Contact& c : contacts) {
        BITMAP* b = sprites[c.object];
        ASSERT_NE(b, nullptr);
        for (int f = 0; f < 4; f++) {
            Box box = drawn_box(b, f * (b->w / 4), b->w / 4);
            EXPECT_EQ(c.bottom ? box.bottom : box.top, c.row) << "object " << c.object << " frame " << f;
        }
    }
}

TEST(Pictures, BossesLieRightOfTheirHotSpots)
{
    struct Boss {
        const char* file;
        int hot_x, hot_y;     // slot 112 of the stage
        int sub_hot_x, sub_hot_y;   // slot 113; -1: the picture's centre
    };
    static const Boss bosses[] = {{"boss1", 8, 68, -1, -1}, {"boss3", 8, 68, -1, -1}, {"boss2", 10, 68, 16, 16}};
    for (const Boss& boss : bosses) {
        Loaded file(boss.file);
        ASSERT_NE(file.data, nullptr) << boss.file;
        // The three boss files share one layout: object 0 is the second part, 1 the shot and 2 the
        // large picture. Each is checked as a strip of a single frame.
        BITMAP* sub = file[0];
        BITMAP* shot = file[1];
        BITMAP* big = file[2];
        ASSERT_TRUE(sub && shot && big) << boss.file;
        check_strip(file, {0, 1, boss.sub_hot_x < 0 ? sub->w / 2 : boss.sub_hot_x, boss.sub_hot_y < 0 ? sub->h / 2 : boss.sub_hot_y}, boss.file);
        check_strip(file, {1, 1, shot->w / 2, shot->h / 2}, boss.file);
        check_strip(file, {2, 1, boss.hot_x, boss.hot_y}, boss.file);
        // The death explosions spread over 85 pixels right of the hot spot and 70 above and below.
        Box box = drawn_box(big, 0, big->w);
        // For boss1, with its hot spot at 8, 68, the drawing must reach column 78, start at row 13
        // or higher and go down to row 123 at least.
        EXPECT_GE(box.right, boss.hot_x + 70) << boss.file;
        EXPECT_LE(box.top, boss.hot_y - 55) << boss.file;
        EXPECT_GE(box.bottom, boss.hot_y + 55) << boss.file;
        int left = 0, right = 0;
        // The hot spot's own column counts as right. A few pixels may lie to the left, but fewer
        // than a tenth of those on the right.
        for (int y = 0; y < big->h; y++)
            for (int x = 0; x < big->w; x++)
                if (drawn(big, x, y)) (x < boss.hot_x ? left : right)++;
        EXPECT_GT(right, 10 * left) << boss.file;
    }
}

TEST(Pictures, StatusGaugesRunFromRedToGreen)
{
    Loaded genimg("genimg");
    ASSERT_NE(genimg.data, nullptr);
    for (int object : {0, 1}) {
        BITMAP* b = genimg[object];
        ASSERT_NE(b, nullptr);
        // Below any real count, so level 0 passes the growth check even with nothing lit; the red
        // check then fails on 0 > 0.
        int lit_before = -1;
        for (int level = 0; level < 5; level++) {
            // How much of the row is lit, and in which hue.
            int lit = 0, red = 0, green = 0;
            for (int x = 0; x < 73; x++) {
                // The gauge stacks five levels of 10 rows each, and one line through the middle of
                // each is sampled: level 3 is read at row 35.
                int c = getpixel(b, x, level * 10 + 5);
                if (getr(c) + getg(c) > 200) {
                    lit++;
                    red += getr(c);
                    green += getg(c);
                }
            }
            EXPECT_GT(lit, lit_before) << "object " << object << " level " << level;
            lit_before = lit;
            if (level == 0) {
                EXPECT_GT(red, green) << "object " << object;
            }
            if (level == 4) {
                EXPECT_GT(green, red) << "object " << object;
            }
        }
    }
}

// The given share of a region's pixels is at most this luminance.
double luminance_quantile(BITMAP* b, int x0, int y0, int w, int h, float q)
{
    std::vector<double> l;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) l.push_back(luminance(getpixel(b, x, y)));
    std::sort(l.begin(), l.end());
    // The index is rounded down: for a 48 x 8 label, 0.9 of 383 gives entry 344 of the 384 sorted
    // values. The region must not be empty, since size() - 1 would wrap around.
    return l[static_cast<size_t>(q * (l.size() - 1))];
}

TEST(Pictures, StatusBarLabelsStandOutFromThePanel)
{
    Loaded genimg("genimg");
    ASSERT_NE(genimg.data, nullptr);
    BITMAP* bar = genimg[5];
    ASSERT_NE(bar, nullptr);
    struct Label {
        const char* name;
        int x, y, w, h;
    };
    static const Label labels[] = {
        {"ENERGY", 167, 4, 48, 8}, {"POWER", 327, 4, 40, 8}, {"SCORE", 445, 11, 40, 8}, {"CATWING", 254, 8, 61, 16},
    };
    for (const Label& l : labels) {
        // The bare panel beside the special-shot well, over the label's rows.
        double panel = luminance_quantile(bar, 157, l.y, 6, l.h, 0.5f);
        // The 0.9 quantile lands on the letters as long as they fill more than a tenth of the box,
        // and a few stray bright pixels cannot decide the result.
        double letters = luminance_quantile(bar, l.x, l.y, l.w, l.h, 0.9f);
        EXPECT_GE(contrast_ratio(letters, panel), 4.5) << l.name;
    }
}

TEST(Pictures, MenuBoxAreaIsOnePanelColour)
{
    Loaded menu("menu");
    ASSERT_NE(menu.data, nullptr);
    BITMAP* b = menu[0];
    ASSERT_NE(b, nullptr);
    // The reference pixel lies inside the area compared below, and every one of the 300 x 330
    // pixels must match it exactly, so even a dithered panel fails.
    int panel = getpixel(b, 320, 400);
    int odd = 0;
    for (int y = 150; y <= 479; y++)
        for (int x = 170; x <= 469; x++) odd += getpixel(b, x, y) != panel;
    EXPECT_EQ(odd, 0);
    // Dark enough for the menus' light text.
    EXPECT_LT(luma_at(b, 320, 400), 80.0f);
}

// The opening picture waits for a key and says so: a line of light letters
// over the dark ground at its foot.
TEST(Pictures, OpeningPictureAsksForAKey)
{
    Loaded opening("ouverture");
    ASSERT_NE(opening.data, nullptr);
    BITMAP* b = opening[0];
    ASSERT_NE(b, nullptr);
    int light = 0;
    // The region is 320 x 70, or 22400 pixels, so the 400 light ones asked for are under 2
    // percent: enough for a line of text without fixing its wording or place.
    for (int y = 400; y < 470; y++)
        for (int x = 160; x < 480; x++) light += luminance(getpixel(b, x, y)) > 0.5f;
    EXPECT_GT(light, 400);
}

TEST(Pictures, PointerTipIsItsTopLeftPixel)
{
    Loaded opening("ouverture");
    ASSERT_NE(opening.data, nullptr);
    BITMAP* b = opening[1];
    ASSERT_NE(b, nullptr);
    // The pointer is 22 x 20, so the two empty pixels are its top right and bottom left corners. A
    // picture with an opaque background would fail there.
    EXPECT_TRUE(drawn(b, 0, 0));
    EXPECT_FALSE(drawn(b, 21, 0));
    EXPECT_FALSE(drawn(b, 0, 19));
}

TEST(Pictures, LevelBackgroundsWrapWithoutASeam)
{
    for (const char* name : {"level01", "level02", "level03"}) {
        Loaded level(name);
        ASSERT_NE(level.data, nullptr) << name;
        BITMAP* bg = level[0];
        ASSERT_NE(bg, nullptr);
        // The step measure below reads columns up to 799 and rows up to 447, so a smaller picture
        // would be sampled outside its bounds.
        EXPECT_GE(bg->w, 800) << name;
        EXPECT_GE(bg->h, 448) << name;
        // The rotation joins column 799 to column 0: that join must be no rougher
        // than the picture's own neighbouring columns. Columns are taken four at a
        // time, which averages out the ordered dither of the 16-bit colours.
        auto block_step = [&](int a, int b) {
            float sum = 0;
            for (int y = 0; y < 448; y++) {
                float da = 0, db = 0;
                for (int k = 0; k < 4; k++) {
                    da += luma_at(bg, a + k, y);
                    db += luma_at(bg, b + k, y);
                }
                // The four columns are summed before the difference is taken, so dither cancels
                // within a block; taking differences pixel by pixel would count it as roughness.
                sum += std::fabs(da - db) / 4;
            }
            return sum / 448;
        };
        float typical = 0;
        // The first block runs from 0 to 792 in steps of 4, which makes 199 neighbouring pairs,
        // the divisor below. The pair 796 and 0 is the join itself and is left out of the average.
        for (int x = 0; x + 4 < 800; x += 4) typical += block_step(x, x + 4);
        typical /= 199;
        EXPECT_LE(block_step(796, 0), typical * 1.5f) << name;
    }
}

TEST(Pictures, TileSheetsAgreeWithTheTileAttributes)
{
    for (const char* name : {"level01", "level02", "level03"}) {
        Loaded level(name);
        ASSERT_NE(level.data, nullptr) << name;
        BITMAP* sheet = level[1];
        BITMAP* bg = level[0];
        ASSERT_TRUE(sheet && bg);
        auto cell_x = [](int n) { return 32 * (n % 20); };
        auto cell_y = [](int n) { return 32 * (n / 20); };
        float solid_luma = 0, scenery_luma = 0;
        int solid_px = 0, scenery_px = 0;
        for (int n = 0; n < tile_count; n++) {
            // Bit 0x01 marks a solid tile, 0x02 a ground tile and 0x04 a full square, while 0x08
            // to 0x40 mark single solid quarters.
            unsigned char a = tile_attribute(n);
            int x0 = cell_x(n), y0 = cell_y(n);
            if (n == 0) {
                EXPECT_EQ(drawn_in(sheet, x0, y0, 32, 32), 0);
                continue;
            }
            if (!(a & 0x01)) {
                // Scenery: partial, never a wall's full square.
                int covered = drawn_in(sheet, x0, y0, 32, 32);
                for (int y = 0; y < 32; y++)
                    for (int x = 0; x < 32; x++)
                        if (drawn(sheet, x0 + x, y0 + y)) {
                            scenery_luma += luma_at(sheet, x0 + x, y0 + y);
                            scenery_px++;
                        }
                // At most 768 of the tile's 1024 pixels may be drawn.
                EXPECT_LE(covered, 32 * 32 * 3 / 4) << name << " scenery tile " << n << " looks like a wall";
                continue;
            }
            // Indexed by row, then column: 0x08 is top left, 0x10 top right, 0x20 bottom left and
            // 0x40 bottom right. An attribute of 0x09 thus asks for a filled top left quarter and
            // three empty ones.
            static const unsigned char quarter_bit[2][2] = {{0x08, 0x10}, {0x20, 0x40}};
            for (int qy = 0; qy < 2; qy++)
                for (int qx = 0; qx < 2; qx++) {
                    bool solid = (a & 0x04) || (a & quarter_bit[qy][qx]);
                    int mask_px = 0;
                    for (int y = 0; y < 16; y++)
                        for (int x = 0; x < 16; x++) {
                            int px = x0 + 16 * qx + x, py = y0 + 16 * qy + y;
                            if (!drawn(sheet, px, py)) mask_px++;
                            else if (a & 0x04) {
                                solid_luma += luma_at(sheet, px, py);
                                solid_px++;
                            }
                        }
                    // A quarter is all or nothing: 0 masked pixels when solid, all 256 when open.
                    // One stray pixel fails, since the picture would no longer show what the
                    // attribute says is solid.
                    EXPECT_EQ(mask_px, solid ? 0 : 256) << name << " tile " << n << " quarter " << qx << "," << qy;
                }
            if (a & 0x02) {
                // A ground tile shows its top surface: its top rows are the brightest.
                float top = 0, body = 0;
                for (int x = 0; x < 32; x++) {
                    // Rows 0 to 2 are the surface and rows 8 to 31 the body; rows 3 to 7 are left
                    // out so that a gradual shading between them does not count for either.
                    for (int y = 0; y < 3; y++) top += luma_at(sheet, x0 + x, y0 + y);
                    for (int y = 8; y < 32; y++) body += luma_at(sheet, x0 + x, y0 + y);
                }
                EXPECT_GT(top / (32 * 3), body / (32 * 24) + 10) << name << " ground tile " << n;
            }
        }
        // These stop the test before the averages divide by zero.
        ASSERT_GT(solid_px, 0);
        ASSERT_GT(scenery_px, 0);
        solid_luma /= solid_px;
        scenery_luma /= scenery_px;
        EXPECT_LT(scenery_luma, solid_luma * 0.8f) << name << ": scenery must read as background";
        float bg_luma = 0;
        // One pixel in 16 is enough for an average: 112 rows of 200 samples over the 800 x 448
        // area, which is the divisor below.
        for (int y = 0; y < 448; y += 4)
            for (int x = 0; x < 800; x += 4) bg_luma += luma_at(bg, x, y);
        bg_luma /= (200 * 112);
        EXPECT_LT(bg_luma, solid_luma * 0.8f) << name << ": the background must stay behind the tiles";
    }
}

TEST(Pictures, EnemyShotsStandOutOfEveryLevel)
{
    // What a shot crosses in each level: the background on average, its
    // brightest patch, and the scenery tiles.
    struct Backdrop {
        double mean, brightest, scenery;
    };
    Backdrop backdrops[3];
    for (int level = 0; level < 3; level++) {
        Loaded file("level0" + std::to_string(level + 1));
        ASSERT_TRUE(file[0] && file[1]);
        BITMAP* bg = file[0];
        double sum = 0;
        for (int y = 0; y < bg->h; y++)
            for (int x = 0; x < bg->w; x++) sum += luminance(getpixel(bg, x, y));
        backdrops[level] = {sum / (bg->w * bg->h), brightest_patch(bg), scenery_luminance(file[1])};
    }
    // The five enemy kinds, then each stage's boss shot.
    struct Shot {
        const char* file;
        int object;
    };
    static const Shot enemy_shots[] = {{"sprites", 40}, {"sprites", 41}, {"sprites", 42}, {"sprites", 43},
                                       {"sprites", 44}, {"boss1", 1},    {"boss2", 1},    {"boss3", 1}};
    // Filled in the order of the table above. The pairwise check at the end relies on the first
    // five being sprites 40 to 44, with the boss shots after them.
    std::vector<ShotLook> looks;
    for (const Shot& s : enemy_shots) {
        Loaded file(s.file);
        ASSERT_NE(file[s.object], nullptr) << s.file << " object " << s.object;
        ShotLook look = look_of(file[s.object]);
        looks.push_back(look);
        std::string name = std::string(s.file) + " object " + std::to_string(s.object);
        EXPECT_GE(std::min(look.w, look.h), 9) << name << " is " << look.w << " x " << look.h;
        EXPECT_TRUE(look.dark_rim) << name;
        // A saturated warm ring: red, orange or magenta, never the players' cyan.
        ASSERT_GT(look.ring, 0) << name << " has no ring";
        double hi = std::max({look.r, look.g, look.b}), lo = std::min({look.r, look.g, look.b});
        EXPECT_TRUE(look.r >= look.g && look.r >= look.b) << name << " ring " << look.r << ", " << look.g << ", " << look.b;
        // The spread of the components over the largest one, as a saturation: a ring of 240, 100,
        // 60 gives 180 / 240 = 0.75 and passes, while a grey ring gives 0.
        EXPECT_GE((hi - lo) / hi, 0.5) << name << " ring " << look.r << ", " << look.g << ", " << look.b;
        for (int level = 0; level < 3; level++) {
            const Backdrop& bd = backdrops[level];
            std::string where = name + " over level " + std::to_string(level + 1) + ", core " + std::to_string(look.core);
            // The average background is what a shot crosses most of the time, so it asks for the
            // higher ratio; the brightest patch and the scenery are held to 4.5.
            EXPECT_GE(contrast_ratio(look.core, bd.mean), 8.0) << where << ", background " << bd.mean;
            EXPECT_GE(contrast_ratio(look.core, bd.brightest), 4.5) << where << ", brightest patch " << bd.brightest;
            EXPECT_GE(contrast_ratio(look.core, bd.scenery), 4.5) << where << ", scenery " << bd.scenery;
        }
    }
    // The enemy kinds differ by their size or by their colour.
    for (int i = 0; i < 5; i++)
        for (int j = i + 1; j < 5; j++) {
            const ShotLook &a = looks[i], &b = looks[j];
            // Distance between the mean ring colours, on the 0 to 255 scale. It matters only for
            // shots of equal size: rings of 240, 100, 60 and 240, 60, 100 are about 57 apart and
            // would count as alike.
            double d = std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
            EXPECT_TRUE(a.w != b.w || a.h != b.h || d >= 60) << "objects " << 40 + i << " and " << 40 + j << " look alike";
        }
    // The players' shots stay cyan and white.
    Loaded sprites("sprites");
    for (int object : {33, 34, 35, 36, 37, 38, 39, 45}) {
        ShotLook look = look_of(sprites[object]);
        // Compares the ring's mean colour. A shot without a ring leaves both values at 0 and fails
        // as well.
        EXPECT_GT(look.b, look.r) << "player shot " << object;
    }
}
