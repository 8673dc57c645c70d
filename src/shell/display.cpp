#include "shell/display.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef __x86_64__
#include <immintrin.h>
#endif

#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>
#include <xalleg.h>

#include "shell/quit_request.h"
#include "shell/timers.h"

namespace {

// Room a scaled window leaves on the desktop for its title bar and the panels.
constexpr int MARGE_BUREAU = 64;
constexpr int PROFONDEUR_JEU = 16;  // the depth of every picture of the game

int echelle = 1;
BITMAP* ecran_bibliotheque = nullptr;  // the library's window, while the picture stands in for it
BITMAP* image = nullptr;               // the picture the game draws on
BITMAP* etage = nullptr;               // the enlarged rows on their way to the window
GFX_VTABLE vtable_image;
int rang_haut = INT_MAX, rang_bas = -1;  // the picture's rows drawn since the last copy
int colonne_gauche = 0, colonne_droite = IMAGE_L;  // and its columns, all but inside a blit

using Pilote_souris = void (*)(int, int, int, int, int);
Pilote_souris pilote_souris = nullptr;

template <typename Pixel>
struct Meme {
    Pixel operator()(Pixel p) const { return p; }
};

// A 16-bit colour in 32 bits by its channels' bits, taken and put where the
// library's pixel formats have them, each repeated below itself to fill its
// byte (31 becomes 255): a few shifts, which the compiler makes vector code of.
struct Vers_32_par_bits {
    int r16, g16, b16, r32, g32, b32;
    uint32_t operator()(uint16_t c) const
    {
        const uint32_t r = (c >> r16) & 0x1F, g = (c >> g16) & 0x3F, b = (c >> b16) & 0x1F;
        return (r << 3 | r >> 2) << r32 | (g << 2 | g >> 4) << g32 | (b << 3 | b >> 2) << b32;
    }
    bool operator==(const Vers_32_par_bits& o) const
    {
        return r16 == o.r16 && g16 == o.g16 && b16 == o.b16 && r32 == o.r32 && g32 == o.g32 && b32 == o.b32;
    }
};
// ...or by a table of every colour, where the shifts would not make what
// the library's own blit makes.
struct Vers_32 {
    const uint32_t* table;
    uint32_t operator()(uint16_t p) const { return table[p]; }
};

// The pixel formats of now: a mode sets them.
Vers_32_par_bits formats_de_la_bibliotheque()
{
    return {_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16, _rgb_r_shift_32, _rgb_g_shift_32, _rgb_b_shift_32};
}

// How the copies turn 16-bit colours into 32-bit ones for the formats of
// now: every colour goes once through the library's blit, and the shifts are
// taken where they make the same for all 65536. Made again when the formats
// change; false when memory lacks.
struct Conversion_32 {
    bool prete = false;
    Vers_32_par_bits formats{};
    bool par_bits = false;
    std::vector<uint32_t> table;
};
Conversion_32 conversion;

bool prepare_conversion_32()
{
    const Vers_32_par_bits formats = formats_de_la_bibliotheque();
    if (conversion.prete && conversion.formats == formats) return true;
    conversion = Conversion_32{};
    BITMAP* a = create_bitmap_ex(16, 256, 256);
    BITMAP* b = create_bitmap_ex(32, 256, 256);
    if (a && b) {
        for (int y = 0; y < 256; y++)
            for (int x = 0; x < 256; x++) reinterpret_cast<uint16_t*>(a->line[y])[x] = static_cast<uint16_t>(y * 256 + x);
        blit(a, b, 0, 0, 0, 0, 256, 256);
        conversion.table.resize(65536);
        for (int y = 0; y < 256; y++)
            std::memcpy(conversion.table.data() + y * 256, b->line[y], 256 * sizeof(uint32_t));
        conversion.par_bits = true;
        for (int c = 0; c < 65536 && conversion.par_bits; c++)
            conversion.par_bits = formats(static_cast<uint16_t>(c)) == conversion.table[c];
        if (conversion.par_bits) std::vector<uint32_t>().swap(conversion.table);
        conversion.formats = formats;
        conversion.prete = true;
    }
    if (a) destroy_bitmap(a);
    if (b) destroy_bitmap(b);
    return conversion.prete;
}

// The rows of pictures, w pixels of the source wide from its column x.
struct Rangs {
    unsigned char* const* src;
    unsigned char* const* dst;
    int x, w;
};

// The scale a template argument, so that each row's inner loop is unrolled.
template <typename Source, typename Cible, typename Conversion, int S>
void agrandit(Rangs r, Conversion c, int y0, int y1)
{
    for (int y = y0; y < y1; y++) {
        const Source* a = reinterpret_cast<const Source*>(r.src[y]) + r.x;
        Cible* d = reinterpret_cast<Cible*>(r.dst[y * S]) + S * r.x;
        for (int x = 0; x < r.w; x++) {
            const Cible p = c(a[x]);
            for (int k = 0; k < S; k++) d[S * x + k] = p;
        }
        for (int k = 1; k < S; k++)
            std::memcpy(reinterpret_cast<Cible*>(r.dst[y * S + k]) + S * r.x, d, sizeof(Cible) * r.w * S);
    }
}

template <typename Source, typename Cible, typename Conversion>
void agrandit(Rangs r, Conversion c, int s, int y0, int y1)
{
    using Copie = void (*)(Rangs, Conversion, int, int);
    static constexpr Copie par_echelle[ECHELLE_MAX + 1] = {
        nullptr, agrandit<Source, Cible, Conversion, 1>, agrandit<Source, Cible, Conversion, 2>,
        agrandit<Source, Cible, Conversion, 3>, agrandit<Source, Cible, Conversion, 4>};
    if (s >= 1 && s <= ECHELLE_MAX) par_echelle[s](r, c, y0, y1);
}

// A row from 16 to 32 bits by the channels' bits, each pixel made an S x S
// square straight into the S rows d: one pass, each colour made once. Built
// into the function below, once for each processor it is made for.
template <int S>
inline __attribute__((always_inline)) void carres_vers_32(const uint16_t* a, unsigned char* const* d, int n,
                                                          Vers_32_par_bits c)
{
    uint32_t* rangs[S];
    for (int k = 0; k < S; k++) rangs[k] = reinterpret_cast<uint32_t*>(d[k]);
    for (int x = 0; x < n; x++) {
        const uint32_t p = c(a[x]);
        for (int k = 0; k < S; k++)
            for (int j = 0; j < S; j++) rangs[k][S * x + j] = p;
    }
}

// In the processor's widest vectors: the copy to a 32-bit window spends its time here.
__attribute__((target_clones("avx2", "default"))) void rang_vers_32(const uint16_t* a, unsigned char* const* d,
                                                                    int s, int n, Vers_32_par_bits c)
{
    switch (s) {
    case 1: carres_vers_32<1>(a, d, n, c); break;
    case 2: carres_vers_32<2>(a, d, n, c); break;
    case 3: carres_vers_32<3>(a, d, n, c); break;
    case 4: carres_vers_32<4>(a, d, n, c); break;
    default: break;
    }
}

#ifdef __x86_64__
// Eight 16-bit colours to 32 bits by the channels' bits, as Vers_32_par_bits.
__attribute__((target("avx2"))) __m256i huit_vers_32(const uint16_t* a, const Vers_32_par_bits& c)
{
    const __m256i p = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)));
    const __m256i m5 = _mm256_set1_epi32(0x1F), m6 = _mm256_set1_epi32(0x3F);
    const __m256i r = _mm256_and_si256(_mm256_srl_epi32(p, _mm_cvtsi32_si128(c.r16)), m5);
    const __m256i g = _mm256_and_si256(_mm256_srl_epi32(p, _mm_cvtsi32_si128(c.g16)), m6);
    const __m256i b = _mm256_and_si256(_mm256_srl_epi32(p, _mm_cvtsi32_si128(c.b16)), m5);
    const __m256i r8 = _mm256_or_si256(_mm256_slli_epi32(r, 3), _mm256_srli_epi32(r, 2));
    const __m256i g8 = _mm256_or_si256(_mm256_slli_epi32(g, 2), _mm256_srli_epi32(g, 4));
    const __m256i b8 = _mm256_or_si256(_mm256_slli_epi32(b, 3), _mm256_srli_epi32(b, 2));
    return _mm256_or_si256(_mm256_or_si256(_mm256_sll_epi32(r8, _mm_cvtsi32_si128(c.r32)),
                                           _mm256_sll_epi32(g8, _mm_cvtsi32_si128(c.g32))),
                           _mm256_sll_epi32(b8, _mm_cvtsi32_si128(c.b32)));
}

