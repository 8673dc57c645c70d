// The choices beyond the game's own rules: what each difficulty does to the
// rules it names (Normal the game's own numbers), auto-fire, player 2 joining
// at a first control, the choices file and the table of each difficulty.
#include "allegro_env.h"
#include "arena.h"
#include "harness.h"

#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/difficulty.h"
#include "game/lists.h"
#include "game/progress.h"
#include "players/flight.h"
#include "players/player.h"
#include "players/players.h"
#include "shell/folders.h"
#include "shell/options_file.h"
#include "textfct/hiscores.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string contents(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void write_text(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

class Choices : public Arena {
protected:
    void TearDown() override
    {
        Choix_partie = CHOIX_DEFAUT;
        Arena::TearDown();
    }
};

// Each row, with the numbers the game's own rules give for Normal.
TEST_F(Choices, EachDifficultyChangesTheRulesOfItsRow)
{
    struct Row {
        int difficulty;
        int life_after_shot;      // a shot of 20 from 79
        int life_after_ram;       // from 79
        int life_after_energy;    // an energy bonus taken at 10
        int life_after_scenery;   // from 79
        bool restart_shot_hits;   // a shot on a ship blinking after its restart
        int interval_percent;     // of the enemies' shot intervals
    };
    const Row rows[] = {
        {FACILE, 74, 75, 74, 77, false, 200},
        {NORMAL, 59, 63, 42, 71, true, 100},
        {DIFFICILE, 39, 47, 26, 63, true, 50},
    };
    // the intervals the enemies of every kind draw under the game's own rules
    std::vector<int> intervals;
    Choix_partie = CHOIX_DEFAUT;
    for (int kind = 0; kind <= 22; kind++) {
        reset();
        std::srand(7);
        intervals.push_back(enemy(kind, 400, 240)->freq_tir);
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(nom_difficulte(r.difficulty));
        Choix_partie.difficulte = r.difficulty;

        reset();
        Shoot_struct* t = enemy_shot(200, 240);
        frames(1);
        EXPECT_FALSE(alive(t));
        EXPECT_EQ(Life, r.life_after_shot);

        reset();
        still_enemy(205, 240, 50);
        frames(1);
        EXPECT_EQ(Life, r.life_after_ram);

        reset();
        Life = 10;
        enemy(12, 205, 240);
        frames(1);
        EXPECT_EQ(Life, r.life_after_energy);

        reset();
        place_ship(p0, 210, 240);
        put_tile(7, 7, SOLID_TILE);   // under both right corners
        frames(1);
        EXPECT_EQ(Life, r.life_after_scenery);

        reset();
        place_ship(p1, 200, 420);
        reinit_players();
        const Player_Struct* head = Players;
        t = enemy_shot(head->posx, head->posy);
        frames(1);
        EXPECT_EQ(!alive(t), r.restart_shot_hits);
        EXPECT_EQ(Life < 79, r.restart_shot_hits);
        delete_list_tir();
        frames(150);
        EXPECT_EQ(head->rayon2, RAYON2_VAISSEAU) << "the blink's end gives the radius back";

        for (int kind = 0; kind <= 22; kind++) {
            reset();
            std::srand(7);
            EXPECT_EQ(enemy(kind, 400, 240)->freq_tir, intervals[kind] * r.interval_percent / 100)
                << "kind " << kind;
        }
    }
}

int volleys = 0;
void counting_volley(Player_Struct*) { volleys++; }

// Fire held from the first frame: a volley at once, then every 16th frame,
// or every 4th with auto-fire; a tap still fires at once.
TEST_F(Choices, AutoFireShootsEveryFourthFrameWhileFireIsHeld)
{
    struct Row {
        int auto_fire;
        int held_64_frames;
        int tapped_64_frames;   // pressed one frame, released the next
    };
    for (const Row& r : {Row{0, 4, 32}, Row{1, 16, 32}}) {
        SCOPED_TRACE(r.auto_fire ? "auto-fire" : "without");
        Choix_partie.tir_auto = r.auto_fire;
        reset();
        p0->fct_tir = counting_volley;
        p0->cpt_tir = 16;   // as after a release
        volleys = 0;
        hold(0, FIRE);
        frames(64);
        EXPECT_EQ(volleys, r.held_64_frames);

        reset();
        p0->fct_tir = counting_volley;
        p0->cpt_tir = 16;
        volleys = 0;
        for (int f = 0; f < 64; f++) {
            hold(0, FIRE, f % 2 == 0);
            frames(1);
        }
        EXPECT_EQ(volleys, r.tapped_64_frames);
        release_all_keys();
    }
}

class SecondPlayer : public ::testing::Test {
protected:
    void TearDown() override
    {
        stop_game();
        Choix_partie = CHOIX_DEFAUT;
    }
};

// Until player 2 touches a control the game is player 1's alone: one ship
// in the list, shots where the other ship would be pass, the energy drains
// only by player 1's hits.
TEST_F(SecondPlayer, JoinsAtTheFirstControlAndNotBefore)
{
    Choix_partie.joueur2_sur_touche = 1;
    std::string why;
    ASSERT_TRUE(start_game(GameOptions{2, 1}, &why)) << why;
    ASSERT_NE(joueur2_en_attente(), nullptr);
    EXPECT_EQ(count(Players), 1);
    EXPECT_EQ(Players->num_joueur, 0);
    clear_play();
    place_ship(Players, 200, 240);
    Player_Struct* waiting = joueur2_en_attente();
    Shoot_struct* t = enemy_shot(waiting->posx, waiting->posy);
    hold(0, FIRE);
    frames(200);
    EXPECT_TRUE(alive(t)) << "nothing there to hit";
    EXPECT_EQ(Life, 79);
    EXPECT_EQ(count(Players), 1);
    delete_list_tir();

    // player 1 alone costs what one ship costs
    enemy_shot(Players->posx, Players->posy);
    frames(1);
    EXPECT_EQ(Life, 59);

    hold(1, UP);
    frames(1);
    EXPECT_EQ(joueur2_en_attente(), nullptr);
    ASSERT_EQ(count(Players), 2);
    EXPECT_EQ(Players->num_joueur, 1) << "player 1 at the head, as when both start together";
    EXPECT_EQ(Players->fct_vol, Vol_Blink_kb) << "it comes in blinking";
    release_all_keys();
    step(200);
    EXPECT_EQ(count(Players), 2) << "and stays";
}

