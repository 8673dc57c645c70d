#include "shell/datafile_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <vector>

#include "shell/datafile.h"
#include "shell/regular_file.h"

namespace {

// Far above anything the game holds; a bigger count is a damaged header.
constexpr long MAX_OBJETS = 4096;
constexpr long MAX_COTE = 8192;
constexpr int MAX_PROFONDEUR = 8;
constexpr long TETE_IMAGE = 6;   // depth, width, height: three 16-bit words
// The decoded stream of the biggest game file is a few megabytes.
constexpr size_t MAX_DECODES = 256u << 20;

struct Marche {
    PACKFILE* f;
    std::string* why;
    long lus;   // bytes taken from the stream so far
};

bool echec(Marche& m, const std::string& text)
{
    if (m.why) *m.why = text;
    return false;
}

bool lit(Marche& m, unsigned char* out, long n)
{
    long got = pack_fread(out, n, m.f);
    if (got > 0) m.lus += got;
    return got == n;
}

bool lit_long(Marche& m, int32_t* v)
{
    unsigned char b[4];
    if (!lit(m, b, 4)) return false;
    *v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]);
    return true;
}

bool lit_mot(Marche& m, int* v)
{
    unsigned char b[2];
    if (!lit(m, b, 2)) return false;
    *v = static_cast<int16_t>(b[0] << 8 | b[1]);
    return true;
}

bool saute(Marche& m, long n)
{
    unsigned char tampon[4096];
    while (n > 0) {
        long part = n < static_cast<long>(sizeof tampon) ? n : static_cast<long>(sizeof tampon);
        if (!lit(m, tampon, part)) return false;
        n -= part;
    }
    return true;
}

std::string objet(int n) { return "object " + std::to_string(n); }

// Bytes per pixel the loader reads for a depth; 0 for a depth it does not know.
long octets_pixel(int bits)
{
    switch (bits) {
    case 8: return 1;
    case 15:
    case 16: return 2;
    case 24: return 3;
    case 32:
    case -32: return 4;
    default: return 0;
    }
}

bool marche_objets(Marche& m, int profondeur);

bool echec_simple(std::string* why, const char* text)
{
    if (why) *why = text;
    return false;
}

// A stream read from bytes in memory.
struct Memoire {
    const unsigned char* data;
    size_t size, pos;
};

int m_getc(void* u)
{
    Memoire* m = static_cast<Memoire*>(u);
    return m->pos < m->size ? m->data[m->pos++] : EOF;
}
long m_fread(void* p, long n, void* u)
{
    Memoire* m = static_cast<Memoire*>(u);
    size_t k = n < 0 ? 0 : std::min(static_cast<size_t>(n), m->size - m->pos);
    if (k > 0) std::memcpy(p, m->data + m->pos, k);
    m->pos += k;
    return static_cast<long>(k);
}
int m_ungetc(int c, void* u)
{
    Memoire* m = static_cast<Memoire*>(u);
    if (m->pos == 0) return EOF;
    m->pos--;
    return c;
}
int m_fseek(void* u, int off)
{
    Memoire* m = static_cast<Memoire*>(u);
    m->pos = off < 0 || m->pos + static_cast<size_t>(off) > m->size ? m->size : m->pos + off;
    return 0;
}
int m_feof(void* u)
{
    Memoire* m = static_cast<Memoire*>(u);
    return m->pos >= m->size;
}
int m_fclose(void*) { return 0; }
int m_ferror(void*) { return 0; }
int m_putc(int, void*) { return EOF; }
long m_fwrite(const void*, long, void*) { return 0; }

PACKFILE_VTABLE vtable_memoire = {m_fclose, m_getc, m_ungetc, m_fread, m_putc, m_fwrite, m_fseek, m_feof, m_ferror};

bool marche_image(Marche& m, int n, long taille)
{
    if (taille < TETE_IMAGE) return echec(m, objet(n) + ": bitmap header cut");
    int bits, w, h;
    if (!lit_mot(m, &bits) || !lit_mot(m, &w) || !lit_mot(m, &h))
        return echec(m, objet(n) + ": bitmap header cut");
    long bpp = octets_pixel(bits);
    if (bpp == 0) return echec(m, objet(n) + ": bitmap of unknown colour depth");
    if (w < 1 || h < 1 || w > MAX_COTE || h > MAX_COTE)
        return echec(m, objet(n) + ": bitmap of impossible size");
    // 32-bit pictures without alpha are stored in three bytes a pixel
    long min = TETE_IMAGE + static_cast<long>(w) * h * (bits == 32 ? 3 : bpp);
    if (taille < min) return echec(m, objet(n) + ": bitmap smaller than its pixels");
    if (!saute(m, taille - TETE_IMAGE)) return echec(m, objet(n) + ": bitmap data cut");
    return true;
}