// A row from 16 to 32 bits at scale 2 in streaming stores, which write
// the window's image without reading it into the cache first: the enlarged
// window spends its time storing (at scale 1 they measured no faster). The
// first pixels, until the rows are 32-byte aligned, and the last ones are
// written one by one. False, nothing written, where the two rows cannot be
// aligned together. The caller fences the stores.
__attribute__((target("avx2"))) bool carres_vers_32_en_flux(const uint16_t* a, unsigned char* const* d, int n,
                                                            Vers_32_par_bits c)
{
    uint32_t* const haut = reinterpret_cast<uint32_t*>(d[0]);
    uint32_t* const bas = reinterpret_cast<uint32_t*>(d[1]);
    const auto adresse = [](const uint32_t* p) { return reinterpret_cast<uintptr_t>(p); };
    if (adresse(haut) % 8 != 0 || (adresse(bas) - adresse(haut)) % 32 != 0) return false;
    const auto un = [&](int x) {
        const uint32_t p = c(a[x]);
        haut[2 * x] = haut[2 * x + 1] = bas[2 * x] = bas[2 * x + 1] = p;
    };
    int x = 0;
    for (; x < n && adresse(haut + 2 * x) % 32 != 0; x++) un(x);
    for (; x + 8 <= n; x += 8) {
        const __m256i p = huit_vers_32(a + x, c);
        const __m256i gauche = _mm256_unpacklo_epi32(p, p), droite = _mm256_unpackhi_epi32(p, p);
        const __m256i debut = _mm256_permute2x128_si256(gauche, droite, 0x20);
        const __m256i fin = _mm256_permute2x128_si256(gauche, droite, 0x31);
        for (uint32_t* r : {haut, bas}) {
            _mm256_stream_si256(reinterpret_cast<__m256i*>(r + 2 * x), debut);
            _mm256_stream_si256(reinterpret_cast<__m256i*>(r + 2 * x + 8), fin);
        }
    }
    for (; x < n; x++) un(x);
    return true;
}
#endif

