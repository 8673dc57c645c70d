// Pads through SDL's game controller API, played with SDL's virtual
// joysticks: their buttons and sticks reach the command record, they are found
// and lost while the game runs, and a device SDL does not map is left to the
// library's joystick.
#include "allegro_env.h"
#include "harness.h"
#include "virtual_pad.h"

#include "combat/shots.h"
#include "game/frame.h"
#include "game/lists.h"
#include "players/commands.h"
#include "players/player.h"
#include "shell/pads.h"
#include "shell/pause_request.h"
#include "shell/settings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool same(const Commandes& a, const Commandes& b)
{
    return a.haut == b.haut && a.bas == b.bas && a.droite == b.droite && a.gauche == b.gauche &&
           a.tir == b.tir && a.special == b.special;
}

std::string text(const Commandes& c)
{
    std::string s;
    for (bool b : {c.haut, c.bas, c.droite, c.gauche, c.tir, c.special}) s += b ? '1' : '0';
    return s;
}

void read(Commandes got[2]) { lit_commandes(got); }

class Pads : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_allegro_headless();
        settings_par_defaut(&Game_settings);
        Boutons_manettes = boutons_manette_par_defaut();
        Game_settings.controle[0] = 2;
        for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
        joy[0] = JOYSTICK_INFO{};
        ASSERT_TRUE(ouvre_manettes());
        lit_manettes();
        ASSERT_EQ(nb_manettes(), 0) << "a real pad is plugged in";
        oublie_manettes_lues();
        prend_pause_demandee();
    }
    void TearDown() override
    {
        ferme_manettes();
        prend_pause_demandee();
        joy[0] = JOYSTICK_INFO{};
        settings_par_defaut(&Game_settings);
        Boutons_manettes = boutons_manette_par_defaut();
    }
};

