// The option menus on a memory screen with the game folder's backdrop and
// fonts. A thread plays the player through a scene: it waits until the menu
// of each step rests on the screen (its title in place), then clicks or
// presses keys, as the mouse driver and the keyboard would. The joystick is a
// stand-in installed in place of the library's driver.
#include "allegro_env.h"
#include "harness.h"
#include "menu_env.h"

#include "game/buffers.h"
#include "menus/options.h"
#include "menus/principal.h"
#include "shell/folders.h"
#include "shell/settings.h"
#include "shell/timers.h"
#include "textfct/dialogue.h"
#include "textfct/fonts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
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
Point a_gauche(int x, int y, const char* texte)
{
    return {BX + x + longueur_texte(STYLE_LITE, texte) / 2, BY + y + hauteur_char(STYLE_NORMAL) / 2};
}

// True when the screen shows a box at rest with this title at its top.
bool titre_au_repos(const char* titre)
{
    int w = longueur_texte(STYLE_LITE, titre), h = hauteur_char(STYLE_LITE);
    int couleur = getpixel(screen, BX + 1, BY + 1);
    BITMAP* ref = create_bitmap(w, h);
    clear_to_color(ref, couleur);
    ecrit_texte(PLACEMENT_POS, STYLE_NORMAL, ref, titre, 0, 0);
    int x0 = BX + BL / 2 - w / 2, y0 = BY + 30;
    bool pareil = true;
    for (int y = 0; pareil && y < h; y++)
        for (int x = 0; pareil && x < w; x++)
            pareil = getpixel(ref, x, y) == getpixel(screen, x0 + x, y0 + y);
    destroy_bitmap(ref);
    return pareil;
}

// Waits, up to a limit, until the menu with the title rests on the screen.
bool attend_titre(const char* titre)
{
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!titre_au_repos(titre))
        if (std::chrono::steady_clock::now() > limite) return false;
        else sleep_for(milliseconds(2));
    return true;
}

// What the player does once the menu with the title rests on the screen.
struct Pas {
    const char* menu;
    enum { CLIC, TOUCHE, CLIC_PUIS_TOUCHE, BOUTONS } quoi;
    Point ou;
    int touche;
};
Pas clic(const char* menu, Point p) { return {menu, Pas::CLIC, p, 0}; }
Pas echap(const char* menu) { return {menu, Pas::TOUCHE, {20, 20}, KEY_ESC}; }
Pas capture(const char* menu, Point p, int k) { return {menu, Pas::CLIC_PUIS_TOUCHE, p, k}; }
// Presses and lets go joystick buttons b, then b + 1.
Pas boutons(int b) { return {"JOYSTICK SETUP", Pas::BOUTONS, {20, 20}, b}; }

void appuie(int k)
{
    key[k] = 1;
    sleep_for(milliseconds(30));
    key[k] = 0;
}

void presse(int b)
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
    explicit Scene(std::vector<Pas> pas)
        : pas_(std::move(pas)), thread_([this] {
              for (const Pas& p : pas_) {
                  if (!attend_titre(p.menu)) {
                      manque_ = p.menu;
                      while (!fini_) appuie(KEY_ESC);
                      return;
                  }
                  // past the box's first poll, which forgets earlier clicks
                  sleep_for(milliseconds(30));
                  mouse_x = p.ou.x;
                  mouse_y = p.ou.y;
                  sleep_for(milliseconds(10));
                  if (p.quoi == Pas::BOUTONS) {
                      presse(p.touche);
                      presse(p.touche + 1);
                  } else if (p.quoi != Pas::TOUCHE) {
                      bt_g_rel = 1;
                      while (bt_g_rel) sleep_for(milliseconds(1));
                  }
                  if (p.quoi == Pas::TOUCHE || p.quoi == Pas::CLIC_PUIS_TOUCHE) {
                      sleep_for(milliseconds(30));
                      appuie(p.touche);
                  }
                  // the menu's title leaves the place while the next slides in
                  sleep_for(milliseconds(40));
              }
          })
    {
    }
    // Once the menus are left: the menu that never came, or null.
    const char* termine()
    {
        fini_ = true;
        thread_.join();
        return manque_;
    }

private:
    std::vector<Pas> pas_;
    std::atomic<bool> fini_{false};
    const char* manque_ = nullptr;
    std::thread thread_;
};

