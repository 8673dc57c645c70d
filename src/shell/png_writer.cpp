/*
 * Writes pixels out as PNG through libpng. A bitmap is first flattened to RGB bytes; the path
 * writer opens the file and passes its stream to ecrit_png_pixels, which owns libpng's structures
 * and leaves the calls that may jump to ecrit_avec_libpng. Failure travels back as false, and the
 * path writer then removes its file.
 */
#include "shell/png_writer.h"

#include <csetjmp>
#include <png.h>

namespace {

// libpng reports its faults by a long jump back here: only plain pointers
// live across it.
bool ecrit_avec_libpng(png_structp png, png_infop info, FILE* f, int w, int h, int canaux,
                       const unsigned char* pixels)
{
    // A fault in a libpng call below returns here a second time, non-zero. Nothing is freed here:
    // the caller destroys the structures either way.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 canaux == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < h; y++)
        png_write_row(png, pixels + static_cast<size_t>(y) * w * canaux);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool ecrit_png_pixels(FILE* f, int w, int h, int canaux, const unsigned char* pixels)
{
    if (!f || w <= 0 || h <= 0 || (canaux != 3 && canaux != 4)) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool ok = info && ecrit_avec_libpng(png, info, f, w, h, canaux, pixels);
    // info is null when its creation failed, and then only png is destroyed.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // The flush brings out errors still hidden in the stdio buffer; f stays open for the caller.
    return ok && std::fflush(f) == 0 && !std::ferror(f);
}

std::vector<unsigned char> pixels_rgb(BITMAP* image)
{
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<size_t>(image->w) * image->h * 3);
    int depth = bitmap_color_depth(image);
    for (int y = 0; y < image->h; y++)
        for (int x = 0; x < image->w; x++) {
            int c = getpixel(image, x, y);
            rgb.push_back(static_cast<unsigned char>(getr_depth(depth, c)));
            rgb.push_back(static_cast<unsigned char>(getg_depth(depth, c)));
            rgb.push_back(static_cast<unsigned char>(getb_depth(depth, c)));
        }
    return rgb;
}

bool ecrit_png_fichier(const char* path, int w, int h, int canaux, const unsigned char* pixels)
{
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = ecrit_png_pixels(f, w, h, canaux, pixels);
    if (std::fclose(f) != 0) ok = false;
    // Opening with "wb" has already emptied any older file, so after a failure nothing is left at
    // path.
    if (!ok) std::remove(path);
    return ok;
}

bool ecrit_png(const char* path, BITMAP* image)
{
    std::vector<unsigned char> rgb = pixels_rgb(image);
    return ecrit_png_fichier(path, image->w, image->h, 3, rgb.data());
}
