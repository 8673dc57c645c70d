// Whole seeded games through the real stage sequence, each stage flown frame
// by frame by a scripted pilot that follows the enemies' height and keeps
// firing: every game must reach and kill the three bosses in order, every
// death sequence must fight_run, the lists must stay consistent after every frame
// and no stage may outlast the map by much.
//
// CATWING_SOAK_GAMES sets the number of games, one test each (3 by default:
// a game takes one to two minutes in the sanitizer build); scripts/soak.sh
// runs 100, and the pilot alone for CATWING_SOAK_UNAIDED_GAMES more.
// CATWING_PILOT_SEEDS seeds of stage 1 measure the difficulties
// (scripts/pilots.sh runs 30).
#include "allegro_env.h"
#include "harness.h"
#include "shell/null_display.h"

#include "combat/shots.h"
#include "enemies/bosses.h"
#include "enemies/enemy.h"
#include "game/difficulty.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/sequence.h"
#include "game/end_show.h"
#include "game/sprite_slots.h"
#include "game/view.h"
#include "players/player.h"
#include "shell/settings.h"
#include "shell/trig.h"
#include "textfct/hiscore_screens.h"
#include "textfct/hiscores.h"
#include "world/scroll.h"
#include "world/stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The map scrolls one pixel a frame up to column 406; the boss fight after it
// may take as long again (a restart after a lost ship costs its own time).
constexpr int SCROLL_FRAMES = 406 * 32;
constexpr int FRAMES_MAX_STAGE = 2 * SCROLL_FRAMES;

int games_from_environment(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

bool fighting_boss(const Ennemi_Struct* e)
{
    return e->fct_act == Ennem_boss1_act1 || e->fct_act == Ennem_boss3_act || e->fct_act == Ennem_boss2_act1;
}

bool dying_boss(const Ennemi_Struct* e)
{
    return e->fct_act == Ennem_boss1_mort || e->fct_act == Ennem_boss3_mort || e->fct_act == Ennem_boss2_mort;
}

// What one game did.
struct FightRun {
    std::vector<int> results;     // every stage's code, in order
    std::vector<int> deaths;      // the stage of every boss death sequence seen
    std::vector<int> frames;      // frames of every stage
    std::string list_fault;
    bool too_long = false;
};

FightRun fight_run;
bool help = true;   // the energy held up

// The target of a ship: the fighting boss, else the nearest enemy ahead of it
// on the screen.
const Ennemi_Struct* cible(const Player_Struct* p)
{
    const Ennemi_Struct* best = nullptr;
    float best_d = 1e9f;
    for (const Ennemi_Struct* e = ennemi_list; e; e = e->next) {
        if (e->type_coll != 1) continue;
        if (fighting_boss(e)) return e;
        if (e->posx < p->posx || e->posx > pos_mondex + 640) continue;
        float d = e->posx - p->posx + std::fabs(e->posy - p->posy);
        if (d < best_d) {
            best_d = d;
            best = e;
        }
    }
    return best;
}

bool is_free(int x, int y) { return !collision_monde(x, y); }

// The free heights of the column at x around y (or around the nearest free
// height when y itself is solid).
void passage(int x, int y, int* top, int* bottom)
{
    for (int d = 0; d < 448 && !is_free(x, y); d += 4) {
        if (is_free(x, y - d)) y -= d;
        else if (is_free(x, y + d)) y += d;
    }
    *top = y;
    *bottom = y;
    while (*top > 32 && is_free(x, *top - 4)) *top -= 4;
    while (*bottom < 476 && is_free(x, *bottom + 4)) *bottom += 4;
}

// The passage the hull has to keep to from just behind the ship to some way
// ahead of it: what every column of that stretch leaves free.
void corridor(const Player_Struct* p, int* top, int* bottom)
{
    const int y = int(p->posy);
    *top = 32;
    *bottom = 476;
    for (int dx = -24; dx <= 96; dx += 8) {
        int h = 0, b = 0;
        passage(int(p->posx) + dx, y, &h, &b);
        *top = std::max(*top, h);
        *bottom = std::min(*bottom, b);
    }
}

// Holds each ship near the left of the view, level with its target but
// inside the passage ahead, and taps fire: a new press fires at once.
void steer(int frame)
{
    release_all_keys();
    for (const Player_Struct* p = Players; p; p = p->next) {
        int j = p->num_joueur;
        float y = p->posy;
        if (const Ennemi_Struct* e = cible(p)) y = e->posy;
        int top = 0, bottom = 0;
        corridor(p, &top, &bottom);
        if (bottom - top > 56) {
            y = std::max(y, float(top + 26));
            y = std::min(y, float(bottom - 26));
        } else {
            y = (top + bottom) / 2.0f;
        }
        if (y < p->posy - 4) hold(j, UP);
        if (y > p->posy + 4) hold(j, DOWN);
        if (p->posx < pos_mondex + 90) hold(j, RIGHT);
        if (p->posx > pos_mondex + 150) hold(j, LEFT);
        if (frame % 2 == 0) hold(j, FIRE);
    }
}

// One stage as the frame loop plays it, without its pacing.
int piloted_stage()
{
    Exit_stage = 0;
    int scroll_step = 1;
    bool dying_seen = false;
    for (int f = 0; f < FRAMES_MAX_STAGE; f++) {
        steer(f);
        if (help) {
            Life = 79;
            Vie = 2;
        }
        image_de_jeu(held_controls(), scroll_step);
        if (pos_tilex > 405) scroll_step = 0;
        if (fight_run.list_fault.empty()) {
            std::string fault = check_lists();
            if (!fault.empty()) fight_run.list_fault = "stage " + std::to_string(Stage) + " frame " +
                                                    std::to_string(f) + ": " + fault;
        }
        if (!dying_seen)
            for (const Ennemi_Struct* e = ennemi_list; e; e = e->next)
                if (dying_boss(e)) {
                    dying_seen = true;
                    fight_run.deaths.push_back(Stage);
                }
        if (Exit_stage != 0) {
            release_all_keys();
            fight_run.frames.push_back(f + 1);
            fight_run.results.push_back(Exit_stage);
            return Exit_stage;
        }
    }
    release_all_keys();
    fight_run.frames.push_back(FRAMES_MAX_STAGE);
    fight_run.too_long = true;
    fight_run.results.push_back(1);
    return 1;  // as a quit: the game ends
}

int any_key() { return KEY_SPACE; }

class Soak : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_allegro_headless();
        std::string why;
        ASSERT_TRUE(link_game_folders(&why)) << why;
        ASSERT_TRUE(load_fonts());
        init_cosin();
        Nb_sprite = NB_SPRITE_SLOTS;
        init_hiscore_list("./files/datas.sdt");
        cree_ecran_memoire();
        scripte_touches(any_key);
        joue_stage = piloted_stage;
        spectacle_fin = [] {};
        place_score_fin = [](BITMAP*, int, int, long) { return 1; };
    }
    void TearDown() override
    {
        joue_stage = game;
        spectacle_fin = fin_du_jeu;
        place_score_fin = get_placed_hiscore;
        scripte_touches(nullptr);
        libere_ecran_memoire();
        close_hiscore_list();
        release_all_keys();
        help = true;
    }

    // One game of one ship (odd seeds) or two (even seeds), through sub_game.
    static FightRun play(unsigned seed)
    {
        settings_par_defaut(&Game_settings);
        Game_settings.nb_joueurs = seed % 2 ? 1 : 2;
        std::srand(seed);
        fight_run = FightRun{};
        sub_game();
        return fight_run;
    }
};

