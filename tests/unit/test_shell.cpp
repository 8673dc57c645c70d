// Settings file, trigonometry table, the fade composition and the technical messages.
#include "allegro_env.h"
#include "shell/fades.h"
#include "shell/folders.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Each value is written as four bytes, lowest first, whatever the host's own order: 256 becomes 00
// 01 00 00. The cast to uint32_t makes the shift of a negative value well defined, so -1 becomes
// four ff bytes.
void write_ints(const char* path, const std::vector<int32_t>& values, size_t extra_bytes = 0)
{
    FILE* f = std::fopen(path, "wb");
    // A fatal assertion leaves only this helper: the calling test carries on, and the later reads
    // are what show that no file was made.
    ASSERT_NE(f, nullptr);
    for (int32_t v : values)
        for (int k = 0; k < 4; k++) std::fputc(static_cast<uint32_t>(v) >> (8 * k) & 0xff, f);
    // The filler lets a file end in the middle of a field, which whole values cannot do.
    for (size_t i = 0; i < extra_bytes; i++) std::fputc(0x7f, f);
    std::fclose(f);
}

Game_settings_Struct defaults()
{
    Game_settings_Struct s;
    settings_par_defaut(&s);
    return s;
}

}  // namespace

TEST(Settings, DefaultsAreTheArrowKeysAndTVGF)
{
    Game_settings_Struct s = defaults();
    EXPECT_EQ(s.vol_musique, 125);
    EXPECT_EQ(s.vol_sons, 125);
    EXPECT_EQ(s.nb_joueurs, 1);
    EXPECT_EQ(s.controle[0], 1);
    EXPECT_EQ(s.controle[1], 1);
    // These are Allegro scancodes, written as numbers because numbers are what the settings file
    // stores. Letters count from KEY_A as 1, so 20, 22, 7 and 6 from index 7 on are T, V, G and F.
    const int expected[14] = {84, 85, 83, 82, 75, 77, 71, 20, 22, 7, 6, 4, 3, 24};
    for (int i = 0; i < 14; i++) EXPECT_EQ(s.touches[i], expected[i]) << i;
    EXPECT_EQ(s.bouton_tir, 1);
    EXPECT_EQ(s.bouton_special, 2);
}

TEST(Settings, RoundTripWritesTheNinetyTwoByteLayout)
{
    Game_settings_Struct s = defaults();
    s.vol_musique = 200;
    // Zero is a legal volume and has to come back as 0, not be taken for a missing value.
    s.vol_sons = 0;
    s.nb_joueurs = 2;
    s.controle[1] = 2;
    s.touches[4] = KEY_ENTER;
    s.bouton_tir = 5;
    s.reserve[1] = -7;
    ASSERT_TRUE(ecrire_settings("round.sgd", &s));
    struct stat st;
    ASSERT_EQ(stat("round.sgd", &st), 0);
    // The layout is 23 four-byte fields: two volumes, the player count, two controls, 14 keys, two
    // buttons and two reserve values; 23 x 4 = 92.
    EXPECT_EQ(st.st_size, 92);

    // Starting again from the defaults shows that the values come from the file: the volumes,
    // player count, control, key and button checked below were all set to something other than
    // their default.
    Game_settings_Struct back = defaults();
    ASSERT_TRUE(lire_settings("round.sgd", &back));
    EXPECT_EQ(back.vol_musique, 200);
    EXPECT_EQ(back.vol_sons, 0);
    EXPECT_EQ(back.nb_joueurs, 2);
    EXPECT_EQ(back.controle[1], 2);
    EXPECT_EQ(back.touches[4], KEY_ENTER);
    EXPECT_EQ(back.bouton_tir, 5);
    EXPECT_EQ(back.reserve[1], -7);
}

