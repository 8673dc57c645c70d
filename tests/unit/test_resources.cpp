// A game's resources: buffers and pictures from genimg.dat, the sprite slots
// cut from sprites.dat and the boss files, and the purges of the object lists.
#include "allegro_env.h"
#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "fixture_datafile.h"
#include "game/buffers.h"
#include "game/progress.h"
#include "game/sprite_slots.h"
#include "game/status_bar.h"
#include "wav_fixture.h"
#include "game/lists.h"
#include "game/resources.h"
#include "game/sprites.h"
#include "game/view.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "world/stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

int rgb(int r, int g, int b) { return makecol(r, g, b); }

// Every column of a picture its own colour (in 16 bits too), so a copy shows
// where it came from.
int column_colour(int x, int tag) { return rgb(x * 8 % 256, tag, x / 32 * 8 % 256); }

// Column 33 gets (8, tag, 8) and column 1 (8, tag, 0): blue counts the blocks of 32 columns that
// red alone would repeat. The caller owns the bitmap.
BITMAP* striped(int w, int h, int tag)
{
    BITMAP* b = create_bitmap(w, h);
    for (int x = 0; x < w; x++) vline(b, x, 0, h - 1, column_colour(x, tag));
    return b;
}

// Five 73 x 10 bands, band i coloured (i, tag).
BITMAP* bands(int tag)
{
    BITMAP* b = create_bitmap(73, 50);
    for (int i = 0; i < 5; i++) rectfill(b, 0, 10 * i, 72, 10 * i + 9, rgb(40 * i, tag, 7));
    return b;
}

// Takes over the bitmaps: they are destroyed once written, so callers pass fresh ones and keep no
// pointer.
void ecrit_datafile(const char* path, std::vector<BITMAP*> bitmaps)
{
    ASSERT_TRUE(write_fixture_datafile(path, bitmaps));
    for (BITMAP* b : bitmaps) destroy_bitmap(b);
}

void write_genimg(int objects = 6)
{
    // Object order matters: 0 is cut into levelbar, 1 into lifebar, 4 is slife and 5 the status
    // bar. Each has its own tag so the tests can tell which object a copy came from.
    std::vector<BITMAP*> b = {bands(11), bands(22), striped(188, 30, 2), striped(188, 30, 3),
                              striped(24, 15, 4), striped(640, 32, 5)};
    // resize only drops pointers, so the bitmaps left out are freed first. With 5 objects it is
    // the status bar that goes.
    for (size_t i = objects; i < b.size(); i++) destroy_bitmap(b[i]);
    b.resize(objects);
    ecrit_datafile("Datas/genimg.dat", b);
}

// Object k is 4 + k wide times the frames of its slot row would be cut into,
// which the test does not need to know: every object is a strip of tag k.
void write_sprites(int objects = 52)
{
    std::vector<BITMAP*> b;
    // Object 51 is 101 wide and 12 high with tag 204. Tags step by 4 because green has six bits in
    // a 16-bit colour, so each object stays distinct.
    for (int k = 0; k < objects; k++) b.push_back(striped(50 + k, 10 + k % 7, 4 * k));
    ecrit_datafile("Datas/sprites.dat", b);
}

void write_boss(const char* path, int tag)
{
    // The order in the file is sub-boss, shot, boss, with tags 0, 8 and 16 above the given one.
    // The three files' own tags lie 60 apart, so no two of their pictures share a tag.
    ecrit_datafile(path, {striped(40, 30, tag), striped(9, 7, tag + 8), striped(120, 140, tag + 16)});
}

class Resources : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_allegro_headless();
        fs::remove_all("Datas");
        fs::create_directories("Datas");
    }
    // Runs after a failed or partial load too, and after tests that have already freed everything,
    // so each of these calls must accept empty lists and null pointers.
    void TearDown() override
    {
        delete_list_explosion();
        destroy_sprites();
        quit_jeu();
    }
};