// From 16 to 32 bits by the conversion of now; false when none can be made.
bool agrandit_vers_32(Rangs r, int s, int y0, int y1)
{
    if (!prepare_conversion_32()) return false;
    if (!conversion.par_bits) {
        agrandit<uint16_t, uint32_t>(r, Vers_32{conversion.table.data()}, s, y0, y1);
        return true;
    }
#ifdef __x86_64__
    static const bool avx2 = __builtin_cpu_supports("avx2");
#else
    constexpr bool avx2 = false;
#endif
    // Streaming stores pay where whole rows go (play's frames); a narrow
    // rectangle's rows (the end show's) leave most of their cache lines
    // partly written that way, and measured slower.
    [[maybe_unused]] const bool en_flux = s == 2 && r.w >= IMAGE_L / 2;
    for (int y = y0; y < y1; y++) {
        unsigned char* d[ECHELLE_MAX];
        for (int k = 0; k < s; k++) d[k] = r.dst[y * s + k] + sizeof(uint32_t) * s * r.x;
        const uint16_t* a = reinterpret_cast<const uint16_t*>(r.src[y]) + r.x;
#ifdef __x86_64__
        if (avx2 && en_flux && carres_vers_32_en_flux(a, d, r.w, conversion.formats)) continue;
#endif
        rang_vers_32(a, d, s, r.w, conversion.formats);
    }
#ifdef __x86_64__
    if (avx2 && en_flux) _mm_sfence();
#endif
    return true;
}

