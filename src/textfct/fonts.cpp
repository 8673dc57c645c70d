/*
 * Builds two bitmap fonts from files of fixed-size glyph records and writes text with them. Each
 * record becomes a glyph image in two inks and a larger outline image, both with the mask colour
 * where nothing is to be drawn. The writing functions pick a font by style, lay outlines and then
 * glyphs, and leave the pen position in both fonts, so that a later PLACEMENT_SUITE call can carry
 * on from it. Loading must succeed before text is measured or written, since those functions use
 * the font pointers untested.
 */
#include "textfct/fonts.h"

#include "shell/drawing.h"
#include "shell/messages.h"
#include "shell/regular_file.h"
#include "shell/bytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

POLICE* Normal_police = nullptr;
POLICE* Lite_police = nullptr;

namespace {

constexpr int PREMIER_CODE = 32;
constexpr int COTE_PLAN = 32;  // a plane is 32 rows of 32 columns
// Glyph number, width, height, then the two planes at 4 bytes a row: 4 + 1 + 1 + 2 x 128 = 262.
constexpr int TAILLE_ENREG = 4 + 1 + 1 + 2 * COTE_PLAN * 4;
static_assert(TAILLE_ENREG == 262, "a glyph record of a .fnt file is 262 bytes");
constexpr Encre ENCRE_CERNE = {8, 10, 22};  // a blue-black, darker than every level

struct Enreg_glyphe {
    int largeur;
    int hauteur;
    uint32_t plan_a[COTE_PLAN];
    uint32_t plan_b[COTE_PLAN];
};

// All 96 records, each at its own position and of a size the planes can
// hold; anything else means the file is not a font we can build.
bool lit_enregistrements(FILE* f, Enreg_glyphe* table)
{
    unsigned char octets[TAILLE_ENREG];
    for (int i = 0; i < NB_GLYPHES; i++) {
        if (std::fread(octets, 1, TAILLE_ENREG, f) != TAILLE_ENREG) return false;
        // The stored number must match the position, so a file that has slipped by even a few
        // bytes is refused.
        if (static_cast<int32_t>(lit_le32(octets)) != i) return false;
        Enreg_glyphe& g = table[i];
        // Read as signed: a byte of 128 or more turns negative and fails the range check below.
        g.largeur = static_cast<signed char>(octets[4]);
        g.hauteur = static_cast<signed char>(octets[5]);
        if (g.largeur < 1 || g.largeur > COTE_PLAN || g.hauteur < 1 || g.hauteur > COTE_PLAN)
            return false;
        for (int r = 0; r < COTE_PLAN; r++) {
            // Plane A starts at byte 6 and plane B at 6 + 128 = 134; row 31 of B ends on byte 261,
            // the last of the record.
            g.plan_a[r] = lit_le32(octets + 6 + 4 * r);
            g.plan_b[r] = lit_le32(octets + 6 + 4 * COTE_PLAN + 4 * r);
        }
    }
    return true;
}

// Takes the pointer by reference to leave it null, so a second call does nothing. A half-built
// font is accepted too, because images not yet made are null.
void libere_police(POLICE*& p)
{
    if (!p) return;
    for (BITMAP** images : {p->glyphe, p->cerne})
        for (int i = 0; i < NB_GLYPHES; i++) {
            if (images[i]) destroy_bitmap(images[i]);
            images[i] = nullptr;
        }
    delete p;
    p = nullptr;
}

BITMAP* rend_glyphe(const Enreg_glyphe& e, int couleur_a, int couleur_b)
{
    BITMAP* bmp = create_bitmap(e.largeur, e.hauteur);
    if (!bmp) return nullptr;
    const int masque = bitmap_mask_color(bmp);
    for (int r = 0; r < e.hauteur; r++)
        for (int c = 0; c < e.largeur; c++) {
            int couleur = masque;
            // Plane B is tested first and wins where both bits are set; a pixel in neither plane
            // keeps the mask colour.
            if (get_bit(&e.plan_b[r], c)) couleur = couleur_b;
            else if (get_bit(&e.plan_a[r], c)) couleur = couleur_a;
            putpixel(bmp, c, r, couleur);
        }
    return bmp;
}

// The glyph's ink grown by a round brush of radius MARGE_CERNE, in one colour.
BITMAP* rend_cerne(BITMAP* g, int couleur)
{
    // The extra margin on every side gives the brush room around ink at the glyph's very edge.
    BITMAP* bmp = create_bitmap(g->w + 2 * MARGE_CERNE, g->h + 2 * MARGE_CERNE);
    if (!bmp) return nullptr;
    clear_to_color(bmp, bitmap_mask_color(bmp));
    for (int r = 0; r < g->h; r++)
        for (int c = 0; c < g->w; c++) {
            if (getpixel(g, c, r) == bitmap_mask_color(g)) continue;
            // The + 1 in the test rounds the brush: with a margin of 2, offset (2, 1) gives 5 and
            // is inked, while the corner (2, 2) gives 8 and is not.
            for (int dy = -MARGE_CERNE; dy <= MARGE_CERNE; dy++)
                for (int dx = -MARGE_CERNE; dx <= MARGE_CERNE; dx++)
                    if (dx * dx + dy * dy <= MARGE_CERNE * MARGE_CERNE + 1)
                        putpixel(bmp, c + MARGE_CERNE + dx, r + MARGE_CERNE + dy, couleur);
        }
    return bmp;
}

// Null on failure, after the message and the key wait.
POLICE* construit_police(const char* fichier, int couleur_a, int couleur_b, const char* message)
{
    POLICE* p = new POLICE{};
    std::vector<Enreg_glyphe> table(NB_GLYPHES);
    std::string why;
    FILE* f = ouvre_fichier_regulier(fichier, FICHIER_POLICE, &why);
    // Replaces the opening error once the file is open, so a failure to open keeps its own reason.
    if (f) why = "cut or damaged";
    bool lue = f && lit_enregistrements(f, table.data());
    if (f) std::fclose(f);
    const int sombre = makecol(ENCRE_CERNE.r, ENCRE_CERNE.g, ENCRE_CERNE.b);
    for (int i = 0; lue && i < NB_GLYPHES; i++) {
        p->glyphe[i] = rend_glyphe(table[i], couleur_a, couleur_b);
        p->cerne[i] = p->glyphe[i] ? rend_cerne(p->glyphe[i], sombre) : nullptr;
        lue = p->cerne[i] != nullptr;
    }
    if (!lue) {
        libere_police(p);
        signale_fichier(fichier, why.c_str());
        message_attente(message, 50, 50, makecol(255, 0, 0));
        return nullptr;
    }
    p->pos_x = 0;
    p->pos_y = 0;
    p->couleur = couleur_a;
    return p;
}

// Codes outside 32..127 have no glyph: they draw nothing and take no room.
int numero_glyphe(char c)
{
    // 'A' is 65 and gives 33; an accented byte such as 233 gives 201, past the last glyph, hence
    // -1.
    int i = static_cast<unsigned char>(c) - PREMIER_CODE;
    return i >= 0 && i < NB_GLYPHES ? i : -1;
}

BITMAP* glyphe_de(const POLICE* p, char c)
{
    int i = numero_glyphe(c);
    return i >= 0 ? p->glyphe[i] : nullptr;
}

// The images of the text's glyphs edge to edge from (x, y), each moved on
// by its glyph's width; returns the x after the last one.
int pose_images(BITMAP* const* images, const POLICE* p, BITMAP* bmp, const char* text, int x, int y)
{
    for (const char* c = text; *c; c++) {
        int i = numero_glyphe(*c);
        if (i < 0) continue;
        if (images[i]) copie_masquee(images[i], bmp, x, y);
        // The step is the glyph's width even when outlines are being drawn. Outlines are wider by
        // two margins, and stepping by their own width would drift them away from their letters.
        x += p->glyphe[i]->w;
    }
    return x;
}

// Glyphs edge to edge from (x, y), over their outlines when the style asks
// for them; returns the x after the last one.
int dessine_glyphes(const POLICE* p, int style, BITMAP* bmp, const char* text, int x, int y)
{
    acquire_bitmap(bmp);
    // Every outline before the letters: one must not cover the letter beside it.
    if (style & CERNE) pose_images(p->cerne, p, bmp, text, x - MARGE_CERNE, y - MARGE_CERNE);
    // Only this pass sets the returned x; the outline's margin does not count in it.
    x = pose_images(p->glyphe, p, bmp, text, x, y);
    release_bitmap(bmp);
    return x;
}

void depart(const POLICE* p, int placement, int& x, int& y)
{
    if (placement != PLACEMENT_SUITE) return;
    // Continues one space after the pen (glyph 0 is code 32) and replaces the caller's x and y.
    // With the pen at 100 and a space 8 wide, text starts at 108.
    x = p->pos_x + p->glyphe[0]->w;
    y = p->pos_y;
}

}  // namespace

