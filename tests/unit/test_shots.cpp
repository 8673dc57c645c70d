// Shot kinds, their movements, the edges of the view and the special shot.
#include "harness.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"
#include "game/view.h"
#include "shell/sound.h"
#include "shell/trig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The game names its keys, the tests here and elsewhere use their numbers: the two must agree.
static_assert(CAMP_JOUEUR == 0 && CAMP_ENNEMI == 1);
// The kinds must also run without gaps from 0, as the tests below loop up to NB_TYPES_TIR and keep
// one table row per kind. A new kind stops the build here until the numbers and the table are
// brought up to date.
static_assert(TIR_ARME1 == 0 && TIR_ARME2 == 1 && TIR_ARME3_AVANT == 2 && TIR_ARME3_ARRIERE == 3 &&
              TIR_ARME3_BAS == 4 && TIR_ARME3_HAUT == 5 && TIR_ARME4 == 6 && TIR_VAGUE == 7 &&
              TIR_DERIVE == 8 && TIR_DROIT == 9 && TIR_TOURELLE == 10 && TIR_MARCHEUR == 11 &&
              TIR_ARME4_COURBE == 12 && TIR_ARME4_BOMBE == 13 && TIR_EMETTEUR_SPECIAL == 14 &&
              TIR_BOSS == 15 && TIR_BALLE_SPECIALE == 16 && NB_TYPES_TIR == 17);
static_assert(EXPLOSION_GROSSE == 1 && EXPLOSION_PETITE == 2 && EXPLOSION_TOUCHE == 3 &&
              EXPLOSION_FUMEE == 4 && EXPLOSION_TRAINEE_PETITE == 5 && EXPLOSION_TRAINEE_TOUCHE == 6 &&
              EXPLOSION_BONUS == 7);
static_assert(RESULTAT_EN_COURS == 0 && RESULTAT_QUITTE == 1 && RESULTAT_PERDU == 2 &&
              RESULTAT_BOSS_STAGE1 == 10 && RESULTAT_BOSS_STAGE2 == 20 && RESULTAT_BOSS_STAGE3 == 30);

class Shots : public ::testing::Test {
protected:
    // When the game does not start, the fatal failure makes GoogleTest skip the test body, but
    // TearDown still runs.
    void SetUp() override { ASSERT_TRUE(start_game(BARE_GAME)); }
    void TearDown() override { stop_game(); }
};

// The frame's pass over the shots: player shots, then enemy shots.
void move_shots()
{
    mouvement_des_tirs(haut_list_tir_play);
    // The head is read after the player pass has finished. That matters because the special shot,
    // moved in the first pass, can empty the enemy list.
    mouvement_des_tirs(haut_list_tir_ennemi);
}

int length(const Shoot_struct* s)
{
    int n = 0;
    pour_chaque(s, [&n](const Shoot_struct*) { n++; });
    return n;
}

// An explosion is recognised by its first picture, so the caller gives the sprite slot where the
// wanted kind begins; 88 is the small burst used below.
int explosions_of(int first_slot)
{
    int n = 0;
    pour_chaque(explo_list, [&](const Explo_Struct* e) { n += e->sprite[0] == Tab_sprite[first_slot]; });
    return n;
}

using Move = void (*)(Shoot_struct*);