// The rows r from de to vers bits, at scale s; false where no row copy
// makes that pair (or no conversion to 32 bits can be made).
bool copie_rangs(Rangs r, int de, int vers, int s, int y0, int y1)
{
    if (de == 16 && vers == 32) return agrandit_vers_32(r, s, y0, y1);
    if (de != vers) return false;
    if (de == 15 || de == 16) agrandit<uint16_t, uint16_t>(r, Meme<uint16_t>{}, s, y0, y1);
    else if (de == 32) agrandit<uint32_t, uint32_t>(r, Meme<uint32_t>{}, s, y0, y1);
    else return false;
    return true;
}

// The X driver's own image of the window, where its format is the 32-bit
// one of the library's 32-bit bitmaps: the picture's rows can go straight
// there, without a copy on the way.
// (The library's screen then lies in that image itself.)
std::vector<unsigned char*> rangs_x;
bool image_x_directe()
{
    rangs_x.clear();
    if (!pilote_x11() || !_xwin.ximage || !_xwin.matching_formats || !_xwin_window_redrawer) return false;
    const XImage* x = _xwin.ximage;
    if (x->bits_per_pixel != 32 || x->red_mask != 0xff0000 || x->green_mask != 0xff00 || x->blue_mask != 0xff ||
        x->width < IMAGE_L * echelle || x->height < IMAGE_H * echelle || _xwin.scroll_x != 0 || _xwin.scroll_y != 0)
        return false;
    for (int y = 0; y < IMAGE_H * echelle; y++)
        rangs_x.push_back(reinterpret_cast<unsigned char*>(x->data) + static_cast<long>(y) * x->bytes_per_line);
    return true;
}
bool rangs_directs = false;

// A frame shown by montre_tampon went to the window straight from its
// buffer: the picture is copied from there (en_retard, from its column
// colonne_retard) only when something next draws on the screen or reads it.
BITMAP* en_retard = nullptr;
int colonne_retard = 0;

void rattrape()
{
    BITMAP* b = en_retard;
    if (!b) return;
    en_retard = nullptr;
    for (int y = 0; y < IMAGE_H; y++)
        std::memcpy(image->line[y], b->line[y] + sizeof(uint16_t) * colonne_retard, sizeof(uint16_t) * IMAGE_L);
}

// Every drawing routine of the library asks for the rows it writes through
// the bitmap's write_bank: the rows asked for are the rows that changed.
uintptr_t ecrit_rang(BITMAP* b, int rang)
{
    if (en_retard) rattrape();
    int y = rang + b->y_ofs;
    rang_haut = std::min(rang_haut, y);
    rang_bas = std::max(rang_bas, y);
    return reinterpret_cast<uintptr_t>(b->line[rang]);
}

// ...and every routine that reads it, through read_bank.
uintptr_t lit_rang(BITMAP* b, int rang)
{
    if (en_retard) rattrape();
    return reinterpret_cast<uintptr_t>(b->line[rang]);
}

// Rows y0 to y1 - 1 of src, their columns x0 to x1 - 1, to the window, at
// the picture's place; false when the window's depth is not one the row
// copies make (the modes opened are of 16 or 32 bits).
bool envoie(unsigned char* const* src, int y0, int y1, int x0, int x1)
{
    const int e = echelle;
    const Rangs r = {src, rangs_directs ? rangs_x.data() : etage->line, x0, x1 - x0};
    if (rangs_directs) {
        XLOCK();
        agrandit_vers_32(r, e, y0, y1);
        _xwin_window_redrawer(x0 * e, y0 * e, (x1 - x0) * e, (y1 - y0) * e);
        XUNLOCK();
        return true;
    }
    if (!copie_rangs(r, PROFONDEUR_JEU, bitmap_color_depth(etage), e, y0, y1)) return false;
    blit(etage, ecran_bibliotheque, x0 * e, y0 * e, x0 * e, y0 * e, (x1 - x0) * e, (y1 - y0) * e);
    return true;
}

