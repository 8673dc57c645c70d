// The two bitmap fonts: the .fnt reader against small fixture fonts written
// here, the pen rules of every text operation, the unreadable files, and the
// fonts of the game folder against the places where the game draws its texts.
#include "allegro_env.h"
#include "textfct/fonts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Record {
    int32_t index;
    int w, h;
    uint32_t a[32];
    uint32_t b[32];
};

// Fixture fonts: widths differ between the two fonts so that pen sharing
// shows; every glyph is 9 rows high but 'A', which is 14; the space is empty
// and every other glyph has a pattern of its own in both planes.
std::vector<Record> fixture_records(int base_width)
{
    std::vector<Record> records(NB_GLYPHES);
    for (int i = 0; i < NB_GLYPHES; i++) {
        Record& r = records[i];
        r.index = i;
        r.w = base_width + i % 5;
        r.h = (32 + i == 'A') ? 14 : 9;
        for (int row = 0; row < 32; row++) {
            uint32_t hash = static_cast<uint32_t>(i + 1) * 2654435761u ^ static_cast<uint32_t>(row) * 40503u;
            r.a[row] = i == 0 ? 0 : hash | 0x80000000u;  // a bit beyond every width
            r.b[row] = i == 0 ? 0 : (hash >> 7) & (hash >> 13);
        }
    }
    // 'B' row 0: both planes, A only, B only, neither.
    Record& b = records['B' - 32];
    b.a[0] = 0b0011;
    b.b[0] = 0b0101;
    return records;
}

void put32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int k = 0; k < 4; k++) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

void write_font(const std::string& path, const std::vector<Record>& records, long cut_bytes = 0)
{
    std::vector<unsigned char> bytes;
    for (const Record& r : records) {
        put32(bytes, static_cast<uint32_t>(r.index));
        bytes.push_back(static_cast<unsigned char>(r.w));
        bytes.push_back(static_cast<unsigned char>(r.h));
        for (uint32_t w : r.a) put32(bytes, w);
        for (uint32_t w : r.b) put32(bytes, w);
    }
    bytes.resize(bytes.size() - cut_bytes);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Tests of this binary run side by side in one folder: files of their own.
std::string scratch(const char* name)
{
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(t->test_suite_name()) + "." + t->name() + "." + name;
}

int normal_a() { return makecol(199, 251, 213); }
int normal_b() { return makecol(137, 176, 145); }
int lite_a() { return makecol(255, 208, 60); }
int lite_b() { return makecol(255, 166, 43); }

int load(const std::string& normal, const std::string& lite)
{
    return init_text_font(normal.c_str(), normal_a(), normal_b(), lite.c_str(), lite_a(), lite_b());
}

class Fonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_allegro_headless();
        write_font(scratch("normal.fnt"), fixture_records(3));
        write_font(scratch("lite.fnt"), fixture_records(5));
        ASSERT_EQ(load(scratch("normal.fnt"), scratch("lite.fnt")), 0);
        bmp = create_bitmap(320, 100);
        clear_to_color(bmp, 0);
    }
    void TearDown() override
    {
        destroy_bitmap(bmp);
        remove_text_font();
    }
    static int width(int style, char c) { return (style == 2 ? 5 : 3) + (c - 32) % 5; }
    BITMAP* bmp = nullptr;
};

// True when glyph c of the style lies on bmp at (x, y) over a black background.
bool glyph_at(BITMAP* bmp, int style, char c, int x, int y)
{
    BITMAP* g = (style == 2 ? Lite_police : Normal_police)->glyphe[c - 32];
    for (int r = 0; r < g->h; r++)
        for (int col = 0; col < g->w; col++) {
            int p = getpixel(g, col, r);
            int want = p == bitmap_mask_color(g) ? 0 : p;
            if (getpixel(bmp, x + col, y + r) != want) return false;
        }
    return true;
}

}  // namespace

