// Record and replay: whole games through sub_game, flown by a scripted pilot
// through the controls the frame loop reads, are recorded to the players'
// replays/ folder; the file played back gives the same game, frame for frame
// by the game's digest, to the same final score. The stage loop here is the
// frame loop without its pacing.
#include "allegro_env.h"
#include "harness.h"
#include "shell/null_display.h"

#include "enemies/enemy.h"
#include "game/difficulty.h"
#include "game/end_show.h"
#include "game/entry_replays.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/replay.h"
#include "game/sequence.h"
#include "game/view.h"
#include "menus/demo.h"
#include "players/commands.h"
#include "players/player.h"
#include "program/program.h"
#include "shell/replay_file.h"
#include "shell/settings.h"
#include "textfct/hiscore_screens.h"
#include "textfct/hiscores.h"
#include "world/scroll.h"
#include "world/stage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// How the pilot flies: at random with the fire held, down into the ground
// and the enemies without firing, which loses ships, or taken to each
// stage's boss with the energy held up, firing at the nearest enemy.
enum Style { FIGHTER, RECKLESS, HUNTER };

struct Case {
    const char* what;
    int players;
    Style style;
    int frames;          // the player quits after this many frames of play
    int lost_ship_key;   // the answer to "bad luck": Enter goes on, Escape ends
    std::vector<uint32_t> results = {};   // of the stages, when they are known
    Choix_jeu choices = CHOIX_DEFAUT;
};

const Case* flying = nullptr;
uint32_t pilot_state = 0;
int frames_flown = 0;
std::vector<uint32_t> digests;   // after every frame of the pass
int stages_played = 0;

int pilot(int n)
{
    pilot_state = pilot_state * 1103515245u + 12345u;
    return static_cast<int>((pilot_state >> 16) % static_cast<uint32_t>(n));
}

// The view and the ships moved to the end of the map, the enemies behind
// them skipped: the next to come are the stage's boss and its guards. Done
// by the test in both passes, so that the replay starts its frames there too.
void to_the_boss()
{
    const int tile = DERNIERE_COLONNE_DEFILEE - 14;
    const int shift = 32 * tile - pos_mondex;
    pos_tilex = tile;
    pos_ecranx = 0;
    pos_mondex = 32 * tile;
    for (Player_Struct* p = Players; p; p = p->next) p->posx += shift;
    while (Ennemi_pos < NB_ENTREES_ENNEMIS && tab_ennemis[Ennemi_pos].x > 0 && tab_ennemis[Ennemi_pos].x < pos_mondex)
        Ennemi_pos++;
    Level = 40;
}

// The height of the nearest enemy on the screen ahead of the ship.
int target_height(const Player_Struct* p)
{
    int y = static_cast<int>(p->posy), best = 1 << 30;
    for (const Ennemi_Struct* e = ennemi_list; e; e = e->next) {
        const int d = static_cast<int>(e->posx - p->posx);
        if (e->type_coll == COLL_ENNEMI && d > 0 && e->posx < pos_mondex + 640 && d < best) {
            best = d;
            y = static_cast<int>(e->posy);
        }
    }
    return y;
}

// Presses the player's keys of the settings, as a player at the keyboard.
void fly()
{
    for (int p = 0; p < flying->players; p++) {
        const int* t = touches_joueur(p);
        for (int c = 0; c < 6; c++) key[t[c]] = 0;
        if (flying->style == HUNTER) {
            const Player_Struct* ship = Players;
            while (ship && ship->num_joueur != p) ship = ship->next;
            if (!ship) continue;
            const int y = target_height(ship);
            key[t[0]] = y < ship->posy - 4;
            key[t[1]] = y > ship->posy + 4;
            key[t[2]] = ship->posx < pos_mondex + 90 + 50 * p;
            key[t[3]] = ship->posx > pos_mondex + 150 + 50 * p;
            key[t[4]] = frames_flown % 2 == 0;
        } else if (flying->style == FIGHTER) {
            key[t[pilot(4)]] = 1;
            key[t[4]] = pilot(8) != 0;
            key[t[5]] = pilot(200) == 0;
        } else {
            key[t[1]] = pilot(3) != 0;
            key[t[2]] = pilot(2) == 0;
        }
    }
}

// game() without its pacing, its prompt and its screen.
int unpaced_stage()
{
    stages_played++;
    int result = RESULTAT_EN_COURS, scroll_step = 1;
    Exit_stage = RESULTAT_EN_COURS;
    // the shipped demos play here with no pilot of the test's
    const bool hunting = flying && flying->style == HUNTER;
    if (hunting) to_the_boss();
    while (result == RESULTAT_EN_COURS) {
        if (!lecture_en_cours() && frames_flown >= flying->frames) {
            result = RESULTAT_QUITTE;
            break;
        }
        if (!lecture_en_cours()) fly();
        if (hunting) {
            Life = ENERGIE_DEPART;
            Vie = 2;
        }
        Commandes c[2];
        if (commandes_image(c)) {
            image_de_jeu(c, scroll_step);
            digests.push_back(empreinte_jeu());
            frames_flown++;
        } else {
            result = RESULTAT_QUITTE;
        }
        if (defilement_fini()) scroll_step = 0;
        if (Exit_stage != RESULTAT_EN_COURS) result = Exit_stage;
    }
    release_all_keys();
    return termine_stage_replay(result);
}

