#include "fixture_datafile.h"

#include "shell/datafile.h"

bool write_fixture_datafile(const std::string& path, const std::vector<BITMAP*>& bitmaps)
{
    packfile_password(datafile_password());
    // The packfile reads the password as it writes: keep it set until closed.
    PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_PACKED);
    if (!f) {
        packfile_password(nullptr);
        return false;
    }
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(static_cast<long>(bitmaps.size()), f);
    for (BITMAP* bmp : bitmaps) {
        pack_mputl(DAT_BITMAP, f);
        PACKFILE* chunk = pack_fopen_chunk(f, FALSE);
        pack_mputw(24, chunk);
        pack_mputw(bmp->w, chunk);
        pack_mputw(bmp->h, chunk);
        int depth = bitmap_color_depth(bmp);
        for (int y = 0; y < bmp->h; y++)
            for (int x = 0; x < bmp->w; x++) {
                int c = getpixel(bmp, x, y);
                pack_putc(getr_depth(depth, c), chunk);
                pack_putc(getg_depth(depth, c), chunk);
                pack_putc(getb_depth(depth, c), chunk);
            }
        pack_fclose_chunk(chunk);
    }
    int err = pack_ferror(f);
    pack_fclose(f);
    packfile_password(nullptr);
    return err == 0;
}

BITMAP* filled_bitmap(int w, int h, int r, int g, int b)
{
    BITMAP* bmp = create_bitmap(w, h);
    clear_to_color(bmp, makecol(r, g, b));
    return bmp;
}