TEST_F(Fonts, GlyphsTakeTheirRecordSizeAndPlaneColours)
{
    for (int i = 0; i < NB_GLYPHES; i++) {
        ASSERT_NE(Normal_police->glyphe[i], nullptr);
        EXPECT_EQ(Normal_police->glyphe[i]->w, 3 + i % 5);
        EXPECT_EQ(Lite_police->glyphe[i]->w, 5 + i % 5);
        EXPECT_EQ(Normal_police->glyphe[i]->h, i == 'A' - 32 ? 14 : 9);
    }
    // hauteur_char is the space's height, although 'A' is taller.
    EXPECT_EQ(hauteur_char(1), 9);
    EXPECT_EQ(hauteur_char(2), 9);
    EXPECT_EQ(get_normal_color(), normal_a());
    EXPECT_EQ(get_lite_color(), lite_a());
    EXPECT_EQ(Normal_police->pos_x, 0);
    EXPECT_EQ(Normal_police->pos_y, 0);

    for (int style : {1, 2}) {
        BITMAP* b = (style == 2 ? Lite_police : Normal_police)->glyphe['B' - 32];
        int ca = style == 2 ? lite_a() : normal_a(), cb = style == 2 ? lite_b() : normal_b();
        EXPECT_EQ(getpixel(b, 0, 0), cb) << "both planes: colour B";
        EXPECT_EQ(getpixel(b, 1, 0), ca) << "plane A only";
        EXPECT_EQ(getpixel(b, 2, 0), cb) << "plane B only";
        EXPECT_EQ(getpixel(b, 3, 0), bitmap_mask_color(b)) << "neither";
    }
    BITMAP* space = Normal_police->glyphe[0];
    for (int r = 0; r < space->h; r++)
        for (int c = 0; c < space->w; c++) ASSERT_EQ(getpixel(space, c, r), bitmap_mask_color(space));
}

TEST_F(Fonts, LengthIsTheSumOfGlyphWidths)
{
    EXPECT_EQ(longueur_texte(1, ""), 0);
    EXPECT_EQ(longueur_texte(1, "AB"), width(1, 'A') + width(1, 'B'));
    EXPECT_EQ(longueur_texte(2, "AB"), width(2, 'A') + width(2, 'B'));
    EXPECT_EQ(longueur_texte(3, "AB"), longueur_texte(1, "AB")) << "any style but 2 is normal";
    // No glyph outside 32..127: nothing drawn, no room taken.
    EXPECT_EQ(longueur_texte(1, "A\n\x80" "B"), longueur_texte(1, "AB"));
    EXPECT_EQ(ecrit_texte(PLACEMENT_POS, 1, bmp, "A\n\xff" "B", 10, 10), 10 + longueur_texte(1, "AB"));
    EXPECT_TRUE(glyph_at(bmp, 1, 'B', 10 + width(1, 'A'), 10));
}

TEST_F(Fonts, TextsShareOnePenAcrossBothFonts)
{
    // A lite text, then a normal one continuing after it: one normal space on.
    int end = ecrit_texte(PLACEMENT_POS, 2, bmp, "AB", 20, 30);
    EXPECT_EQ(end, 20 + width(2, 'A') + width(2, 'B'));
    EXPECT_TRUE(glyph_at(bmp, 2, 'A', 20, 30));
    EXPECT_EQ(Normal_police->pos_x, end);
    EXPECT_EQ(Normal_police->pos_y, 30);

    int start = end + width(1, ' ');
    EXPECT_EQ(ecrit_texte(PLACEMENT_SUITE, 1, bmp, "C", 250, 70), start + width(1, 'C'));
    EXPECT_TRUE(glyph_at(bmp, 1, 'C', start, 30)) << "on the previous line, x argument unused";
    EXPECT_EQ(Lite_police->pos_y, 70) << "the y argument becomes the pen y";

    // An empty text puts the pen at its start.
    EXPECT_EQ(ecrit_texte(PLACEMENT_POS, 1, bmp, "", 5, 6), 5);
    EXPECT_EQ(Lite_police->pos_x, 5);
    EXPECT_EQ(ecrit_texte(PLACEMENT_SUITE, 2, bmp, "", 0, 9), 5 + width(2, ' '));
}