TEST_F(SecondPlayer, AtTheStartBothShipsAreThereAsBefore)
{
    std::string why;
    ASSERT_TRUE(start_game(GameOptions{2, 1}, &why)) << why;
    EXPECT_EQ(joueur2_en_attente(), nullptr);
    EXPECT_EQ(count(Players), 2);
}

TEST(ChoicesFile, MissingBadAndUnknownLines)
{
    Choix_jeu c = CHOIX_DEFAUT;
    std::vector<std::string> others;
    EXPECT_FALSE(lire_choix("missing.cfg", &c, &others));
    EXPECT_EQ(c.difficulte, NORMAL);
    EXPECT_EQ(c.pause_perte_focus, 1);

    write_text("options.cfg", "difficulty = hard\n"
                              "  auto_fire=on  \r\n"
                              "player2_joins = sometimes\n"
                              "pause_on_focus_loss = off\n"
                              "# a note\n"
                              "colour = blue\n");
    c = CHOIX_DEFAUT;
    c.joueur2_sur_touche = 1;
    ASSERT_TRUE(lire_choix("options.cfg", &c, &others));
    EXPECT_EQ(c.difficulte, DIFFICILE);
    EXPECT_EQ(c.tir_auto, 1);
    EXPECT_EQ(c.joueur2_sur_touche, 0) << "a bad value gives the default";
    EXPECT_EQ(c.pause_perte_focus, 0);
    EXPECT_EQ(others, (std::vector<std::string>{"# a note", "colour = blue"}));

    c.difficulte = FACILE;
    ASSERT_TRUE(ecrire_choix("options.cfg", c, others));
    EXPECT_EQ(contents("options.cfg"), "difficulty = easy\n"
                                       "auto_fire = on\n"
                                       "player2_joins = at_start\n"
                                       "pause_on_focus_loss = off\n"
                                       "# a note\n"
                                       "colour = blue\n");
    Choix_jeu back = CHOIX_DEFAUT;
    std::vector<std::string> again;
    ASSERT_TRUE(lire_choix("options.cfg", &back, &again));
    EXPECT_EQ(back.difficulte, FACILE);
    EXPECT_EQ(again, others);
}

// Stray bytes stay within their line: a line that starts with a NUL, one
// longer than any read buffer, and a last line without its end.
TEST(ChoicesFile, StrayBytesStayInTheirLine)
{
    const std::string nul_line("\0x = 1", 6);
    const std::string long_line = "# " + std::string(1000, 'z');
    write_text("options.cfg", nul_line + "\n" + long_line + "\ndifficulty = easy\n\nauto_fire = on");
    Choix_jeu c = CHOIX_DEFAUT;
    std::vector<std::string> others;
    ASSERT_TRUE(lire_choix("options.cfg", &c, &others));
    EXPECT_EQ(c.difficulte, FACILE);
    EXPECT_EQ(c.tir_auto, 1);
    EXPECT_EQ(others, (std::vector<std::string>{nul_line, long_line, ""}));
}

TEST(DifficultyTables, EachDifficultyKeepsItsOwnTableBesideTheNormalOne)
{
    struct Case {
        const char* normal;
        int difficulty;
        const char* table;
    };
    for (const Case& c : {Case{"files/datas.sdt", NORMAL, "files/datas.sdt"},
                          Case{"files/datas.sdt", FACILE, "files/datas_easy.sdt"},
                          Case{"/home/a.b/catwing/datas.sdt", DIFFICILE, "/home/a.b/catwing/datas_hard.sdt"},
                          Case{"/a.b/datas", FACILE, "/a.b/datas_easy"}})
        EXPECT_EQ(table_de_difficulte(c.normal, c.difficulty), c.table) << c.normal;

    start_allegro_headless();
    mkdir("t", 0755);
    place_fichiers_joueurs("t");
    init_hiscore_list(fichier_hiscores());
    save_hiscore_list();
    const std::string normal = contents("t/datas.sdt");
    ASSERT_EQ(normal.size(), 250u);

    // an Easy table not made yet: the default table, and a game enters it
    change_hiscore_list(fichier_hiscores_de(FACILE).c_str());
    EXPECT_EQ(get_top_score(), 10000);
    const int place = place_dans_table(Hs_list, 20000);
    insere_dans_table(Hs_list, place, 20000, "EASYONE");
    retient_entree(place);
    save_hiscore_list();
    ASSERT_TRUE(exists("t/datas_easy.sdt"));
    EXPECT_NE(contents("t/datas_easy.sdt").find("EASYONE"), std::string::npos);
    EXPECT_EQ(contents("t/datas.sdt"), normal);

    // back to Normal: its own table, then Easy again reads what it kept
    change_hiscore_list(fichier_hiscores_de(NORMAL).c_str());
    EXPECT_EQ(get_top_score(), 10000);
    change_hiscore_list(fichier_hiscores_de(FACILE).c_str());
    EXPECT_EQ(get_top_score(), 20000);
    EXPECT_STREQ(Hs_list->nom[0], "EASYONE");
    close_hiscore_list();
    place_fichiers_joueurs("./files");
}

}  // namespace
