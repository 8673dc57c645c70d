// The two bitmap fonts, files/police01.fnt (normal) and files/police01l.fnt
// (lite), rendered with FreeType from a real typeface into the 96-record
// layout the game reads: plane A the face, plane B its lower band, which the
// game paints in the darker colour of the font.
#include "mkassets.h"
#include "textfct/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int PREMIER_CODE = 32;
constexpr int CODE_CURSEUR = 127;
constexpr int COTE_PLAN = 32;
constexpr int TAILLE_ENREG = 262;

// Pixels per em, across and down: slightly condensed, so that the longest
// texts of the game fit where they are drawn at 640 x 480.
constexpr int EM_X = 15;
constexpr int EM_Y = 17;

// Coverage from which an anti-aliased pixel counts as part of the face.
constexpr int SEUIL = 112;

struct Style_police {
    const char* fichier;
    FT_Pos epaissir_x;  // outline thickening, 1/64 pixel; the lite font is bolder
    FT_Pos epaissir_y;
};

constexpr Style_police styles[] = {
    {POLICE_NORMALE_FILE, 0, 0},
    {POLICE_LITE_FILE, 56, 24},
};

struct Glyphe {
    int largeur = 0;
    int hauteur = 0;
    uint32_t plan_a[COTE_PLAN] = {};
    uint32_t plan_b[COTE_PLAN] = {};

    void allume(int c, int r)
    {
        if (c >= 0 && c < largeur && r >= 0 && r < hauteur) plan_a[r] |= 1u << c;
    }
};

// What every glyph of both fonts shares: the cell heights and widths.
struct Gabarit {
    int ascendante;  // rows above the baseline
    int hauteur;     // line height, the height of every glyph
    int haut_capitale;  // first row of a capital
    int bande;       // first row of the shaded lower band
    int largeur[NB_GLYPHES];
    int decalage[NB_GLYPHES];  // where the pen starts inside the cell
};

