// The high-score screens: a new score's place and its typed name (keys fed
// through the library's key buffer), the table on disk at once, and the main
// menu's panel.
#include "allegro_env.h"
#include "game/buffers.h"
#include "shell/replay_file.h"
#include "shell/timers.h"
#include "textfct/fonts.h"
#include "textfct/hiscore_screens.h"
#include "textfct/hiscores.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void feed(const std::string& keys)
{
    for (char c : keys) {
        int scancode = c == '\r' ? KEY_ENTER : c == '\x1b' ? KEY_ESC : 0;
        simulate_keypress(scancode << 8 | static_cast<unsigned char>(c));
    }
}

long bytes_of(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

bool same_pixels(BITMAP* a, BITMAP* b)
{
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

int count_colour(BITMAP* bmp, int colour)
{
    int n = 0;
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++) n += getpixel(bmp, x, y) == colour;
    return n;
}

bool start_with_fonts()
{
    if (!start_allegro_keyboard()) return false;
    if (!Normal_police)
        return charge_polices_jeu(CATWING_GAME_DIR) == 0;
    return true;
}

constexpr const char* TABLE = "table.sdt";
constexpr int CX = 320;
constexpr int CY = 50;

class Placing : public ::testing::Test {
protected:
    BITMAP* bmp = nullptr;

    void SetUp() override
    {
        if (!start_with_fonts()) GTEST_SKIP() << "needs an X display and the game's fonts";
        bmp = create_bitmap(640, 480);
    }
    void TearDown() override
    {
        if (bmp) destroy_bitmap(bmp);
        close_hiscore_list();
    }
};

}  // namespace