POLICE* police_du_style(int style)
{
    // The outline bit is dropped before comparing; a style other than lite falls back to the
    // normal font.
    return (style & ~CERNE) == STYLE_LITE ? Lite_police : Normal_police;
}

void pose_plume(int x, int y)
{
    // Both fonts get the same pen, so a text in one can follow a text in the other.
    for (POLICE* p : {Normal_police, Lite_police})
        if (p) {
            p->pos_x = x;
            p->pos_y = y;
        }
}

int init_text_font(const char* normal_file, int normal_a, int normal_b,
                   const char* lite_file, int lite_a, int lite_b)
{
    // A failure on the lite font leaves the normal one loaded until remove_text_font. That call
    // must also precede a reload, as the pointers are simply overwritten.
    Normal_police = construit_police(normal_file, normal_a, normal_b,
                                     "Pas d'lecture de la police Normale !");
    if (!Normal_police) return 1;
    Lite_police = construit_police(lite_file, lite_a, lite_b, "Pas d'lecture de la police Lite !");
    return Lite_police ? 0 : 1;
}

int encre_police(int i)
{
    const Encre& e = encres_polices[i];
    // makecol packs for the current colour depth, so the fonts are loaded after the graphics mode
    // is set.
    return makecol(e.r, e.g, e.b);
}

