#include "shell/datafile.h"

const char* datafile_password() { return CATWING_DATAFILE_PASSWORD; }

DATAFILE* charge_datafile(const char* path, std::string* why)
{
    if (!verifie_datafile(path, why)) return nullptr;
    packfile_password(datafile_password());
    DATAFILE* data = load_datafile(path);
    packfile_password(nullptr);
    if (!data && why) *why = "unreadable";
    return data;
}

DATAFILE* charge_datafile(const char* path, const ObjetAttendu* attendus, int nb, std::string* why)
{
    DATAFILE* data = charge_datafile(path, why);
    if (data && !verifie_objets(data, attendus, nb, why)) {
        unload_datafile(data);
        return nullptr;
    }
    return data;
}

BITMAP* datafile_bitmap(DATAFILE* data, int n)
{
    if (!data || n < 0) return nullptr;
    for (int i = 0; i <= n; i++)
        if (data[i].type == DAT_END) return nullptr;
    if (data[n].type != DAT_BITMAP) return nullptr;
    return static_cast<BITMAP*>(data[n].dat);
}

// The writer sits beside the loader so that both speak one layout: the asset
// builder and the tests write every datafile through it.
namespace {

// Stored in the game's own 16-bit colours (5-6-5, red high): the game then
// loads the pictures without converting them and unpacks half the bytes.
// The pictures are drawn for 16-bit colours, so nothing is lost.
void write_bitmap_object(PACKFILE* f, BITMAP* bmp)
{
    pack_mputl(DAT_BITMAP, f);
    PACKFILE* chunk = pack_fopen_chunk(f, FALSE);
    pack_mputw(16, chunk);
    pack_mputw(bmp->w, chunk);
    pack_mputw(bmp->h, chunk);
    int depth = bitmap_color_depth(bmp);
    for (int y = 0; y < bmp->h; y++) {
        for (int x = 0; x < bmp->w; x++) {
            int c = getpixel(bmp, x, y);
            int r = getr_depth(depth, c), g = getg_depth(depth, c), b = getb_depth(depth, c);
            pack_iputw((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3), chunk);
        }
    }
    pack_fclose_chunk(chunk);
}

}  // namespace

bool write_datafile(const std::string& path, const std::vector<BITMAP*>& bitmaps)
{
    for (BITMAP* b : bitmaps)
        if (!b) return false;
    packfile_password(datafile_password());
    PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_PACKED);
    if (!f) {
        packfile_password(nullptr);
        return false;
    }
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(static_cast<long>(bitmaps.size()), f);
    for (BITMAP* b : bitmaps) write_bitmap_object(f, b);
    int err = pack_ferror(f);
    pack_fclose(f);
    packfile_password(nullptr);
    return err == 0;
}