TEST_F(Shots, EveryKindTakesItsRowAndItsList)
{
    // One row holds what creation_tir must fill in for a kind. degats applies at Niveau 1 and
    // degats_later at Niveau 5: the enemy rows double, for example 28 to 56, while the player rows
    // stay the same.
    struct Row {
        int kind, camp, degats, degats_later, rayon2, slot;
        Move move;
        int compteur;
    };
    const Row rows[] = {
        {0, 0, 5, 5, 16, 94, Tir1_mvmt, 0},        {1, 0, 5, 5, 25, 95, Tir2_mvmt, 0},
        {2, 0, 5, 5, 25, 98, Tir1_mvmt, 0},        {3, 0, 5, 5, 25, 99, Tir1_mvmt, 0},
        {4, 0, 5, 5, 25, 97, Tir1_mvmt, 0},        {5, 0, 5, 5, 25, 100, Tir1_mvmt, 0},
        {6, 0, 5, 5, 36, 96, Tir1_mvmt, 0},        {7, 1, 20, 40, 25, 101, Tir1_mvmt, 0},
        {8, 1, 20, 40, 25, 102, Tir1_mvmt, 0},     {9, 1, 28, 56, 10, 103, Tir1_mvmt, 0},
        {10, 1, 28, 56, 10, 104, Tir1_mvmt, 0},    {11, 1, 28, 56, 10, 105, Tir1_mvmt, 0},
        {12, 0, 5, 5, 36, 96, Tir2_mvmt, 0},       {13, 0, 5, 5, 36, 96, Tir4_mvmt1, 0},
        {14, 0, 0, 0, 0, 115, Tir_special_base, 3}, {15, 1, 20, 40, 30, 114, Tir1_mvmt, 0},
        {16, 0, 20, 20, 400, 116, Tir_special_mvmt, 0},
    };
    // A row for each kind, so that none can be added without its expected values.
    static_assert(sizeof(rows) / sizeof(rows[0]) == NB_TYPES_TIR);
    for (int level : {1, 5}) {
        Niveau = level;
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << "kind " << r.kind << " Niveau " << level);
            // Shots are pushed at the head, so the old head must become the new shot's next. The
            // lists are not cleared between rows or levels, and the links are therefore checked on
            // longer and longer lists.
            Shoot_struct* before = r.camp == 0 ? haut_list_tir_play : haut_list_tir_ennemi;
            creation_tir(r.camp, r.kind, 123.5f, 234.25f, -3.5f, 4.5f);
            Shoot_struct* s = r.camp == 0 ? haut_list_tir_play : haut_list_tir_ennemi;
            // Fatal, because if nothing was created on an empty list s would be null and the
            // checks below would read through it.
            ASSERT_NE(s, before);
            EXPECT_EQ(s->prev, nullptr);
            EXPECT_EQ(s->next, before);
            if (before) {
                EXPECT_EQ(before->prev, s);
            }
            EXPECT_EQ(s->camp, r.camp);
            EXPECT_EQ(s->degats, level == 1 ? r.degats : r.degats_later);
            EXPECT_EQ(s->rayon2, r.rayon2);
            EXPECT_EQ(s->sprite, Tab_sprite[r.slot]);
            EXPECT_EQ(s->fct_mvmt, r.move);
            EXPECT_EQ(s->compteur, r.compteur);
            EXPECT_FLOAT_EQ(s->posx, 123.5f);
            EXPECT_FLOAT_EQ(s->posy, 234.25f);
            EXPECT_FLOAT_EQ(s->vitx, -3.5f);
            EXPECT_FLOAT_EQ(s->vity, 4.5f);
        }
    }
    EXPECT_EQ(check_lists(), "");
    // Camps below 0 are the players', above 1 the enemies'.
    creation_tir(-2, 0, 0, 0, 0, 0);
    // The camp is clamped rather than refused: -2 is stored as 0 and, below, 7 as 1.
    EXPECT_EQ(haut_list_tir_play->camp, 0);
    creation_tir(7, 7, 0, 0, 0, 0);
    EXPECT_EQ(haut_list_tir_ennemi->camp, 1);
    int players = length(haut_list_tir_play), enemies = length(haut_list_tir_ennemi);
    // An unknown kind, one past the last or negative, creates nothing in either list.
    creation_tir(0, NB_TYPES_TIR, 0, 0, 0, 0);
    creation_tir(0, -1, 0, 0, 0, 0);
    EXPECT_EQ(length(haut_list_tir_play), players);
    EXPECT_EQ(length(haut_list_tir_ennemi), enemies);
}