int charge_polices_jeu(const char* dossier)
{
    const std::string normale = std::string(dossier) + "/" + POLICE_NORMALE_FILE;
    const std::string lite = std::string(dossier) + "/" + POLICE_LITE_FILE;
    return init_text_font(normale.c_str(), encre_police(0), encre_police(1), lite.c_str(), encre_police(2),
                          encre_police(3));
}

void remove_text_font()
{
    libere_police(Lite_police);
    libere_police(Normal_police);
}

int get_normal_color() { return Normal_police->couleur; }

int get_lite_color() { return Lite_police->couleur; }

int longueur_texte(int style, const char* text)
{
    const POLICE* p = police_du_style(style);
    int largeur = 0;
    // Skips the same codes as the drawing does, so the sum equals the distance the pen travels.
    for (const char* c = text; *c; c++)
        if (BITMAP* g = glyphe_de(p, *c)) largeur += g->w;
    return largeur;
}

int hauteur_texte(int style, const char* text)
{
    const POLICE* p = police_du_style(style);
    int hauteur = 0;
    for (const char* c = text; *c; c++)
        if (BITMAP* g = glyphe_de(p, *c)) hauteur = std::max(hauteur, g->h);
    return hauteur;
}

int hauteur_char(int style)
{
    // The space's height stands for that of the whole font.
    return police_du_style(style)->glyphe[0]->h;
}

int ecrit_texte(int placement, int style, BITMAP* bmp, const char* text, int x, int y)
{
    POLICE* p = police_du_style(style);
    int dx = x, dy = y;
    depart(p, placement, dx, dy);
    // The pen takes the y passed in, even when PLACEMENT_SUITE drew at the pen's old y, so callers
    // pass their line's y in both cases.
    pose_plume(dessine_glyphes(p, style, bmp, text, dx, dy), y);
    return p->pos_x;
}

int ecrit_uncar(int placement, int style, BITMAP* bmp, const char* text, int x, int y)
{
    POLICE* p = police_du_style(style);
    int dx = x, dy = y;
    depart(p, placement, dx, dy);
    const char un[2] = {text[0], '\0'};
    dessine_glyphes(p, style, bmp, un, dx, dy);
    BITMAP* g = text[0] ? glyphe_de(p, text[0]) : nullptr;
    // The pen moves on from where it was, whatever the placement.
    int avance = g ? g->w : 0;
    // With the pen at 40, a glyph 8 wide drawn at x 200 leaves it at 48, so a caller wanting it
    // elsewhere calls pose_plume.
    for (POLICE* q : {Normal_police, Lite_police})
        if (q) {
            q->pos_x += avance;
            q->pos_y = y;
        }
    return p->pos_x;
}

int ecrit_long(int style, BITMAP* bmp, int value, int width, int x, int y)
{
    char nombre[16];
    int n = std::snprintf(nombre, sizeof nombre, "%d", value);
    // Right-aligns with spaces and never cuts the number: 42 in a width of 6 gets four spaces in
    // front, 12345 in a width of 3 takes five characters.
    int champ = width < n ? n : width;
    // 33 characters and the NUL fill texte exactly.
    if (champ > 33) champ = 33;
    char texte[34];
    std::memset(texte, ' ', champ);
    std::memcpy(texte + champ - n, nombre, n);
    texte[champ] = '\0';
    POLICE* p = police_du_style(style);
    pose_plume(dessine_glyphes(p, style, bmp, texte, x, y), y);
    return p->pos_x;
}

int get_bit(const uint32_t* word, int n)
{
    // Bit 0, the lowest, is the leftmost column; n wraps at 32, which keeps the shift defined.
    return static_cast<int>((*word >> (n & 31)) & 1u);
}