TEST_F(Placing, ScoresEnterTheTableByTheInsertionRule)
{
    // the default table: 10000 for place 1, 500 less for each following place
    struct Case {
        const char* what;
        long score;
        std::string keys;
        int place;  // entry taken, -1 when the score does not enter
        const char* name;
        const char* drawn;  // the typed name as it stands on the bitmap, when checked
    } cases[] = {
        // an Enter waits, so that a wrong entry ends; it must stay unread
        {"equal to place 10: not entered", 5500, "\r", -1, nullptr, nullptr},
        {"below place 10", 12, "\r", -1, nullptr, nullptr},
        {"equal to place 3: enters at place 4", 9000, "ZOE\r", 3, "ZOE", "ZOE"},
        {"just above place 10: enters at place 10", 5501, "LAST\r", 9, "LAST", "LAST"},
        {"a new best score", 20000, "BEST\r", 0, "BEST", "BEST"},
        {"Escape leaves one space and the line as it was", 7600, "ABCDEF\x1b", 5, " ", ""},
        {"Escape on the congratulations screen", 30000, "ABCDEF\x1b", 0, " ", ""},
        {"Enter on an empty name: nothing drawn", 8001, "\r", 4, "nobody", ""},
        {"at most nine characters", 9999, "ABCDEFGHIJKL\r", 1, "ABCDEFGHI", "ABCDEFGHI"},
        {"a score beyond the file's range is held to it", 5000000000L, "BIG\r", 0, "BIG", nullptr},
    };
    for (const Case& c : cases) {
        init_hiscore_list(TABLE);
        std::remove(TABLE);
        const HISCORE_LIST old = *Hs_list;
        clear_to_color(bmp, 0);
        clear_keybuf();
        feed(c.keys);

        int result = get_placed_hiscore(bmp, CX, CY, c.score);
        if (c.place < 0) {
            EXPECT_EQ(result, 0) << c.what;
            EXPECT_EQ(std::memcmp(Hs_list, &old, sizeof old), 0) << c.what;
            EXPECT_EQ(count_colour(bmp, 0), bmp->w * bmp->h) << c.what << ": nothing drawn";
            EXPECT_EQ(bytes_of(TABLE), -1) << c.what;
            EXPECT_TRUE(keypressed()) << c.what << ": no name asked for";
            continue;
        }
        EXPECT_EQ(result, 1) << c.what;
        for (int i = 0; i < NB_HISCORES; i++) {
            const int from = i < c.place ? i : i - 1;  // the old place 10 is dropped
            if (i == c.place) {
                EXPECT_STREQ(Hs_list->nom[i], c.name) << c.what;
                EXPECT_EQ(Hs_list->score[i], c.score > INT32_MAX ? INT32_MAX : c.score) << c.what;
            } else {
                EXPECT_STREQ(Hs_list->nom[i], old.nom[from]) << c.what << " place " << i + 1;
                EXPECT_EQ(Hs_list->score[i], old.score[from]) << c.what << " place " << i + 1;
            }
        }

        // on disk at once, nothing after the name but zeros, and read back by a fresh start
        const HISCORE_LIST now = *Hs_list;
        EXPECT_EQ(bytes_of(TABLE), 250) << c.what;
        unsigned char record[25] = {};
        FILE* f = std::fopen(TABLE, "rb");
        ASSERT_NE(f, nullptr) << c.what;
        std::fseek(f, 25L * c.place, SEEK_SET);
        ASSERT_EQ(std::fread(record, 1, sizeof record, f), sizeof record);
        std::fclose(f);
        for (size_t k = std::strlen(c.name); k < 21; k++) EXPECT_EQ(record[k], 0) << c.what << " byte " << k;
        close_hiscore_list();
        open_hiscore_list(TABLE);
        EXPECT_EQ(std::memcmp(Hs_list, &now, sizeof now), 0) << c.what;

        // The new best gets the congratulations screen and no list; any other
        // place gets the list with the name typed in the lite font on its line.
        const int normal_ink = count_colour(bmp, makecol(199, 251, 213));
        if (c.place == 0) {
            EXPECT_EQ(normal_ink, 0) << c.what;
        } else {
            EXPECT_GT(normal_ink, 0) << c.what;
        }
        if (!c.drawn) continue;
        BITMAP* e = create_bitmap(bmp->w, bmp->h);
        clear_to_color(e, 0);
        if (c.place == 0) {
            ecrit_texte(PLACEMENT_POS, 2, e, "C O N G R A T U L A T I O N S", CX - 150, CY + 20);
            ecrit_texte(PLACEMENT_POS, 2, e, "YOU ARE N'1", CX - 65, CY + 70);
            ecrit_texte(PLACEMENT_POS, 2, e, "WITH :        Pts", CX - 95, CY + 120);
            ecrit_long(2, e, static_cast<int>(c.score), 7, CX - 30, CY + 120);
            ecrit_texte(PLACEMENT_POS, 2, e, "ENTER YOUR NAME", CX - 85, CY + 170);
            ecrit_texte(PLACEMENT_POS, 2, e, c.drawn, CX - 65, CY + 220);
        } else {
            std::strcpy(Hs_list->nom[c.place], " ");
            show_hiscore_list(e, CX, CY);
            ecrit_texte(PLACEMENT_POS, 2, e, c.drawn, CX - 65, CY + 55 + 25 * c.place);
        }
        EXPECT_TRUE(same_pixels(bmp, e)) << c.what;
        destroy_bitmap(e);
    }
}

TEST_F(Placing, TheBannerSpansTheWholeTarget)
{
    init_hiscore_list(TABLE);
    const int lite = makecol(255, 208, 60);
    for (int width : {640, 300}) {
        BITMAP* target = create_bitmap(width, 330);
        clear_to_color(target, 0);
        show_hiscore_list(target, width / 2, 15);
        // the banner's ink reaches both ends of its 50 rows: "N'" at the left,
        // the score's last digit near the right
        int left = width, right = -1;
        for (int y = 15; y < 65; y++)
            for (int x = 0; x < width; x++)
                if (getpixel(target, x, y) == lite) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_LT(left, width / 25) << width;
        EXPECT_GT(right, width * 8 / 10) << width;
        for (int y = 65; y < target->h; y++)
            for (int x = 0; x < width; x++) ASSERT_NE(getpixel(target, x, y), lite) << "lite ink below the banner";
        destroy_bitmap(target);
    }
}

