// The option menus on a memory screen with the game folder's backdrop and
// fonts. A thread plays the player through a scene: it waits until the menu
// of each step rests on the screen (its title in place), then clicks or
// presses keys, as the mouse driver and the keyboard would. The joystick is a
// stand-in installed in place of the library's driver.
#include "allegro_env.h"
#include "harness.h"
#include "menu_env.h"
#include "virtual_pad.h"

#include "game/buffers.h"
#include "menus/options.h"
#include "menus/principal.h"
#include "shell/folders.h"
#include "shell/pads.h"
#include "shell/settings.h"
#include "shell/timers.h"
#include "textfct/dialogue.h"
#include "textfct/fonts.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <functional>
#include <glob.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using std::chrono::milliseconds;
using std::this_thread::sleep_for;

constexpr int BX = 170, BY = 150, BL = 300;

struct Point {
    int x, y;
};
// The middle of a centred label at y in the box, on the screen.
Point centre(int y) { return {BX + BL / 2, BY + y + hauteur_char(STYLE_NORMAL) / 2}; }
// The middle of a label placed at x.
Point left_label(int x, int y, const char* text)
{
    return {BX + x + longueur_texte(STYLE_LITE, text) / 2, BY + y + hauteur_char(STYLE_NORMAL) / 2};
}

// True when the screen shows a box at rest with this title at its top.
bool title_at_rest(const char* title)
{
    int w = longueur_texte(STYLE_LITE, title), h = hauteur_char(STYLE_LITE);
    int colour = getpixel(screen, BX + 1, BY + 1);
    BITMAP* ref = create_bitmap(w, h);
    clear_to_color(ref, colour);
    ecrit_texte(PLACEMENT_POS, STYLE_NORMAL, ref, title, 0, 0);
    int x0 = BX + BL / 2 - w / 2, y0 = BY + 30;
    bool same = true;
    for (int y = 0; same && y < h; y++)
        for (int x = 0; same && x < w; x++)
            same = getpixel(ref, x, y) == getpixel(screen, x0 + x, y0 + y);
    destroy_bitmap(ref);
    return same;
}

// Waits, up to a limit, until the menu with the title rests on the screen.
bool wait_for_title(const char* title)
{
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!title_at_rest(title))
        if (std::chrono::steady_clock::now() > limit) return false;
        else sleep_for(milliseconds(2));
    return true;
}

// What the player does once the menu with the title rests on the screen.
struct Step {
    const char* menu;
    enum { CLICK, KEY, CLICK_THEN_KEY, BUTTONS } what;
    Point where;
    int code;
};
Step click(const char* menu, Point p) { return {menu, Step::CLICK, p, 0}; }
Step press_escape(const char* menu) { return {menu, Step::KEY, {20, 20}, KEY_ESC}; }
Step capture(const char* menu, Point p, int k) { return {menu, Step::CLICK_THEN_KEY, p, k}; }
// Presses and lets go joystick buttons b, then b + 1.
Step buttons(int b) { return {"JOYSTICK SETUP", Step::BUTTONS, {20, 20}, b}; }

void tap_key(int k)
{
    key[k] = 1;
    sleep_for(milliseconds(30));
    key[k] = 0;
}

void press_button(int b)
{
    joy[0].button[b].b = 1;
    sleep_for(milliseconds(20));
    joy[0].button[b].b = 0;
    sleep_for(milliseconds(20));
}

// Plays the steps in order on its own thread. A menu that does not come is
// noted, and Escape is pressed until the menus are left.
class Scene {
public:
    explicit Scene(std::vector<Step> steps)
        : steps_(std::move(steps)), thread_([this] {
              for (const Step& p : steps_) {
                  if (!wait_for_title(p.menu)) {
                      missing_ = p.menu;
                      while (!finished_) tap_key(KEY_ESC);
                      return;
                  }
                  // past the box's first poll, which forgets earlier clicks
                  sleep_for(milliseconds(30));
                  mouse_x = p.where.x;
                  mouse_y = p.where.y;
                  sleep_for(milliseconds(10));
                  if (p.what == Step::BUTTONS) {
                      press_button(p.code);
                      press_button(p.code + 1);
                  } else if (p.what != Step::KEY) {
                      bt_g_rel = 1;
                      while (bt_g_rel) sleep_for(milliseconds(1));
                  }
                  if (p.what == Step::KEY || p.what == Step::CLICK_THEN_KEY) {
                      sleep_for(milliseconds(30));
                      tap_key(p.code);
                  }
                  // the menu's title leaves the place while the next slides in
                  sleep_for(milliseconds(40));
              }
          })
    {
    }
    // Once the menus are left: the menu that never came, or null.
    const char* finish()
    {
        finished_ = true;
        thread_.join();
        return missing_;
    }

private:
    std::vector<Step> steps_;
    std::atomic<bool> finished_{false};
    const char* missing_ = nullptr;
    std::thread thread_;
};