TEST_F(Fonts, OneCharacterAdvancesThePenFromWhereItWas)
{
    ecrit_texte(PLACEMENT_POS, 1, bmp, "AB", 10, 5);
    int pen = Normal_police->pos_x;
    // Drawn at (200, 40), but the pen moves on from the previous text.
    EXPECT_EQ(ecrit_uncar(PLACEMENT_POS, 2, bmp, "DE", 200, 40), pen + width(2, 'D'));
    EXPECT_TRUE(glyph_at(bmp, 2, 'D', 200, 40));
    EXPECT_FALSE(glyph_at(bmp, 2, 'E', 200 + width(2, 'D'), 40)) << "only the first character";
    EXPECT_EQ(Normal_police->pos_x, pen + width(2, 'D'));
    EXPECT_EQ(Normal_police->pos_y, 40);

    pen = Normal_police->pos_x;
    EXPECT_EQ(ecrit_uncar(PLACEMENT_SUITE, 1, bmp, "F", 0, 60), pen + width(1, 'F'));
    EXPECT_TRUE(glyph_at(bmp, 1, 'F', pen + width(1, ' '), 40));
    EXPECT_EQ(Lite_police->pos_y, 60);
}

TEST_F(Fonts, NumbersAreRightAlignedInTheirField)
{
    struct Case {
        int value, width;
        const char* drawn;
    };
    const std::string field33(33, ' ');
    const Case cases[] = {
        {7, 3, "  7"},
        {1, 2, " 1"},
        {100, 2, "100"},
        {-5, 2, "-5"},
        {0, 0, "0"},
        {42, 40, nullptr},  // lowered to 33 characters
    };
    for (const Case& c : cases) {
        std::string drawn = c.drawn ? c.drawn : field33.substr(0, 31) + "42";
        for (int style : {1, 2}) {
            BITMAP* want = create_bitmap(bmp->w, bmp->h);
            clear_to_color(want, 0);
            clear_to_color(bmp, 0);
            int end = ecrit_texte(PLACEMENT_POS, style, want, drawn.c_str(), 4, 12);
            ASSERT_EQ(ecrit_long(style, bmp, c.value, c.width, 4, 12), end) << c.value;
            EXPECT_EQ(end, 4 + longueur_texte(style, drawn.c_str()));
            EXPECT_EQ(Normal_police->pos_x, end);
            EXPECT_EQ(Lite_police->pos_y, 12);
            bool same = true;
            for (int y = 0; y < bmp->h && same; y++)
                for (int x = 0; x < bmp->w && same; x++) same = getpixel(bmp, x, y) == getpixel(want, x, y);
            EXPECT_TRUE(same) << "value " << c.value << " width " << c.width << " style " << style;
            destroy_bitmap(want);
        }
    }
}

// An outlined draw leaves every letter pixel as the plain draw puts it, not
// even covered by the outline of the letter beside it, rings the letters in a
// dark colour, reaches no farther than the outline's margin and moves the pen
// as the plain draw does, in every text operation.
TEST_F(Fonts, OutlinedTextsRingTheirLettersInDark)
{
    struct Case {
        const char* what;
        int (*draw)(int style, BITMAP* b);
    };
    const Case cases[] = {
        {"text", [](int style, BITMAP* b) { return ecrit_texte(PLACEMENT_POS, style, b, "AB C", 20, 30); }},
        {"number", [](int style, BITMAP* b) { return ecrit_long(style, b, 407, 4, 20, 30); }},
        {"one character", [](int style, BITMAP* b) { return ecrit_uncar(PLACEMENT_POS, style, b, "D", 20, 30); }},
    };
    const int white = makecol(255, 255, 255);
    for (const Case& c : cases)
        for (int style : {STYLE_NORMAL, STYLE_LITE}) {
            SCOPED_TRACE(std::string(c.what) + (style == STYLE_LITE ? ", lite" : ", normal"));
            BITMAP* plain = create_bitmap(bmp->w, bmp->h);
            clear_to_color(plain, white);
            pose_plume(0, 0);
            int plain_end = c.draw(style, plain);
            clear_to_color(bmp, white);
            pose_plume(0, 0);
            EXPECT_EQ(c.draw(style | CERNE, bmp), plain_end);
            EXPECT_EQ(Normal_police->pos_x, plain_end);

            auto letter = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < plain->w && y < plain->h && getpixel(plain, x, y) != white;
            };
            auto near_letter = [&](int x, int y, int d) {
                for (int dy = -d; dy <= d; dy++)
                    for (int dx = -d; dx <= d; dx++)
                        if (letter(x + dx, y + dy)) return true;
                return false;
            };
            int wrong_letters = 0, light_ring = 0, beyond = 0, ring = 0;
            for (int y = 0; y < bmp->h; y++)
                for (int x = 0; x < bmp->w; x++) {
                    int p = getpixel(bmp, x, y);
                    if (letter(x, y)) {
                        wrong_letters += p != getpixel(plain, x, y);
                    } else if (near_letter(x, y, 1)) {
                        ring++;
                        light_ring += getr(p) > 30 || getg(p) > 30 || getb(p) > 30;
                    } else if (!near_letter(x, y, MARGE_CERNE)) {
                        beyond += p != white;
                    }
                }
            EXPECT_GT(ring, 20);
            EXPECT_EQ(wrong_letters, 0);
            EXPECT_EQ(light_ring, 0) << "pixels touching a letter that are not dark";
            EXPECT_EQ(beyond, 0) << "pixels drawn past the outline's margin";
            destroy_bitmap(plain);
        }
}

