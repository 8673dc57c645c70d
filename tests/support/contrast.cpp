/*
 * Measures how readable text is over the game's picture, using relative luminance and the contrast
 * ratio of the web accessibility guidelines. show_brightest_stretch scrolls the view to the place
 * where a band of the screen is brightest, the hard case for light text. weakest_letter_contrast
 * then compares the pixels of each letter in a picture with those close around it and reports the
 * lowest ratio.
 */
#include "contrast.h"

#include "game/buffers.h"
#include "game/frame.h"
#include "game/screen.h"
#include "game/view.h"
#include "world/scroll.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int RING = 2;

// Undoes the sRGB curve, because luminance is a weighted sum of linear light; 0 gives 0 and 255
// gives 1.
double channel(int c)
{
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance_rgb(int r, int g, int b) { return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b); }

// Red and blue stand for green in the search: a sum of sRGB values is enough
// to rank the views, and far cheaper than the luminance.
int brightness(BITMAP* b, int x, int y)
{
    int d = bitmap_color_depth(b), c = getpixel(b, x, y);
    return getr_depth(d, c) + 2 * getg_depth(d, c) + getb_depth(d, c);
}


// Sets the three scroll positions together, at the exact start of a column, so that they agree as
// they do in avance_monde.
void place_view(int col)
{
    pos_tilex = col;
    pos_ecranx = 0;
    pos_mondex = 32 * col;
}

}  // namespace

// Reads the colour in the current colour depth; the overload below uses the bitmap's own depth.
double luminance(int colour) { return luminance_rgb(getr(colour), getg(colour), getb(colour)); }

double luminance(BITMAP* b, int x, int y)
{
    int d = bitmap_color_depth(b), c = getpixel(b, x, y);
    return luminance_rgb(getr_depth(d, c), getg_depth(d, c), getb_depth(d, c));
}

// The order of the arguments does not matter. White on black gives 1.05 / 0.05 = 21, equal values
// give 1.
double contrast_ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

int show_brightest_stretch(int y0, int y1)
{
    int best = 0;
    long brightest = -1;
    // Every other column and every fourth pixel: a stretch of rock is wider.
    for (int col = 0; col <= DERNIERE_COLONNE_DEFILEE; col += 2) {
        place_view(col);
        refresh_screen();
        long sum = 0;
        for (int y = y0; y <= y1; y += 4)
            for (int x = 0; x < 640; x += 4) sum += brightness(main_buffer, x + 16, y);
        // A strict comparison keeps the leftmost of equally bright columns.
        if (sum > brightest) brightest = sum, best = col;
    }
    // The search ends on the last column tried, so the best one has to be placed and drawn again
    // before it is shown.
    place_view(best);
    refresh_screen();
    montre_image();
    return best;
}

// ink marks the text by its pixels that differ from the mask colour; shot must show the same area
// at the same coordinates. Without ink the result is 0.
double weakest_letter_contrast(BITMAP* shot, BITMAP* ink)
{
    const int w = ink->w, h = ink->h, mask = bitmap_mask_color(ink);
    auto inked = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && getpixel(ink, x, y) != mask; };
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    double weakest = 0;
    bool any = false;
    for (int sy = 0; sy < h; sy++)
        for (int sx = 0; sx < w; sx++) {
            if (!inked(sx, sy) || seen[sy * w + sx]) continue;
            // Collects one connected group of ink, diagonals included, from an explicit stack. A
            // pixel is marked when pushed, so it enters once. Parts that do not touch, like the
            // dot of an i, count as separate letters.
            std::vector<int> letter, todo = {sy * w + sx};
            seen[sy * w + sx] = 1;
            while (!todo.empty()) {
                // Pixels are stored as y * w + x: with w = 10, 23 is the pixel (3, 2).
                int p = todo.back();
                todo.pop_back();
                letter.push_back(p);
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        int x = p % w + dx, y = p / w + dy;
                        if (inked(x, y) && !seen[y * w + x]) seen[y * w + x] = 1, todo.push_back(y * w + x);
                    }
            }
            std::vector<char> ring(seen.size(), 0);
            double on = 0, around = 0;
            int n_around = 0;
            for (int p : letter) {
                on += luminance(shot, p % w, p / w);
                for (int dy = -RING; dy <= RING; dy++)
                    for (int dx = -RING; dx <= RING; dx++) {
                        int x = p % w + dx, y = p / w + dy;
                        // Ink of neighbouring letters is left out of the surroundings, and ring
                        // lets each pixel count once although several letter pixels reach it.
                        if (x < 0 || y < 0 || x >= w || y >= h || inked(x, y) || ring[y * w + x]) continue;
                        ring[y * w + x] = 1;
                        around += luminance(shot, x, y);
                        n_around++;
                    }
            }
            // A letter with no free pixel around it is compared with black.
            double c = contrast_ratio(on / letter.size(), n_around ? around / n_around : 0);
            // The first letter sets the value; taking the minimum with the initial 0 would give 0
            // for every picture.
            weakest = any ? std::min(weakest, c) : c;
            any = true;
        }
    return weakest;
}
