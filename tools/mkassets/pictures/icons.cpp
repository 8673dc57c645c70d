// The launcher's icons, ship 0 with the cat at the controls on a round badge
// of the teal cavern: the window's own copy in the game folder, and for a
// desktop installation the hicolor PNGs and a fresh default table.
#include "pictures.h"

#include <cstdint>
#include <sys/stat.h>

namespace {

constexpr int icon_sizes[] = {48, 128, 256};
constexpr int window_icon_sizes[] = {32, 48, 128};   // what docks and task bars show
constexpr int OVERSAMPLING = 4;   // drawn four times larger, then shrunk, for smooth edges

Image icon(int size)
{
    const int n = size * OVERSAMPLING;
    const float c = n / 2.0f;
    Image big = new_image(n, n);
    // the badge: the cavern's colour, lit from the top left, with a dark rim
    fill_ellipse(big, c, c, c * 0.97f, c * 0.97f, ink);
    ball(big, c, c, c * 0.90f, c * 0.90f, ramp_of({9, 73, 89}));
    glow(big, c * 0.7f, c * 0.62f, c * 0.55f, {120, 220, 255}, 0.35f);
    // the ship across it, nose right
    float k = n * 0.84f / 47.0f;
    ship_with_pilot(big, k, (n - 47.0f * k) / 2.0f, (n - 30.0f * k) / 2.0f + n * 0.03f);
    return shrink(big, OVERSAMPLING);
}

void put_word(std::vector<unsigned char>& bytes, uint32_t v)
{
    for (int k = 0; k < 4; k++) bytes.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

int channel(float v) { return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<int>(v + 0.5f); }

bool folders(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0755);
        if (slash == std::string::npos) break;
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int make_desktop(const BuildContext& ctx)
{
    // the layout of _NET_WM_ICON, in little-endian words: the game sets it as is
    std::vector<unsigned char> words;
    for (int size : window_icon_sizes) {
        Image im = icon(size);
        put_word(words, size);
        put_word(words, size);
        for (size_t k = 0; k < im.c.size(); k++) {
            uint32_t a = channel(im.a[k] * 255.0f);
            put_word(words, a << 24 | uint32_t(channel(im.c[k].r)) << 16 | uint32_t(channel(im.c[k].g)) << 8 |
                                uint32_t(channel(im.c[k].b)));
        }
    }
    bool ok = write_file(path_in(ctx, "Datas/window_icon.bin"), words);
    if (ctx.desktop_dir.empty()) return ok ? 0 : 1;
    for (int size : icon_sizes) {
        std::string folder = ctx.desktop_dir + "/icons/hicolor/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/apps";
        ok = ok && folders(folder) && write_png_rgba(folder + "/catwing.png", icon(size));
    }
    return ok && write_default_table(ctx.desktop_dir) ? 0 : 1;
}
