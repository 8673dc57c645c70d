#include "shell/screenshot.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "shell/display.h"
#include "shell/folders.h"
#include "shell/png_writer.h"

namespace {

constexpr int RANGS_MAX = 100;  // names tried for one second
constexpr auto DUREE_NOTICE = std::chrono::seconds(2);
constexpr int NOTICE_Y = 16;

volatile int capture_demandee = 0;
void (*clavier_avant)(int) = nullptr;
Cree_notice cree = nullptr;

// The notice on the screen: its picture, the screen's rectangle under it as
// the game left it, and the same rectangle as the notice left it.
BITMAP* notice = nullptr;
BITMAP* dessous = nullptr;
BITMAP* avec = nullptr;
BITMAP* releve = nullptr;  // the rectangle read back from the screen at each pass
int notice_x = 0, notice_y = 0;
std::chrono::steady_clock::time_point fin_notice;

void touche_basse(int scancode)
{
    if (scancode == KEY_F12) capture_demandee = 1;
    if (clavier_avant) clavier_avant(scancode);
}
END_OF_FUNCTION(touche_basse)

int touche_tampon(int key, int* scancode)
{
    if (*scancode != KEY_F12) return key;
    *scancode = 0;
    return 0;
}
END_OF_FUNCTION(touche_tampon)

BITMAP* rectangle_de(BITMAP* source, int x, int y, int w, int h)
{
    BITMAP* b = create_bitmap_ex(bitmap_color_depth(source), w, h);
    if (b) blit(source, b, x, y, 0, 0, w, h);
    return b;
}

// The game's own pixels in r, a copy of the notice's rectangle: where r still
// holds what the notice left, the game had drawn dessous there; anywhere
// else the game has drawn since. (A pixel the game draws anew in the very
// colour of the notice's pixel there is taken for the notice's: the notice's
// inks, a pale green and a blue-black, make that rare.)
void sans_notice(BITMAP* r)
{
    for (int y = 0; y < r->h; y++)
        for (int x = 0; x < r->w; x++)
            if (getpixel(r, x, y) == getpixel(avec, x, y)) putpixel(r, x, y, getpixel(dessous, x, y));
}

void libere_notice()
{
    for (BITMAP** b : {&notice, &dessous, &avec, &releve})
        if (*b) {
            destroy_bitmap(*b);
            *b = nullptr;
        }
}

// Puts the game's pixels back under the notice and forgets it.
void efface_notice()
{
    if (!notice) return;
    blit(screen, releve, notice_x, notice_y, 0, 0, releve->w, releve->h);
    sans_notice(releve);
    blit(releve, screen, 0, 0, notice_x, notice_y, releve->w, releve->h);
    libere_notice();
}

// Draws the notice over what the game has now under it, in one copy to the screen.
void dessine_notice()
{
    blit(dessous, avec, 0, 0, 0, 0, avec->w, avec->h);
    masked_blit(notice, avec, 0, 0, 0, 0, notice->w, notice->h);
    blit(avec, screen, 0, 0, notice_x, notice_y, avec->w, avec->h);
}

void montre_notice(bool saved)
{
    efface_notice();
    if (!cree || !screen) return;
    notice = cree(saved);
    if (!notice) return;
    notice_x = (IMAGE_L - notice->w) / 2;
    notice_y = NOTICE_Y;
    dessous = rectangle_de(screen, notice_x, notice_y, notice->w, notice->h);
    avec = create_bitmap_ex(bitmap_color_depth(screen), notice->w, notice->h);
    releve = create_bitmap_ex(bitmap_color_depth(screen), notice->w, notice->h);
    if (!dessous || !avec || !releve) {
        libere_notice();
        return;
    }
    dessine_notice();
    fin_notice = std::chrono::steady_clock::now() + DUREE_NOTICE;
}

// A screen that the game drew over the notice gets it again on top.
void entretient_notice()
{
    if (std::chrono::steady_clock::now() >= fin_notice) {
        efface_notice();
        return;
    }
    BITMAP* r = releve;
    blit(screen, r, notice_x, notice_y, 0, 0, r->w, r->h);
    const size_t octets = static_cast<size_t>(r->w) * ((bitmap_color_depth(r) + 7) / 8);
    for (int y = 0; y < r->h; y++)
        if (std::memcmp(r->line[y], avec->line[y], octets) != 0) {
            sans_notice(r);
            blit(r, dessous, 0, 0, 0, 0, r->w, r->h);
            dessine_notice();
            return;
        }
}

void prend_capture()
{
    BITMAP* image = create_bitmap_ex(bitmap_color_depth(screen), IMAGE_L, IMAGE_H);
    if (!image) {
        std::fprintf(stderr, "catwing: screenshot not saved: out of memory\n");
        return;
    }
    lit_ecran(image);
    std::time_t maintenant = std::time(nullptr);
    std::tm quand;
    localtime_r(&maintenant, &quand);
    std::string folder = dossier_captures(), why = "HOME is unset";
    std::string path = folder.empty() ? "" : ecrit_capture(image, folder, quand, &why);
    destroy_bitmap(image);
    if (path.empty())
        std::fprintf(stderr, "catwing: screenshot not saved in %s: %s\n",
                     folder.empty() ? "~/Pictures/Catwing" : folder.c_str(), why.c_str());
    else
        std::printf("catwing: screenshot saved as %s\n", path.c_str());
    std::fflush(stdout);
    montre_notice(!path.empty());
}

}  // namespace