// The stand-in joystick: how the set-up finds it, and the buttons a thread presses.
int resultat_installation = 0;
int joysticks_trouves = 1;
int boutons_du_joystick = 4;
int installations = 0;
const char* noms_boutons[] = {"B1", "B2", "B3", "B4"};

int installe_faux_joystick()
{
    installations++;
    num_joysticks = resultat_installation == 0 ? joysticks_trouves : 0;
    joy[0].num_buttons = boutons_du_joystick;
    for (int b = 0; b < boutons_du_joystick; b++) {
        joy[0].button[b].b = 0;
        joy[0].button[b].name = noms_boutons[b];
    }
    return resultat_installation;
}

// Boxes' places, from the menus' tables.
Point JOUEURS() { return centre(105); }
Point CONTROLS() { return centre(160); }
Point SOUNDS() { return centre(215); }
Point EXIT() { return centre(270); }
Point FLIP1() { return centre(95); }
Point SETUP1() { return centre(125); }
Point FLIP2() { return centre(197); }
Point SETUP2() { return centre(227); }
Point touche_n(int i) { return a_gauche(20, 78 + 32 * i, "Move up :"); }
Point moins(int y) { return a_gauche(130, y, "-"); }
Point plus(int y) { return a_gauche(255, y, "+"); }
constexpr int SONS_Y = 125, MUSIQUE_Y = 200;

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
        installe_joystick = installe_faux_joystick;
        resultat_installation = 0;
        joysticks_trouves = 1;
        boutons_du_joystick = 4;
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

    MemoryScreen ecran;
    FakeTimer timer;
};

// A scene from the options menu down and back, ending with its EXIT unless
// it leaves by itself.
void joue(std::vector<Pas> pas, bool sort_seule = false)
{
    if (!sort_seule) pas.push_back(clic("OPTIONS", EXIT()));
    Scene s(std::move(pas));
    options_menu();
    const char* manque = s.termine();
    EXPECT_EQ(manque, nullptr) << "never shown: " << manque;
}