// Scores of any length the table holds, on the panel and on the screen: each
// shows all its ink, the banner's growing with its digits and clear of the
// edge; on the congratulations screen "Pts" keeps clear of the score.
TEST_F(Placing, EveryScoreTheTableHoldsShowsWhole)
{
    const int normal = makecol(199, 251, 213);
    const int lite = makecol(255, 208, 60);
    BITMAP* wide = create_bitmap(1600, 30);
    // the ink of texts drawn apart on a bitmap wide enough for any of them
    auto ink_alone = [&](int style, std::initializer_list<const char*> texts, std::initializer_list<int> numbers) {
        clear_to_color(wide, 0);
        int x = 0;
        for (const char* t : texts) ecrit_texte(PLACEMENT_POS, style, wide, t, x += 150, 2);
        for (int n : numbers) ecrit_long(style, wide, n, 5, x += 150, 2);
        return count_colour(wide, style == 2 ? lite : normal);
    };
    auto ink_in_rows = [](BITMAP* bmp, int colour, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = 0; x < bmp->w; x++) n += getpixel(bmp, x, y) == colour;
        return n;
    };
    for (int width : {640, 300}) {
        BITMAP* target = create_bitmap(width, 330);
        int banner_ink = 0;
        struct Case {
            int32_t score;
            bool more_ink;  // than the score before: more of the same digit
        } cases[] = {{99999, true}, {9999999, true}, {999999999, true}, {INT32_MAX, false}, {INT32_MIN, false}};
        for (const Case& c : cases) {
            const int32_t score = c.score;
            SCOPED_TRACE(std::to_string(width) + " wide, score " + std::to_string(score));
            init_hiscore_list(TABLE);
            Hs_list->nom[0][0] = '\0';
            Hs_list->nom[9][0] = '\0';
            Hs_list->score[0] = Hs_list->score[9] = score;
            clear_to_color(target, 0);
            show_hiscore_list(target, width / 2, 15);

            const int line = 15 + 55 + 25 * 9;
            EXPECT_EQ(ink_in_rows(target, normal, line, line + 25), ink_alone(1, {"N'"}, {10, score}));
            const int now = ink_in_rows(target, lite, 15, 65);
            if (c.more_ink) {
                EXPECT_GT(now, banner_ink) << "the banner lost digits";
            }
            banner_ink = now;
            for (int y = 15; y < 65; y++)
                for (int x = width - 2; x < width; x++) ASSERT_NE(getpixel(target, x, y), lite) << "cut at the edge";
        }
        destroy_bitmap(target);
    }

    init_hiscore_list(TABLE);
    std::remove(TABLE);
    clear_keybuf();
    feed("X\r");
    clear_to_color(bmp, 0);
    get_placed_hiscore(bmp, CX, CY, INT32_MAX);
    clear_to_color(wide, 0);
    ecrit_texte(PLACEMENT_POS, 2, wide, "WITH :", 0, 2);
    ecrit_texte(PLACEMENT_POS, 2, wide, "Pts", 200, 2);
    ecrit_long(2, wide, INT32_MAX, 7, 400, 2);
    EXPECT_EQ(ink_in_rows(bmp, lite, CY + 120, CY + 145), count_colour(wide, lite));
    destroy_bitmap(wide);
}

// A kill after the name was entered, long before the program's own exit, keeps
// the new table.
TEST_F(Placing, AKillAfterTheEntryKeepsTheTable)
{
    init_hiscore_list(TABLE);
    std::remove(TABLE);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // the child runs this body again: it keeps the parent's folder
    setenv("CATWING_TABLE_DIR", here, 0);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // the child may run in a scratch folder of its own: back to the parent's
            char own[4096];
            const char* parent = std::getenv("CATWING_TABLE_DIR");
            if (!getcwd(own, sizeof own) || chdir(parent) != 0) std::exit(3);
            if (std::strcmp(own, parent) != 0) rmdir(own);
            init_hiscore_list(TABLE);
            feed("KIM\r");
            get_placed_hiscore(bmp, CX, CY, 9600);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    open_hiscore_list(TABLE);
    EXPECT_STREQ(Hs_list->nom[1], "KIM");
    EXPECT_EQ(Hs_list->score[1], 9600);
    EXPECT_EQ(Hs_list->score[9], 6000);
}