int arrondi(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

bool charge(FT_Face face, int code)
{
    return FT_Load_Char(face, code, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) == 0;
}

bool mesure(FT_Face face, Gabarit& g)
{
    const FT_Size_Metrics& m = face->size->metrics;
    g.ascendante = static_cast<int>((m.ascender + 63) >> 6);
    g.hauteur = g.ascendante + static_cast<int>((-m.descender + 63) >> 6);
    if (!charge(face, 'H')) return false;
    g.haut_capitale = g.ascendante - face->glyph->bitmap_top;
    if (!charge(face, 'x')) return false;
    g.bande = g.ascendante - face->glyph->bitmap_top / 2;

    int chiffre = 0;
    for (int i = 0; i < NB_GLYPHES; i++) {
        if (!charge(face, PREMIER_CODE + i)) return false;
        g.largeur[i] = arrondi(face->glyph->advance.x);
        g.decalage[i] = 0;
        if (PREMIER_CODE + i >= '0' && PREMIER_CODE + i <= '9' && g.largeur[i] > chiffre)
            chiffre = g.largeur[i];
    }
    // Digits of one width, and a space as wide, so that numbers padded with
    // spaces and aligned on the right keep their column.
    for (int i = '0' - PREMIER_CODE; i <= '9' - PREMIER_CODE; i++) {
        g.decalage[i] = (chiffre - g.largeur[i]) / 2;
        g.largeur[i] = chiffre;
    }
    g.largeur[0] = chiffre;
    g.largeur[CODE_CURSEUR - PREMIER_CODE] = chiffre;
    for (int w : g.largeur)
        if (w < 1 || w > COTE_PLAN) return false;
    return g.hauteur >= 1 && g.hauteur <= COTE_PLAN;
}

bool rend(FT_Face face, const Gabarit& gab, const Style_police& style, int i, Glyphe& g)
{
    g.largeur = gab.largeur[i];
    g.hauteur = gab.hauteur;
    const int code = PREMIER_CODE + i;
    if (code == ' ') return true;
    if (code == CODE_CURSEUR) {
        for (int r = gab.haut_capitale; r < gab.ascendante; r++)
            for (int c = 1; c < g.largeur - 1; c++) g.allume(c, r);
    } else {
        if (!charge(face, code)) return false;
        FT_GlyphSlot slot = face->glyph;
        if (style.epaissir_x || style.epaissir_y) {
            FT_Outline_EmboldenXY(&slot->outline, style.epaissir_x, style.epaissir_y);
            FT_Outline_Translate(&slot->outline, -style.epaissir_x / 2, 0);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
        const FT_Bitmap& bm = slot->bitmap;
        const int w = static_cast<int>(bm.width);
        auto encre = [&](int r, int c) { return bm.buffer[r * bm.pitch + c] >= SEUIL; };
        int gauche = w, droite = -1;
        for (unsigned r = 0; r < bm.rows; r++)
            for (int c = 0; c < w; c++)
                if (encre(r, c)) {
                    if (c < gauche) gauche = c;
                    if (c > droite) droite = c;
                }
        // A face that overhangs its cell is moved in rather than cut.
        int x0 = gab.decalage[i] + slot->bitmap_left;
        if (x0 + droite >= g.largeur) x0 = g.largeur - 1 - droite;
        if (x0 + gauche < 0) x0 = -gauche;
        const int y0 = gab.ascendante - slot->bitmap_top;
        for (unsigned r = 0; r < bm.rows; r++)
            for (int c = 0; c < w; c++)
                if (encre(r, c)) g.allume(x0 + c, y0 + static_cast<int>(r));
    }
    for (int r = gab.bande; r < g.hauteur; r++) g.plan_b[r] = g.plan_a[r];
    return true;
}

void pose_u32(std::vector<unsigned char>& v, uint32_t x)
{
    for (int s = 0; s < 32; s += 8) v.push_back(static_cast<unsigned char>(x >> s));
}

bool ecrit_police(const std::string& chemin, const Glyphe* glyphes)
{
    std::vector<unsigned char> octets;
    for (int i = 0; i < NB_GLYPHES; i++) {
        const Glyphe& g = glyphes[i];
        pose_u32(octets, static_cast<uint32_t>(i));
        octets.push_back(static_cast<unsigned char>(g.largeur));
        octets.push_back(static_cast<unsigned char>(g.hauteur));
        for (uint32_t w : g.plan_a) pose_u32(octets, w);
        for (uint32_t w : g.plan_b) pose_u32(octets, w);
    }
    if (octets.size() != static_cast<size_t>(NB_GLYPHES) * TAILLE_ENREG) return false;
    return write_file(chemin, octets);
}

// --- the preview: both glyph sets and texts of the game at their real size

void ligne_de_glyphes(int style, BITMAP* bmp, int premier, int x, int y)
{
    char texte[33];
    for (int i = 0; i < 32; i++) texte[i] = static_cast<char>(premier + i);
    texte[32] = '\0';
    ecrit_texte(PLACEMENT_POS, style, bmp, texte, x, y);
}

void apercu_haut(BITMAP* bmp)
{
    clear_to_color(bmp, makecol(16, 20, 34));
    for (int style = 1; style <= 2; style++)
        for (int l = 0; l < 3; l++)
            ligne_de_glyphes(style, bmp, PREMIER_CODE + 32 * l, 10, 8 + 26 * l + 84 * (style - 1));

    // Status bar: the score box with a score in each font.
    BITMAP* statut = create_bitmap(640, 32);
    clear_to_color(statut, makecol(40, 44, 52));
    rectfill(statut, 492, 4, 625, 25, makecol(0, 0, 0));
    ecrit_long(1, statut, 4250, 6, 544, 4);
    rectfill(statut, 292, 4, 425, 25, makecol(0, 0, 0));
    ecrit_long(2, statut, 987650, 6, 344, 4);
    blit(statut, bmp, 0, 0, 0, 176, 640, 32);
    destroy_bitmap(statut);

    // The high-score list as on the main-menu panel, and a key menu with its
    // widest label and key name, one label highlighted.
    BITMAP* panneau = create_bitmap(300, 280);
    clear_to_color(panneau, makecol(142, 88, 89));
    const char* noms[] = {"nobody", "Catherine", "MAXIMILIA", "Bob", "W W W W"};
    for (int k = 0; k < 9; k++) {
        int cx = 150, y = 10 + 25 * k;
        ecrit_texte(PLACEMENT_POS, 1, panneau, "N'", cx - 130, y);
        ecrit_long(1, panneau, k + 2, 2, cx - 110, y);
        ecrit_texte(PLACEMENT_POS, k == 3 ? 2 : 1, panneau, noms[k % 5], cx - 65, y);
        ecrit_long(1, panneau, 9500 - 500 * k + (k == 0 ? 10000 : 0), 5, cx + 70, y);
    }
    blit(panneau, bmp, 0, 0, 10, 216, 300, 280);
    clear_to_color(panneau, makecol(142, 88, 89));
    int l = longueur_texte(2, "PLAYER 1 KEYS");
    ecrit_texte(PLACEMENT_POS, 2, panneau, "PLAYER 1 KEYS", 150 - l / 2, 10);
    const char* lignes[][2] = {{"Move up :", "Up"}, {"Move down :", "2nd Back Slash"},
                               {"Move right :", "Right Shift"}, {"Move left :", "Not managed !"},
                               {"Shoot :", "Left Ctrl"}, {"Special :", "Alt Gr"}};
    for (int k = 0; k < 6; k++) {
        int y = 58 + 32 * k;
        ecrit_texte(PLACEMENT_POS, k == 2 ? 2 : 1, panneau, lignes[k][0], 20, y);
        ecrit_texte(PLACEMENT_SUITE, 1, panneau, lignes[k][1], 0, y);
    }
    ecrit_uncar(PLACEMENT_SUITE, 2, panneau, "\x7f", 0, 58 + 32 * 6);
    blit(panneau, bmp, 0, 0, 330, 216, 300, 280);
    destroy_bitmap(panneau);
}

// A stage-preparation screen and the quit prompt at their real places.
void apercu_bas(BITMAP* bmp)
{
    clear_to_color(bmp, makecol(0, 0, 0));
    ecrit_texte(PLACEMENT_POS, 1, bmp, "G O O D   W O R K ! !", 220, 90);
    ecrit_texte(PLACEMENT_POS, 2, bmp, "Preparing stage N'", 220, 140);
    ecrit_long(2, bmp, 2, 2, 410, 140);
    ecrit_texte(PLACEMENT_POS, 1, bmp, "Preparing the world", 160, 210);
    ecrit_texte(PLACEMENT_POS, 1, bmp, "Done", 430, 210);
    ecrit_texte(PLACEMENT_POS, 1, bmp, "Placing ennemies", 160, 270);
    ecrit_texte(PLACEMENT_POS, 1, bmp, "Done", 430, 270);
    ecrit_texte(PLACEMENT_POS, 1, bmp, "Game ready", 260, 340);
    ecrit_texte(PLACEMENT_POS, 2, bmp, "Hit a key", 270, 370);
    ecrit_texte(PLACEMENT_POS, 2, bmp, "Y O U   G E T   T H E   H I G H   S C O R E !", 58, 410);
    ecrit_texte(PLACEMENT_POS, 2, bmp, "WITH :        Pts", 225, 440);
    ecrit_long(2, bmp, 1234567, 7, 290, 440);
}

bool ecrit_apercu(const BuildContext& ctx)
{
    BITMAP* apercu = create_bitmap(640, 960);
    BITMAP* haut = create_sub_bitmap(apercu, 0, 0, 640, 480);
    BITMAP* bas = create_sub_bitmap(apercu, 0, 480, 640, 480);
    apercu_haut(haut);
    apercu_bas(bas);
    bool ok = write_png(ctx.preview_dir + "/fonts.png", apercu);
    destroy_bitmap(bas);
    destroy_bitmap(haut);
    destroy_bitmap(apercu);
    return ok;
}

}  // namespace

int make_fonts(const BuildContext& ctx)
{
    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) return 1;
    FT_Face face;
    if (FT_New_Face(lib, CATWING_FONT_FILE, 0, &face) != 0) {
        std::fprintf(stderr, "mkassets: cannot open the typeface %s\n", CATWING_FONT_FILE);
        FT_Done_FreeType(lib);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, EM_X, EM_Y);

    Gabarit gab;
    bool ok = mesure(face, gab);
    for (const Style_police& style : styles) {
        std::vector<Glyphe> glyphes(NB_GLYPHES);
        for (int i = 0; ok && i < NB_GLYPHES; i++) ok = rend(face, gab, style, i, glyphes[i]);
        ok = ok && ecrit_police(path_in(ctx, style.fichier), glyphes.data());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    if (!ok) return 1;

    // Read back by the game's own reader, in the colours the game gives them.
    if (charge_polices_jeu(ctx.game_dir.c_str()) != 0) {
        std::fprintf(stderr, "mkassets: the fonts written do not load\n");
        return 1;
    }
    if (!ctx.preview_dir.empty()) ok = ecrit_apercu(ctx);
    remove_text_font();
    return ok ? 0 : 1;
}