// ...and it ends each operation with unwrite_bank: the changed rows go to the window.
void montre_rangs(BITMAP*)
{
    if (rang_bas < rang_haut) return;
    int y0 = std::max(rang_haut, 0), y1 = std::min(rang_bas + 1, IMAGE_H);
    const int x0 = colonne_gauche, x1 = colonne_droite;
    rang_haut = INT_MAX;
    rang_bas = -1;
    if (y1 <= y0 || x1 <= x0) return;
    envoie(image->line, y0, y1, x0, x1);
}

// A blit into the picture (its rectangle clipped already) changes those
// columns alone: they are the ones copied.
using Blit = void (*)(BITMAP*, BITMAP*, int, int, int, int, int, int);
Blit blit_de_la_bibliotheque = nullptr;
void blit_dans_l_image(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    colonne_gauche = std::max(dx, 0);
    colonne_droite = std::min(dx + w, IMAGE_L);
    blit_de_la_bibliotheque(src, dst, sx, sy, dx, dy, w, h);
    colonne_gauche = 0;
    colonne_droite = IMAGE_L;
}

// The X driver measures a move from the pointer's last place, which is kept
// in picture pixels; the window pixel it reached is that place plus the move.
// Calls without a move (buttons, wheel) go through untouched.
void souris_a_l_echelle(int dx, int dy, int dz, int dw, int boutons)
{
    if (dx != 0 || dy != 0) {
        dx = (_mouse_x + dx) / echelle - _mouse_x;
        dy = (_mouse_y + dy) / echelle - _mouse_y;
    }
    pilote_souris(dx, dy, dz, dw, boutons);
}

bool souris_x11() { return pilote_x11() && _xwin_mouse_interrupt; }

bool evenements_pris = false;

bool plein_ecran = false;
int echelle_fenetre = 0;   // the last window's, 0 before any: the choice's rule then

// SIGTERM, SIGINT and SIGHUP only ask the game to quit (shell/arret), and the
// program's end lets the event thread go before the library's shutdown. SIGQUIT keeps the
// library's handler, which aborts without a shutdown while that thread is
// held: the thread is let go first.
constexpr int signaux_arret[] = {SIGQUIT};
constexpr int NB_SIGNAUX_ARRET = sizeof signaux_arret / sizeof signaux_arret[0];
struct sigaction avant_prise[NB_SIGNAUX_ARRET];

void remet_signaux()
{
    for (int i = 0; i < NB_SIGNAUX_ARRET; i++) sigaction(signaux_arret[i], &avant_prise[i], nullptr);
}

void lache_puis_arrete(int num)
{
    remet_signaux();
    if (evenements_pris) {
        evenements_pris = false;
        _unix_bg_man->enable_interrupts();
    }
    // delivered to the handler of before once this one returns
    raise(num);
}