std::string nom_capture(const std::tm& quand, int rang)
{
    char nom[64];
    std::strftime(nom, sizeof nom, "catwing-%Y%m%d-%H%M%S", &quand);
    std::string s = nom;
    if (rang > 1) s += "-" + std::to_string(rang);
    return s + ".png";
}

std::string ecrit_capture(BITMAP* image, const std::string& folder, const std::tm& quand, std::string* why)
{
    if (!cree_dossiers(folder)) {
        // mkdir's EEXIST on a path that stat then finds is no folder
        *why = errno == EEXIST ? "not a folder" : std::strerror(errno);
        return "";
    }
    for (int rang = 1; rang <= RANGS_MAX; rang++) {
        std::string path = folder + "/" + nom_capture(quand, rang);
        // "x": a name already taken is never written over
        std::FILE* f = std::fopen(path.c_str(), "wbx");
        if (!f && errno == EEXIST) continue;
        if (!f) {
            *why = std::strerror(errno);
            return "";
        }
        std::vector<unsigned char> rgb = pixels_rgb(image);
        errno = 0;
        bool ok = ecrit_png_pixels(f, image->w, image->h, 3, rgb.data());
        int erreur = errno;
        if (std::fclose(f) != 0) ok = false;
        if (ok) return path;
        std::remove(path.c_str());
        *why = erreur ? std::strerror(erreur) : "write failed";
        return "";
    }
    *why = "every name of that second is taken";
    return "";
}

void installe_capture(Cree_notice cree_notice)
{
    LOCK_VARIABLE(capture_demandee);
    LOCK_FUNCTION(touche_basse);
    LOCK_FUNCTION(touche_tampon);
    cree = cree_notice;
    if (keyboard_lowlevel_callback != touche_basse) {
        clavier_avant = keyboard_lowlevel_callback;
        keyboard_lowlevel_callback = touche_basse;
    }
    keyboard_ucallback = touche_tampon;
}

void retire_capture()
{
    if (keyboard_lowlevel_callback == touche_basse) keyboard_lowlevel_callback = clavier_avant;
    if (keyboard_ucallback == touche_tampon) keyboard_ucallback = nullptr;
    clavier_avant = nullptr;
    libere_notice();
    cree = nullptr;
}

void lit_ecran(BITMAP* dst)
{
    blit(screen, dst, 0, 0, 0, 0, IMAGE_L, IMAGE_H);
    if (!notice) return;
    blit(dst, releve, notice_x, notice_y, 0, 0, releve->w, releve->h);
    sans_notice(releve);
    blit(releve, dst, 0, 0, notice_x, notice_y, releve->w, releve->h);
}

void demande_capture() { capture_demandee = 1; }

void passe_capture()
{
    if (capture_demandee && screen) {
        capture_demandee = 0;
        prend_capture();
    }
    if (notice && screen) entretient_notice();
}