TEST_F(Resources, FramesAreCutFromAStrip)
{
    BITMAP* strip = striped(50, 6, 9);
    DATAFILE data[2] = {};
    data[0].dat = strip;
    data[0].type = DAT_BITMAP;
    data[1].type = DAT_END;

    struct Case {
        int frames, width;
    };
    // 50 is not a multiple of 4 or 6: the rightmost columns are lost.
    for (const Case& c : {Case{4, 12}, {6, 8}, {2, 25}, {1, 50}, {0, 50}}) {
        SCOPED_TRACE(c.frames);
        // Object 0 goes to slot 20 onwards with hot spot (7, 3). Four frames give 50 / 4 = 12
        // columns each, starting at 0, 12, 24 and 36, and the last two columns are dropped. A
        // count of 0 is taken as one frame of the full width.
        transfert_data(data, 0, 20, c.frames, 7, 3);
        for (int i = 0; i < (c.frames > 1 ? c.frames : 1); i++) {
            Sprite_Struct* s = Tab_sprite[20 + i];
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->image->w, c.width);
            EXPECT_EQ(s->image->h, 6);
            EXPECT_EQ(s->hot_x, 7);
            EXPECT_EQ(s->hot_y, 3);
            EXPECT_EQ(getpixel(s->image, 0, 0), getpixel(strip, c.width * i, 0)) << "frame " << i;
            EXPECT_EQ(getpixel(s->image, c.width - 1, 5), getpixel(strip, c.width * i + c.width - 1, 5));
        }
        EXPECT_EQ(Tab_sprite[20 + (c.frames > 1 ? c.frames : 1)], nullptr);
        destroy_sprites();
    }
    // The strip is read again in each round after destroy_sprites, so the slots must not own it;
    // it is freed here.
    destroy_bitmap(strip);
}

TEST_F(Resources, AGameStartsWithItsBuffersPicturesAndCounters)
{
    write_genimg();
    // Values unlike the starting ones, left as if by an earlier game, so that the checks below
    // prove init_jeu sets these counters itself.
    Score = 99, Life = 3, Level = 40, Vie = 0, Nb_special = 0, Stage = 3, Blink = 2, Exit_stage = 20;
    pos_tilex = pos_ecranx = pos_arrplanx = Ennemi_pos = 8;
    tab_ennemis[479].x = 1234;
    main_buffer = create_bitmap(640, 480);   // the menu's picture
    ASSERT_TRUE(init_jeu());

    for (BITMAP* t : tile) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->w, 32);
        EXPECT_EQ(t->h, 32);
    }
    struct Size {
        BITMAP* b;
        int w, h;
    };
    for (const Size& s : {Size{main_buffer, 704, 480}, {second_buffer, 800, 448}, {trans_buffer, 96, 448},
                          {statut_buffer, 640, 32}, {vie_buffer, 135, 32}, {tir_special_buffer, 15, 32},
                          {slife, 24, 15}}) {
        ASSERT_NE(s.b, nullptr);
        EXPECT_EQ(s.b->w, s.w);
        EXPECT_EQ(s.b->h, s.h);
        EXPECT_EQ(bitmap_color_depth(s.b), 16);
    }
    // Band i begins at row 10 * i, so two opposite corners of a gauge show that the whole 73 by 10
    // band was cut: band 3 of lifebar has colour (120, 22, 7).
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(getpixel(lifebar[i], 0, 0), rgb(40 * i, 22, 7)) << "gauge " << i;
        EXPECT_EQ(getpixel(lifebar[i], 72, 9), rgb(40 * i, 22, 7)) << "gauge " << i;
        EXPECT_EQ(getpixel(levelbar[i], 36, 5), rgb(40 * i, 11, 7)) << "bar " << i;
    }
    EXPECT_EQ(getpixel(statut_buffer, 300, 31), column_colour(300, 5));
    // Both small buffers are copies from the status bar: vie_buffer of columns 10 to 144,
    // tir_special_buffer of columns 141 to 155. The two areas overlap by four columns, 141 to 144.
    EXPECT_EQ(getpixel(vie_buffer, 0, 0), getpixel(statut_buffer, 10, 0));
    EXPECT_EQ(getpixel(vie_buffer, 134, 31), getpixel(statut_buffer, 144, 31));
    EXPECT_EQ(getpixel(tir_special_buffer, 0, 0), getpixel(statut_buffer, 141, 0));
    EXPECT_EQ(getpixel(tir_special_buffer, 14, 0), getpixel(statut_buffer, 155, 0));
    EXPECT_EQ(getpixel(slife, 23, 14), column_colour(23, 4));
    EXPECT_EQ(tab_ennemis[479].x, 0);

    EXPECT_EQ(Stage, 1);
    EXPECT_EQ(Score, 0u);
    // The Last_ counters start different from the ones they follow, 1 against 0 here and 70
    // against 79 for Life, so a comparison of the two finds a change straight away.
    EXPECT_EQ(Last_Score, 1u);
    EXPECT_EQ(Life, 79);
    EXPECT_EQ(Last_Life, 70);
    EXPECT_EQ(Level, 10);
    EXPECT_EQ(Last_Level, 8);
    EXPECT_EQ(Vie, 2);
    EXPECT_EQ(Last_vie, 1);
    EXPECT_EQ(Nb_special, 3);
    EXPECT_EQ(Nb_last_special, 4);
    EXPECT_EQ(Niveau, 1);
    EXPECT_EQ(Blink, 0);
    EXPECT_EQ(Exit_stage, 0);
    EXPECT_FLOAT_EQ(Move_delta, 0.44f);
    EXPECT_EQ(pos_tilex + pos_ecranx + pos_arrplanx + Ennemi_pos, 0);

    quit_jeu();
    for (BITMAP* b : {main_buffer, second_buffer, trans_buffer, statut_buffer, vie_buffer, tir_special_buffer, slife})
        EXPECT_EQ(b, nullptr);
    for (int i = 0; i < 5; i++) EXPECT_EQ(lifebar[i] || levelbar[i], false);
    for (BITMAP* t : tile) EXPECT_EQ(t, nullptr);
    EXPECT_EQ(SON_TIRBBL, nullptr);
    quit_jeu();   // twice does nothing
}

