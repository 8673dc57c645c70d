// The main menu's round on a memory screen with the game folder's backdrop and
// fonts: a thread plays the player, clicking a button again and again (and
// tapping Space, which only the high-score screen reads) until the round ends.
#include "allegro_env.h"
#include "harness.h"
#include "menu_env.h"

#include "game/buffers.h"
#include "menus/principal.h"
#include "shell/datafile.h"
#include "shell/folders.h"
#include "shell/settings.h"
#include "shell/timers.h"
#include "textfct/fonts.h"
#include "textfct/hiscores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

struct Point {
    int x, y;
};
// The middle of each label on the screen.
constexpr Point PLAY = {320, 236};
constexpr Point HISCORES = {320, 301};
constexpr Point OPTIONS = {320, 366};
constexpr Point QUIT = {320, 431};
constexpr Point AWAY = {20, 20};

// Clicks where target() says, every 20 ms, while it lives.
class Clicker {
public:
    explicit Clicker(std::function<Point()> target)
        : target_(std::move(target)), thread_([this] {
              while (!done_) {
                  Point p = target_();
                  mouse_x = p.x;
                  mouse_y = p.y;
                  bt_g_rel = 1;
                  key[KEY_SPACE] = 1;
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                  key[KEY_SPACE] = 0;
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~Clicker()
    {
        done_ = true;
        thread_.join();
    }

private:
    std::function<Point()> target_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class Menu : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        start_allegro_headless();
        std::string why;
        ASSERT_TRUE(link_game_folders(&why)) << why;
        ASSERT_TRUE(load_fonts());
        init_hiscore_list(HISCORE_FILE);   // the table the HI-SCORES panel shows
    }
    static void TearDownTestSuite() { close_hiscore_list(); }
    void SetUp() override
    {
        input_at_rest();
        settings_par_defaut(&Game_settings);
        Game_settings.modifie = 0;
    }
    void TearDown() override
    {
        input_at_rest();
        if (main_buffer) destroy_bitmap(main_buffer);
        main_buffer = nullptr;
    }
    // A pixel of the backdrop picture itself.
    static int backdrop_pixel(int x, int y)
    {
        DATAFILE* data = charge_datafile(MENU_FILE);
        int c = getpixel(bitmap_du_datafile(data, 0), x, y);
        unload_datafile(data);
        return c;
    }

    MemoryScreen memory_screen;
    FakeTimer timer;
};

TEST_F(Menu, PlayEndsTheRoundAndTheNextRoundReloadsTheBackdrop)
{
    {
        Clicker clicker([] { return PLAY; });
        EXPECT_EQ(cycle_menu(), MENU_PLAY);
    }
    EXPECT_EQ(Game_settings.modifie, 0);
    EXPECT_EQ(getpixel(memory_screen.bitmap(), 20, 300), backdrop_pixel(20, 300));

    // A game frees the menu's buffer and leaves its own picture on the screen.
    destroy_bitmap(main_buffer);
    main_buffer = nullptr;
    clear_to_color(memory_screen.bitmap(), makecol(0, 255, 0));
    Clicker clicker([] { return QUIT; });
    EXPECT_EQ(cycle_menu(), MENU_QUIT);
    ASSERT_NE(main_buffer, nullptr);
    EXPECT_EQ(getpixel(main_buffer, 20, 300), backdrop_pixel(20, 300));
    EXPECT_EQ(getpixel(memory_screen.bitmap(), 20, 300), backdrop_pixel(20, 300));
}

TEST_F(Menu, QuitAndEscapeShowTheGoodbyeScreen)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "QUIT");
        ecrit_texte(PLACEMENT_POS, 2, memory_screen.bitmap(), "", 0, 0);
        std::atomic<bool> done{false};
        std::thread escape_thread;
        if (escape) {
            escape_thread = std::thread([&] {
                while (!done) {
                    key[KEY_ESC] = 1;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    key[KEY_ESC] = 0;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            });
        }
        {
            Clicker clicker([escape] { return escape ? AWAY : QUIT; });
            EXPECT_EQ(cycle_menu(), MENU_QUIT);
        }
        done = true;
        if (escape_thread.joinable()) escape_thread.join();
        // The goodbye screen goes once its key came (here at once, there is no
        // keyboard); the shared pen shows that "Bye !" was the last text drawn.
        EXPECT_EQ(Lite_police->pos_y, 300);
        EXPECT_EQ(Lite_police->pos_x, 310 + longueur_texte(2, "Bye !"));
        EXPECT_EQ(Game_settings.modifie, 0);
    }
}

TEST_F(Menu, OptionsAndHiScoresComeBackToTheMenu)
{
    struct Case {
        const char* what;
        Point button;
        int modifie;
    } cases[] = {
        {"OPTIONS marks the settings as changed", OPTIONS, 1},
        {"HI-SCORES leaves them", HISCORES, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game_settings.modifie = 0;
        // The button first; once it has been taken (the settings marked, or
        // enough clicks to have come round again), QUIT.
        int clicks = 0;  // the player's thread alone counts them
        Clicker clicker([&] {
            bool taken = Game_settings.modifie || ++clicks > 60;
            return taken ? QUIT : c.button;
        });
        EXPECT_EQ(cycle_menu(), MENU_QUIT);
        EXPECT_EQ(Game_settings.modifie, c.modifie);
    }
}

// OPTIONS' EXIT stands where QUIT stands in the main menu: coming back, the
// pointer goes to OPTIONS, so that a click without a move opens OPTIONS again.
TEST_F(Menu, BackFromOptionsThePointerRestsOnOptionsNotOnQuit)
{
    std::atomic<bool> round_over{false};
    std::atomic<int> options_chosen{0};
    Point put_back = {-1, -1};
    std::thread player([&] {
        auto click_until = [&](const std::function<bool()>& done) {
            while (!round_over && !done()) {
                bt_g_rel = 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        };
        auto chosen = [&] { return Game_settings.modifie != 0; };
        mouse_x = OPTIONS.x;
        mouse_y = OPTIONS.y;
        click_until(chosen);
        if (chosen()) options_chosen++;
        // EXIT, clicked until the main menu puts the pointer elsewhere
        mouse_x = QUIT.x;
        mouse_y = QUIT.y;
        click_until([] { return mouse_x != QUIT.x || mouse_y != QUIT.y; });
        put_back = {mouse_x, mouse_y};
        Game_settings.modifie = 0;
        click_until(chosen);
        if (chosen()) options_chosen++;
        // OPTIONS' EXIT, then QUIT
        click_until([] {
            mouse_x = QUIT.x;
            mouse_y = QUIT.y;
            return false;
        });
    });
    EXPECT_EQ(cycle_menu(), MENU_QUIT);
    round_over = true;
    player.join();
    EXPECT_EQ(put_back.x, OPTIONS.x);
    EXPECT_EQ(put_back.y, OPTIONS.y);
    EXPECT_EQ(options_chosen, 2);
}

TEST_F(Menu, WithoutItsBackdropFileTheMenuCannotStart)
{
    mkdir("empty", 0755);
    ASSERT_EQ(chdir("empty"), 0);
    EXPECT_EQ(init_menu(), 1);
    EXPECT_EQ(main_buffer, nullptr);
    EXPECT_EQ(cycle_menu(), -1);
    ASSERT_EQ(chdir(".."), 0);
    EXPECT_EQ(init_menu(), 0);
    EXPECT_NE(main_buffer, nullptr);
}

}  // namespace