TEST_F(Options, ScenesEditTheSettings)
{
    struct Cas {
        const char* quoi;
        void (*avant)();
        bool sort_seule;
        std::vector<Pas> pas;
        void (*verifie)();
    };
    const Cas cas[] = {
        {"the player switch goes to two", [] {}, false,
         {clic("OPTIONS", JOUEURS())},
         [] { EXPECT_EQ(Game_settings.nb_joueurs, 2); }},
        {"twice", [] {}, false,
         {clic("OPTIONS", JOUEURS()), clic("OPTIONS", JOUEURS())},
         [] { EXPECT_EQ(Game_settings.nb_joueurs, 1); }},
        {"player 1 takes the free joystick; the set-up at the exit makes it active", [] {}, false,
         {clic("OPTIONS", CONTROLS()), clic("CONTROL SETTING", FLIP1()), clic("CONTROL SETTING", EXIT()),
          boutons(1), clic("JOYSTICK SETUP", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.controle[0], 2);
             EXPECT_EQ(Game_settings.controle[1], 1);
             EXPECT_EQ(Joystick_actif, 1);
             EXPECT_EQ(Game_settings.bouton_tir, 1);
             EXPECT_EQ(Game_settings.bouton_special, 2);
         }},
        {"choosing the joystick and leaving its set-up at once keeps the keyboard", [] {}, false,
         {clic("OPTIONS", CONTROLS()), clic("CONTROL SETTING", FLIP2()), clic("CONTROL SETTING", EXIT()),
          clic("JOYSTICK SETUP", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.controle[1], 1);
             EXPECT_EQ(Joystick_actif, 0);
         }},
        {"player 2 cannot take player 1's joystick",
         [] { Game_settings.controle[0] = 2; Joystick_actif = 1; }, false,
         {clic("OPTIONS", CONTROLS()), clic("CONTROL SETTING", FLIP2()), clic("CONTROL SETTING", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.controle[0], 2);
             EXPECT_EQ(Game_settings.controle[1], 1);
             EXPECT_EQ(installations, 0);
         }},
        {"nor player 1 player 2's",
         [] { Game_settings.controle[1] = 2; Joystick_actif = 1; }, false,
         {clic("OPTIONS", CONTROLS()), clic("CONTROL SETTING", FLIP1()), clic("CONTROL SETTING", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.controle[0], 1);
             EXPECT_EQ(Game_settings.controle[1], 2);
         }},
        {"leaving with a joystick player and no joystick: the failed set-up puts him back",
         [] { Game_settings.controle[1] = 2; resultat_installation = -1; }, false,
         {clic("OPTIONS", CONTROLS()), echap("CONTROL SETTING")},
         [] {
             EXPECT_EQ(Game_settings.controle[1], 1);
             EXPECT_EQ(installations, 1);
             EXPECT_EQ(Joystick_actif, 0);
         }},
        {"Setup of a joystick player whose set-up fails",
         [] { Game_settings.controle[0] = 2; Joystick_actif = 1; joysticks_trouves = 0; }, false,
         {clic("OPTIONS", CONTROLS()), clic("CONTROL SETTING", SETUP1()), clic("CONTROL SETTING", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.controle[0], 1);
             EXPECT_EQ(installations, 1);
             EXPECT_EQ(Joystick_actif, 0);
         }},
        {"volumes: + at 250, + at 255, - at 5",
         [] { Game_settings.vol_sons = 250; Game_settings.vol_musique = 5; }, false,
         {clic("OPTIONS", SOUNDS()), clic("SOUND SETTING", plus(SONS_Y)), clic("SOUND SETTING", plus(SONS_Y)),
          clic("SOUND SETTING", moins(MUSIQUE_Y)), clic("SOUND SETTING", moins(MUSIQUE_Y)),
          clic("SOUND SETTING", EXIT())},
         [] {
             EXPECT_EQ(Game_settings.vol_sons, 255);
             EXPECT_EQ(Game_settings.vol_musique, 0);
         }},
        {"Escape leaves every menu and keeps the edits", [] {}, true,
         {clic("OPTIONS", JOUEURS()), clic("OPTIONS", SOUNDS()), clic("SOUND SETTING", moins(SONS_Y)),
          echap("SOUND SETTING"), clic("OPTIONS", CONTROLS()), clic("CONTROL SETTING", SETUP2()),
          capture("PLAYER 2 KEYS", touche_n(0), KEY_Q), echap("PLAYER 2 KEYS"), echap("CONTROL SETTING"),
          echap("OPTIONS")},
         [] {
             EXPECT_EQ(Game_settings.nb_joueurs, 2);
             EXPECT_EQ(Game_settings.vol_sons, 115);
             EXPECT_EQ(touches_joueur(1)[0], KEY_Q);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        settings_par_defaut(&Game_settings);
        Joystick_actif = 0;
        resultat_installation = 0;
        joysticks_trouves = 1;
        installations = 0;
        c.avant();
        joue(c.pas, c.sort_seule);
        c.verifie();
    }
}

TEST_F(Options, EachKeyOfBothPlayersIsAssigned)
{
    // Enter and Escape are keys like any other here.
    constexpr int nouvelles[NB_TOUCHES - 1] = {KEY_ENTER, KEY_ESC, KEY_A, KEY_B, KEY_1, KEY_2};
    for (int joueur : {1, 2}) {
        SCOPED_TRACE(joueur);
        settings_par_defaut(&Game_settings);
        const char* titre = joueur == 1 ? "PLAYER 1 KEYS" : "PLAYER 2 KEYS";
        std::vector<Pas> pas = {clic("OPTIONS", CONTROLS()),
                                clic("CONTROL SETTING", joueur == 1 ? SETUP1() : SETUP2())};
        for (int i = 0; i < NB_TOUCHES - 1; i++) pas.push_back(capture(titre, touche_n(i), nouvelles[i]));
        pas.push_back(clic(titre, EXIT()));
        pas.push_back(clic("CONTROL SETTING", EXIT()));
        Game_settings_Struct avant = Game_settings;
        joue(pas);
        const int* t = touches_joueur(joueur - 1);
        for (int i = 0; i < NB_TOUCHES - 1; i++) EXPECT_EQ(t[i], nouvelles[i]) << i;
        EXPECT_EQ(t[NB_TOUCHES - 1], avant.touches[NB_TOUCHES * (joueur - 1) + NB_TOUCHES - 1]);
        // the other player's keys stay
        const int* autre = touches_joueur(2 - joueur);
        for (int i = 0; i < NB_TOUCHES; i++)
            EXPECT_EQ(autre[i], avant.touches[NB_TOUCHES * (2 - joueur) + i]);
    }
}

// The set-up alone: the stand-in device pressed by a thread.
class JoystickSetup : public Options {};

TEST_F(JoystickSetup, WithoutAUsableDeviceItEndsAtOnceOnTheKeyboard)
{
    struct Cas {
        int installation, trouves, boutons;
        const char* message;
    } cas[] = {
        {-1, 1, 4, "Error initialising joystick !"},
        {0, 0, 4, "Error: joystick not found !"},
        {0, 1, 1, "Error: joystick needs two buttons !"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        resultat_installation = c.installation;
        joysticks_trouves = c.trouves;
        boutons_du_joystick = c.boutons;
        Joystick_actif = 1;
        // right of the box, where only the longest message reaches
        auto bande = [] {
            std::vector<int> px;
            for (int y = 324; y < 324 + hauteur_char(STYLE_LITE); y++)
                for (int x = BX + BL; x < BX + BL + 30; x++) px.push_back(getpixel(main_buffer, x, y));
            return px;
        };
        std::vector<int> fond = bande();
        EXPECT_EQ(setup_joystick_menu(), 0);
        EXPECT_EQ(bande(), fond) << "the message is left on the backdrop";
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

TEST_F(JoystickSetup, TwoDifferentButtonsAreChosenAndTheShootButtonIsIgnoredSecondTime)
{
    std::atomic<bool> fin{false};
    std::thread joueur([&] {
        EXPECT_TRUE(attend_titre("JOYSTICK SETUP"));
        sleep_for(milliseconds(30));
        presse(3);   // shoot
        presse(3);   // ignored for the special
        presse(0);   // special
        while (!fin) {
            mouse_x = EXIT().x;
            mouse_y = EXIT().y;
            bt_g_rel = 1;
            sleep_for(milliseconds(20));
        }
    });
    int r = setup_joystick_menu();
    fin = true;
    joueur.join();
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Joystick_actif, 1);
    EXPECT_EQ(Game_settings.bouton_tir, 3);
    EXPECT_EQ(Game_settings.bouton_special, 0);
}

TEST_F(JoystickSetup, EscapeOrExitWhileAButtonIsAwaitedLeavesTheButtons)
{
    for (bool escape : {true, false}) {
        for (bool apres_tir : {false, true}) {
            SCOPED_TRACE(std::string(escape ? "Escape" : "EXIT") +
                         (apres_tir ? " at the special" : " at the shoot"));
            std::thread joueur([&] {
                EXPECT_TRUE(attend_titre("JOYSTICK SETUP"));
                sleep_for(milliseconds(30));
                if (apres_tir) presse(2);
                if (escape) {
                    appuie(KEY_ESC);
                } else {
                    mouse_x = EXIT().x;
                    mouse_y = EXIT().y;
                    bt_g_rel = 1;
                }
            });
            int r = setup_joystick_menu();
            joueur.join();
            EXPECT_EQ(r, 0);
            EXPECT_EQ(Joystick_actif, 0);
            EXPECT_EQ(Game_settings.bouton_tir, 1);
            EXPECT_EQ(Game_settings.bouton_special, 2);
            input_at_rest();
        }
    }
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
    static std::vector<unsigned char> contenu(const char* path)
    {
        std::vector<unsigned char> octets;
        FILE* f = std::fopen(path, "rb");
        if (!f) return octets;
        for (int c; (c = std::fgetc(f)) != EOF;) octets.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
        return octets;
    }
};

TEST_F(SettingsFile, AFullDiskDuringTheSaveLeavesTheOldFileWhole)
{
    Game_settings_Struct s;
    settings_par_defaut(&s);
    ASSERT_TRUE(ecrire_settings(SETTINGS_FILE, &s));
    std::vector<unsigned char> ancien = contenu(SETTINGS_FILE);
    ASSERT_EQ(ancien.size(), 92u);

    // The new file lands on a full disk.
    std::string fresh = std::string(SETTINGS_FILE) + ".new";
    ASSERT_EQ(symlink("/dev/full", fresh.c_str()), 0);
    s.vol_sons = 7;
    EXPECT_FALSE(ecrire_settings(SETTINGS_FILE, &s));
    EXPECT_EQ(contenu(SETTINGS_FILE), ancien);
    struct stat st;
    EXPECT_NE(lstat(fresh.c_str(), &st), 0) << "the half-written file is cleared away";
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
    Game_settings_Struct sauve = Game_settings;
    sauve_settings();
    EXPECT_EQ(contenu(SETTINGS_FILE).size(), 92u);

    settings_par_defaut(&Game_settings);
    charge_settings();
    sauve.modifie = 0;
    EXPECT_EQ(std::memcmp(&Game_settings, &sauve, sizeof sauve), 0);
}

}  // namespace
