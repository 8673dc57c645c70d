// A small PNG writer for the previews and the icons: 8-bit RGB or RGBA, one zlib stream.
#include "mkassets.h"

#include "common/art.h"

#include <cstdio>
#include <vector>
#include <zlib.h>

namespace {

void put32(std::vector<unsigned char>& v, unsigned long x)
{
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<unsigned char>(x >> s));
}

void chunk(FILE* f, const char* type, const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> out;
    put32(out, data.size());
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(0, out.data() + 4, static_cast<uInt>(out.size() - 4)));
    std::fwrite(out.data(), 1, out.size(), f);
}

}  // namespace

namespace {

// The PNG file of rows already filtered (a 0 before each row): depth 8, colour type 2 or 6.
bool write_png_rows(const std::string& path, int w, int h, int colour_type, const std::vector<unsigned char>& raw)
{
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return false;
    packed.resize(packed_size);

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    std::fwrite(signature, 1, 8, f);
    std::vector<unsigned char> header;
    put32(header, static_cast<unsigned long>(w));
    put32(header, static_cast<unsigned long>(h));
    header.insert(header.end(), {8, static_cast<unsigned char>(colour_type), 0, 0, 0});
    chunk(f, "IHDR", header);
    chunk(f, "IDAT", packed);
    chunk(f, "IEND", {});
    return std::fclose(f) == 0;
}

}  // namespace

bool write_png(const std::string& path, BITMAP* bmp)
{
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<size_t>(bmp->h) * (bmp->w * 3 + 1));
    int depth = bitmap_color_depth(bmp);
    for (int y = 0; y < bmp->h; y++) {
        raw.push_back(0);
        for (int x = 0; x < bmp->w; x++) {
            int c = getpixel(bmp, x, y);
            raw.push_back(static_cast<unsigned char>(getr_depth(depth, c)));
            raw.push_back(static_cast<unsigned char>(getg_depth(depth, c)));
            raw.push_back(static_cast<unsigned char>(getb_depth(depth, c)));
        }
    }
    return write_png_rows(path, bmp->w, bmp->h, 2, raw);
}

bool write_png_rgba(const std::string& path, const Image& im)
{
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<size_t>(im.h) * (im.w * 4 + 1));
    for (int y = 0; y < im.h; y++) {
        raw.push_back(0);
        for (int x = 0; x < im.w; x++) {
            size_t k = static_cast<size_t>(y) * im.w + x;
            float a = im.a[k] < 0 ? 0 : im.a[k] > 1 ? 1 : im.a[k];
            for (int v : {im.c[k].r, im.c[k].g, im.c[k].b})
                raw.push_back(static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v));
            raw.push_back(static_cast<unsigned char>(a * 255.0f + 0.5f));
        }
    }
    return write_png_rows(path, im.w, im.h, 6, raw);
}