// The picture takes the library's screen's place; false when memory lacks.
// The game draws in 16 bits whatever the window's depth: the rows on their
// way are of the window's.
bool met_image(int s)
{
    const int profondeur = bitmap_color_depth(screen);
    echelle = s;
    rangs_directs = profondeur == 32 && image_x_directe();
    image = create_bitmap_ex(PROFONDEUR_JEU, IMAGE_L, IMAGE_H);
    if (!rangs_directs) etage = create_bitmap_ex(profondeur, IMAGE_L * s, IMAGE_H * s);
    if (!image || (!rangs_directs && !etage) || (profondeur != PROFONDEUR_JEU && !prepare_conversion_32())) {
        if (image) destroy_bitmap(image);
        if (etage) destroy_bitmap(etage);
        image = etage = nullptr;
        echelle = 1;
        rangs_directs = false;
        return false;
    }
    vtable_image = *image->vtable;
    vtable_image.unwrite_bank = reinterpret_cast<void*>(montre_rangs);
    // the library's blit between memory bitmaps of one depth goes there
    blit_de_la_bibliotheque = vtable_image.blit_to_self;
    vtable_image.blit_to_self = blit_dans_l_image;
    image->vtable = &vtable_image;
    image->write_bank = reinterpret_cast<void*>(ecrit_rang);
    image->read_bank = reinterpret_cast<void*>(lit_rang);
    ecran_bibliotheque = screen;
    screen = image;
    clear_to_color(screen, makecol(0, 0, 0));
    if (souris_x11()) {
        pilote_souris = _xwin_mouse_interrupt;
        _xwin_mouse_interrupt = souris_a_l_echelle;
    }
    return true;
}

// A mode of the desktop's own depth where that is 24 or 32 bits: the
// library would convert every picture it shows from 16 bits on its own, a
// slower way and over the whole of each change, than the copy of the
// changed rows; at 16 bits (or when the desktop's depth is not known) the
// game's own depth, which a screen at scale 1 then shows unchanged.
bool ouvre_mode(int carte, int s)
{
    if (desktop_color_depth() >= 24) {
        set_color_depth(32);
        const bool ouvert = set_gfx_mode(carte, IMAGE_L * s, IMAGE_H * s, 0, 0) == 0;
        set_color_depth(PROFONDEUR_JEU);
        if (ouvert) return true;
    }
    return set_gfx_mode(carte, IMAGE_L * s, IMAGE_H * s, 0, 0) == 0;
}

// A screen of the game's depth at scale 1 is the library's own.
bool ecran_direct(int s) { return s == 1 && bitmap_color_depth(screen) == PROFONDEUR_JEU; }

bool ouvre_plein_ecran() { return ouvre_mode(GFX_AUTODETECT_FULLSCREEN, 1) && (ecran_direct(1) || met_image(1)); }

// A window at scale s (0: the largest that fits the desktop), or smaller
// where the display refuses it.
bool ouvre_fenetre(int s)
{
    int w, h;
    if (s <= 0) s = get_desktop_resolution(&w, &h) == 0 ? echelle_pour_bureau(w, h) : 1;
    for (; s >= 1; s--) {
        if (!ouvre_mode(GFX_AUTODETECT_WINDOWED, s)) continue;
        if (ecran_direct(s) || met_image(s)) {
            echelle_fenetre = s;
            return true;
        }
    }
    return false;
}

// False when the display lists its full-screen modes and 640 x 480 is not
// among them (a virtual server lists none it can switch to).
bool plein_ecran_offert()
{
    GFX_MODE_LIST* modes = get_gfx_mode_list(GFX_XWINDOWS_FULLSCREEN);
    if (!modes) return true;
    bool offert = false;
    for (int i = 0; i < modes->num_modes; i++)
        offert = offert || (modes->mode[i].width == IMAGE_L && modes->mode[i].height == IMAGE_H);
    destroy_gfx_mode_list(modes);
    return offert;
}

}  // namespace

bool pilote_x11() { return system_driver && system_driver->id == SYSTEM_XWINDOWS; }

int echelle_pour_bureau(int w, int h)
{
    int s = ECHELLE_MAX;
    while (s > 1 && (IMAGE_L * s > w || IMAGE_H * s + MARGE_BUREAU > h)) s--;
    return s;
}

int echelle_affichage() { return echelle; }