bool marche_objet(Marche& m, int n, int32_t type, int profondeur)
{
    int32_t taille, taille_origine;
    if (!lit_long(m, &taille) || !lit_long(m, &taille_origine))
        return echec(m, objet(n) + ": header cut");
    if (taille < 0 || taille_origine < 0 || taille != taille_origine)
        return echec(m, objet(n) + ": compressed or damaged object");
    if (type == DAT_BITMAP) return marche_image(m, n, taille);
    // the loaders of the other kinds trust counts inside their data
    if (type != DAT_FILE && type != DAT_DATA) return echec(m, objet(n) + ": of a kind the game does not use");
    if (type == DAT_FILE) {
        long debut = m.lus;
        if (!marche_objets(m, profondeur + 1)) return false;
        if (m.lus - debut != taille) return echec(m, objet(n) + ": nested datafile of the wrong size");
        return true;
    }
    if (!saute(m, taille)) return echec(m, objet(n) + ": data cut");
    return true;
}

bool marche_objets(Marche& m, int profondeur)
{
    if (profondeur > MAX_PROFONDEUR) return echec(m, "datafiles nested too deep");
    int32_t nb;
    if (!lit_long(m, &nb)) return echec(m, "object count cut");
    if (nb < 0 || nb > MAX_OBJETS) return echec(m, "impossible object count");
    for (int n = 0; n < nb; n++) {
        int32_t type;
        for (;;) {
            if (!lit_long(m, &type)) return echec(m, objet(n) + ": header cut");
            if (type != DAT_PROPERTY) break;
            int32_t genre, taille;
            if (!lit_long(m, &genre) || !lit_long(m, &taille) || taille < 0 || !saute(m, taille))
                return echec(m, objet(n) + ": property cut");
        }
        if (!marche_objet(m, n, type, profondeur)) return false;
    }
    return true;
}

}  // namespace

bool verifie_flux_datafile(PACKFILE* f, std::string* why)
{
    Marche m = {f, why, 0};
    int32_t magic;
    if (!lit_long(m, &magic) || magic != DAT_MAGIC) return echec(m, "not a datafile");
    return marche_objets(m, 0);
}

bool verifie_octets_datafile(const std::vector<unsigned char>& octets, std::string* why)
{
    Memoire m = {octets.data(), octets.size(), 0};
    PACKFILE* f = pack_fopen_vtable(&vtable_memoire, &m);
    if (!f) {
        if (why) *why = "out of memory";
        return false;
    }
    bool ok = verifie_flux_datafile(f, why);
    pack_fclose(f);
    return ok;
}

bool decode_datafile(const char* path, std::vector<unsigned char>* octets, std::string* why)
{
    octets->clear();
    if (!verifie_fichier_regulier(path, FICHIER_DATAFILE, why)) return false;
    packfile_password(mot_de_passe_datafile());
    PACKFILE* f = pack_fopen(path, F_READ_PACKED);
    bool ok = f != nullptr;
    if (!ok && why) *why = "missing or unreadable";
    unsigned char bloc[65536];
    long n;
    while (ok && (n = pack_fread(bloc, sizeof bloc, f)) > 0) {
        octets->insert(octets->end(), bloc, bloc + n);
        if (octets->size() > MAX_DECODES) ok = echec_simple(why, "larger than any game file");
    }
    if (f) pack_fclose(f);
    packfile_password(nullptr);
    return ok;
}

bool verifie_datafile(const char* path, std::string* why)
{
    std::vector<unsigned char> octets;
    return decode_datafile(path, &octets, why) && verifie_octets_datafile(octets, why);
}

bool verifie_objets(const DATAFILE* data, const ObjetAttendu* attendus, int nb, std::string* why)
{
    auto faux = [why](int n, const char* text) {
        if (why) *why = objet(n) + ": " + text;
        return false;
    };
    if (!data) return faux(0, "missing");
    for (int n = 0; n < nb; n++) {
        if (data[n].type == DAT_END) return faux(n, "missing");
        const ObjetAttendu& a = attendus[n];
        if (data[n].type != a.type || !data[n].dat) return faux(n, "of the wrong kind");
        if (a.type != DAT_BITMAP) continue;
        const BITMAP* b = static_cast<const BITMAP*>(data[n].dat);
        if ((a.w && b->w != a.w) || (a.h && b->h != a.h))
            return faux(n, ("of the wrong size " + std::to_string(b->w) + " x " + std::to_string(b->h)).c_str());
        if (b->w < a.frames) return faux(n, "narrower than its frames");
    }
    return true;
}
