// The window on the desktop: its icon file, the pause asked for when it loses
// the focus, and the pause of play, which only a key typed with the focus
// back (or the quit) ends.
#include "allegro_env.h"
#include "game/frame.h"
#include "shell/display.h"
#include "shell/null_display.h"
#include "shell/options_file.h"
#include "shell/pause_request.h"
#include "shell/quit_request.h"
#include "shell/window.h"
#include "textfct/fonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Writes the lowest byte first whatever the machine's own order: 2 becomes 02 00 00 00.
void put(std::vector<unsigned char>& b, uint32_t v)
{
    for (int k = 0; k < 4; k++) b.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

// The pixel count is given apart from w and h so that a file can be made too short or too long for
// its sides. Pixel k holds k under a top byte of 0xff, which makes a wrong order visible.
std::vector<unsigned char> icon_bytes(uint32_t w, uint32_t h, size_t pixels)
{
    std::vector<unsigned char> b;
    put(b, w);
    put(b, h);
    for (size_t k = 0; k < pixels; k++) put(b, 0xff000000u | static_cast<uint32_t>(k));
    return b;
}

// Lays one icon after another, as in a file of several sizes; a is a copy, so the caller's bytes
// stay as they were.
std::vector<unsigned char> operator+(std::vector<unsigned char> a, const std::vector<unsigned char>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(WindowIcon, WholeIconsOnlyAreTaken)
{
    // An accepted icon gives 2 + w * h words, so 2 x 3 gives 8. In the overflow case 0xffffffff
    // times itself is 1 in 32 bits, and exactly one pixel follows: a count kept in 32 bits would
    // take the file as whole.
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        size_t words;  // 0: refused
    } cases[] = {
        {"one 2 x 3 icon", icon_bytes(2, 3, 6), 8},
        {"two sizes", icon_bytes(1, 1, 1) + icon_bytes(2, 2, 4), 3 + 6},
        {"the largest side", icon_bytes(ICONE_COTE_MAX, 1, ICONE_COTE_MAX), 2 + ICONE_COTE_MAX},
        {"empty", {}, 0},
        {"a pixel short", icon_bytes(2, 2, 3), 0},
        {"a byte left over", icon_bytes(1, 1, 1) + std::vector<unsigned char>{0}, 0},
        {"a second icon cut", icon_bytes(1, 1, 1) + icon_bytes(4, 4, 2), 0},
        {"a side of 0", icon_bytes(0, 4, 0), 0},
        {"a side too large", icon_bytes(ICONE_COTE_MAX + 1, 1, ICONE_COTE_MAX + 1), 0},
        {"a side that overflows the count", icon_bytes(0xffffffffu, 0xffffffffu, 1), 0},
    };
    for (const Case& c : cases) {
        // The old 7 shows that the reader replaces what the vector held: a refusal must leave it
        // empty, and an accepted 2 x 3 icon must give 8 words, not 9.
        std::vector<unsigned long> words{7};
        bool ok = lit_icone(c.bytes.data(), c.bytes.size(), &words);
        EXPECT_EQ(ok, c.words != 0) << c.what;
        EXPECT_EQ(words.size(), c.words) << c.what;
    }
    std::vector<unsigned long> words;
    std::vector<unsigned char> two = icon_bytes(1, 1, 1) + icon_bytes(2, 1, 2);
    ASSERT_TRUE(lit_icone(two.data(), two.size(), &words));
    // Each icon keeps its width and height in front of its pixels, which is how a reader finds the
    // next one.
    EXPECT_EQ(words, (std::vector<unsigned long>{1, 1, 0xff000000u, 2, 1, 0xff000000u, 0xff000001u}));
}

// The builder's icon file, as the game reads it: the sizes a dock shows,
// opaque in the middle of the badge, clear in its corners.
TEST(WindowIcon, TheBuildersIconIsRead)
{
    // If the file can't be opened, bytes stays empty and the reader refuses it, so the test fails
    // at the ASSERT.
    std::ifstream in(game_file("Datas/window_icon.bin"), std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<unsigned long> words;
    ASSERT_TRUE(lit_icone(bytes.data(), bytes.size(), &words)) << bytes.size() << " bytes";
    std::vector<unsigned long> sizes;
    // Steps from one icon to the next: side 32 takes 2 + 1024 words, so the second icon starts at
    // word 1026.
    for (size_t i = 0; i < words.size(); i += 2 + words[i] * words[i + 1]) {
        unsigned long side = words[i];
        EXPECT_EQ(words[i + 1], side);
        sizes.push_back(side);
        const unsigned long* px = &words[i + 2];
        EXPECT_EQ(px[0] >> 24, 0u) << "corner of " << side;
        // The top byte is the opacity. The middle is row side / 2, column side / 2: for side 32,
        // pixel 16 * 32 + 16 = 528.
        EXPECT_EQ(px[side / 2 * side + side / 2] >> 24, 255u) << "middle of " << side;
    }
    EXPECT_EQ(sizes, (std::vector<unsigned long>{32, 48, 128}));
}

TEST(FocusPause, LosingTheFocusAsksForAPauseWhenTheSettingSaysSo)
{
    // Takes any request left by an earlier test, which would spoil the case with the setting at 0.
    prend_pause_demandee();
    for (int setting : {1, 0}) {
        Choix.pause_perte_focus = setting;
        fenetre_perd_focus();
        EXPECT_FALSE(fenetre_active());
        EXPECT_EQ(prend_pause_demandee(), setting == 1) << "setting " << setting;
        EXPECT_FALSE(prend_pause_demandee()) << "taken once";
        fenetre_prend_focus();
        EXPECT_TRUE(fenetre_active());
        EXPECT_FALSE(prend_pause_demandee()) << "the focus back asks for nothing";
    }
    // Choix outlives this test, so the setting is left at 1 for the ones that follow.
    Choix.pause_perte_focus = 1;
}

class PlayPause : public testing::Test {
protected:
    // The scripted key function is a plain function pointer without an object, so its state must
    // be static. SetUp resets it because it lasts from test to test.
    static inline int keys_read = 0;
    static inline bool quit_at_first_key = false;

    void SetUp() override
    {
        start_allegro_headless();
        // The fonts are loaded once; later tests find Normal_police set and skip the loading.
        ASSERT_TRUE(Normal_police || charge_polices_jeu(CATWING_GAME_DIR) == 0);
        cree_ecran_memoire();
        clear_to_color(screen, makecol(20, 60, 70));
        keys_read = 0;
        quit_at_first_key = false;
        // A quit still asked for from an earlier test would end the pause without the keys under
        // test.
        oublie_arret();
    }
    void TearDown() override
    {
        scripte_touches(nullptr);
        libere_ecran_memoire();
        fenetre_prend_focus();
        oublie_arret();
    }

    // The first key is typed with the window elsewhere, the second once it
    // has the focus again; or the first asks for the quit.
    static int key_with_focus_back_at_second()
    {
        // the window system tells a focus change twice
        if (++keys_read == 1) fenetre_perd_focus();
        // The quit leaves the focus away. Otherwise the focus returns during the second read,
        // before its key is handed back, so that key counts as typed in the window.
        if (quit_at_first_key)
            demande_arret(0);
        else if (keys_read == 2)
            fenetre_prend_focus();
        return KEY_A;
    }
};

TEST_F(PlayPause, OnlyAKeyTypedWithTheFocusBackResumes)
{
    BITMAP* before = create_bitmap(IMAGE_L, IMAGE_H);
    blit(screen, before, 0, 0, 0, 0, IMAGE_L, IMAGE_H);
    fenetre_perd_focus();
    // The request from this loss of focus is taken here, so one found after the pause must come
    // from the second notice sent during it.
    prend_pause_demandee();
    scripte_touches(key_with_focus_back_at_second);
    pause_de_jeu();
    EXPECT_EQ(keys_read, 2) << "the key typed elsewhere was taken for a resume";
    EXPECT_FALSE(prend_pause_demandee()) << "the same absence asks for a second pause";

    // PAUSE in the middle of the screen, the stage around it untouched
    int changed_in_text = 0, changed_elsewhere = 0;
    for (int y = 0; y < IMAGE_H; y++)
        for (int x = 0; x < IMAGE_L; x++) {
            if (getpixel(screen, x, y) == getpixel(before, x, y)) continue;
            // A box of 200 x 60 pixels around 320, 240; the text must stay inside it.
            bool in_text = y >= 210 && y < 270 && x >= 220 && x < 420;
            (in_text ? changed_in_text : changed_elsewhere)++;
        }
    EXPECT_GT(changed_in_text, 300) << "no PAUSE over the stage";
    EXPECT_EQ(changed_elsewhere, 0);
    destroy_bitmap(before);
}

TEST_F(PlayPause, TheQuitEndsAPauseWithoutTheFocus)
{
    fenetre_perd_focus();
    prend_pause_demandee();
    quit_at_first_key = true;
    scripte_touches(key_with_focus_back_at_second);
    pause_de_jeu();
    // The same key without the quit would have been ignored and a second one read, so a count of 1
    // shows that the quit ended the pause.
    EXPECT_EQ(keys_read, 1);
    EXPECT_FALSE(fenetre_active());
}
