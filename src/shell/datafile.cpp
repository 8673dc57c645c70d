#include "shell/datafile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

const char* mot_de_passe_datafile() { return CATWING_DATAFILE_PASSWORD; }

namespace {

bool ecrit_tout(int fd, const unsigned char* p, size_t n)
{
    while (n > 0) {
        ssize_t k = write(fd, p, n);
        if (k <= 0) return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

// The library's unpacker can read bytes of its window it never wrote, so two
// decodings of one damaged file may differ: the loader is given the very bytes
// the walk accepted, as a plain datafile held in memory.
DATAFILE* charge_octets(const std::vector<unsigned char>& octets, std::string* why)
{
    int fd = memfd_create("catwing-datafile", MFD_CLOEXEC);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return nullptr;
    }
    const unsigned char magie[4] = {F_NOPACK_MAGIC >> 24 & 0xFF, F_NOPACK_MAGIC >> 16 & 0xFF,
                                    F_NOPACK_MAGIC >> 8 & 0xFF, F_NOPACK_MAGIC & 0xFF};
    DATAFILE* data = nullptr;
    // a file-size limit refuses these writes too: it is named then
    const bool ecrit = ecrit_tout(fd, magie, sizeof magie) && ecrit_tout(fd, octets.data(), octets.size());
    const std::string faute = ecrit ? "unreadable" : std::string("not loaded: ") + std::strerror(errno);
    if (ecrit) {
        char chemin[32];
        std::snprintf(chemin, sizeof chemin, "/proc/self/fd/%d", fd);
        data = load_datafile(chemin);
    }
    close(fd);
    if (!data && why) *why = faute;
    return data;
}

}  // namespace

DATAFILE* charge_datafile(const char* path, std::string* why)
{
    std::vector<unsigned char> octets;
    if (!decode_datafile(path, &octets, why) || !verifie_octets_datafile(octets, why)) return nullptr;
    return charge_octets(octets, why);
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

BITMAP* bitmap_du_datafile(DATAFILE* data, int n)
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
void ecrit_objet_bitmap(PACKFILE* f, BITMAP* bmp)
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

bool ecrit_datafile(const std::string& path, const std::vector<BITMAP*>& bitmaps)
{
    for (BITMAP* b : bitmaps)
        if (!b) return false;
    packfile_password(mot_de_passe_datafile());
    PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_PACKED);
    if (!f) {
        packfile_password(nullptr);
        return false;
    }
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(static_cast<long>(bitmaps.size()), f);
    for (BITMAP* b : bitmaps) ecrit_objet_bitmap(f, b);
    int err = pack_ferror(f);
    pack_fclose(f);
    packfile_password(nullptr);
    return err == 0;
}
