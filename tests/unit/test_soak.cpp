// Stages 1 to 3 with their enemy line-ups, flown by a scripted pilot who fires
// and steers: every list stays consistent after every frame, and the score
// moves only by the kills, rescues, bonuses and shot cats of that frame.
// CATWING_SOAK_FRAMES sets the frames per stage (scripts/soak.sh flies whole
// stages); the default keeps the sanitised run to about a minute.
#include "harness.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "enemies/placement.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/resources.h"
#include "players/player.h"
#include "players/players.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int DEFAULT_FRAMES = 5000;

int frames_per_stage()
{
    const char* v = std::getenv("CATWING_SOAK_FRAMES");
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : DEFAULT_FRAMES;
}

// The pilot's own generator, so that its choices leave the game's rand alone.
struct Pilot {
    uint32_t state = 2024;
    int next(int n)
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    }
};

struct Before {
    int points;
    int vie;
    int type_coll;
    void (*fct_act)(Ennemi_Struct*);
};

// The points a kind pays, by its first picture, for a record made and killed
// within one frame; the sub-bosses share a picture, so the larger counts.
std::map<const Sprite_Struct*, int> points_by_picture()
{
    std::map<const Sprite_Struct*, int> m;
    Ennemi_Struct* saved = ennemi_list;
    ennemi_list = nullptr;
    for (int kind = 0; kind <= 22; kind++) {
        creation_ennemi(1000, 240, kind, 180, 2, 1);
        int& p = m[ennemi_list->sprite[0]];
        if (ennemi_list->type_coll != 2 && ennemi_list->points > p) p = ennemi_list->points;
        destruction_ennemi(ennemi_list);
    }
    ennemi_list = saved;
    return m;
}

struct Outcome {
    long long certain = 0;              // paid for sure this frame
    std::vector<long long> possible;   // each either paid or not
    bool cat_charged = false;          // a shot cat was charged
    int kills = 0, rescues = 0, bonuses = 0;
};

// What the frame may have done to the score, from the enemy list before and after it.
Outcome frame_outcome(const std::map<Ennemi_Struct*, Before>& before, const std::map<const Sprite_Struct*, int>& table)
{
    Outcome b;
    std::set<Ennemi_Struct*> after;
    for (Ennemi_Struct* e = ennemi_list; e; e = e->next) {
        after.insert(e);
        auto it = before.find(e);
        if (it == before.end()) {
            // Made during the frame and killed at once.
            if (e->fct_act == Ennemi_touche && e->type_coll != 2) {
                auto t = table.find(e->sprite[0]);
                if (t != table.end()) b.possible.push_back(t->second);
            }
            continue;
        }
        const Before& a = it->second;
        bool taken = a.fct_act != Ennemi_touche && e->fct_act == Ennemi_touche;
        if (a.type_coll == 2) {
            if (taken) {
                b.bonuses++;
                if (a.points == 1 || a.points == 2) b.possible.push_back(100);
            }
            continue;
        }
        if (taken) (a.type_coll == 3 ? b.rescues : b.kills)++;
        b.certain += a.points - e->points;
    }
    for (const auto& [e, a] : before) {
        if (after.count(e)) continue;
        // Gone: a shot cat charged, or a record paid and removed in the same
        // frame (killed then rammed, taken then off the screen), or neither.
        if (a.type_coll == 3 && a.fct_act != Ennemi_touche && a.vie < 100) b.cat_charged = true;
        else if (a.type_coll == 2 && a.fct_act != Ennemi_touche && (a.points == 1 || a.points == 2))
            b.possible.push_back(100);
        else if (a.type_coll != 2 && a.points > 0) b.possible.push_back(a.points);
    }
    return b;
}

// Whether d is the sum of some of the values.
bool is_possible_sum(long long d, const std::vector<long long>& v)
{
    std::set<long long> sums = {0};
    for (long long x : v) {
        std::set<long long> plus = sums;
        for (long long s : sums) plus.insert(s + x);
        sums.swap(plus);
        if (sums.size() > 4096) return d >= 0 && d <= std::accumulate(v.begin(), v.end(), 0LL);
    }
    return sums.count(d) > 0;
}

class Soak : public ::testing::Test {
protected:
    void TearDown() override { stop_game(); }
};

TEST_F(Soak, ThreeStagesOfCombatWithAScriptedPilot)
{
    const int frames = frames_per_stage();
    Pilot pilot;
    int kills = 0, rescues = 0, bonuses = 0, charges = 0, losses = 0;
    for (int stage = 1; stage <= 3; stage++) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        stop_game();
        std::string why;
        ASSERT_TRUE(start_game(GameOptions{2, 11u + stage, stage}, &why)) << why;
        create_ennemis();
        reinit_players();
        const auto table = points_by_picture();

        for (int frame = 0; frame < frames; frame++) {
            if (frame % 8 == 0) {
                for (int j = 0; j < 2; j++) {
                    for (Control c : {UP, DOWN, RIGHT, LEFT}) hold(j, c, pilot.next(3) == 0);
                    hold(j, FIRE);
                    hold(j, SPECIAL, pilot.next(60) == 0);
                }
            }
            std::map<Ennemi_Struct*, Before> before;
            for (Ennemi_Struct* e = ennemi_list; e; e = e->next) before[e] = {e->points, e->vie, e->type_coll, e->fct_act};
            long long score = Score;

            step();

            ASSERT_EQ(check_lists(), "") << "frame " << frame;
            Outcome b = frame_outcome(before, table);
            long long d = static_cast<long long>(Score) - score - b.certain;
            long long cap = std::accumulate(b.possible.begin(), b.possible.end(), 0LL);
            if (b.cat_charged) {
                charges++;
                EXPECT_GE(Score, 1u) << "frame " << frame;
                EXPECT_LE(d, cap) << "frame " << frame;
            } else {
                EXPECT_TRUE(is_possible_sum(d, b.possible))
                    << "frame " << frame << ": score " << score << " -> " << Score << ", paid " << b.certain;
            }
            kills += b.kills, rescues += b.rescues, bonuses += b.bonuses;

            if (Exit_stage == 2) {
                // What the stage sequence does after a lost ship.
                losses++;
                Exit_stage = 0;
                delete_list_explosion();
                delete_list_tir();
                if (!Boss_actif) delete_list_ennemi();
                reinit_players();
            }
        }
    }
    EXPECT_GT(kills, 50);
    EXPECT_GT(bonuses, 0);
    RecordProperty("kills", kills);
    RecordProperty("rescues", rescues);
    RecordProperty("bonuses", bonuses);
    RecordProperty("charges", charges);
    RecordProperty("losses", losses);
    std::printf("kills %d, rescues %d, bonuses %d, cats charged %d, ships lost %d\n", kills, rescues,
                bonuses, charges, losses);
}

}  // namespace
