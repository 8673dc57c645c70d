// The end show stepped frame by frame: its launches, its length, its end with
// nothing left, the texts over the fireworks and the pan of the bursts.
#include "allegro_env.h"
#include "harness.h"
#include "stereo_meter.h"

#include "combat/explosions.h"
#include "combat/fireworks.h"
#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/end_show.h"
#include "game/lists.h"
#include "game/pan.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprites.h"
#include "game/view.h"
#include "shell/null_display.h"
#include "shell/fades.h"
#include "shell/sound.h"
#include "textfct/fonts.h"
#include "textfct/hiscores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const CONGRATULATION = "C O N G R A T U L A T I O N ! !";
const char* const HIGH_SCORE = "Y O U   G E T   T H E   H I G H   S C O R E !";
const char* const FINISHED = "Y O U   F I N I S H   T H E   G A M E  !";
const int MAGENTA = 0xF81F;

class EndShow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_game(BARE_GAME));
        ASSERT_EQ(charge_polices_jeu(CATWING_GAME_DIR), 0);
        init_hiscore_list("datas.sdt");
        Hs_list->score[0] = 5000;
        Score = 1200;
        main_buffer = create_bitmap(704, 480);
        second_buffer = create_bitmap(800, 448);
        statut_buffer = create_bitmap(640, 32);
        clear_to_color(main_buffer, makecol(255, 255, 255));
        fondr = 0, fondg = 5, fondb = 20;
        clear_to_color(second_buffer, makecol(fondr, fondg, fondb));
        clear_to_color(statut_buffer, makecol(90, 60, 30));
        rectfill(statut_buffer, 600, 0, 639, 31, makecol(200, 0, 0));
        pos_tilex = 405, pos_ecranx = 0, pos_mondex = 405 * 32;   // where play left the view
    }
    void TearDown() override
    {
        stop_game();
        for (BITMAP** b : {&main_buffer, &second_buffer, &statut_buffer}) {
            destroy_bitmap(*b);
            *b = nullptr;
        }
        remove_text_font();
        close_hiscore_list();
    }

    // Every pixel a text draws at (x, y) in the lite font, on the mask colour.
    static BITMAP* text_probe(const char* text, int x, int y)
    {
        BITMAP* probe = create_bitmap(704, 480);
        clear_to_color(probe, MAGENTA);
        ecrit_texte(PLACEMENT_POS, 2, probe, text, x, y);
        return probe;
    }
    // How many of the text's pixels main_buffer shows, against how many it has.
    static std::pair<int, int> shown(const char* text, int x, int y)
    {
        BITMAP* probe = text_probe(text, x, y);
        int ink = 0, same = 0;
        for (int py = 0; py < probe->h; py++)
            for (int px = 0; px < probe->w; px++) {
                int c = getpixel(probe, px, py);
                if (c == MAGENTA) continue;
                ink++;
                if (getpixel(main_buffer, px, py) == c) same++;
            }
        destroy_bitmap(probe);
        return {same, ink};
    }
};

int rockets_launched_this_frame()
{
    int n = 0;
    for (Ennemi_Struct* e = ennemi_list; e; e = e->next)
        if (e->fct_act == Artifice1 && e->cpt2 == 1) n++;
    return n;
}

TEST_F(EndShow, NinetyRocketsThenEverythingRunsOut)
{
    std::srand(11);
    Spectacle s = debut_spectacle();
    std::vector<int> launches;
    int kind1 = 0, kind3 = 0, most_records = 0;
    while (!spectacle_termine(s) && s.nb_frames < 5000) {
        image_du_spectacle(&s);
        int n = rockets_launched_this_frame();
        for (int i = 0; i < n; i++) launches.push_back(s.nb_frames);
        for (Ennemi_Struct* e = ennemi_list; e; e = e->next)
            if (e->cpt2 == 1 && e->fct_act == Artifice1) (e->points == 5 ? kind1 : kind3)++;
        int records = count(ennemi_list) + count(explo_list);
        most_records = std::max(most_records, records);
        ASSERT_EQ(check_lists(), "") << "frame " << s.nb_frames;
    }
    std::vector<int> want;
    for (int f = 11; f <= 990; f += 11) want.push_back(f);
    EXPECT_EQ(launches, want);
    EXPECT_GT(kind1, 25);
    EXPECT_GT(kind3, 25);
    EXPECT_GE(s.nb_frames, 1001);
    EXPECT_LT(s.nb_frames, 1200) << "the last bursts run out within a few seconds";
    EXPECT_EQ(ennemi_list, nullptr);
    EXPECT_EQ(explo_list, nullptr);
    EXPECT_GT(most_records, 20);
}