TEST_F(Resources, AMissingOrIncompleteGenimgStopsTheGameCleanly)
{
    EXPECT_FALSE(init_jeu()) << "no file";
    // Five objects leave genimg.dat readable but without object 5, so init_jeu fails on its
    // content this time and must still leave the tiles and buffers null.
    write_genimg(5);
    EXPECT_FALSE(init_jeu()) << "no status bar";
    for (BITMAP* t : tile) EXPECT_EQ(t, nullptr);
    for (BITMAP* b : {main_buffer, second_buffer, trans_buffer, statut_buffer, vie_buffer, slife}) EXPECT_EQ(b, nullptr);
}

TEST_F(Resources, SpriteSlotsAndBossPictures)
{
    write_sprites();
    write_boss("Datas/boss1.dat", 40);
    write_boss("Datas/boss2.dat", 100);
    write_boss("Datas/boss3.dat", 160);
    Stage = 1;
    ASSERT_TRUE(load_sprites());
    for (int slot = 0; slot < NB_SPRITE_SLOTS; slot++) {
        ASSERT_NE(Tab_sprite[slot], nullptr) << slot;
        ASSERT_NE(Tab_sprite[slot]->image, nullptr) << slot;
    }

    // Rows of the slot table: first slot, object, frames, hot spot.
    struct Row {
        int slot, object, frames, hx, hy;
    };
    for (const Row& r : {Row{SLOT_GROSSE_EXPLOSION, 0, 1, 6, 6}, {SLOT_GROSSE_EXPLOSION + 5, 5, 1, 32, 32},
                         {SLOT_BONUS_VIE, 6, 4, 16, 16}, {SLOT_BONUS_ARME1, 9, 4, 11, 11},
                         {SLOT_EXPLOSION, 12, 6, 18, 18}, {SLOT_ENNEMI1, 17, 4, 21, 11},
                         {SLOT_ENNEMI10, 18, 4, 22, 25}, {SLOT_ENNEMI9, 19, 4, 16, 16},
                         {SLOT_PETITE_EXPLOSION, 32, 6, 7, 7}, {SLOT_TIR_ARME1, 33, 1, 14, 4},
                         {SLOT_TIR_ENNEMI5, 44, 1, 4, 4}, {SLOT_EXPLOSION_TOUCHE, 46, 1, 6, 6},
                         {SLOT_EXPLOSION_TOUCHE + 5, 51, 1, 13, 13}, {SLOT_BALLE_SPECIALE, 45, 1, 10, 10},
                         {SLOT_BONUS_SPECIAL, 13, 4, 23, 7}, {SLOT_FUMEE, 28, 6, 12, 12},
                         {SLOT_BONUS_BOUCLIER, 8, 4, 11, 11}, {SLOT_BOUCLIER, 29, 4, 25, 25},
                         {SLOT_CHAT, 16, 4, 18, 18}}) {
        SCOPED_TRACE(r.slot);
        // Integer division, as in the cut itself: object 12 is 62 wide, six frames of 10, and
        // frame 2 starts at column 20.
        int w = (50 + r.object) / r.frames;
        for (int i = 0; i < r.frames; i++) {
            const Sprite_Struct* s = Tab_sprite[r.slot + i];
            EXPECT_EQ(s->image->w, w);
            EXPECT_EQ(s->image->h, 10 + r.object % 7);
            EXPECT_EQ(s->hot_x, r.hx);
            EXPECT_EQ(s->hot_y, r.hy);
            EXPECT_EQ(getpixel(s->image, 0, 0), column_colour(w * i, 4 * r.object)) << "frame " << i;
        }
    }
    const Sprite_Struct* invisible = Tab_sprite[SLOT_INVISIBLE];
    EXPECT_EQ(invisible->image->w, 5);
    EXPECT_EQ(invisible->image->h, 5);
    EXPECT_EQ(invisible->hot_x, 3);
    EXPECT_EQ(invisible->hot_y, 3);
    // Every pixel is the mask colour, so a masked draw of this sprite puts nothing on the screen
    // while it still has a size and a hot spot.
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 5; x++) EXPECT_EQ(getpixel(invisible->image, x, y), bitmap_mask_color(invisible->image));

    struct Boss {
        int stage, tag, boss_hx, boss_hy, sub_hx, sub_hy;
    };
    // Stage 2 shows the third file, stage 3 the second.
    for (const Boss& b : {Boss{1, 40, 8, 68, 20, 15}, {2, 160, 8, 68, 20, 15}, {3, 100, 10, 68, 16, 16}}) {
        SCOPED_TRACE(b.stage);
        Stage = b.stage;
        if (b.stage > 1) {
            ASSERT_TRUE(MaJ_Boss());
        }
        const Sprite_Struct* boss = Tab_sprite[SLOT_BOSS];
        const Sprite_Struct* sub = Tab_sprite[SLOT_SOUS_BOSS];
        const Sprite_Struct* shot = Tab_sprite[SLOT_TIR_BOSS];
        EXPECT_EQ(getpixel(sub->image, 0, 0), column_colour(0, b.tag));
        EXPECT_EQ(getpixel(shot->image, 0, 0), column_colour(0, b.tag + 8));
        EXPECT_EQ(getpixel(boss->image, 0, 0), column_colour(0, b.tag + 16));
        EXPECT_EQ(boss->image->w, 120);
        EXPECT_EQ(boss->hot_x, b.boss_hx);
        EXPECT_EQ(boss->hot_y, b.boss_hy);
        EXPECT_EQ(sub->hot_x, b.sub_hx);
        EXPECT_EQ(sub->hot_y, b.sub_hy);
        EXPECT_EQ(shot->hot_x, 4);
        EXPECT_EQ(shot->hot_y, 3);
    }

    destroy_sprites();
    for (Sprite_Struct* s : Tab_sprite) EXPECT_EQ(s, nullptr);
    destroy_sprites();   // twice does nothing
}