// The stand-in joystick: how the set-up finds it, and the buttons a thread presses.
int install_result = 0;
int joysticks_found = 1;
int joystick_buttons = 4;
int installations = 0;
const char* button_names[] = {"B1", "B2", "B3", "B4"};

int install_fake_joystick()
{
    installations++;
    num_joysticks = install_result == 0 ? joysticks_found : 0;
    joy[0].num_buttons = joystick_buttons;
    for (int b = 0; b < joystick_buttons; b++) {
        joy[0].button[b].b = 0;
        joy[0].button[b].name = button_names[b];
    }
    return install_result;
}

// Boxes' places, from the menus' tables.
Point PLAYERS() { return centre(90); }
Point CONTROLS() { return centre(135); }
Point SOUNDS() { return centre(180); }
Point EXIT() { return centre(270); }
Point FLIP1() { return centre(95); }
Point SETUP1() { return centre(125); }
Point FLIP2() { return centre(197); }
Point SETUP2() { return centre(227); }
Point key_line(int i) { return left_label(20, 78 + 32 * i, "Move up :"); }
Point minus(int y) { return left_label(130, y, "-"); }
Point plus(int y) { return left_label(255, y, "+"); }
constexpr int SOUNDS_Y = 125, MUSIC_Y = 200;

class Options : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        start_allegro_headless();
        std::string why;
        ASSERT_TRUE(link_game_folders(&why)) << why;
        ASSERT_TRUE(load_fonts());
    }
    void SetUp() override
    {
        input_at_rest();
        settings_par_defaut(&Game_settings);
        Joystick_actif = 0;
        installe_joystick = install_fake_joystick;
        install_result = 0;
        joysticks_found = 1;
        joystick_buttons = 4;
        installations = 0;
        ASSERT_EQ(init_menu(), 0);
    }
    void TearDown() override
    {
        input_at_rest();
        num_joysticks = 0;
        if (main_buffer) destroy_bitmap(main_buffer);
        main_buffer = nullptr;
    }

    MemoryScreen memory_screen;
    FakeTimer timer;
};

// A scene from the options menu down and back, ending with its EXIT unless
// it leaves by itself.
void play_scene(std::vector<Step> steps, bool leaves_by_itself = false)
{
    if (!leaves_by_itself) steps.push_back(click("OPTIONS", EXIT()));
    Scene s(std::move(steps));
    options_menu();
    const char* missing = s.finish();
    EXPECT_EQ(missing, nullptr) << "never shown: " << missing;
}

