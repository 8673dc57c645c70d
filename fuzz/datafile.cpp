// Drives the datafile walker. An input whose first byte is even is walked as
// a plain stream from memory; any other input is written out as a file, walked
// through the packed, password-protected layer, and handed to the library's
// loader whenever the walk accepts it: an accepted file must load safely.
#include "entree.h"
#include "shell/datafile.h"

namespace {

struct Memoire {
    const uint8_t* data;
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
    long k = 0;
    while (k < n && m->pos < m->size) static_cast<uint8_t*>(p)[k++] = m->data[m->pos++];
    return k;
}
int m_feof(void* u)
{
    Memoire* m = static_cast<Memoire*>(u);
    return m->pos >= m->size;
}
int m_fclose(void*) { return 0; }
int m_ungetc(int c, void* u)
{
    Memoire* m = static_cast<Memoire*>(u);
    if (m->pos == 0) return EOF;
    m->pos--;
    return c;
}
int m_ferror(void*) { return 0; }
int m_fseek(void* u, int off)
{
    Memoire* m = static_cast<Memoire*>(u);
    m->pos = m->pos + static_cast<size_t>(off) > m->size ? m->size : m->pos + off;
    return 0;
}
int m_putc(int, void*) { return EOF; }
long m_fwrite(const void*, long, void*) { return 0; }

PACKFILE_VTABLE vtable = {m_fclose, m_getc, m_ungetc, m_fread, m_putc, m_fwrite, m_fseek, m_feof, m_ferror};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!bibliotheque_prete() || size == 0) return 0;
    std::string why;
    if (data[0] % 2 == 0) {
        Memoire m = {data + 1, size - 1, 0};
        PACKFILE* f = pack_fopen_vtable(&vtable, &m);
        if (f) {
            verifie_flux_datafile(f, &why);
            pack_fclose(f);
        }
        return 0;
    }
    const std::string path = fichier_entree("d.dat", data + 1, size - 1);
    if (path.empty()) return 0;
    if (DATAFILE* d = charge_datafile(path.c_str(), &why)) unload_datafile(d);
    return 0;
}