TEST_F(EndShow, EachRocketTakesThreeDrawsInTheirOrder)
{
    for (unsigned seed : {1u, 2u, 99u, 12345u}) {
        SCOPED_TRACE(seed);
        delete_list_ennemi();
        std::srand(seed);
        int x = std::rand() % 440 + 132;
        int kind = std::rand() % 32 < 16 ? 1 : 3;
        int angle = (std::rand() % 160) / 16 + 85;
        int lifetime = 50 + (std::rand() % 960) / 16;

        std::srand(seed);
        Spectacle s = debut_spectacle();
        s.compteur_tir = 10, s.nb_frames = 10;
        image_du_spectacle(&s);
        ASSERT_NE(ennemi_list, nullptr);
        Ennemi_Struct* e = ennemi_list;
        EXPECT_EQ(e->next, nullptr);
        EXPECT_EQ(e->points, kind == 1 ? 5 : 6);
        EXPECT_FLOAT_EQ(e->posx - e->vitx, static_cast<float>(x));
        EXPECT_FLOAT_EQ(e->posy + e->vity, 445);
        EXPECT_NEAR(e->param1, angle + (angle > 89 ? 0.4f : -0.4f), 1e-4);
        EXPECT_EQ(e->freq_tir, lifetime);
        EXPECT_EQ(s.compteur_tir, 0);
    }
}

