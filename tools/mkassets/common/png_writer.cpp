// The previews and the icons, written by the game's own PNG writer (libpng).
#include "mkassets.h"

#include "common/art.h"
#include "shell/png_writer.h"

#include <vector>

bool write_png(const std::string& path, BITMAP* bmp) { return ecrit_png(path.c_str(), bmp); }

bool write_png_rgba(const std::string& path, const Image& im)
{
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<size_t>(im.h) * im.w * 4);
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) {
            size_t k = static_cast<size_t>(y) * im.w + x;
            float a = im.a[k] < 0 ? 0 : im.a[k] > 1 ? 1 : im.a[k];
            for (int v : {im.c[k].r, im.c[k].g, im.c[k].b})
                rgba.push_back(static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v));
            // Adding 0.5 rounds to nearest instead of truncating, so coverage 0.5 gives 128; the
            // clamp on a keeps the sum below 256.
            rgba.push_back(static_cast<unsigned char>(a * 255.0f + 0.5f));
        }
    return ecrit_png_fichier(path.c_str(), im.w, im.h, 4, rgba.data());
}