TEST_F(Options, ScenesEditTheSettings)
{
    struct Case {
        const char* what;
        void (*before)();
        bool leaves_by_itself;
        std::vector<Step> steps;
        void (*check)();
    };
    const Case cases[] = {
        {"the player switch goes to two", [] {}, false,
         {click("OPTIONS", PLAYERS())},
         [] { EXPECT_EQ(Game_settings.nb_joueurs, 2); }},
        {"twice", [] {}, false,
         {click("OPTIONS", PLAYERS()), click("OPTIONS", PLAYERS())},
         [] { EXPECT_EQ(Game_settings.nb_joueurs, 1); }},
        {"player 1 takes the free joystick; the set-up at the exit makes it active", [] {}, false,
         {click("OPTIONS", CONTROLS()), click("CONTROL SETTING", FLIP1()), click("CONTROL SETTING", EXIT()),
          buttons(1), click("JOYSTICK SETUP", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.controle[0], 2);
             EXPECT_EQ(Game_settings.controle[1], 1);
             EXPECT_EQ(Joystick_actif, 1);
             EXPECT_EQ(Game_settings.bouton_tir, 1);
             EXPECT_EQ(Game_settings.bouton_special, 2);
         }},
        {"choosing the joystick and leaving its set-up at once keeps the keyboard", [] {}, false,
         {click("OPTIONS", CONTROLS()), click("CONTROL SETTING", FLIP2()), click("CONTROL SETTING", EXIT()),
          click("JOYSTICK SETUP", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.controle[1], 1);
             EXPECT_EQ(Joystick_actif, 0);
         }},
        {"player 2 cannot take player 1's joystick",
         [] { Game_settings.controle[0] = 2; Joystick_actif = 1; }, false,
         {click("OPTIONS", CONTROLS()), click("CONTROL SETTING", FLIP2()), click("CONTROL SETTING", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.controle[0], 2);
             EXPECT_EQ(Game_settings.controle[1], 1);
             EXPECT_EQ(installations, 0);
         }},
        {"nor player 1 player 2's",
         [] { Game_settings.controle[1] = 2; Joystick_actif = 1; }, false,
         {click("OPTIONS", CONTROLS()), click("CONTROL SETTING", FLIP1()), click("CONTROL SETTING", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.controle[0], 1);
             EXPECT_EQ(Game_settings.controle[1], 2);
         }},
        {"leaving with a joystick player and no joystick: the failed set-up puts him back",
         [] { Game_settings.controle[1] = 2; install_result = -1; }, false,
         {click("OPTIONS", CONTROLS()), press_escape("CONTROL SETTING")},
         [] {
             EXPECT_EQ(Game_settings.controle[1], 1);
             EXPECT_EQ(installations, 1);
             EXPECT_EQ(Joystick_actif, 0);
         }},
        {"Setup of a joystick player whose set-up fails",
         [] { Game_settings.controle[0] = 2; Joystick_actif = 1; joysticks_found = 0; }, false,
         {click("OPTIONS", CONTROLS()), click("CONTROL SETTING", SETUP1()), click("CONTROL SETTING", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.controle[0], 1);
             EXPECT_EQ(installations, 1);
             EXPECT_EQ(Joystick_actif, 0);
         }},
        {"volumes: + at 250, + at 255, - at 5",
         [] { Game_settings.vol_sons = 250; Game_settings.vol_musique = 5; }, false,
         {click("OPTIONS", SOUNDS()), click("SOUND SETTING", plus(SOUNDS_Y)), click("SOUND SETTING", plus(SOUNDS_Y)),
          click("SOUND SETTING", minus(MUSIC_Y)), click("SOUND SETTING", minus(MUSIC_Y)),
          click("SOUND SETTING", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.vol_sons, 255);
             EXPECT_EQ(Game_settings.vol_musique, 0);
         }},
        {"Escape leaves every menu and keeps the edits", [] {}, true,
         {click("OPTIONS", PLAYERS()), click("OPTIONS", SOUNDS()), click("SOUND SETTING", minus(SOUNDS_Y)),
          press_escape("SOUND SETTING"), click("OPTIONS", CONTROLS()), click("CONTROL SETTING", SETUP2()),
          capture("PLAYER 2 KEYS", key_line(0), KEY_Q), press_escape("PLAYER 2 KEYS"), press_escape("CONTROL SETTING"),
          press_escape("OPTIONS")},
         [] {
             EXPECT_EQ(Game_settings.nb_joueurs, 2);
             EXPECT_EQ(Game_settings.vol_sons, 115);
             EXPECT_EQ(touches_joueur(1)[0], KEY_Q);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings_par_defaut(&Game_settings);
        Joystick_actif = 0;
        install_result = 0;
        joysticks_found = 1;
        installations = 0;
        c.before();
        play_scene(c.steps, c.leaves_by_itself);
        c.check();
    }
}

TEST_F(Options, EachKeyOfBothPlayersIsAssigned)
{
    // Enter and Escape are keys like any other here.
    constexpr int new_keys[NB_TOUCHES - 1] = {KEY_ENTER, KEY_ESC, KEY_A, KEY_B, KEY_1, KEY_2};
    for (int player : {1, 2}) {
        SCOPED_TRACE(player);
        settings_par_defaut(&Game_settings);
        const char* title = player == 1 ? "PLAYER 1 KEYS" : "PLAYER 2 KEYS";
        std::vector<Step> steps = {click("OPTIONS", CONTROLS()),
                                click("CONTROL SETTING", player == 1 ? SETUP1() : SETUP2())};
        for (int i = 0; i < NB_TOUCHES - 1; i++) steps.push_back(capture(title, key_line(i), new_keys[i]));
        steps.push_back(click(title, EXIT()));
        steps.push_back(click("CONTROL SETTING", EXIT()));
        Game_settings_Struct before = Game_settings;
        play_scene(steps);
        const int* t = touches_joueur(player - 1);
        for (int i = 0; i < NB_TOUCHES - 1; i++) EXPECT_EQ(t[i], new_keys[i]) << i;
        EXPECT_EQ(t[NB_TOUCHES - 1], before.touches[NB_TOUCHES * (player - 1) + NB_TOUCHES - 1]);
        // the other player's keys stay
        const int* other = touches_joueur(2 - player);
        for (int i = 0; i < NB_TOUCHES; i++)
            EXPECT_EQ(other[i], before.touches[NB_TOUCHES * (2 - player) + i]);
    }
}

// The set-up alone: the stand-in device pressed by a thread.
class JoystickSetup : public Options {};

TEST_F(JoystickSetup, WithoutAUsableDeviceItEndsAtOnceOnTheKeyboard)
{
    struct Case {
        int install, found, buttons;
        const char* message;
    } cases[] = {
        {-1, 1, 4, "Error initialising joystick !"},
        {0, 0, 4, "Error: joystick not found !"},
        {0, 1, 1, "Error: joystick needs two buttons !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        install_result = c.install;
        joysticks_found = c.found;
        joystick_buttons = c.buttons;
        Joystick_actif = 1;
        // right of the box, where only the longest message reaches
        auto band = [] {
            std::vector<int> px;
            for (int y = 324; y < 324 + hauteur_char(STYLE_LITE); y++)
                for (int x = BX + BL; x < BX + BL + 30; x++) px.push_back(getpixel(main_buffer, x, y));
            return px;
        };
        std::vector<int> backdrop = band();
        EXPECT_EQ(setup_joystick_menu(), 0);
        EXPECT_EQ(band(), backdrop) << "the message is left on the backdrop";
        EXPECT_EQ(Joystick_actif, 0);
        EXPECT_EQ(Game_settings.bouton_tir, 1);
        EXPECT_EQ(Game_settings.bouton_special, 2);
        // the error was the last text drawn, in the lite font at its line
        EXPECT_EQ(Lite_police->pos_y, 324);
        EXPECT_EQ(Lite_police->pos_x, 170 + longueur_texte(STYLE_LITE, c.message));
    }
}

TEST_F(JoystickSetup, TheLibraryWithoutADeviceGivesNoJoystick)
{
    installe_joystick = [] { return install_joystick(JOY_TYPE_AUTODETECT); };
    EXPECT_EQ(setup_joystick_menu(), 0);
    EXPECT_EQ(Joystick_actif, 0);
    remove_joystick();
}

// The player at the joystick set-up: once it rests, the presses, then EXIT
// clicked until the set-up is left.
int set_up_with(const std::function<void()>& presses)
{
    std::atomic<bool> done{false};
    std::thread player([&] {
        EXPECT_TRUE(wait_for_title("JOYSTICK SETUP"));
        sleep_for(milliseconds(30));
        presses();
        while (!done) {
            mouse_x = EXIT().x;
            mouse_y = EXIT().y;
            bt_g_rel = 1;
            sleep_for(milliseconds(20));
        }
    });
    int r = setup_joystick_menu();
    done = true;
    player.join();
    return r;
}

TEST_F(JoystickSetup, TwoDifferentButtonsAreChosenAndTheShootButtonIsIgnoredSecondTime)
{
    int r = set_up_with([] {
        press_button(3);   // shoot
        press_button(3);   // ignored for the special
        press_button(0);   // special
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Joystick_actif, 1);
    EXPECT_EQ(Game_settings.bouton_tir, 3);
    EXPECT_EQ(Game_settings.bouton_special, 0);
}

TEST_F(JoystickSetup, EscapeOrExitWhileAButtonIsAwaitedLeavesTheButtons)
{
    for (bool escape : {true, false}) {
        for (bool after_shoot : {false, true}) {
            SCOPED_TRACE(std::string(escape ? "Escape" : "EXIT") +
                         (after_shoot ? " at the special" : " at the shoot"));
            std::thread player([&] {
                EXPECT_TRUE(wait_for_title("JOYSTICK SETUP"));
                sleep_for(milliseconds(30));
                if (after_shoot) press_button(2);
                if (escape) {
                    tap_key(KEY_ESC);
                } else {
                    mouse_x = EXIT().x;
                    mouse_y = EXIT().y;
                    bt_g_rel = 1;
                }
            });
            int r = setup_joystick_menu();
            player.join();
            EXPECT_EQ(r, 0);
            EXPECT_EQ(Joystick_actif, 0);
            EXPECT_EQ(Game_settings.bouton_tir, 1);
            EXPECT_EQ(Game_settings.bouton_special, 2);
            input_at_rest();
        }
    }
}

// The one joystick for two players holds while there is one pad; with two,
// each player takes one. A pad needs no set-up at the exit.
TEST_F(Options, WithTwoPadsBothPlayersTakeTheJoystick)
{
    ASSERT_TRUE(ouvre_manettes());
    VirtualPad first("First pad");
    for (int pads : {1, 2}) {
        SCOPED_TRACE(pads);
        VirtualPad second(pads == 2 ? "Second pad" : "Old stick",
                          pads == 2 ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN);
        settings_par_defaut(&Game_settings);
        Game_settings.controle[0] = 2;
        installations = 0;
        play_scene({click("OPTIONS", CONTROLS()), click("CONTROL SETTING", FLIP2()),
                    click("CONTROL SETTING", EXIT())});
        EXPECT_EQ(Game_settings.controle[0], 2);
        EXPECT_EQ(Game_settings.controle[1], pads == 2 ? 2 : 1);
        EXPECT_EQ(installations, 0);
        EXPECT_EQ(Joystick_actif, 0);
    }
    first.unplug();
    ferme_manettes();
}

// True when every pixel of the text, drawn at (x, y), is on the screen.
bool screen_shows(const char* text, int x, int y)
{
    BITMAP* ref = create_bitmap(SCREEN_W, SCREEN_H);
    int none = makecol(255, 0, 255);
    clear_to_color(ref, none);
    ecrit_texte(PLACEMENT_POS, STYLE_NORMAL, ref, text, x, y);
    int drawn = 0, missing = 0;
    for (int py = 0; py < ref->h; py++)
        for (int px = 0; px < ref->w; px++) {
            int c = getpixel(ref, px, py);
            if (c == none) continue;
            drawn++;
            if (getpixel(screen, px, py) != c) missing++;
        }
    destroy_bitmap(ref);
    return drawn > 0 && missing == 0;
}

// A pad SDL maps (a virtual one here) needs no calibration: the set-up shows
// its name and takes its two buttons, Start and the D-pad left out, into the
// pads' choice; the library's joystick is neither installed nor changed.
TEST_F(JoystickSetup, APadShowsItsNameAndChoosesItsButtonsWithoutCalibration)
{
    ASSERT_TRUE(ouvre_manettes());
    VirtualPad pad("Menu Pad");
    ASSERT_GE(pad.device, 0) << SDL_GetError();
    Boutons_manettes = boutons_manette_par_defaut();
    Boutons_manettes_choisis = false;
    bool name_shown = false;
    int r = set_up_with([&] {
        name_shown = screen_shows("Menu Pad", 240, 220) && !screen_shows("Please center the joystick", 175, 220);
        pad.press(BOUTON_HAUT);   // the D-pad moves
        pad.press(BOUTON_NORD);   // shoot
        pad.press(BOUTON_NORD);   // not the special too
        pad.press(BOUTON_EPAULE_DROITE);
    });
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(name_shown);
    EXPECT_EQ(installations, 0);
    EXPECT_EQ(Joystick_actif, 0);
    EXPECT_EQ(Boutons_manettes.tir, 1u << BOUTON_NORD);
    EXPECT_EQ(Boutons_manettes.special, 1u << BOUTON_EPAULE_DROITE);
    EXPECT_TRUE(Boutons_manettes_choisis);
    EXPECT_EQ(Game_settings.bouton_tir, 1) << "the joystick's buttons stay";

    // Start leaves like Escape and keeps the buttons.
    std::thread leaver([&] {
        EXPECT_TRUE(wait_for_title("JOYSTICK SETUP"));
        sleep_for(milliseconds(30));
        pad.press(BOUTON_START);
    });
    EXPECT_EQ(setup_joystick_menu(), 1);
    leaver.join();
    EXPECT_EQ(Boutons_manettes.tir, 1u << BOUTON_NORD);

    pad.unplug();
    ferme_manettes();
    Boutons_manettes = boutons_manette_par_defaut();
    Boutons_manettes_choisis = false;
}

// The settings file, in a scratch folder of its own.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_allegro_headless();
        mkdir("files", 0755);
        std::remove(SETTINGS_FILE);
        Joystick_actif = 0;
    }
    static std::vector<unsigned char> contents(const char* path)
    {
        std::vector<unsigned char> bytes;
        FILE* f = std::fopen(path, "rb");
        if (!f) return bytes;
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
        return bytes;
    }
};

TEST_F(SettingsFile, AFullDiskDuringTheSaveLeavesTheOldFileWhole)
{
    Game_settings_Struct s;
    settings_par_defaut(&s);
    ASSERT_TRUE(ecrire_settings(SETTINGS_FILE, &s));
    std::vector<unsigned char> old_bytes = contents(SETTINGS_FILE);
    ASSERT_EQ(old_bytes.size(), 92u);

    // The new file outgrows what the process may write, as on a full disk.
    struct rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    small.rlim_cur = 50;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    s.vol_sons = 7;
    const bool written = ecrire_settings(SETTINGS_FILE, &s);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(SETTINGS_FILE), old_bytes);
    glob_t left;
    EXPECT_EQ(glob("files/settings.sgd.*", 0, nullptr, &left), GLOB_NOMATCH) << "the half-written file is cleared away";
    globfree(&left);
}

TEST_F(SettingsFile, WhatIsSavedAtExitAFreshStartReadsBack)
{
    settings_par_defaut(&Game_settings);
    Game_settings.modifie = 1;
    Game_settings.vol_musique = 35;
    Game_settings.vol_sons = 255;
    Game_settings.nb_joueurs = 2;
    Game_settings.touches[0] = KEY_ENTER;
    Game_settings.touches[NB_TOUCHES + 5] = KEY_ESC;
    Game_settings.bouton_tir = 4;
    Game_settings.bouton_special = 0;
    Game_settings_Struct saved = Game_settings;
    sauve_settings();
    EXPECT_EQ(contents(SETTINGS_FILE).size(), 92u);

    settings_par_defaut(&Game_settings);
    charge_settings();
    saved.modifie = 0;
    EXPECT_EQ(std::memcmp(&Game_settings, &saved, sizeof saved), 0);
}

// Without a calibration a player's joystick choice goes back to the keyboard,
// unless the pads' file is there: a pad needs none. The file is saved with
// the settings when the pad's buttons were chosen or a joystick player has no
// calibration (a pad plugged in at the options).
TEST_F(SettingsFile, APadsFileKeepsTheJoystickWithoutACalibration)
{
    std::remove(JOYSTICK_FILE);
    struct Case {
        const char* name;
        bool saved_at_exit, chosen;
        int control1_read;
        unsigned fire_read;
    };
    const Case cases[] = {
        {"settings alone", false, false, 1, 1u << BOUTON_SUD},
        {"a pad played with its default buttons", true, false, 2, 1u << BOUTON_SUD},
        {"a pad's buttons chosen", true, true, 2, 1u << BOUTON_NORD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(PADS_FILE);
        settings_par_defaut(&Game_settings);
        Game_settings.controle[1] = 2;
        Joystick_actif = 0;
        Boutons_manettes = c.chosen ? Boutons_manette{1u << BOUTON_NORD, 1u << BOUTON_EST}
                                    : boutons_manette_par_defaut();
        Boutons_manettes_choisis = c.chosen;
        if (c.saved_at_exit) {
            Game_settings.modifie = 1;
            sauve_settings();
        } else {
            ASSERT_TRUE(ecrire_settings(SETTINGS_FILE, &Game_settings));
        }

        Boutons_manettes = boutons_manette_par_defaut();
        charge_settings();
        EXPECT_EQ(Joystick_actif, 0);
        EXPECT_EQ(Game_settings.controle[1], c.control1_read);
        EXPECT_EQ(Boutons_manettes.tir, c.fire_read);
        EXPECT_EQ(contents(SETTINGS_FILE).size(), 92u);
    }
    std::remove(PADS_FILE);
    Boutons_manettes = boutons_manette_par_defaut();
    Boutons_manettes_choisis = false;
}

}  // namespace