int end_shows = 0;
int name_entries = 0;

// The name screen as the game fills it, the name typed.
int enter_name(BITMAP*, int, int, long score)
{
    name_entries++;
    const int i = place_hiscore(score);
    if (i < 0) return 0;
    insere_dans_table(Hs_list, i, static_cast<int32_t>(score), "PILOT");
    retient_entree(i);
    save_hiscore_list();
    return 1;
}

std::string bytes_of(const char* path)
{
    std::string b;
    if (std::FILE* f = std::fopen(path, "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;) b += static_cast<char>(c);
        std::fclose(f);
    }
    return b;
}

int answer_wait()
{
    // a ship was lost when the stage ended so
    return Exit_stage == RESULTAT_PERDU ? flying->lost_ship_key : KEY_ENTER;
}

struct Pass {
    std::vector<uint32_t> digests;
    unsigned score;
    int stages;
};

Pass take_pass()
{
    Pass p{digests, Score, stages_played};
    digests.clear();
    stages_played = 0;
    frames_flown = 0;
    return p;
}

class Replays : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demarre_jeu_sans_affichage(CATWING_GAME_DIR));
        std::string why;
        ASSERT_TRUE(link_game_folders(&why)) << why;
        settings_par_defaut(&Game_settings);
        mkdir("files", 0755);
        // a table of low scores, which the pilots' games enter
        std::remove("./files/datas.sdt");
        std::system("rm -f files/replays/datas-*.cwr");
        init_hiscore_list("./files/datas.sdt");
        for (int i = 0; i < NB_HISCORES; i++) Hs_list->score[i] = 100 - 10 * i;
        save_hiscore_list();
        release_all_keys();
        cree_ecran_memoire();
        joue_stage = unpaced_stage;
        spectacle_fin = [] { end_shows++; };
        place_score_fin = enter_name;
        ticks_attente_lecture = 0;
    }
    void TearDown() override
    {
        Choix = CHOIX_DEFAUT;
        Choix_partie = CHOIX_DEFAUT;
        scripte_touches(nullptr);
        flying = nullptr;
        joue_stage = game;
        spectacle_fin = fin_du_jeu;
        place_score_fin = get_placed_hiscore;
        libere_ecran_memoire();
        close_hiscore_list();
        release_all_keys();
    }
};