// Player 1 on the joystick, one pad: each row holds its inputs on the pad,
// under the default buttons or chosen ones.
TEST_F(Pads, ButtonsStickAndDpadMakeTheRecord)
{
    VirtualPad pad("Test pad");
    ASSERT_GE(pad.device, 0) << SDL_GetError();
    const Boutons_manette chosen = {1u << BOUTON_NORD, 1u << BOUTON_EPAULE_GAUCHE};
    struct Case {
        const char* name;
        std::vector<int> buttons;
        int x, y;
        bool chosen_buttons;
        const char* want;  // up down right left fire special
    };
    const Case cases[] = {
        {"at rest", {}, 0, 0, false, "000000"},
        {"south fires", {BOUTON_SUD}, 0, 0, false, "000010"},
        {"west is special", {BOUTON_OUEST}, 0, 0, false, "000001"},
        {"east is special", {BOUTON_EST}, 0, 0, false, "000001"},
        {"north does nothing", {BOUTON_NORD}, 0, 0, false, "000000"},
        {"Start is not a control", {BOUTON_START}, 0, 0, false, "000000"},
        {"stick up left", {}, -20000, -20000, false, "100100"},
        {"stick down right", {}, 32767, 32767, false, "011000"},
        {"stick inside the dead zone", {}, 7000, -7000, false, "000000"},
        {"stick just past it", {}, 8001, -8001, false, "101000"},
        {"D-pad up and left", {BOUTON_HAUT, BOUTON_GAUCHE}, 0, 0, false, "100100"},
        {"D-pad down and right", {BOUTON_BAS, BOUTON_DROITE}, 0, 0, false, "011000"},
        {"chosen: north fires", {BOUTON_NORD}, 0, 0, true, "000010"},
        {"chosen: shoulder is special", {BOUTON_EPAULE_GAUCHE}, 0, 0, true, "000001"},
        {"chosen: south no longer fires", {BOUTON_SUD, BOUTON_OUEST}, 0, 0, true, "000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boutons_manettes = c.chosen_buttons ? chosen : boutons_manette_par_defaut();
        for (int b : c.buttons) pad.button(b, true);
        pad.stick(c.x, c.y);
        Commandes got[2];
        read(got);
        EXPECT_EQ(text(got[0]), c.want);
        EXPECT_EQ(text(got[1]), "000000");  // the keyboard player
        for (int b : c.buttons) pad.button(b, false);
        pad.stick(0, 0);
    }
}

// Plugged in while the game runs, the pad is found at the next read; pulled
// out, it is gone and the reader returns to the library's joystick.
TEST_F(Pads, PadsAreFoundAndLostWhileTheGameRuns)
{
    joy[0].num_buttons = 4;
    joy[0].button[Game_settings.bouton_special].b = 1;
    Commandes got[2];
    read(got);
    EXPECT_EQ(text(got[0]), "000001") << "without a pad the library's joystick";

    VirtualPad pad("Hot pad");
    ASSERT_GE(pad.device, 0) << SDL_GetError();
    pad.button(BOUTON_SUD, true);
    read(got);
    ASSERT_EQ(nb_manettes(), 1);
    EXPECT_STREQ(nom_manette(0), "Hot pad");
    EXPECT_EQ(text(got[0]), "000010") << "the pad, not the library's joystick";
    // the waits between screens take the pad's buttons as the joystick's
    EXPECT_TRUE(joystick_pret());
    EXPECT_EQ(text(commandes_joystick()), "000010");

    pad.unplug();
    read(got);
    EXPECT_EQ(nb_manettes(), 0);
    EXPECT_EQ(text(got[0]), "000001");
}

// A pad read by a player that goes away in play asks for one pause; one
// that nobody reads, or one pulled out before play started, does not.
TEST_F(Pads, APadPulledOutInPlayAsksForAPause)
{
    struct Case {
        const char* name;
        int control0;
        bool forget_before;  // play starts after the pad was read
        bool pause;
    };
    const Case cases[] = {
        {"the joystick player's pad", 2, false, true},
        {"a pad nobody plays with", 1, false, false},
        {"a pad pulled out in the menus", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game_settings.controle[0] = c.control0;
        VirtualPad pad("Pad");
        Commandes got[2];
        read(got);
        read(got);
        ASSERT_EQ(nb_manettes(), 1);
        EXPECT_FALSE(prend_pause_demandee());
        if (c.forget_before) {
            pad.unplug();
            lit_manettes();
            oublie_manettes_lues();
        }
        pad.unplug();
        read(got);
        EXPECT_EQ(prend_pause_demandee(), c.pause);
        read(got);
        EXPECT_FALSE(prend_pause_demandee()) << "one pause for one pad";
    }
}

// Two pads, in the order found: the joystick players take them in turn, so a
// lone joystick player 2 takes the first.
TEST_F(Pads, TwoPadsForTwoPlayers)
{
    VirtualPad first("First pad");
    VirtualPad second("Second pad");
    first.button(BOUTON_SUD, true);
    second.stick(32767, 0);
    struct Case {
        int control0, control1;
        const char* want0;
        const char* want1;
    };
    for (const Case& c : {Case{2, 2, "000010", "001000"}, Case{1, 2, "000000", "000010"},
                          Case{2, 1, "000010", "000000"}}) {
        SCOPED_TRACE(testing::Message() << c.control0 << "," << c.control1);
        Game_settings.controle[0] = c.control0;
        Game_settings.controle[1] = c.control1;
        Commandes got[2];
        read(got);
        ASSERT_EQ(nb_manettes(), 2);
        EXPECT_STREQ(nom_manette(0), "First pad");
        EXPECT_EQ(text(got[0]), c.want0);
        EXPECT_EQ(text(got[1]), c.want1);
    }
}

// A joystick SDL has no mapping for is no pad: the library's joystick path,
// with its calibration and buttons, reads it as before.
TEST_F(Pads, ADeviceSdlDoesNotMapIsLeftToTheLibrary)
{
    VirtualPad stick("Old stick", SDL_JOYSTICK_TYPE_UNKNOWN);
    ASSERT_GE(stick.device, 0) << SDL_GetError();
    stick.button(0, true);
    joy[0].num_buttons = 4;
    joy[0].stick[0].axis[0].d2 = 1;
    joy[0].button[Game_settings.bouton_tir].b = 1;
    Commandes got[2];
    read(got);
    EXPECT_EQ(nb_manettes(), 0);
    EXPECT_EQ(text(got[0]), "001010");
    EXPECT_TRUE(same(commandes_joystick(), got[0]));
    EXPECT_FALSE(joystick_pret()) << "not calibrated";
}

// Start holds Escape down while it is held, on any pad.
TEST_F(Pads, StartIsEscape)
{
    VirtualPad first("First pad");
    VirtualPad second("Second pad");
    lit_manettes();
    second.button(BOUTON_START, true);
    lit_manettes();
    EXPECT_TRUE(key[KEY_ESC]);
    lit_manettes();
    EXPECT_TRUE(key[KEY_ESC]) << "held";
    second.button(BOUTON_START, false);
    lit_manettes();
    EXPECT_FALSE(key[KEY_ESC]);
    first.button(BOUTON_START, true);
    lit_manettes();
    EXPECT_TRUE(key[KEY_ESC]);
    first.unplug();
    lit_manettes();
    EXPECT_FALSE(key[KEY_ESC]) << "let go with its pad";
}

// A virtual pad flies a ship of a real stage and fires through the record
// the frame takes.
TEST_F(Pads, APadFliesAndFiresAShip)
{
    std::string why;
    ASSERT_TRUE(start_game(GameOptions{}, &why)) << why;
    Game_settings.controle[0] = 2;
    VirtualPad pad("Pilot pad");
    auto frames = [](int n) {
        for (int i = 0; i < n; i++) {
            Commandes c[2];
            lit_commandes(c);
            image_de_jeu(c, 1);
        }
    };
    frames(2);
    float x0 = ship(0)->posx, y0 = ship(0)->posy;
    pad.stick(32767, 0);
    pad.button(BOUTON_HAUT, true);
    pad.button(BOUTON_SUD, true);
    frames(10);
    EXPECT_GT(ship(0)->posx, x0 + 10) << "beyond the scrolling";
    EXPECT_LT(ship(0)->posy, y0);
    EXPECT_GT(count(haut_list_tir_play), 0);
    stop_game();
}

// The pad buttons' file: written and read back, and a file with lines or
// names it does not know keeps the defaults for them.
TEST(PadButtonsFile, KeepsTheChoiceAndTheDefaultsForWhatItDoesNotKnow)
{
    const char* path = "pads_test.cfg";
    Boutons_manette written = {1u << BOUTON_NORD, (1u << BOUTON_EPAULE_DROITE) | (1u << BOUTON_EST)};
    ASSERT_TRUE(ecrire_boutons_manette(path, written));
    Boutons_manette got = boutons_manette_par_defaut();
    ASSERT_TRUE(lire_boutons_manette(path, &got));
    EXPECT_EQ(got.tir, written.tir);
    EXPECT_EQ(got.special, written.special);

    const Boutons_manette d = boutons_manette_par_defaut();
    struct Case {
        const char* text;
        unsigned fire, special;
    };
    const Case cases[] = {
        {"fire = y\nspecial = b\n", 1u << BOUTON_NORD, 1u << BOUTON_EST},
        {"special = x\n", d.tir, 1u << BOUTON_OUEST},
        {"fire = start\nspecial = z\n", d.tir, d.special},
        {"fire = a b nonsense\n", d.tir, d.special},
        {"fire =\n\ngarbage\r\nspecial = leftshoulder\r\n", d.tir, 1u << BOUTON_EPAULE_GAUCHE},
        {"", d.tir, d.special},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FILE* f = std::fopen(path, "w");
        ASSERT_NE(f, nullptr);
        std::fputs(c.text, f);
        std::fclose(f);
        got = d;
        ASSERT_TRUE(lire_boutons_manette(path, &got));
        EXPECT_EQ(got.tir, c.fire);
        EXPECT_EQ(got.special, c.special);
    }
    got = d;
    EXPECT_FALSE(lire_boutons_manette("no_such_file.cfg", &got));
    EXPECT_EQ(got.tir, d.tir);
    std::remove(path);
}

}  // namespace
