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

constexpr int FIRST_CODE = 32;
constexpr int CURSOR_CODE = 127;
constexpr int PLANE_SIDE = 32;
constexpr int RECORD_SIZE = 262;

// Pixels per em, across and down: slightly condensed, so that the longest
// texts of the game fit where they are drawn at 640 x 480.
constexpr int EM_X = 15;
constexpr int EM_Y = 17;

// Coverage from which an anti-aliased pixel counts as part of the face.
constexpr int INK_THRESHOLD = 112;

struct FontStyle {
    const char* file;
    FT_Pos embolden_x;  // outline thickening, 1/64 pixel; the lite font is bolder
    FT_Pos embolden_y;
};

constexpr FontStyle styles[] = {
    {POLICE_NORMALE_FILE, 0, 0},
    {POLICE_LITE_FILE, 56, 24},
};

struct Glyph {
    int width = 0;
    int height = 0;
    uint32_t plane_a[PLANE_SIDE] = {};
    uint32_t plane_b[PLANE_SIDE] = {};

    void set_pixel(int c, int r)
    {
        if (c >= 0 && c < width && r >= 0 && r < height) plane_a[r] |= 1u << c;
    }
};

// What every glyph of both fonts shares: the cell heights and widths.
struct CellLayout {
    int ascent;    // rows above the baseline
    int height;    // line height, the height of every glyph
    int cap_top;   // first row of a capital
    int band_top;  // first row of the shaded lower band
    int width[NB_GLYPHES];
    int offset[NB_GLYPHES];  // where the pen starts inside the cell
};

int round_pixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

bool load_glyph(FT_Face face, int code)
{
    return FT_Load_Char(face, code, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) == 0;
}

bool measure(FT_Face face, CellLayout& g)
{
    const FT_Size_Metrics& m = face->size->metrics;
    g.ascent = static_cast<int>((m.ascender + 63) >> 6);
    g.height = g.ascent + static_cast<int>((-m.descender + 63) >> 6);
    if (!load_glyph(face, 'H')) return false;
    g.cap_top = g.ascent - face->glyph->bitmap_top;
    if (!load_glyph(face, 'x')) return false;
    g.band_top = g.ascent - face->glyph->bitmap_top / 2;

    int digit_width = 0;
    for (int i = 0; i < NB_GLYPHES; i++) {
        if (!load_glyph(face, FIRST_CODE + i)) return false;
        g.width[i] = round_pixels(face->glyph->advance.x);
        g.offset[i] = 0;
        if (FIRST_CODE + i >= '0' && FIRST_CODE + i <= '9' && g.width[i] > digit_width)
            digit_width = g.width[i];
    }
    // Digits of one width, and a space as wide, so that numbers padded with
    // spaces and aligned on the right keep their column.
    for (int i = '0' - FIRST_CODE; i <= '9' - FIRST_CODE; i++) {
        g.offset[i] = (digit_width - g.width[i]) / 2;
        g.width[i] = digit_width;
    }
    g.width[0] = digit_width;
    g.width[CURSOR_CODE - FIRST_CODE] = digit_width;
    for (int w : g.width)
        if (w < 1 || w > PLANE_SIDE) return false;
    return g.height >= 1 && g.height <= PLANE_SIDE;
}