namespace {

// The panel's life as the timer routine sees it, in its 10 ms ticks: when
// the panel comes to rest, and when the player's control has ended.
enum Closing { BY_SPACE, BY_SHORT_CLICK, BY_CLICK_WITH_MOVE };
volatile int panel_clock = 0;
volatile int panel_arrived = -1;
volatile int panel_closed = -1;
volatile int panel_closing = BY_SPACE;
int panel_colour = 0;

void hold_space(int t, int from)
{
    if (t == from) key[KEY_SPACE] = 1;
    if (t == from + 20) key[KEY_SPACE] = 0;
}

void panel_player()
{
    panel_clock = panel_clock + 1;
    if (panel_arrived < 0 && getpixel(main_buffer, 171, 150) == panel_colour) panel_arrived = panel_clock;
    if (panel_arrived < 0) return;
    const int t = panel_clock - panel_arrived;
    if (panel_closing == BY_SPACE) hold_space(t, 50);
    if (panel_closing == BY_SPACE && t == 70) panel_closed = panel_clock;
    // a press and its release both between two looks at the button
    if (panel_closing != BY_SPACE && t == 50) {
        bt_gauche_souris_relache(MOUSE_FLAG_LEFT_DOWN);
        bt_gauche_souris_relache(panel_closing == BY_SHORT_CLICK ? MOUSE_FLAG_LEFT_UP
                                                                 : MOUSE_FLAG_LEFT_UP | MOUSE_FLAG_MOVE);
        panel_closed = panel_clock;
    }
    hold_space(t, 400);  // a missed click still ends the test
}
END_OF_FUNCTION(panel_player)

}  // namespace

TEST(MenuPanel, SlidesInWaitsForSpaceOrAClickAndLeavesFaster)
{
    if (!start_with_fonts()) GTEST_SKIP() << "needs an X display and the game's fonts";
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), 0) << allegro_error;
    install_timers();
    init_hiscore_list(TABLE);
    panel_colour = makecol(142, 88, 89);
    main_buffer = create_bitmap(640, 480);
    BITMAP* backdrop = create_bitmap(640, 480);
    BITMAP* shown = create_bitmap(640, 480);
    LOCK_VARIABLE(panel_clock);
    LOCK_FUNCTION(panel_player);

    struct Case {
        const char* what;
        Closing closing;
    } cases[] = {
        {"Space", BY_SPACE},
        {"a click shorter than a retrace", BY_SHORT_CLICK},
        {"a click whose release came with a move", BY_CLICK_WITH_MOVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int y = 0; y < 480; y++) hline(main_buffer, 0, y, 639, makecol(y % 256, 30, 200));
        blit(main_buffer, backdrop, 0, 0, 0, 0, 640, 480);
        // a click and a key from before the screen are not for it
        bt_g_rel = 1;
        bt_g_enf = 1;
        clear_keybuf();
        simulate_keypress(KEY_A << 8 | 'a');
        panel_clock = 0;
        panel_arrived = panel_closed = -1;
        panel_closing = c.closing;
        install_int(panel_player, 10);
        affichage_hiscore_liste();
        const int left = panel_clock;
        remove_int(panel_player);
        key[KEY_SPACE] = 0;

        ASSERT_GT(panel_arrived, 0) << "the panel never came to rest";
        ASSERT_GT(panel_closed, 0) << "left before the player closed it";
        EXPECT_LT(left - panel_arrived, 400) << "the control did not close the panel";
        EXPECT_GE(left, panel_closed);
        EXPECT_LT(left - panel_closed, panel_arrived) << "the panel leaves no faster than it came";
        EXPECT_EQ(relache_btg(), 0) << "the closing click must not reach the menu";
        EXPECT_EQ(bt_g_enf, 0);
        EXPECT_FALSE(keypressed()) << "keys typed meanwhile must not reach the menu";
        // what the panel covered is back, and on the screen
        EXPECT_TRUE(same_pixels(main_buffer, backdrop));
        blit(screen, shown, 0, 0, 0, 0, 640, 480);
        EXPECT_TRUE(same_pixels(shown, main_buffer));
    }

    destroy_bitmap(shown);
    destroy_bitmap(backdrop);
    destroy_bitmap(main_buffer);
    main_buffer = nullptr;
    close_hiscore_list();
    quit_timers();
}