TEST(FontBits, BitNOfTheWordModulo32)
{
    const uint32_t w = 0x80000005u;
    EXPECT_EQ(get_bit(&w, 0), 1);
    EXPECT_EQ(get_bit(&w, 1), 0);
    EXPECT_EQ(get_bit(&w, 2), 1);
    EXPECT_EQ(get_bit(&w, 31), 1);
    EXPECT_EQ(get_bit(&w, 32), 1);
    EXPECT_EQ(get_bit(&w, 33), 0);
}

namespace {

// The message a failed font leaves on the screen, drawn as the game draws it.
bool shows_message(BITMAP* shown, const char* message)
{
    BITMAP* want = create_bitmap(shown->w, shown->h);
    clear_to_color(want, 0);
    textout_ex(want, font, message, 50, 50, makecol(255, 0, 0), makecol(0, 0, 0));
    bool same = true;
    for (int y = 40; y < 70 && same; y++)
        for (int x = 40; x < 400 && same; x++) same = getpixel(shown, x, y) == getpixel(want, x, y);
    destroy_bitmap(want);
    return same;
}

}  // namespace

TEST(FontFiles, UnreadableFilesShowTheirMessageAndFail)
{
    start_allegro_headless();
    write_font(scratch("good.fnt"), fixture_records(3));

    struct Case {
        const char* what;
        void (*damage)(std::vector<Record>&);
        long cut;
    };
    const Case cases[] = {
        {"record out of position", [](std::vector<Record>& r) { r[5].index = 6; }, 0},
        {"last record out of position", [](std::vector<Record>& r) { r[95].index = 0; }, 0},
        {"width 0", [](std::vector<Record>& r) { r[10].w = 0; }, 0},
        {"width 33", [](std::vector<Record>& r) { r[10].w = 33; }, 0},
        {"negative width", [](std::vector<Record>& r) { r[10].w = 0xf0; }, 0},
        {"height 0", [](std::vector<Record>& r) { r[0].h = 0; }, 0},
        {"height 33", [](std::vector<Record>& r) { r[40].h = 33; }, 0},
        {"95 records", nullptr, 262},
        {"one byte short", nullptr, 1},
        {"empty", nullptr, 96 * 262},
    };
    BITMAP* shown = create_bitmap(640, 480);
    BITMAP* no_screen = screen;
    screen = shown;
    for (const Case& c : cases) {
        std::vector<Record> records = fixture_records(3);
        if (c.damage) c.damage(records);
        write_font(scratch("bad.fnt"), records, c.cut);

        clear_to_color(shown, 0);
        EXPECT_EQ(load(scratch("bad.fnt"), scratch("good.fnt")), 1) << c.what;
        EXPECT_EQ(Normal_police, nullptr) << c.what;
        EXPECT_EQ(Lite_police, nullptr) << c.what << ": the lite font is not attempted";
        EXPECT_TRUE(shows_message(shown, "Pas d'lecture de la police Normale !")) << c.what;
        remove_text_font();

        clear_to_color(shown, 0);
        EXPECT_EQ(load(scratch("good.fnt"), scratch("bad.fnt")), 1) << c.what;
        EXPECT_EQ(Lite_police, nullptr) << c.what;
        EXPECT_TRUE(shows_message(shown, "Pas d'lecture de la police Lite !")) << c.what;
        remove_text_font();
    }

    // A missing lite file: the normal font stays built and usable.
    clear_to_color(shown, 0);
    EXPECT_EQ(load(scratch("good.fnt"), scratch("missing.fnt")), 1);
    EXPECT_TRUE(shows_message(shown, "Pas d'lecture de la police Lite !"));
    ASSERT_NE(Normal_police, nullptr);
    EXPECT_EQ(longueur_texte(1, "AB"), 3 + 33 % 5 + 3 + 34 % 5);
    remove_text_font();

    clear_to_color(shown, 0);
    EXPECT_EQ(load(scratch("missing.fnt"), scratch("good.fnt")), 1);
    EXPECT_TRUE(shows_message(shown, "Pas d'lecture de la police Normale !"));
    remove_text_font();

    screen = no_screen;
    destroy_bitmap(shown);
}