TEST_F(EndShow, EndsOnlyPastFrameThousandWithBothListsEmpty)
{
    struct Case {
        const char* name;
        int frames;
        bool firework, explosion;
        bool ends;
    };
    const Case cases[] = {
        {"frame 1000, empty", 1000, false, false, false},
        {"frame 1001, empty", 1001, false, false, true},
        {"frame 1001, a burst left", 1001, true, false, false},
        {"frame 1001, an explosion left", 1001, false, true, false},
        {"frame 3, empty", 3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete_list_ennemi();
        delete_list_explosion();
        if (c.firework) creation_artifice(2, 300, 200, 0);
        if (c.explosion) creation_explosion(7, 300, 200);
        Spectacle s = debut_spectacle();
        s.nb_frames = c.frames;
        EXPECT_EQ(spectacle_termine(s), c.ends);
    }
    // No launch once past frame 999, however long the counter has run.
    delete_list_ennemi();
    Spectacle s = debut_spectacle();
    s.compteur_tir = 50, s.nb_frames = 999;
    image_du_spectacle(&s);
    EXPECT_EQ(ennemi_list, nullptr);
}

TEST_F(EndShow, TheTextsByTheScoreOverTheFireworks)
{
    struct Case {
        const char* name;
        unsigned score;
        const char* shows;
        const char* hides;
    };
    const Case cases[] = {
        {"won without beating the best", 5000, FINISHED, HIGH_SCORE},
        {"lost with a better score", 5001, HIGH_SCORE, FINISHED},
        {"won with a better score", 80000, HIGH_SCORE, FINISHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete_list_explosion();
        Score = c.score;
        Spectacle s = debut_spectacle();
        s.nb_frames = 1001;   // no launch
        // One opaque explosion frame across both lines of text.
        creation_explosion(7, 350, 230);
        BITMAP* wide = create_bitmap(600, 160);
        clear_to_color(wide, makecol(0, 0, 255));
        explo_list->sprite[1] = cree_sprite(wide, 300, 80);   // the frame shown next
        explo_list->anim = 1;
        image_du_spectacle(&s);
        ASSERT_EQ(explo_list->anim, 1);
        // The explosion is there, translucent over the background ...
        int under = getpixel(main_buffer, 60, 160);
        EXPECT_GT(getb(under), 200);
        EXPECT_LT(getb(under), 240);
        // ... and under every pixel of the right texts.
        auto [same, ink] = shown(CONGRATULATION, 180, 150);
        EXPECT_GT(ink, 100);
        EXPECT_EQ(same, ink);
        std::tie(same, ink) = shown(c.shows, c.shows == HIGH_SCORE ? 90 : 130, 250);
        EXPECT_GT(ink, 100);
        EXPECT_EQ(same, ink);
        std::tie(same, ink) = shown(c.hides, c.hides == HIGH_SCORE ? 90 : 130, 250);
        EXPECT_LT(same, ink / 2);
        // The status bar of the finished game under the picture, from column 32.
        EXPECT_EQ(getpixel(main_buffer, 32, 448), getpixel(statut_buffer, 0, 0));
        EXPECT_EQ(getpixel(main_buffer, 32 + 639, 479), makecol(200, 0, 0));
        // The end background everywhere else on the left.
        EXPECT_EQ(getpixel(main_buffer, 0, 10), makecol(0, 5, 20));
        EXPECT_EQ(getpixel(main_buffer, 671, 440), makecol(0, 5, 20));
        destroy_bitmap(wide);
        std::free(explo_list->sprite[1]);
    }
}

TEST_F(EndShow, ExplosionsChangeFrameEveryThreeFramesFromOpaque)
{
    Spectacle s = debut_spectacle();
    s.nb_frames = 1001;   // no launch
    creation_explosion(7, 300.7f, 300.2f);
    std::vector<BITMAP*> pictures;
    for (int i = 0; i < NB_FRAMES_EXPLOSION; i++) {
        pictures.push_back(create_bitmap(10, 6));
        clear_to_color(pictures.back(), makecol(0, 0, 255));
        explo_list->sprite[i] = cree_sprite(pictures.back(), 4, 2);
    }
    std::vector<Sprite_Struct*> frames(explo_list->sprite, explo_list->sprite + NB_FRAMES_EXPLOSION);

    // Frame 0 twice, then 3 compositions a frame; gone on the 18th.
    const int want_anim[] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
    int composed = 0;
    for (int want : want_anim) {
        SCOPED_TRACE(composed);
        image_du_spectacle(&s);
        composed++;
        ASSERT_NE(explo_list, nullptr);
        ASSERT_EQ(explo_list->anim, want);
        // In buffer coordinates, less the hot spot: columns 296..305, rows 298..303.
        int c = getpixel(main_buffer, 296, 298);
        int blue = getb(c);
        EXPECT_EQ(getpixel(main_buffer, 295, 298), makecol(0, 5, 20));
        EXPECT_EQ(getpixel(main_buffer, 296, 297), makecol(0, 5, 20));
        EXPECT_EQ(getpixel(main_buffer, 305, 303), c);
        EXPECT_EQ(getpixel(main_buffer, 306, 303), makecol(0, 5, 20));
        // Opaque first, then 32 less a frame.
        int alpha = 255 - 32 * want;
        EXPECT_NEAR(blue, (255 * alpha + 20 * (255 - alpha)) / 255, 9);
    }
    image_du_spectacle(&s);
    EXPECT_EQ(explo_list, nullptr);
    EXPECT_EQ(getpixel(main_buffer, 300, 300), makecol(0, 5, 20));
    for (Sprite_Struct* f : frames) std::free(f);
    for (BITMAP* b : pictures) destroy_bitmap(b);
}

// FNV-1a of every pixel of the bitmap.
// The part of the buffer the screen shows (columns 32 to 671): the
// background does not reach the columns past it, where explosions are
// drawn over what was there.
uint64_t shown_picture_hash(BITMAP* b)
{
    uint64_t h = 1469598103934665603ULL;
    for (int y = 0; y < b->h; y++)
        for (int x = 2 * 32; x < 2 * 672; x++) h = (h ^ b->line[y][x]) * 1099511628211ULL;
    return h;
}

// After its first frame the show draws again only where an explosion came,
// went or changed its picture, and the screen is given only what changed:
// frame for frame what the buffer shows is what a whole redraw makes, and
// the screen shows it.
TEST_F(EndShow, DrawsAgainOnlyWhatChangedAndShowsTheSame)
{
    for (int x = 0; x < 800; x++) vline(second_buffer, x, 0, 447, makecol(x % 64 * 4, x / 4 % 256, 40));
    std::vector<BITMAP*> pictures;
    Sprite_Struct* frames[NB_FRAMES_EXPLOSION];
    for (int i = 0; i < NB_FRAMES_EXPLOSION; i++) {
        pictures.push_back(create_bitmap(20 + 9 * i, 14 + 5 * i));
        clear_to_color(pictures.back(), makecol(250, 40 * i, 90));
        putpixel(pictures.back(), 3, 3, MAGENTA);
        frames[i] = cree_sprite(pictures.back(), 10 + 4 * i, 7 + 2 * i);
    }
    // Now and then an explosion: over the texts, the status bar, the edges
    // and each other; and, a frame after some, another over it, so that
    // one changes its picture while the other still shows its own.
    auto burst = [&](int frame) {
        const float places[][2] = {{350, 160}, {5, 5}, {695, 470}, {200, 440}, {420, 255}, {650, 100}, {30, 250}};
        if (frame % 3 == 2 || frame > 120) return;
        const float* p = places[frame / 3 % 7];
        if (frame % 3 == 0) creation_explosion(7, p[0] + frame % 13, p[1]);
        else if (frame % 2 == 0) creation_explosion(7, p[0] + 11, p[1] + 6);
        else return;
        for (int i = 0; i < NB_FRAMES_EXPLOSION; i++) explo_list->sprite[i] = frames[i];
    };
    cree_ecran_memoire();
    auto run = [&](bool whole) {
        delete_list_explosion();
        delete_list_ennemi();
        std::srand(3);
        clear_to_color(main_buffer, makecol(255, 255, 255));
        clear_to_color(screen, makecol(255, 255, 255));
        Spectacle s = debut_spectacle();
        std::vector<uint64_t> hashes;
        int screen_differs = 0;
        for (int f = 0; f < 160; f++) {
            burst(f);
            if (whole) s.compose = false;
            image_du_spectacle(&s);
            montre_spectacle(s);
            hashes.push_back(shown_picture_hash(main_buffer));
            for (int y = 0; y < 480; y++)
                screen_differs += std::memcmp(screen->line[y], main_buffer->line[y] + 2 * 32, 2 * 640) != 0;
        }
        EXPECT_EQ(screen_differs, 0) << (whole ? "whole redraws" : "redraws of what changed");
        return hashes;
    };
    const std::vector<uint64_t> changed = run(false);
    EXPECT_EQ(changed, run(true));
    libere_ecran_memoire();
    delete_list_explosion();
    for (Sprite_Struct* f : frames) std::free(f);
    for (BITMAP* b : pictures) destroy_bitmap(b);
}

TEST_F(EndShow, BurstsSoundWhereTheyAreOnTheScreen)
{
    ASSERT_TRUE(open_test_sound({&SON_BIGEXPL}));
    struct Case {
        const char* name;
        int x;
        bool left_louder, right_louder;
    };
    const Case cases[] = {{"left", 64, true, false}, {"middle", 352, false, false},
                          {"right", 640, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete_list_ennemi();
        delete_list_explosion();
        pos_mondex = 405 * 32;
        debut_spectacle();
        arrete_canaux();
        start_listening();
        creation_artifice(2, c.x, 200, 0);
        Ennemi_Struct* burst = ennemi_list;
        burst->freq_tir = 109;
        for (int frame = 0; frame < 7; frame++) burst->fct_act(burst);
        ASSERT_NE(explo_list, nullptr);
        // A buffer x shows at x - 32 on the screen.
        EXPECT_EQ(pan_monde_x(explo_list->posx), static_cast<int>((explo_list->posx - 32) / 2.5f));
        Stereo heard = stop_listening();
        double l = heard.left, r = heard.right;
        ASSERT_GT(l + r, 0) << "no sound mixed";
        EXPECT_EQ(l > 2 * r, c.left_louder);
        EXPECT_EQ(r > 2 * l, c.right_louder);
    }
    close_test_sound();
}

}  // namespace