bool render(FT_Face face, const CellLayout& layout, const FontStyle& style, int i, Glyph& g)
{
    g.width = layout.width[i];
    g.height = layout.height;
    const int code = FIRST_CODE + i;
    if (code == ' ') return true;
    if (code == CURSOR_CODE) {
        for (int r = layout.cap_top; r < layout.ascent; r++)
            for (int c = 1; c < g.width - 1; c++) g.set_pixel(c, r);
    } else {
        if (!load_glyph(face, code)) return false;
        FT_GlyphSlot slot = face->glyph;
        if (style.embolden_x || style.embolden_y) {
            FT_Outline_EmboldenXY(&slot->outline, style.embolden_x, style.embolden_y);
            FT_Outline_Translate(&slot->outline, -style.embolden_x / 2, 0);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
        const FT_Bitmap& bm = slot->bitmap;
        const int w = static_cast<int>(bm.width);
        auto inked = [&](int r, int c) { return bm.buffer[r * bm.pitch + c] >= INK_THRESHOLD; };
        int left = w, right = -1;
        for (unsigned r = 0; r < bm.rows; r++)
            for (int c = 0; c < w; c++)
                if (inked(r, c)) {
                    if (c < left) left = c;
                    if (c > right) right = c;
                }
        // A face that overhangs its cell is moved in rather than cut.
        int x0 = layout.offset[i] + slot->bitmap_left;
        if (x0 + right >= g.width) x0 = g.width - 1 - right;
        if (x0 + left < 0) x0 = -left;
        const int y0 = layout.ascent - slot->bitmap_top;
        for (unsigned r = 0; r < bm.rows; r++)
            for (int c = 0; c < w; c++)
                if (inked(r, c)) g.set_pixel(x0 + c, y0 + static_cast<int>(r));
    }
    for (int r = layout.band_top; r < g.height; r++) g.plane_b[r] = g.plane_a[r];
    return true;
}

void append_u32(std::vector<unsigned char>& v, uint32_t x)
{
    for (int s = 0; s < 32; s += 8) v.push_back(static_cast<unsigned char>(x >> s));
}

bool write_font_file(const std::string& path, const Glyph* glyphs)
{
    std::vector<unsigned char> bytes;
    for (int i = 0; i < NB_GLYPHES; i++) {
        const Glyph& g = glyphs[i];
        append_u32(bytes, static_cast<uint32_t>(i));
        bytes.push_back(static_cast<unsigned char>(g.width));
        bytes.push_back(static_cast<unsigned char>(g.height));
        for (uint32_t w : g.plane_a) append_u32(bytes, w);
        for (uint32_t w : g.plane_b) append_u32(bytes, w);
    }
    if (bytes.size() != static_cast<size_t>(NB_GLYPHES) * RECORD_SIZE) return false;
    return write_file(path, bytes);
}

// --- the preview: both glyph sets and texts of the game at their real size

void glyph_row(int style, BITMAP* bmp, int first, int x, int y)
{
    char text[33];
    for (int i = 0; i < 32; i++) text[i] = static_cast<char>(first + i);
    text[32] = '\0';
    ecrit_texte(PLACEMENT_POS, style, bmp, text, x, y);
}

void preview_top(BITMAP* bmp)
{
    clear_to_color(bmp, makecol(16, 20, 34));
    for (int style = 1; style <= 2; style++)
        for (int l = 0; l < 3; l++)
            glyph_row(style, bmp, FIRST_CODE + 32 * l, 10, 8 + 26 * l + 84 * (style - 1));

    // Status bar: the score box with a score in each font.
    BITMAP* status = create_bitmap(640, 32);
    clear_to_color(status, makecol(40, 44, 52));
    rectfill(status, 492, 4, 625, 25, makecol(0, 0, 0));
    ecrit_long(1, status, 4250, 6, 544, 4);
    rectfill(status, 292, 4, 425, 25, makecol(0, 0, 0));
    ecrit_long(2, status, 987650, 6, 344, 4);
    blit(status, bmp, 0, 0, 0, 176, 640, 32);
    destroy_bitmap(status);

    // The high-score list as on the main-menu panel, and a key menu with its
    // widest label and key name, one label highlighted.
    BITMAP* panel = create_bitmap(300, 280);
    clear_to_color(panel, makecol(142, 88, 89));
    const char* names[] = {"nobody", "Catherine", "MAXIMILIA", "Bob", "W W W W"};
    for (int k = 0; k < 9; k++) {
        int cx = 150, y = 10 + 25 * k;
        ecrit_texte(PLACEMENT_POS, 1, panel, "N'", cx - 130, y);
        ecrit_long(1, panel, k + 2, 2, cx - 110, y);
        ecrit_texte(PLACEMENT_POS, k == 3 ? 2 : 1, panel, names[k % 5], cx - 65, y);
        ecrit_long(1, panel, 9500 - 500 * k + (k == 0 ? 10000 : 0), 5, cx + 70, y);
    }
    blit(panel, bmp, 0, 0, 10, 216, 300, 280);
    clear_to_color(panel, makecol(142, 88, 89));
    int l = longueur_texte(2, "PLAYER 1 KEYS");
    ecrit_texte(PLACEMENT_POS, 2, panel, "PLAYER 1 KEYS", 150 - l / 2, 10);
    const char* lines[][2] = {{"Move up :", "Up"}, {"Move down :", "2nd Back Slash"},
                               {"Move right :", "Right Shift"}, {"Move left :", "Not managed !"},
                               {"Shoot :", "Left Ctrl"}, {"Special :", "Alt Gr"}};
    for (int k = 0; k < 6; k++) {
        int y = 58 + 32 * k;
        ecrit_texte(PLACEMENT_POS, k == 2 ? 2 : 1, panel, lines[k][0], 20, y);
        ecrit_texte(PLACEMENT_SUITE, 1, panel, lines[k][1], 0, y);
    }
    ecrit_uncar(PLACEMENT_SUITE, 2, panel, "\x7f", 0, 58 + 32 * 6);
    blit(panel, bmp, 0, 0, 330, 216, 300, 280);
    destroy_bitmap(panel);
}

// A stage-preparation screen and the quit prompt at their real places.
void preview_bottom(BITMAP* bmp)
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

bool write_font_preview(const BuildContext& ctx)
{
    BITMAP* sheet = create_bitmap(640, 960);
    BITMAP* top = create_sub_bitmap(sheet, 0, 0, 640, 480);
    BITMAP* bottom = create_sub_bitmap(sheet, 0, 480, 640, 480);
    preview_top(top);
    preview_bottom(bottom);
    bool ok = write_png(ctx.preview_dir + "/fonts.png", sheet);
    destroy_bitmap(bottom);
    destroy_bitmap(top);
    destroy_bitmap(sheet);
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

    CellLayout layout;
    bool ok = measure(face, layout);
    for (const FontStyle& style : styles) {
        std::vector<Glyph> glyphs(NB_GLYPHES);
        for (int i = 0; ok && i < NB_GLYPHES; i++) ok = render(face, layout, style, i, glyphs[i]);
        ok = ok && write_font_file(path_in(ctx, style.file), glyphs.data());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    if (!ok) return 1;

    // Read back by the game's own reader, in the colours the game gives them.
    if (charge_polices_jeu(ctx.game_dir.c_str()) != 0) {
        std::fprintf(stderr, "mkassets: the fonts written do not load\n");
        return 1;
    }
    if (!ctx.preview_dir.empty()) ok = write_font_preview(ctx);
    remove_text_font();
    return ok ? 0 : 1;
}