void place_pointeur(int x, int y)
{
    if (!souris_x11()) {
        if (mouse_driver) position_mouse(x, y);
        mouse_x = x;
        mouse_y = y;
        return;
    }
    // Not position_mouse: on this driver it turns the pointer's moves into
    // steps from the window's middle, and it leaves the window system's
    // pointer where it was, which the next move of the mouse would bring ours
    // back to. The warp's own move is then no move at all.
    XLOCK();
    _mouse_x = mouse_x = x;
    _mouse_y = mouse_y = y;
    XWarpPointer(_xwin.display, None, _xwin.window, 0, 0, 0, 0, x * echelle + echelle / 2, y * echelle + echelle / 2);
    XUNLOCK();
}

int ouvre_affichage(const Choix_affichage& choix)
{
    set_color_depth(PROFONDEUR_JEU);
    plein_ecran = choix.mode != MODE_FENETRE && ouvre_plein_ecran();
    if (plein_ecran) return 0;
    if (choix.mode == MODE_PLEIN_ECRAN) return 1;
    return ouvre_fenetre(choix.echelle) ? 0 : 1;
}

void bascule_plein_ecran()
{
    if (!pilote_x11() || !gfx_driver || !screen ||
        (gfx_driver->id != GFX_XWINDOWS && gfx_driver->id != GFX_XWINDOWS_FULLSCREEN))
        return;
    // the library drops its mode before it tries the next: a display that
    // would refuse full screen is not asked, so the window stays as it is
    if (!plein_ecran && !plein_ecran_offert()) return;
    BITMAP* garde = create_bitmap(IMAGE_L, IMAGE_H);
    if (!garde) return;
    blit(screen, garde, 0, 0, 0, 0, IMAGE_L, IMAGE_H);
    int s = echelle;
    bool etait_plein = plein_ecran;
    ferme_affichage();
    plein_ecran = !etait_plein && ouvre_plein_ecran();
    bool ouvert = plein_ecran || ouvre_fenetre(etait_plein ? echelle_fenetre : s);
    if (!ouvert) {
        std::fprintf(stderr, "catwing: no graphics mode after the switch: %s\n", allegro_error);
        // the game draws on in memory until it has quit
        screen = garde;
        demande_arret(1);
        return;
    }
    blit(garde, screen, 0, 0, 0, 0, IMAGE_L, IMAGE_H);
    destroy_bitmap(garde);
    place_pointeur(mouse_x, mouse_y);
}

void suit_touches_plein_ecran()
{
    // A switch moves the focus, which lets every key go, and the key still
    // held then comes back as a new press: half a second passes first.
    constexpr int RETRACES_ENTRE_BASCULES = 35;
    static bool tenues = false;
    static int derniere = 0;
    bool alt_entree = (key[KEY_ENTER] || key[KEY_ENTER_PAD]) && (key_shifts & KB_ALT_FLAG);
    bool voulu = key[KEY_F11] || alt_entree;
    if (voulu && !tenues && std::abs(compte_retraces() - derniere) > RETRACES_ENTRE_BASCULES) {
        bascule_plein_ecran();
        derniere = compte_retraces();
        // the keys were for the switch: Enter must not act on a menu, nor
        // F11 be taken by a key wait
        key[KEY_F11] = key[KEY_ENTER] = key[KEY_ENTER_PAD] = 0;
        if (keyboard_driver) clear_keybuf();
    }
    tenues = voulu;
}

void ferme_affichage()
{
    if (!image) return;
    en_retard = nullptr;
    if (pilote_souris && _xwin_mouse_interrupt == souris_a_l_echelle) _xwin_mouse_interrupt = pilote_souris;
    pilote_souris = nullptr;
    screen = ecran_bibliotheque;
    ecran_bibliotheque = nullptr;
    destroy_bitmap(image);
    if (etage) destroy_bitmap(etage);
    image = etage = nullptr;
    echelle = 1;
    rangs_directs = false;
}