// The result only separates an absent file from a present one. A short file and one full of bad
// values both give true, so true does not mean that each field was loaded.
TEST(Settings, MissingShortAndOutOfRangeFilesKeepTheDefaults)
{
    Game_settings_Struct s = defaults();
    EXPECT_FALSE(lire_settings("no-such-file.sgd", &s));
    EXPECT_EQ(s.vol_musique, 125);

    // 13 bytes: the two volumes are read, the third field is cut short
    write_ints("short.sgd", {40, 50}, 5);
    s = defaults();
    ASSERT_TRUE(lire_settings("short.sgd", &s));
    EXPECT_EQ(s.vol_musique, 40);
    EXPECT_EQ(s.vol_sons, 50);
    EXPECT_EQ(s.nb_joueurs, 1);
    EXPECT_EQ(s.touches[0], KEY_UP);
    EXPECT_EQ(s.bouton_special, 2);

    // every field out of its range, field by field
    std::vector<int32_t> bad = {256, -1, 3, 0, 4};
    // Keys alternate between the two ends of the range: KEY_MAX is one past the last scancode and
    // 0 lies before the first.
    for (int i = 0; i < 14; i++) bad.push_back(i % 2 ? 0 : KEY_MAX);
    // Two buttons and two reserve values complete the 23 fields, so whatever keeps its default
    // below does so because of its value and not because the file ended early.
    bad.insert(bad.end(), {32, -1, 9, 9});
    write_ints("bad.sgd", bad);
    s = defaults();
    ASSERT_TRUE(lire_settings("bad.sgd", &s));
    Game_settings_Struct d = defaults();
    EXPECT_EQ(s.vol_musique, d.vol_musique);
    EXPECT_EQ(s.vol_sons, d.vol_sons);
    EXPECT_EQ(s.nb_joueurs, d.nb_joueurs);
    EXPECT_EQ(s.controle[0], d.controle[0]);
    EXPECT_EQ(s.controle[1], d.controle[1]);
    for (int i = 0; i < 14; i++) EXPECT_EQ(s.touches[i], d.touches[i]) << i;
    EXPECT_EQ(s.bouton_tir, d.bouton_tir);
    EXPECT_EQ(s.bouton_special, d.bouton_special);
    EXPECT_EQ(s.reserve[0], 9);  // never read by the game: stored as found
}

TEST(Settings, JoystickWithoutCalibrationFallsBackToKeyboard)
{
    start_allegro_headless();
    mkdir("files", 0755);
    // The missing calibration file is what rules the joystick out. The 2 stored for both controls
    // is itself a legal value, as the round trip shows, so the range check would let it through.
    unlink(JOYSTICK_FILE);
    Game_settings_Struct s = defaults();
    s.controle[0] = 2;
    s.controle[1] = 2;
    ASSERT_TRUE(ecrire_settings(SETTINGS_FILE, &s));
    charge_settings();
    EXPECT_EQ(Joystick_actif, 0);
    // The fallback to keyboard does not count as a change by the player: modifie stays 0, and the
    // file keeps its joystick choice.
    EXPECT_EQ(Game_settings.modifie, 0);
    EXPECT_EQ(Game_settings.controle[0], 1);
    EXPECT_EQ(Game_settings.controle[1], 1);

    // not visited: nothing is written back
    unlink(SETTINGS_FILE);
    // With the file removed first, its presence afterwards tells whether sauve_settings wrote
    // anything; it does so only once modifie is set.
    sauve_settings();
    EXPECT_NE(access(SETTINGS_FILE, F_OK), 0);
    Game_settings.modifie = 1;
    sauve_settings();
    EXPECT_EQ(access(SETTINGS_FILE, F_OK), 0);
}