TEST_F(Resources, MissingOrIncompleteSpriteFilesStopTheGame)
{
    Stage = 1;
    EXPECT_FALSE(load_sprites()) << "no sprites.dat";
    write_sprites(51);
    EXPECT_FALSE(load_sprites()) << "one picture short";
    write_sprites();
    EXPECT_FALSE(load_sprites()) << "no boss file";
    destroy_sprites();
    ecrit_datafile("Datas/boss1.dat", {striped(40, 30, 1), striped(9, 7, 2)});
    EXPECT_FALSE(load_sprites()) << "boss file without the boss";
}

TEST_F(Resources, PurgedListsEndNullAndRefillAtOnce)
{
    // calloc leaves the fields not set here at zero. The node belongs to its list once inserted:
    // nothing in the test frees it, so the purges must.
    auto add_shot = [](int camp) {
        Shoot_struct* s = static_cast<Shoot_struct*>(std::calloc(1, sizeof(Shoot_struct)));
        s->camp = camp;
        insere_en_tete(camp == 0 ? haut_list_tir_play : haut_list_tir_ennemi, s);
    };
    auto add_enemy = [] {
        Ennemi_Struct* e = static_cast<Ennemi_Struct*>(std::calloc(1, sizeof(Ennemi_Struct)));
        insere_en_tete(ennemi_list, e);
    };
    // The second round fills the lists again right after a purge, which would go wrong if a head
    // still pointed to a freed node.
    for (int round = 0; round < 2; round++) {
        for (int i = 0; i < 3; i++) {
            add_shot(0);
            add_shot(1);
            add_enemy();
            creation_explosion(i, 10.0f * i, 50.0f);
        }
        delete_list_tir_ennemi();
        EXPECT_EQ(haut_list_tir_ennemi, nullptr);
        EXPECT_NE(haut_list_tir_play, nullptr) << "only the enemy shots go";
        add_shot(1);
        delete_list_tir();
        delete_list_ennemi();
        delete_list_explosion();
        EXPECT_EQ(haut_list_tir_play, nullptr);
        EXPECT_EQ(haut_list_tir_ennemi, nullptr);
        EXPECT_EQ(ennemi_list, nullptr);
        EXPECT_EQ(explo_list, nullptr);
    }
}