namespace {

// Where the panel's lines are on the screen when it rests, and the mark's colour.
constexpr int LINE_3_Y = 150 + 15 + 55 + 25 * 2;
volatile int pick_action = 0;   // a key's code, or -1 for a click on line 3, -2 on line 4
volatile int marks_seen = 0;     // 1: line 3 marked, 2: line 4 too
int mark_colour = 0;

void panel_picker()
{
    panel_clock = panel_clock + 1;
    if (panel_arrived < 0 && getpixel(main_buffer, 171, 150) == panel_colour) panel_arrived = panel_clock;
    if (panel_arrived < 0) return;
    const int t = panel_clock - panel_arrived;
    if (t == 30)
        marks_seen = (getpixel(main_buffer, 170 + 8, LINE_3_Y + 8) == mark_colour) +
                     (getpixel(main_buffer, 170 + 8, LINE_3_Y + 25 + 8) == mark_colour);
    if (t == 50 && pick_action > 0) simulate_keypress(pick_action << 8);
    if (t == 50 && pick_action < 0) {
        bt_gauche_souris_relache(MOUSE_FLAG_LEFT_DOWN);
        bt_gauche_souris_relache(MOUSE_FLAG_LEFT_UP);
    }
    hold_space(t, 150);   // what did not choose leaves by Space
}
END_OF_FUNCTION(panel_picker)

}  // namespace

TEST(MenuPanel, AMarkedEntryIsChosenByItsNumberOrAClickOnItsLine)
{
    if (!start_with_fonts()) GTEST_SKIP() << "needs an X display and the game's fonts";
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), 0) << allegro_error;
    install_timers();
    std::remove(TABLE);
    init_hiscore_list(TABLE);
    // the third entry's game is kept; the fourth's file is another entry's
    Replay r;
    r.score = static_cast<uint32_t>(Hs_list->score[2]);
    std::strcpy(r.nom, Hs_list->nom[2]);
    r.segments.push_back(Replay_segment{1, 1, 0, {0}});
    ASSERT_TRUE(ecrit_replay(fichier_replay_entree(TABLE, 3).c_str(), r));
    ASSERT_TRUE(ecrit_replay(fichier_replay_entree(TABLE, 4).c_str(), r));
    panel_colour = makecol(142, 88, 89);
    mark_colour = makecol(255, 210, 40);
    main_buffer = create_bitmap(640, 480);
    LOCK_VARIABLE(panel_clock);
    LOCK_FUNCTION(panel_picker);

    struct Case {
        const char* what;
        int action;
        int chosen;
    } cases[] = {
        {"its number key", KEY_3, 2},
        {"its number on the keypad", KEY_3_PAD, 2},
        {"a click on its line", -1, 2},
        {"the number of an entry without its replay", KEY_4, -1},
        {"a click on a line without its replay", -2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_to_color(main_buffer, makecol(0, 0, 0));
        // no mouse driver here: the pointer is where the test says
        mouse_x = 250;
        mouse_y = c.action == -2 ? LINE_3_Y + 25 + 8 : LINE_3_Y + 8;
        panel_clock = 0;
        panel_arrived = -1;
        marks_seen = 0;
        pick_action = c.action;
        install_int(panel_picker, 10);
        affichage_hiscore_liste();
        remove_int(panel_picker);
        key[KEY_SPACE] = 0;
        ASSERT_GT(panel_arrived, 0) << "the panel never came to rest";
        EXPECT_EQ(marks_seen, 1) << "the third line alone is marked";
        EXPECT_EQ(prend_replay_choisi(), c.chosen);
        EXPECT_EQ(prend_replay_choisi(), -1) << "a choice is taken once";
    }
    mouse_x = mouse_y = 0;
    destroy_bitmap(main_buffer);
    main_buffer = nullptr;
    close_hiscore_list();
    quit_timers();
}