TEST(Trigonometry, TableEdgeCases)
{
    // The table has to be filled before any cosinus or sinus call.
    init_cosin();
    EXPECT_EQ(cosinus(0), 1.0f);
    EXPECT_NEAR(sinus(90), 1.0f, 1e-6);
    EXPECT_EQ(sinus(450), sinus(90));
    // 360 is reduced to 0 before the lookup. Computed directly it would be cos(6.2802), slightly
    // under 1, and this exact comparison would fail.
    EXPECT_EQ(cosinus(360), cosinus(0));
    // the table degree is 0.017445 rad, so 180 falls short of pi: cos(3.1401)
    EXPECT_EQ(cosinus(180), static_cast<float>(std::cos(static_cast<double>(3.1401f))));
    EXPECT_GT(cosinus(180), -1.0f);
    EXPECT_NEAR(cosinus(180), -0.99999f, 1e-5);
    // the angle is the product i x 0.017445 rounded once to a float; at 23, 46,
    // 62, 77, 124 and 357 a factor rounded to a float first gives another angle
    struct { int a; float x; } angles[] = {
        {0, 0.0f}, {23, 0.401235f}, {45, 0.785025f}, {46, 0.80247f}, {62, 1.08159f},
        {77, 1.343265f}, {90, 1.57005f}, {124, 2.16318f}, {357, 6.227865f}, {359, 6.262755f},
    };
    // Expected values follow the same steps as the table: a float angle, the cosine or sine in
    // double, then one rounding to float. That is why exact equality can be asked for.
    for (const auto& e : angles) {
        EXPECT_EQ(cosinus(e.a), static_cast<float>(std::cos(static_cast<double>(e.x)))) << e.a;
        EXPECT_EQ(sinus(e.a), static_cast<float>(std::sin(static_cast<double>(e.x)))) << e.a;
    }
    // outside the table: reduced, never read out of bounds
    EXPECT_EQ(cosinus(-360), cosinus(0));
    // Two full turns come off: 1000 - 720 = 280.
    EXPECT_EQ(sinus(1000), sinus(280));
}

TEST(Fades, PicturesBlendFromTheBackgroundColour)
{
    start_allegro_headless();
    fondr = 143;
    fondg = 88;
    fondb = 89;
    BITMAP* picture = create_bitmap(4, 4);
    BITMAP* work = create_bitmap(4, 4);
    clear_to_color(picture, makecol(255, 255, 255));
    putpixel(picture, 1, 1, makecol(255, 0, 255));  // the mask colour never shows

    compose_image_fondu(work, picture, 0);
    // At level 0 the picture adds nothing, so even a white pixel shows the plain background
    // colour.
    EXPECT_EQ(getpixel(work, 0, 0), makecol(143, 88, 89));
    compose_image_fondu(work, picture, 255);
    EXPECT_EQ(getr(getpixel(work, 0, 0)), 255);
    EXPECT_EQ(getpixel(work, 1, 1), makecol(143, 88, 89));
    compose_image_fondu(work, picture, 128);
    int mid = getr(getpixel(work, 0, 0));
    // Only the bounds are checked at half level, which leaves the rounding of the blend free.
    EXPECT_GT(mid, 143);
    EXPECT_LT(mid, 255);
    // A speed of zero or less is replaced by 16, since a fade that never advanced would never end.
    EXPECT_EQ(vitesse_fondu(0), 16);
    EXPECT_EQ(vitesse_fondu(-3), 16);
    EXPECT_EQ(vitesse_fondu(12), 12);
    destroy_bitmap(picture);
    destroy_bitmap(work);
}

TEST(Messages, LatinOneTextShowsEveryLetter)
{
    start_allegro_headless();
    struct { const char* text; const char* utf8; } cases[] = {
        {"Pas d'ecriture des param\xe8tres !", "Pas d'ecriture des param\xc3\xa8tres !"},
        {"Pas de lecture de la hi-score liste !", "Pas de lecture de la hi-score liste !"},
    };
    BITMAP* shown = create_bitmap(320, 16);
    BITMAP* expected = create_bitmap(320, 16);
    BITMAP* saved_screen = screen;
    // message_attente takes no bitmap and draws on Allegro's global screen, so screen is pointed
    // at a bitmap the test can read.
    screen = shown;  // no keyboard here: the message does not wait
    for (const auto& c : cases) {
        clear_to_color(shown, 0);
        clear_to_color(expected, 0);
        message_attente(c.text, 2, 2, makecol(255, 0, 0));
        // Allegro reads text as UTF-8 by default, so the reference uses the two-byte form c3 a8 of
        // the letter that the game's text holds as the single byte e8.
        textout_ex(expected, font, c.utf8, 2, 2, makecol(255, 0, 0), makecol(0, 0, 0));
        int differ = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 320; x++) differ += getpixel(shown, x, y) != getpixel(expected, x, y);
        EXPECT_EQ(differ, 0) << c.text;
    }
    // This comes before the bitmaps are destroyed, otherwise screen would be left pointing at
    // freed memory for the tests that follow.
    screen = saved_screen;
    destroy_bitmap(shown);
    destroy_bitmap(expected);
}