// The key wait needs a keyboard: run in a process of its own under X.
TEST(FontFilesDeathTest, AnUnreadableFileWaitsForAKey)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (install_allegro(SYSTEM_AUTODETECT, &errno, nullptr) != 0 || install_keyboard() != 0)
                std::exit(3);
            set_color_depth(16);
            write_font(scratch("good.fnt"), fixture_records(3));
            // typed before the message: dropped; typed while it waits: taken
            simulate_keypress(KEY_ENTER << 8 | '\r');
            std::thread later([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                simulate_keypress(KEY_SPACE << 8 | ' ');
            });
            int result = load(scratch("good.fnt"), scratch("missing.fnt"));
            later.join();
            std::exit(result == 1 && !keypressed() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// --- the fonts the asset builder wrote into the game folder

namespace {

class GameFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_allegro_headless();
        ASSERT_EQ(load(game_file("files/police01.fnt"), game_file("files/police01l.fnt")), 0);
    }
    void TearDown() override { remove_text_font(); }
};

int ink(BITMAP* g)
{
    int n = 0;
    for (int r = 0; r < g->h; r++)
        for (int c = 0; c < g->w; c++) n += getpixel(g, c, r) != bitmap_mask_color(g);
    return n;
}

}  // namespace

TEST_F(GameFonts, NumbersKeepTheirColumnAndTheCursorIsABlock)
{
    for (POLICE* p : {Normal_police, Lite_police}) {
        const int digit = p->glyphe['0' - 32]->w;
        for (char c = '0'; c <= '9'; c++) EXPECT_EQ(p->glyphe[c - 32]->w, digit) << c;
        EXPECT_EQ(p->glyphe[0]->w, digit) << "the space pads numbers: as wide as a digit";
        for (BITMAP* g : p->glyphe) {
            EXPECT_EQ(g->h, p->glyphe[0]->h) << "one line height";
            // Text entry saves 31 x 31 under each character to erase it.
            EXPECT_LE(g->w, 31);
            EXPECT_LE(g->h, 31);
        }
        EXPECT_EQ(ink(p->glyphe[0]), 0);

        // The cursor: a solid rectangle, no holes in its ink's bounding box.
        BITMAP* cursor = p->glyphe[95];
        int x0 = cursor->w, x1 = -1, y0 = cursor->h, y1 = -1;
        for (int r = 0; r < cursor->h; r++)
            for (int c = 0; c < cursor->w; c++)
                if (getpixel(cursor, c, r) != bitmap_mask_color(cursor)) {
                    x0 = std::min(x0, c), x1 = std::max(x1, c);
                    y0 = std::min(y0, r), y1 = std::max(y1, r);
                }
        ASSERT_GE(x1 - x0, 4);
        ASSERT_GE(y1 - y0, 8);
        EXPECT_EQ(ink(cursor), (x1 - x0 + 1) * (y1 - y0 + 1));
    }
    BITMAP* bmp = create_bitmap(100, 30);
    EXPECT_EQ(ecrit_long(1, bmp, 7, 6, 0, 0), ecrit_long(1, bmp, 123456, 6, 0, 0));
    destroy_bitmap(bmp);
}

TEST_F(GameFonts, PlaneBShadesTheFaceAndTheLiteFontIsBolder)
{
    int shaded = 0, normal_ink = 0, lite_ink = 0;
    for (int i = 1; i < NB_GLYPHES; i++) {
        BITMAP* n = Normal_police->glyphe[i];
        BITMAP* l = Lite_police->glyphe[i];
        EXPECT_EQ(l->w, n->w) << "code " << 32 + i << ": a highlight does not move the text";
        normal_ink += ink(n);
        lite_ink += ink(l);
        for (int r = 0; r < n->h; r++)
            for (int c = 0; c < n->w; c++) shaded += getpixel(n, c, r) == normal_b();
    }
    EXPECT_GT(shaded, normal_ink / 4);
    EXPECT_LT(shaded, normal_ink);
    EXPECT_GT(lite_ink, normal_ink + normal_ink / 10);
}