class BossSoak : public Soak, public ::testing::WithParamInterface<int> {};

TEST_P(BossSoak, TheGameKillsTheThreeBosses)
{
    const int seed = GetParam();
    auto t0 = std::chrono::steady_clock::now();
    FightRun p = play(seed);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::vector<int> boss_codes;
    for (int r : p.results)
        if (r != 2) boss_codes.push_back(r);
    EXPECT_EQ(boss_codes, (std::vector<int>{10, 20, 30})) << "besides lost ships";
    EXPECT_EQ(p.deaths, (std::vector<int>{1, 2, 3})) << "every death sequence runs";
    EXPECT_EQ(p.list_fault, "");
    EXPECT_FALSE(p.too_long) << "a stage ran past " << FRAMES_MAX_STAGE << " frames";
    std::string frames;
    for (int f : p.frames) frames += " " + std::to_string(f);
    std::printf("soak seed %d, %d ship(s): stages of%s frames, %d ship(s) lost, %.1f s\n", seed,
                seed % 2 ? 1 : 2, frames.c_str(), int(p.results.size() - boss_codes.size()), s);
}
INSTANTIATE_TEST_SUITE_P(Seeds, BossSoak,
                         ::testing::Range(1, 1 + games_from_environment("CATWING_SOAK_GAMES", 3)));

// The same pilot without help: how often it wins is a measure of difficulty,
// not a pass mark. Only the long soak asks for it.
class UnaidedPilot : public Soak, public ::testing::WithParamInterface<int> {};