// A 0.1 s tone at full scale, mono 16-bit.
void write_tone(const char* path)
{
    // 22050 / 10 = 2205 samples. The sine advances 0.12 radian a sample, about 421 Hz, and peaks
    // at 30000, below the 32767 limit of 16 bits.
    const int rate = 22050, n = rate / 10;
    std::vector<int16_t> tone(n);
    for (int i = 0; i < n; i++) tone[i] = static_cast<int16_t>(30000 * std::sin(i * 0.12));
    ASSERT_TRUE(write_test_wav(path, rate, tone));
}

// The peaks of the sounds heard one after the other, split at the silences.
std::vector<int> burst_peaks(const char* raw)
{
    std::vector<int> peaks;
    std::FILE* f = std::fopen(raw, "rb");
    if (!f) return peaks;
    int16_t frame[2];
    // Starts far above the 2000 threshold so that the first loud frame opens a burst; peaks.back()
    // would otherwise be used on an empty vector.
    int quiet = 1000000;
    while (std::fread(frame, sizeof frame, 1, f) == 1) {
        int v = std::max(std::abs(frame[0]), std::abs(frame[1]));
        // A tone passes near zero at each half wave too, but only for a few frames; a burst ends
        // only after more than 2000 quiet ones, about 91 ms at 22050 Hz.
        if (v < 100) {
            quiet++;
            continue;
        }
        if (quiet > 2000) peaks.push_back(0);
        quiet = 0;
        peaks.back() = std::max(peaks.back(), v);
    }
    std::fclose(f);
    return peaks;
}

TEST_F(Resources, SamplesTakeTheEffectsVolumeButEnem10KeepsItsOwn)
{
    write_genimg();
    fs::remove_all("sons");
    fs::create_directories("sons");
    for (const char* name : {"tirbbl", "tirlsr", "tirmsl", "tirpwr", "petiteexpl", "bigexpl", "touch", "bonus",
                             "tiren1", "tiren4", "tiren5", "tiren6", "tiren7", "tiren8", "enem10", "tirboss1",
                             "tirspecial"})
        write_tone(("sons/" + std::string(name) + ".wav").c_str());
    // SDL reads these when the audio device opens, so they must be set before FSOUND_Init. The
    // disk driver writes the mixed sound to samples.raw instead of a sound card.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "samples.raw", 1);
    ASSERT_TRUE(FSOUND_Init(22050, 64, 0));
    Game_settings.vol_sons = 40;
    ASSERT_TRUE(init_jeu());
    FSOUND_SAMPLE* const handles[] = {SON_TIRBBL, SON_TIRLSR, SON_TIRMSL, SON_TIRPWR, SON_PETITEEXPL, SON_BIGEXPL,
                                      SON_TOUCH, SON_BONUS, SON_TIR_ENEM1, SON_TIR_ENEM4, SON_TIR_ENEM5,
                                      SON_TIR_ENEM6, SON_TIR_ENEM7, SON_TIR_ENEM8, SON_ENEM10, SON_TIR_BOSS1,
                                      SON_TIR_SPECIAL};
    for (FSOUND_SAMPLE* h : handles) EXPECT_NE(h, nullptr);

    Game_settings.vol_sons = 255;   // taken at init_jeu: a later change does not apply
    for (FSOUND_SAMPLE* h : {SON_TIRBBL, SON_ENEM10, SON_TIR_SPECIAL}) {
        FSOUND_PlaySound(FSOUND_FREE, h);
        // Each tone lasts 100 ms, which leaves about 300 ms of silence, enough for burst_peaks to
        // split the three.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    quit_jeu();
    EXPECT_EQ(SON_ENEM10, nullptr);
    FSOUND_Close();
    std::vector<int> peaks = burst_peaks("samples.raw");
    ASSERT_EQ(peaks.size(), 3u);
    EXPECT_GT(peaks[1], 3 * peaks[0]) << "enem10 at the volume of its file";
    // The first and third sounds share the volume of the setting; a fifth of the peak plus 50
    // allows for small differences: a peak of 4000 may differ by 850.
    EXPECT_NEAR(peaks[2], peaks[0], peaks[0] / 5 + 50);
    Game_settings.vol_sons = 125;
}

}  // namespace