TEST_F(Replays, ARecordedGamePlaysBackFrameForFrame)
{
    const Case cases[] = {
        {"one player fighting", 1, FIGHTER, 900, KEY_ENTER},
        {"two players fighting", 2, FIGHTER, 900, KEY_ENTER},
        {"one player losing ships until the game is over", 1, RECKLESS, 20000, KEY_ENTER},
        {"two players losing ships, then leaving at bad luck", 2, RECKLESS, 20000, KEY_ESC},
        {"one player killing the first boss, leaving in the second stage", 1, HUNTER, 3000, KEY_ENTER,
         {RESULTAT_BOSS_STAGE1, RESULTAT_QUITTE}},
        {"two players killing the three bosses, then the end show and the name", 2, HUNTER, 60000, KEY_ENTER,
         {RESULTAT_BOSS_STAGE1, RESULTAT_BOSS_STAGE2, RESULTAT_BOSS_STAGE3}},
        {"one player on Easy", 1, FIGHTER, 900, KEY_ENTER, {}, {FACILE, 0, 0, 1}},
        {"two players on Hard with auto-fire, player 2 on a key", 2, FIGHTER, 900, KEY_ENTER, {}, {DIFFICILE, 1, 1, 1}},
    };
    std::srand(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flying = &c;
        pilot_state = 7u + c.players;
        Game_settings.nb_joueurs = c.players;
        Choix = c.choices;
        scripte_touches(answer_wait);
        end_shows = name_entries = 0;
        sub_game();
        scripte_touches(nullptr);
        const Pass played = take_pass();
        ASSERT_GT(played.digests.size(), 0u);
        EXPECT_EQ(name_entries, 1);
        const int shows = end_shows;

        Replay r;
        std::string why;
        ASSERT_TRUE(lit_replay("./files/replays/last.cwr", &r, &why)) << why;
        EXPECT_EQ(r.joueurs, static_cast<uint32_t>(c.players));
        EXPECT_EQ(r.score, played.score);
        EXPECT_EQ(r.difficulte, static_cast<uint32_t>(c.choices.difficulte));
        EXPECT_EQ(r.tir_auto, static_cast<uint32_t>(c.choices.tir_auto));
        EXPECT_EQ(r.joueur2_sur_touche, static_cast<uint32_t>(c.choices.joueur2_sur_touche));
        ASSERT_EQ(r.segments.size(), static_cast<size_t>(played.stages));
        if (c.style == RECKLESS) {
            // three ships, or the first loss when the player leaves there
            EXPECT_EQ(r.segments.size(), c.lost_ship_key == KEY_ESC ? 1u : 3u);
            for (const Replay_segment& s : r.segments) EXPECT_EQ(s.resultat, static_cast<uint32_t>(RESULTAT_PERDU));
        } else if (!c.results.empty()) {
            std::vector<uint32_t> results;
            for (const Replay_segment& s : r.segments) results.push_back(s.resultat);
            EXPECT_EQ(results, c.results);
        } else {
            EXPECT_EQ(r.segments.back().resultat, static_cast<uint32_t>(RESULTAT_QUITTE));
        }

        // Another game between, and the players' setting and the choices
        // changed: the replay brings its own. A game that entered the table
        // plays from its entry, as the HI-SCORES panel plays it, and leaves
        // the table as it was.
        Choix = CHOIX_DEFAUT;
        std::srand(12345);
        Game_settings.nb_joueurs = 3 - c.players;
        int place = -1;
        for (int i = 0; i < NB_HISCORES && place < 0; i++)
            if (Hs_list->score[i] == static_cast<int32_t>(played.score) && std::strcmp(Hs_list->nom[i], "PILOT") == 0)
                place = i;
        if (played.score > 100) {
            EXPECT_GE(place, 0) << "the score entered the table";
        }
        const std::string table = bytes_of(Hs_list->fichier);
        end_shows = name_entries = 0;
        if (place >= 0) {
            Replay kept;
            ASSERT_TRUE(lit_replay_entree(Hs_list, place, &kept)) << "the entry keeps its game";
            EXPECT_EQ(kept.graine, r.graine);
            ASSERT_TRUE(joue_replay_entree(place));
        } else {
            ASSERT_TRUE(rejoue(r, &why)) << why;
        }
        EXPECT_EQ(Game_settings.nb_joueurs, 3 - c.players) << "the settings are put back";
        EXPECT_EQ(bytes_of(Hs_list->fichier), table) << "a replay never writes the table";
        EXPECT_EQ(name_entries, 0) << "a replay never asks for a name";
        // a won game's show comes again; a best score's depends on the table as it is now
        const bool won = !c.results.empty() && c.results.back() == RESULTAT_BOSS_STAGE3;
        if (won) {
            EXPECT_EQ(shows, 1);
            EXPECT_EQ(end_shows, 1) << "the end show comes as in the game";
        }
        const Pass replayed = take_pass();
        EXPECT_EQ(replayed.score, played.score);
        EXPECT_EQ(replayed.stages, played.stages);
        ASSERT_EQ(replayed.digests.size(), played.digests.size());
        size_t first_difference = played.digests.size();
        for (size_t i = 0; i < played.digests.size() && first_difference == played.digests.size(); i++)
            if (played.digests[i] != replayed.digests[i]) first_difference = i;
        EXPECT_EQ(first_difference, played.digests.size()) << "the frames differ from this one";
    }
}

TEST_F(Replays, AReplayThatGoesItsOwnWayStopsAndSaysWhere)
{
    const Case c = {"fighting", 1, FIGHTER, 300, KEY_ENTER};
    flying = &c;
    pilot_state = 3;
    scripte_touches(answer_wait);
    sub_game();
    scripte_touches(nullptr);
    take_pass();
    Replay r = dernier_enregistrement();
    ASSERT_EQ(r.segments.size(), 1u);
    r.segments[0].empreinte ^= 1;
    std::string why;
    EXPECT_FALSE(rejoue(r, &why));
    EXPECT_NE(why.find("stage 1 (frame 300 of 300)"), std::string::npos) << why;
    take_pass();
    // the seed of another game: it goes otherwise well before its end
    r = dernier_enregistrement();
    r.graine ^= 0x5555;
    EXPECT_FALSE(rejoue(r, &why));
    take_pass();
}

// The asset builder's demos, recorded by its own pilot through the headless
// frames: sub_game plays each to its recorded end and score. CATWING_DEMOS
// names another folder of them, such as those of another build.
TEST_F(Replays, TheShippedDemosPlayBackAsRecorded)
{
    const char* other = std::getenv("CATWING_DEMOS");
    const std::string folder = other ? std::string(other) : game_file("replays");
    uint32_t stage = 0;
    for (const char* name : {"demo1.cwr", "demo2.cwr", "demo3.cwr"}) {
        SCOPED_TRACE(name);
        Replay r;
        std::string why;
        ASSERT_TRUE(lit_replay((folder + "/" + name).c_str(), &r, &why)) << why;
        EXPECT_EQ(r.premier_stage, ++stage) << "one demo a stage, in their order";
        EXPECT_EQ(r.segments[0].stage, stage);
        EXPECT_GT(r.segments[0].commandes.size(), 36u * 10) << "ten seconds of play at least";
        EXPECT_GT(r.score, 0u);
        ASSERT_TRUE(rejoue(r, &why)) << why;
        EXPECT_EQ(Score, r.score);
        EXPECT_EQ(take_pass().digests.size(), r.segments[0].commandes.size());
    }
}

}  // namespace