void prend_evenements()
{
    if (evenements_pris || !pilote_x11() || !_unix_bg_man || !_unix_bg_man->multi_threaded) return;
    struct sigaction lache = {};
    lache.sa_handler = lache_puis_arrete;
    sigemptyset(&lache.sa_mask);
    for (int i = 0; i < NB_SIGNAUX_ARRET; i++) sigaction(signaux_arret[i], &lache, &avant_prise[i]);
    // the event thread waits while its "interrupts" are off, without waking
    _unix_bg_man->disable_interrupts();
    evenements_pris = true;
    // the library's own exit handler waits for that thread: an exit from
    // anywhere lets it go first (handlers run last registered first)
    static const bool lache_a_la_sortie = std::atexit(rend_evenements) == 0;
    (void)lache_a_la_sortie;
}

void rend_evenements()
{
    if (!evenements_pris) return;
    evenements_pris = false;
    _unix_bg_man->enable_interrupts();
    remet_signaux();
}

int connexion_evenements() { return evenements_pris ? ConnectionNumber(_xwin.display) : -1; }

bool traite_evenements()
{
    if (!evenements_pris) return false;
    // The look sends what was drawn since the last (the library's event
    // thread did so in its place), and takes the events Xlib may have read
    // into its queue already (during an XSync), where the connection shows
    // nothing more to read. The handling's own round trip only when some came.
    XLOCK();
    bool en_file = XEventsQueued(_xwin.display, QueuedAfterFlush) > 0;
    XUNLOCK();
    if (en_file) _xwin_handle_input();
    return en_file;
}

void synchronise_affichage()
{
    if (!pilote_x11() || !_xwin.display) return;
    XLOCK();
    // every request answered already (nothing was drawn since the last
    // sync): a sync would only be a round trip
    if (NextRequest(_xwin.display) - 1 != LastKnownRequestProcessed(_xwin.display)) XSync(_xwin.display, False);
    XUNLOCK();
}

void lit_evenements()
{
    // every other retrace (35 a second, about a frame of play) at most. The
    // driver's handling is a round trip to the server: it runs when events
    // came, or while its pointer handling counts its looks after a warp;
    // otherwise only what was drawn since is waited for.
    static int vu = -1;
    if (!evenements_pris || compte_retraces() / 2 == vu) return;
    vu = compte_retraces() / 2;
    XLOCK();
    const bool a_traiter = _xwin.mouse_warped || XEventsQueued(_xwin.display, QueuedAfterFlush) > 0;
    XUNLOCK();
    if (a_traiter) _xwin_handle_input();
    else synchronise_affichage();
}

void copie_a_l_echelle(BITMAP* src, BITMAP* dst, int scale, int y0, int y1, int x0, int x1)
{
    y1 = std::min({y1, src->h, dst->h / scale});
    x1 = std::min({x1, src->w, dst->w / scale});
    y0 = std::max(y0, 0);
    x0 = std::max(x0, 0);
    if (y1 <= y0 || x1 <= x0) return;
    const int de = bitmap_color_depth(src), vers = bitmap_color_depth(dst);
    if (!copie_rangs({src->line, dst->line, x0, x1 - x0}, de, vers, scale, y0, y1) && de == vers)
        stretch_blit(src, dst, x0, y0, x1 - x0, y1 - y0, x0 * scale, y0 * scale, (x1 - x0) * scale, (y1 - y0) * scale);
}

void montre_tampon(BITMAP* b, int x)
{
    if (image && bitmap_color_depth(b) == PROFONDEUR_JEU && x >= 0 && x + IMAGE_L <= b->w && b->h >= IMAGE_H) {
        static unsigned char* depuis_x[IMAGE_H];
        for (int y = 0; y < IMAGE_H; y++) depuis_x[y] = b->line[y] + sizeof(uint16_t) * x;
        if (envoie(depuis_x, 0, IMAGE_H, 0, IMAGE_L)) {
            en_retard = b;
            colonne_retard = x;
            return;
        }
    }
    acquire_screen();
    blit(b, screen, x, 0, 0, 0, IMAGE_L, IMAGE_H);
    release_screen();
}

BITMAP* image_en_retard() { return en_retard; }

void met_image_a_jour() { rattrape(); }