TEST_F(Shots, KindsWithASoundPlayItOncePerShot)
{
    ASSERT_TRUE(open_test_sound({&SON_TIR_ENEM1, &SON_TIR_ENEM4, &SON_TIR_ENEM6, &SON_TIR_ENEM7,
                                 &SON_TIR_BOSS1, &SON_TIR_SPECIAL}));
    for (int kind = 0; kind < NB_TYPES_TIR; kind++) {
        SCOPED_TRACE(kind);
        // The sound depends on the kind alone: camp 0 is passed throughout, even for the kinds
        // that enemies fire.
        bool sounds = (kind >= 7 && kind <= 11) || kind == 14 || kind == 15;
        // Silences the previous kind's sounds, which would otherwise be counted with this one's.
        arrete_canaux();
        creation_tir(0, kind, 100, 100, 0, 0);
        creation_tir(0, kind, 100, 100, 0, 0);
        // Two shots must occupy exactly two channels: one would mean that the second sound was
        // dropped, four that each shot played twice.
        EXPECT_EQ(canaux_en_jeu(-1), sounds ? 2 : 0);
    }
    close_test_sound();
}

TEST_F(Shots, EdgesOfTheViewAndOfTheMap)
{
    // With the view at 1000, a shot at x 1640 moving by 5 ends at 1645, which is +645 and still
    // alive, while 1641 ends at +646 and is removed. Each case gives the position before the move,
    // and it is the position after it that is judged.
    pos_mondex = 1000;
    struct Case {
        const char* name;
        int kind;
        float x, y, vx, vy;   // before the move
        bool survives;
    };
    // Limits differ by movement. Straight shots live from y 0 to just under 512, special bullets
    // from 35 to just under 479. A bomb may pass behind the left edge, and its speed gains 1
    // before it moves: -1 becomes 0 and it stays at 478, while 0 becomes 1 and takes it to 479.
    const Case cases[] = {
        {"straight at +645", 0, 1640, 200, 5, 0, true},
        {"straight at +645.9", 0, 1640.9f, 200, 5, 0, true},
        {"straight at +646", 0, 1641, 200, 5, 0, false},
        {"straight at the left edge", 3, 1016, 200, -16, 0, true},
        {"straight behind the left edge", 3, 1015.5f, 200, -16, 0, false},
        {"straight at the top of the map", 5, 1300, 16, 0, -16, true},
        {"straight above the map", 5, 1300, 15, 0, -16, false},
        {"straight at the bottom of the map", 4, 1300, 495.9f, 0, 16, true},
        {"straight below the map", 4, 1300, 496, 0, 16, false},
        {"curving above the map", 1, 1300, 0, 0, -10, false},
        {"curving at +646", 1, 1630, 200, 16, 0, false},
        {"enemy shot behind the left edge", 7, 1001, 200, -2, 0, false},
        {"special bullet at y 35", 16, 1300, 40, 0, -5, true},
        {"special bullet at y 34", 16, 1300, 39, 0, -5, false},
        {"special bullet at y 478", 16, 1300, 470, 0, 8.9f, true},
        {"special bullet at y 479", 16, 1300, 470, 0, 9, false},
        {"special bullet at +646", 16, 1637, 200, 9, 0, false},
        {"special bullet behind the left edge", 16, 1005, 200, -9, 0, false},
        {"bomb behind the left edge", 13, 990, 200, 0, -1, true},
        {"bomb at +646", 13, 1641, 200, 5, -1, false},
        {"bomb at y 478", 13, 1300, 478, 0, -1, true},
        {"bomb at y 479", 13, 1300, 478, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete_list_tir();
        // Kind 7 is the one enemy shot in the table; the sum of both lists below spares the check
        // from knowing the camp.
        creation_tir(c.kind == 7 ? 1 : 0, c.kind, c.x, c.y, c.vx, c.vy);
        move_shots();
        EXPECT_EQ(length(haut_list_tir_play) + length(haut_list_tir_ennemi), c.survives ? 1 : 0);
        // Leaving the view is silent removal; bursts belong to scenery hits.
        EXPECT_EQ(explo_list, nullptr);
    }
}

TEST_F(Shots, ShotsStrikingSceneryBurstWithASmallExplosion)
{
    pos_mondex = 100;
    // The shots start at x 630, in column 19, and one move of 16 takes them to 646, in column 20.
    // Their height of 240 lies in row 7.
    put_tile(20, 7, SOLID_TILE);   // x 640..671, y 224..255
    struct Case {
        const char* name;
        int kind;
        float vx, vy;
        bool bursts;
    };
    // The vertical speeds keep every shot at y 240: the bomb's -1 is cancelled by its gravity, and
    // a curving shot with none does not bend. The special bullet flies on through solid tiles.
    const Case cases[] = {
        {"straight", 0, 16, 0, true},
        {"curving", 1, 16, 0, true},
        {"bomb", 13, 16, -1, true},
        {"special bullet", 16, 16, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete_list_tir();
        delete_list_explosion();
        creation_tir(0, c.kind, 630, 240, c.vx, c.vy);
        move_shots();   // x 646, inside the tile
        EXPECT_EQ(length(haut_list_tir_play), c.bursts ? 0 : 1);
        EXPECT_EQ(explosions_of(88), c.bursts ? 1 : 0);
        if (c.bursts) {
            // The burst appears where the move ended, inside the tile, not at the starting point
            // 630.
            EXPECT_FLOAT_EQ(explo_list->posx, 646);
            EXPECT_FLOAT_EQ(explo_list->posy, 240);
        }
    }
}

TEST_F(Shots, CurvingShotsBendByTheirFrameCount)
{
    creation_tir(0, 1, 100, 200, 16, 3);
    Shoot_struct* s = haut_list_tir_play;
    // Offsets from the starting height. Frame n adds 0.6 x n, so the steps 0.6, 1.2, 1.8 and 2.4
    // add up to 0.6, 1.8, 3.6 and 6.0, while x advances by a steady 16.
    const float lower[] = {0.6f, 1.8f, 3.6f, 6.0f};
    for (int n = 1; n <= 4; n++) {
        move_shots();
        EXPECT_EQ(s->compteur, n);
        EXPECT_NEAR(s->posy, 200 + lower[n - 1], 1e-4);
        EXPECT_FLOAT_EQ(s->posx, 100 + 16 * n);
    }
}

TEST_F(Shots, BombsFallHopAndDie)
{
    // Released with (2, 9) over open ground: 10 pixels a frame from the first frame on.
    creation_tir(0, 13, 300, 100, 2, 9);
    Shoot_struct* s = haut_list_tir_play;
    for (int n = 1; n <= 3; n++) {
        move_shots();
        // Gravity adds 1 a frame up to a limit of 10: 9 becomes 10 on the first frame and stays
        // there.
        EXPECT_FLOAT_EQ(s->vity, 10);
        EXPECT_FLOAT_EQ(s->posy, 100 + 10 * n);
        EXPECT_FLOAT_EQ(s->posx, 300 + 2 * n);
    }
    delete_list_tir();

    // Gravity from rest.
    creation_tir(0, 13, 300, 100, 2, 0);
    s = haut_list_tir_play;
    move_shots();
    move_shots();
    EXPECT_FLOAT_EQ(s->vity, 2);
    // The speed grows before the position moves: 1 and then 2 pixels give 103. Moving first would
    // give 101.
    EXPECT_FLOAT_EQ(s->posy, 103);
    delete_list_tir();

    // A blocking cell 14 pixels below throws it up and forward, even where
    // the cell's solid quarter is elsewhere (tile 43: bottom right only).
    put_tile(10, 8, 43);   // x 320..351, y 256..287
    // The probe at y 250 + 14 = 264 falls in row 8 and finds the tile. An ordinary fall would have
    // reached (327, 260), in the tile's open top left quarter, so the hop can only come from the
    // look below.
    creation_tir(0, 13, 325, 250, 2, 9);
    s = haut_list_tir_play;
    move_shots();
    // Fatal, since s would point to a removed shot if the bomb had burst instead of hopping.
    ASSERT_EQ(length(haut_list_tir_play), 1);
    EXPECT_FLOAT_EQ(s->vitx, 5);
    EXPECT_FLOAT_EQ(s->vity, -5);
    // The new speed already applies in the frame of the hop: 325 + 5 = 330 and 250 - 5 = 245.
    EXPECT_FLOAT_EQ(s->posx, 330);
    EXPECT_FLOAT_EQ(s->posy, 245);
    delete_list_tir();

    // From y 442 on the cell below is not looked at.
    put_tile(10, 14, 43);   // y 448..479
    // The tile would be found at 442 + 14 = 456. A speed of -2 afterwards is plain gravity on -3;
    // a hop would have set -5.
    creation_tir(0, 13, 325, 442, 0, -3);
    s = haut_list_tir_play;
    move_shots();
    EXPECT_FLOAT_EQ(s->vity, -2);
    delete_list_tir();

    // Not looked at from 442 on, a solid cell below is where it bursts.
    put_tile(11, 14, SOLID_TILE);          // x 352..383
    creation_tir(0, 13, 360, 443, 0, 9);
    move_shots();                          // to 453
    EXPECT_EQ(length(haut_list_tir_play), 0);
    // The explosion list is not cleared during this test, so a count of 1 also shows that the
    // earlier hops and falls made no small burst.
    EXPECT_EQ(explosions_of(88), 1);
}

TEST_F(Shots, SpecialShotFiresThreeRingsThenClearsTheEnemyShots)
{
    pos_mondex = 300;
    creation_tir(0, TIR_EMETTEUR_SPECIAL, 500, 250, 0, 0);
    // Kept now because the bullets are pushed in front of the emitter, which soon stops being the
    // head.
    Shoot_struct* emitter = haut_list_tir_play;
    creation_tir(1, 7, 700, 100, -2, 0);

    // Checks the twenty newest bullets: 360 / 20 = 18 degrees apart, at speed 9, each ring turned
    // by its offset. They must still stand at the emitter's position, as new bullets do not move
    // in the frame that creates them.
    auto ring = [](int offset) {
        // The newest bullets are at the head: the ring's last bullet first.
        Shoot_struct* s = haut_list_tir_play;
        for (int i = 19; i >= 0; i--, s = s->next) {
            SCOPED_TRACE(i);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->fct_mvmt, Tir_special_mvmt);
            EXPECT_FLOAT_EQ(s->posx, 500);
            EXPECT_FLOAT_EQ(s->posy, 250);
            EXPECT_FLOAT_EQ(s->vitx, 9 * cosinus(18 * i + offset));
            EXPECT_FLOAT_EQ(s->vity, 9 * sinus(18 * i + offset));
        }
    };
    std::vector<int> wave_frames;
    // Twelve frames go past the third ring, so that a fourth would show up in wave_frames. At
    // speed 9 the first bullets travel about 100 pixels in that time and stay inside the view, so
    // none is lost from the count.
    for (int frame = 1; frame <= 12; frame++) {
        int bullets_before = length(haut_list_tir_play);
        // Fired between the second and third rings, these shots check that the final clearing
        // takes recent shots as well as the one made at the start.
        if (frame >= 6 && frame <= 8) creation_tir(1, 9, 700, 300, -2, 0);
        move_shots();
        ASSERT_EQ(check_lists(), "");
        // The count can rise only when a ring is fired. On the last one the emitter leaves as
        // twenty bullets arrive, a net gain of 19.
        if (length(haut_list_tir_play) > bullets_before) {
            wave_frames.push_back(frame);
            int wave = static_cast<int>(wave_frames.size());
            ring(wave == 1 ? 0 : wave == 2 ? 7 : 14);
            // The emitter is read only after the first two rings, because the third removes it.
            // Its rayon2 starts at 0 and counts the rings fired, and enemy shots survive until the
            // last.
            if (wave < 3) {
                EXPECT_EQ(emitter->rayon2, wave);
                EXPECT_GT(length(haut_list_tir_ennemi), 0);
            }
        }
    }
    // Rings are four frames apart. The emitter is created with compteur at 3, so the first comes
    // on its very first move.
    EXPECT_EQ(wave_frames, (std::vector<int>{1, 5, 9}));
    // The emitter is gone and so is every enemy shot, also those fired just before.
    for (Shoot_struct* s = haut_list_tir_play; s; s = s->next) EXPECT_NE(s->fct_mvmt, Tir_special_base);
    EXPECT_EQ(haut_list_tir_ennemi, nullptr);
}

}  // namespace