TEST_F(GameFonts, EveryTextFitsWhereTheGameDrawsIt)
{
    constexpr int CENTRE = -1;  // centred in a 300-wide menu box
    struct Placed {
        const char* text;
        int style, x, y;
        int right, bottom;  // the first column and row it must not reach
    };
    // Numbers stand as their widest field of digits; coordinates are those of
    // the bitmap each text is drawn on (the end show's buffer is shown from
    // its column 32, so 672 is the screen's right edge there).
    const Placed placed[] = {
        // Stage screens
        {"Preparing stage N'", 2, 220, 200, 410, 270},
        {"88", 2, 410, 200, 640, 270},
        {"Preparing the world", 1, 160, 270, 430, 320},
        {"Done", 1, 430, 270, 640, 320},
        {"Placing ennemies", 1, 160, 320, 430, 400},
        {"Done", 1, 430, 320, 640, 400},
        {"Game ready", 1, 260, 400, 640, 430},
        {"Hit a key", 2, 270, 430, 640, 480},
        {"G O O D   W O R K ! !", 1, 220, 90, 640, 140},
        {"Preparing stage N'", 2, 220, 140, 410, 210},
        {"Preparing the world", 1, 160, 210, 430, 270},
        {"Placing ennemies", 1, 160, 270, 430, 340},
        {"Game ready", 1, 260, 340, 640, 370},
        {"Hit a key", 2, 270, 370, 640, 480},
        {"B A D   L U C K   !  !  !", 1, 200, 200, 640, 260},
        {"H I T   A   K E Y", 1, 222, 260, 640, 480},
        {"G A M E   F I N I S H E D  ! !", 1, 180, 200, 640, 260},
        {"G O O D   W O R K !", 1, 220, 150, 640, 240},
        {"E N D   O F   G A M E !", 2, 190, 240, 640, 480},
        {"S O R T I E   A N O R M A L E ! !", 1, 180, 200, 640, 260},
        {"P R E S S   S P A C E", 1, 210, 260, 640, 480},
        // Quit prompt, world files
        {"Q U I T  ?", 1, 280, 200, 640, 260},
        {"ESC : YES   SPACE : NO", 1, 210, 260, 640, 480},
        {"DATAS DU MONDE PAS CHARGE ! !", 1, 230, 300, 640, 480},
        {"PROBLEME AVEC BLOC00", 1, 230, 300, 640, 480},
        // Status bar: the score inside its black box, in either font
        {"888888", 1, 544, 4, 626, 26},
        {"888888", 2, 544, 4, 626, 26},
        // End show
        {"C O N G R A T U L A T I O N ! !", 2, 180, 150, 672, 250},
        {"Y O U   G E T   T H E   H I G H   S C O R E !", 2, 90, 250, 672, 448},
        {"Y O U   F I N I S H   T H E   G A M E  !", 2, 130, 250, 672, 448},
        // Menu boxes, in the lite font that measures their buttons
        {"PLAY", 2, CENTRE, 75, 0, 140},
        {"HI-SCORES", 2, CENTRE, 140, 0, 205},
        {"OPTIONS", 2, CENTRE, 205, 0, 270},
        {"QUIT", 2, CENTRE, 270, 0, 330},
        {"OPTIONS", 2, CENTRE, 30, 0, 105},
        {"1 Player ", 2, CENTRE, 105, 0, 160},
        {"2 Players", 2, CENTRE, 105, 0, 160},
        {"CONTROLS", 2, CENTRE, 160, 0, 215},
        {"SOUNDS", 2, CENTRE, 215, 0, 270},
        {"EXIT", 2, CENTRE, 270, 0, 330},
        {"CONTROL SETTING", 2, CENTRE, 30, 0, 64},
        {"Player 1", 2, CENTRE, 64, 0, 95},
        {"Keyboard", 2, CENTRE, 95, 0, 125},
        {"Joystick", 2, CENTRE, 197, 0, 227},
        {" Mouse", 2, CENTRE, 197, 0, 227},
        {"Setup", 2, CENTRE, 125, 0, 166},
        {"Player 2", 2, CENTRE, 166, 0, 197},
        {"Setup", 2, CENTRE, 227, 0, 270},
        {"PLAYER 1 KEYS", 2, CENTRE, 30, 0, 78},
        {"PLAYER 2 KEYS", 2, CENTRE, 30, 0, 78},
        {"SOUND SETTING", 2, CENTRE, 30, 0, 125},
        {"Sounds :", 2, 20, 125, 130, 200},
        {"-", 2, 130, 125, 145, 200},
        {"+", 2, 255, 125, 300, 200},
        {"Music :", 2, 20, 200, 130, 270},
        {"JOYSTICK SETUP", 2, CENTRE, 30, 0, 220},
        // Joystick set-up, over the box (x 170 to 470) on the menu buffer
        {"Please center the joystick", 1, 175, 220, 470, 245},
        {"and press a key.", 1, 230, 245, 470, 284},
        {"Choose shoot button :", 1, 180, 284, 425, 327},
        {"Choose special button :", 1, 175, 327, 430, 370},
        {"Error initialising joystick !", 2, 170, 324, 470, 370},
        {"Error: joystick not found !", 2, 170, 324, 470, 370},
        {"Ready", 1, 290, 370, 470, 480},
        // Goodbye
        {"Thank you for playing", 2, 210, 250, 640, 300},
        {"Bye !", 2, 310, 300, 640, 480},
        // High-score banner (250 x 30, lite), list lines 25 apart on the
        // 300-wide panel (cx 150), the new best score screen (cx 320, cy 50)
        {"N'", 2, 0, 1, 20, 30},
        {"88", 2, 20, 1, 60, 30},
        {"nobody", 2, 60, 1, 185, 30},
        {"88888", 2, 185, 1, 250, 30},
        {"N'", 1, 20, 295, 40, 320},
        {"88", 1, 40, 295, 85, 320},
        {"nobody", 1, 85, 295, 220, 320},
        {"nobody\x7f", 2, 85, 295, 220, 320},
        {"88888", 1, 220, 295, 300, 320},
        {"C O N G R A T U L A T I O N S", 2, 170, 70, 640, 120},
        {"YOU ARE N'1", 2, 255, 120, 640, 170},
        {"WITH :        Pts", 2, 225, 170, 640, 220},
        {"ENTER YOUR NAME", 2, 235, 220, 640, 270},
        {"nobody\x7f", 2, 255, 270, 640, 480},
    };
    for (const Placed& p : placed) {
        int w = longueur_texte(p.style, p.text);
        int x = p.x, right = p.right;
        if (x == CENTRE) {
            x = 150 - w / 2;
            right = 295;
            EXPECT_GE(x, 5) << p.text;
        }
        EXPECT_LE(x + w, right) << '"' << p.text << "\" at (" << p.x << ", " << p.y << ")";
        EXPECT_LE(p.y + hauteur_char(p.style), p.bottom) << '"' << p.text << "\" at y " << p.y;
    }

    // Key buttons at x 20 in the 300-wide box: the label, a space and the
    // longest key names; the highlighted label does not run into the name.
    const char* labels[] = {"Move up :", "Move down :", "Move right :", "Move left :", "Shoot :", "Special :"};
    const char* names[] = {"2nd Back Slash", "Not managed !", "Right Shift", "Close Brace", "Circumflex",
                           "Left Shift", "Right Ctrl", "Enter Pad", "NoConvert", "Scrl Lock"};
    for (const char* label : labels) {
        int name_x = 20 + longueur_texte(1, label) + longueur_texte(1, " ");
        EXPECT_LE(20 + longueur_texte(2, label), name_x) << label;
        for (const char* name : names) EXPECT_LE(name_x + longueur_texte(1, name), 300) << label << name;
    }

    // "WITH :        Pts" with a score of up to 7 digits in its blank, at x 290.
    int digit = longueur_texte(2, "8");
    EXPECT_LE(225 + longueur_texte(2, "WITH :"), 290);
    EXPECT_LE(290 + 7 * digit, 225 + longueur_texte(2, "WITH :        "));
}
