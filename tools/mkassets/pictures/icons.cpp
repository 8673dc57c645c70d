// The files of a desktop installation: the launcher's icons, ship 0 with
// the cat at the controls on a round badge of the teal cavern, and a fresh
// default table for the installed game folder.
#include "pictures.h"

#include <sys/stat.h>

namespace {

constexpr int icon_sizes[] = {48, 128, 256};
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
    if (ctx.desktop_dir.empty()) return 0;
    bool ok = true;
    for (int size : icon_sizes) {
        std::string folder = ctx.desktop_dir + "/icons/hicolor/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/apps";
        ok = ok && folders(folder) && write_png_rgba(folder + "/catwing.png", icon(size));
    }
    return ok && write_default_table(ctx.desktop_dir) ? 0 : 1;
}