TEST_P(UnaidedPilot, PlaysToTheEnd)
{
    const int seed = GetParam();
    help = false;
    FightRun p = play(seed);
    EXPECT_EQ(p.list_fault, "");
    EXPECT_FALSE(p.too_long);
    int bosses = 0;
    for (int r : p.results) bosses += r == 10 || r == 20 || r == 30;
    bool won = !p.results.empty() && p.results.back() == 30;
    std::printf("unaided seed %d, %d ship(s): %s, %d boss(es) killed\n", seed, seed % 2 ? 1 : 2,
                won ? "won" : "lost", bosses);
}
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(UnaidedPilot);
INSTANTIATE_TEST_SUITE_P(Seeds, UnaidedPilot,
                         ::testing::Range(1, 1 + games_from_environment("CATWING_SOAK_UNAIDED_GAMES", 0)));

// The measure of the difficulties: stage 1, one ship, no help, flown by a
// pilot that only fires (tapping, as above) or one that fires and moves away
// from the enemy shot nearest to it, until the stage's boss comes in or the
// game is over (or, with ships held, until the boss). Not a pass mark: the
// figures are read by scripts/pilots.sh.
enum PilotKind { FIRES, DODGES };
PilotKind pilot_kind = FIRES;
constexpr float DODGE_RANGE = 120;   // shots farther away are left alone

struct StageOneRun {
    bool ships_held = false;   // a ship always in stock: the run goes on to the boss
    bool boss_reached = false;
    int ships_lost = 0;
    int frames = 0;
    std::string list_fault;
};
StageOneRun stage_one;

const Shoot_struct* nearest_shot(const Player_Struct* p)
{
    const Shoot_struct* best = nullptr;
    float best_d = DODGE_RANGE * DODGE_RANGE;
    for (const Shoot_struct* t = haut_list_tir_ennemi; t; t = t->next) {
        const float dx = t->posx - p->posx, dy = t->posy - p->posy;
        if (dx * dx + dy * dy < best_d) {
            best_d = dx * dx + dy * dy;
            best = t;
        }
    }
    return best;
}

void measured_pilot(int frame)
{
    release_all_keys();
    for (const Player_Struct* p = Players; p; p = p->next) {
        const int j = p->num_joueur;
        if (frame % 2 == 0) hold(j, FIRE);
        const Shoot_struct* t = pilot_kind == DODGES ? nearest_shot(p) : nullptr;
        if (!t) continue;
        hold(j, t->posy > p->posy ? UP : DOWN);
        hold(j, t->posx > p->posx ? LEFT : RIGHT);
    }
}

int measured_stage()
{
    Exit_stage = 0;
    int scroll_step = 1;
    for (int f = 0; f < FRAMES_MAX_STAGE; f++) {
        measured_pilot(f);
        if (stage_one.ships_held) Vie = 2;
        image_de_jeu(held_controls(), scroll_step);
        stage_one.frames++;
        if (stage_one.list_fault.empty()) stage_one.list_fault = check_lists();
        if (pos_tilex > 405) scroll_step = 0;
        if (Boss_actif) {
            stage_one.boss_reached = true;
            break;
        }
        if (Exit_stage != 0) {
            release_all_keys();
            if (Exit_stage == 2) stage_one.ships_lost++;
            return Exit_stage;
        }
    }
    release_all_keys();
    return 1;   // as a quit: the measure ends at the boss
}

class DifficultyPilots : public Soak, public ::testing::WithParamInterface<int> {};

TEST_P(DifficultyPilots, StageOneToItsBoss)
{
    const int seed = GetParam();
    struct Run {
        PilotKind pilot;
        bool ships_held;
        const char* name;
    };
    // and the dodging pilot with a ship always in stock, so that its losses
    // on the way to the boss compare the difficulties
    constexpr Run runs[] = {{FIRES, false, "fires"}, {DODGES, false, "dodges"}, {DODGES, true, "dodges-held"}};
    for (int d = 0; d < NB_DIFFICULTES; d++) {
        for (const Run& run : runs) {
            joue_stage = measured_stage;
            pilot_kind = run.pilot;
            stage_one = StageOneRun{};
            stage_one.ships_held = run.ships_held;
            Choix.difficulte = d;
            settings_par_defaut(&Game_settings);
            // the same stage for every run of the seed: the memory of the blocks used counts too
            std::fill(std::begin(memoire_stage), std::end(memoire_stage), 0);
            std::srand(static_cast<unsigned>(seed));
            sub_game();
            std::printf("pilot seed %d %s %s: %s, %d ship(s) lost, %d frames\n", seed, nom_difficulte(d),
                        run.name, stage_one.boss_reached ? "boss" : "over", stage_one.ships_lost,
                        stage_one.frames);
            EXPECT_EQ(stage_one.list_fault, "");
        }
    }
    Choix = CHOIX_DEFAUT;
}
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DifficultyPilots);
INSTANTIATE_TEST_SUITE_P(Seeds, DifficultyPilots,
                         ::testing::Range(1, 1 + games_from_environment("CATWING_PILOT_SEEDS", 0)));

}  // namespace
