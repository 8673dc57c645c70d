// The desktop side of the game: its command line, the window's scale, the
// enlarged copy of the picture, and where the players' files live.
#include "allegro_env.h"
#include "shell/display.h"
#include "shell/arguments.h"
#include "shell/net_packets.h"
#include "shell/folders.h"
#include "shell/settings.h"
#include "textfct/hiscores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Reads the file byte for byte. A file that cannot be opened gives an empty vector rather than an
// error, so a caller that needs the file to be there must check the size, as the last test here
// does.
std::vector<char> contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, sorted, one space between.
std::string only_files(const std::string& folder)
{
    // A folder that cannot be opened gives an empty string, the same as an empty folder. Names
    // that begin with a dot are skipped, which drops "." and ".." but also any hidden file.
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(d);
    }
    // readdir promises no order, so the names are sorted to make the result comparable with a
    // fixed string.
    std::sort(names.begin(), names.end());
    std::string all;
    // The space goes in front of each name but the first: "a" and "b" give "a b", with nothing to
    // trim at the end.
    for (const std::string& n : names) all += (all.empty() ? "" : " ") + n;
    return all;
}

}  // namespace

TEST(CommandLine, EachLineAndItsOutcome)
{
    // The mode and the scale are compared only for a line that starts the game. In the help and
    // error rows those two columns are mere fillers.
    struct Line {
        std::vector<std::string> args;
        Issue_arguments issue;
        Mode_affichage mode;
        int scale;
        const char* message_part;  // in the message of a refused line
    };
    // A scale of 0 stands for none given. A scale alone also chooses the window, so "--scale 2"
    // expects MODE_FENETRE with 2, and for the same reason it is refused beside --fullscreen.
    const Line lines[] = {
        {{}, ARGS_JOUE, MODE_AUTO, 0, nullptr},
        {{"--help"}, ARGS_AIDE, MODE_AUTO, 0, nullptr},
        {{"--window", "--help"}, ARGS_AIDE, MODE_AUTO, 0, nullptr},
        {{"--window"}, ARGS_JOUE, MODE_FENETRE, 0, nullptr},
        {{"--fullscreen"}, ARGS_JOUE, MODE_PLEIN_ECRAN, 0, nullptr},
        {{"--scale", "2"}, ARGS_JOUE, MODE_FENETRE, 2, nullptr},
        {{"--scale=4"}, ARGS_JOUE, MODE_FENETRE, 4, nullptr},
        {{"--window", "--scale", "1"}, ARGS_JOUE, MODE_FENETRE, 1, nullptr},
        {{"--scale", "9"}, ARGS_ERREUR, MODE_AUTO, 0, "'9'"},
        {{"--scale", "0"}, ARGS_ERREUR, MODE_AUTO, 0, "1 to 4"},
        {{"--scale", "2x"}, ARGS_ERREUR, MODE_AUTO, 0, "'2x'"},
        {{"--scale"}, ARGS_ERREUR, MODE_AUTO, 0, "needs a number"},
        {{"--scale="}, ARGS_ERREUR, MODE_AUTO, 0, "1 to 4"},
        {{"--fullscreen", "--window"}, ARGS_ERREUR, MODE_AUTO, 0, "--fullscreen"},
        {{"--fullscreen", "--scale", "2"}, ARGS_ERREUR, MODE_AUTO, 0, "--scale"},
        {{"--colour"}, ARGS_ERREUR, MODE_AUTO, 0, "unknown option '--colour'"},
        {{"-x"}, ARGS_ERREUR, MODE_AUTO, 0, "unknown option '-x'"},
        {{"stage2"}, ARGS_ERREUR, MODE_AUTO, 0, "unknown option 'stage2'"},
        {{"--replay"}, ARGS_ERREUR, MODE_AUTO, 0, "--replay needs a replay file"},
        {{"--replay="}, ARGS_ERREUR, MODE_AUTO, 0, "--replay needs a replay file"},
        {{"--replay", "a.cwr", "--window"}, ARGS_JOUE, MODE_FENETRE, 0, nullptr},
    };
    for (const Line& l : lines) {
        // The first entry is the program's name, as in a real argv. The other pointers lead into
        // the strings of the row, which outlive the call.
        std::vector<char*> argv{const_cast<char*>("catwing")};
        for (const std::string& a : l.args) argv.push_back(const_cast<char*>(a.c_str()));
        std::string line;
        for (const std::string& a : l.args) line += a + " ";
        // Starts from values that no accepted row expects together, so a parser that left the mode
        // or the scale alone would be caught: the "--window" row needs both replaced, by
        // MODE_FENETRE and 0.
        Choix_affichage c{MODE_PLEIN_ECRAN, 7};
        std::string message;
        // No string is passed for the replay's file here, so the --replay rows also check that the
        // option is accepted without one.
        Issue_arguments issue = lit_arguments(static_cast<int>(argv.size()), argv.data(), &c, &message);
        EXPECT_EQ(issue, l.issue) << line;
        if (issue == ARGS_JOUE) {
            EXPECT_EQ(c.mode, l.mode) << line;
            EXPECT_EQ(c.echelle, l.scale) << line;
        }
        // Only a part of the message is looked for, so its wording may change around the faulty
        // word or the range it has to name.
        if (l.message_part) {
            EXPECT_NE(message.find(l.message_part), std::string::npos) << line << ": " << message;
        }
    }
    // the replay's file, and none without the option
    struct Replay_line {
        std::vector<const char*> args;
        const char* file;
    } replays[] = {{{"--replay", "last.cwr"}, "last.cwr"}, {{"--window", "--replay=/a b.cwr"}, "/a b.cwr"}, {{"--window"}, ""}};
    for (const Replay_line& l : replays) {
        std::vector<char*> argv{const_cast<char*>("catwing")};
        for (const char* a : l.args) argv.push_back(const_cast<char*>(a));
        Choix_affichage c;
        // The old value must go even when --replay is absent: the third row expects an empty
        // string, not "stale".
        std::string message, file = "stale";
        EXPECT_EQ(lit_arguments(static_cast<int>(argv.size()), argv.data(), &c, &message, &file), ARGS_JOUE);
        EXPECT_EQ(file, l.file);
    }
    // a game for two machines: the mode, the host and the port
    struct Network_line {
        std::vector<const char*> args;
        Issue_arguments issue;
        Mode_reseau mode;
        const char* host;
        int port;
        const char* message_part;
    } network[] = {
        {{"--host"}, ARGS_JOUE, RESEAU_HOTE, "", RESEAU_PORT_DEFAUT, nullptr},
        {{"--host", "4000", "--window"}, ARGS_JOUE, RESEAU_HOTE, "", 4000, nullptr},
        {{"--host", "--window"}, ARGS_JOUE, RESEAU_HOTE, "", RESEAU_PORT_DEFAUT, nullptr},
        {{"--host=0"}, ARGS_JOUE, RESEAU_HOTE, "", 0, nullptr},
        {{"--host", "70000"}, ARGS_ERREUR, RESEAU_AUCUN, "", 0, "'70000'"},
        {{"--join", "box"}, ARGS_JOUE, RESEAU_INVITE, "box", RESEAU_PORT_DEFAUT, nullptr},
        {{"--join=10.1.2.3:999"}, ARGS_JOUE, RESEAU_INVITE, "10.1.2.3", 999, nullptr},
        {{"--join"}, ARGS_ERREUR, RESEAU_AUCUN, "", 0, "needs the host's address"},
        {{"--join", "box:x"}, ARGS_ERREUR, RESEAU_AUCUN, "", 0, "'box:x'"},
        {{"--join", "box", "--replay", "a.cwr"}, ARGS_ERREUR, RESEAU_AUCUN, "", 0, "--replay goes with neither"},
        {{"--window"}, ARGS_JOUE, RESEAU_AUCUN, "", 0, nullptr},
    };
    for (const Network_line& l : network) {
        std::vector<char*> argv{const_cast<char*>("catwing")};
        for (const char* a : l.args) argv.push_back(const_cast<char*>(a));
        Choix_affichage c;
        // Passed as it is constructed: the row with neither network option expects RESEAU_AUCUN,
        // an empty host and port 0 after the call.
        Choix_reseau r;
        std::string message, file;
        EXPECT_EQ(lit_arguments(static_cast<int>(argv.size()), argv.data(), &c, &message, &file, &r), l.issue)
            << l.args[0] << " " << message;
        if (l.issue == ARGS_JOUE) {
            EXPECT_EQ(r.mode, l.mode) << l.args[0];
            EXPECT_EQ(r.hote, l.host) << l.args[0];
            EXPECT_EQ(r.port, l.port) << l.args[0];
        } else {
            // A refused row must have its message part filled in, since searching a string for a
            // null pointer is undefined. The first table guards against that with a test; here the
            // outcome decides.
            EXPECT_NE(message.find(l.message_part), std::string::npos) << message;
        }
    }
    // Each option is searched for along with the form of its argument, so an option added to the
    // parser needs its line in the help text and its entry here.
    for (const char* option : {"--window", "--fullscreen", "--scale N", "--replay FILE", "--host [PORT]",
                               "--join HOST[:PORT]", "--help"})
        EXPECT_NE(std::string(texte_aide()).find(option), std::string::npos) << option;
}

TEST(Display, LargestScaleThatFitsTheDesktop)
{
    struct Desk { int w, h, scale; };
    const Desk desks[] = {
        {640, 480, 1}, {800, 600, 1}, {1280, 960, 1},   // a window as large as the desktop would not fit its frame
        {1280, 1024, 2}, {1600, 1200, 2}, {1920, 1080, 2}, {2560, 1440, 2},
        {2560, 1600, 3}, {3840, 2160, 4}, {7680, 4320, 4}, {320, 200, 1}, {1280, 600, 1},
    };
    // The rows agree with a picture of 640 by 480. At 1280x1024 scale 2 takes 1280 by 960 and
    // leaves rows free, while 2560x1440 stays at 2 because scale 3 would need all 1440 rows. The
    // result stops at 4 on the largest desktop and at 1 on one smaller than the picture.
    for (const Desk& d : desks) EXPECT_EQ(echelle_pour_bureau(d.w, d.h), d.scale) << d.w << "x" << d.h;
}

// Into a window of the game's depth, and into a 32-bit one, where each pixel
// must be what the library's own blit makes of it: the picture holds every
// one of the 65536 colours. The X driver may put blue in the high bits of
// 16-bit pixels, or of 32-bit ones: each layout is copied as the library's
// blit makes it.
TEST(Display, ScaledCopyMakesSquaresOfEachPixel)
{
    start_allegro_headless();
    struct Layout {
        int r16, g16, b16, r32, g32, b32;
    };
    // The first layout is read from the library's present shifts, so this has to come after the
    // start of Allegro. The others put blue high in 16 bits only, in both depths, and in 32 bits
    // only.
    const Layout layouts[] = {
        {_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16, _rgb_r_shift_32, _rgb_g_shift_32, _rgb_b_shift_32},
        {0, 5, 11, 16, 8, 0},
        {0, 5, 11, 0, 8, 16},
        {11, 5, 0, 0, 8, 16},
    };
    const Layout headless = layouts[0];
    // The shifts are Allegro's globals. They change how blit and makecol_depth convert from then
    // on, for the whole process.
    auto set_layout = [](const Layout& l) {
        _rgb_r_shift_16 = l.r16, _rgb_g_shift_16 = l.g16, _rgb_b_shift_16 = l.b16;
        _rgb_r_shift_32 = l.r32, _rgb_g_shift_32 = l.g32, _rgb_b_shift_32 = l.b32;
    };
    BITMAP* src = create_bitmap_ex(16, IMAGE_L, IMAGE_H);
    // The values are written straight into the lines, not made with makecol, so the bits stay the
    // same under each layout and only the colour they mean changes. They count up from 0 and start
    // over after 65535.
    for (int y = 0; y < IMAGE_H; y++)
        for (int x = 0; x < IMAGE_L; x++) reinterpret_cast<uint16_t*>(src->line[y])[x] = (y * IMAGE_L + x) & 0xffff;
    BITMAP* by_library = create_bitmap_ex(32, IMAGE_L, IMAGE_H);
    struct Window { int depth, scale; };
    const Window windows[] = {{16, 2}, {16, 3}, {16, 4}, {32, 1}, {32, 2}, {32, 3}, {32, 4}};
    for (const Layout& l : layouts) {
        set_layout(l);
        // Done again for each layout, because the conversion to 32 bits depends on the shifts just
        // set.
        blit(src, by_library, 0, 0, 0, 0, IMAGE_L, IMAGE_H);
        const std::string layout = "red at " + std::to_string(l.r16) + "/" + std::to_string(l.r32) + ", blue at " +
                                   std::to_string(l.b16) + "/" + std::to_string(l.b32);
        for (const Window& w : windows) {
            const int s = w.scale;
            // At the same depth the copy must keep the pixels unchanged, so the source itself is
            // the model; at 32 bits the model is the library's conversion.
            BITMAP* like = w.depth == 32 ? by_library : src;
            BITMAP* dst = create_bitmap_ex(w.depth, IMAGE_L * s, IMAGE_H * s);
            const int untouched = makecol_depth(w.depth, 1, 2, 3);
            // rows 100 to 139 and the columns of a narrow and of a wide rectangle
            // (rows of each kind are copied their own way) only: the rest stays as it was
            struct Columns {
                int x0, x1;
            };
            // The end column is left out: 200 to 263 is 63 columns and 3 to 420 is 417. Hence the
            // message prints x1 - 1 as the last one.
            for (const Columns c : {Columns{200, 263}, Columns{3, 420}}) {
                clear_to_color(dst, untouched);
                copie_a_l_echelle(src, dst, s, 100, 140, c.x0, c.x1);
                int wrong = 0;
                for (int y = 0; y < dst->h; y++)
                    for (int x = 0; x < dst->w; x++) {
                        // At scale 2, rows 100 to 139 cover rows 200 to 279 of the window, and
                        // columns 200 to 262 cover 400 to 525. Pixel 526 must still have the fill.
                        bool inside = y >= 100 * s && y < 140 * s && x >= c.x0 * s && x < c.x1 * s;
                        // The whole division leads each pixel of a square back to its source: at
                        // scale 3, columns 600, 601 and 602 all compare with column 200.
                        int want = inside ? getpixel(like, x / s, y / s) : untouched;
                        if (getpixel(dst, x, y) != want) wrong++;
                    }
                EXPECT_EQ(wrong, 0) << w.depth << " bits, scale " << s << ", columns " << c.x0 << " to " << c.x1 - 1
                                    << ", " << layout;
            }
            // the whole picture, and rows and columns past it are left out, never read past it
            copie_a_l_echelle(src, dst, s, 0, IMAGE_H + 50, -7, IMAGE_L + 50);
            // One pixel for each square, its top left corner, is enough here: the squares
            // themselves were checked pixel by pixel above.
            int wrong = 0;
            for (int y = 0; y < dst->h; y += s)
                for (int x = 0; x < dst->w; x += s) wrong += getpixel(dst, x, y) != getpixel(like, x / s, y / s);
            EXPECT_EQ(wrong, 0) << w.depth << " bits, scale " << s << ", whole picture, " << layout;
            destroy_bitmap(dst);
        }
    }
    // Puts the first shifts back, or later tests in the same process would make their colours in
    // the last layout.
    set_layout(headless);
    destroy_bitmap(by_library);
    destroy_bitmap(src);
}

TEST(PlayersFiles, DataFolderFromTheEnvironment)
{
    EXPECT_EQ(dossier_donnees_joueur("/data/x", "/home/ann"), "/data/x/catwing");
    EXPECT_EQ(dossier_donnees_joueur(nullptr, "/home/ann"), "/home/ann/.local/share/catwing");
    // a relative or empty XDG_DATA_HOME is ignored, as the desktop rules say
    EXPECT_EQ(dossier_donnees_joueur("", "/home/ann"), "/home/ann/.local/share/catwing");
    // The same result as with no variable at all: the relative path is neither used nor joined to
    // the home folder.
    EXPECT_EQ(dossier_donnees_joueur("rel/data", "/home/ann"), "/home/ann/.local/share/catwing");
    // without HOME the account's home folder is used
    EXPECT_FALSE(dossier_donnees_joueur(nullptr, nullptr).empty());
}

// The stages build on each other: the table written first is the seed of the data folder, and the
// file seeded there is the one the next start must leave alone. Their order cannot be changed.
TEST(PlayersFiles, GameFolderOrTheDataFolderSeededOnce)
{
    // a game folder with its default table
    mkdir("files", 0755);
    std::vector<char> table(250, 'T');
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before the next call looks for them.
    std::ofstream(HISCORE_FILE, std::ios::binary).write(table.data(), table.size());

    std::string why;
    ASSERT_TRUE(prepare_fichiers_joueurs(false, &why)) << why;
    EXPECT_STREQ(fichier_settings(), SETTINGS_FILE);
    EXPECT_STREQ(fichier_joystick(), JOYSTICK_FILE);
    EXPECT_STREQ(fichier_hiscores(), HISCORE_FILE);

    // installed: the data folder, made with its missing parents, seeded with the table
    char here[4096];
    // The data folder must be given as an absolute path, since a relative one would be ignored.
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    std::string data = std::string(here) + "/home/.local/share";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    ASSERT_TRUE(prepare_fichiers_joueurs(true, &why)) << why;
    EXPECT_EQ(std::string(fichier_settings()), data + "/catwing/settings.sgd");
    EXPECT_EQ(std::string(fichier_joystick()), data + "/catwing/joydata.cfg");
    EXPECT_EQ(std::string(fichier_hiscores()), data + "/catwing/datas.sdt");
    EXPECT_EQ(contents(fichier_hiscores()), table);
    // The settings and joystick files have their paths by now but are not created, so the table
    // stands alone in the folder.
    EXPECT_EQ(only_files(data + "/catwing"), "datas.sdt") << "no temporary file left";

    // the next start keeps the players' scores
    std::vector<char> scores(250, 'P');
    // Bytes that differ from the seed, so that copying the table a second time would show.
    std::ofstream(fichier_hiscores(), std::ios::binary).write(scores.data(), scores.size());
    ASSERT_TRUE(prepare_fichiers_joueurs(true, &why));
    EXPECT_EQ(contents(fichier_hiscores()), scores);

    // the table and the settings of the run go there
    std::remove(fichier_hiscores());
    init_hiscore_list(fichier_hiscores());
    Hs_list->score[0] = 123456;
    retient_entree(0);
    save_hiscore_list();
    close_hiscore_list();
    // Opened by its spelled-out path and not through fichier_hiscores(), which proves where the
    // save went.
    open_hiscore_list((data + "/catwing/datas.sdt").c_str());
    EXPECT_EQ(get_top_score(), 123456);
    close_hiscore_list();

    // The variable and the chosen paths belong to the process, so both are put back for the tests
    // that follow.
    unsetenv("XDG_DATA_HOME");
    place_fichiers_joueurs("./files");
}

TEST(PlayersFiles, NowhereToKeepThemSavesNothingAndSaysWhere)
{
    mkdir("files", 0755);
    // A real table this time, because the list is opened and changed below. The size check stops
    // the test if it could not be read, as contents() would then return nothing.
    const std::vector<char> table = contents(game_file("files/datas.sdt"));
    ASSERT_EQ(table.size(), 250u);
    std::ofstream(HISCORE_FILE, std::ios::binary).write(table.data(), table.size());
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    std::ofstream("plain_file") << "x";
    // A link to itself can never be resolved, so no folder can be made below it.
    symlink("loop", "loop");
    // A parent that is a plain file, a device, a link loop and a name too long for the file
    // system. These fail whatever rights the user has, whereas a folder closed by its permissions
    // would not stop root.
    const std::string cases[] = {
        std::string(here) + "/plain_file/sub",
        "/dev/null",
        std::string(here) + "/loop",
        std::string(here) + "/" + std::string(5000, 'x'),
    };
    for (const std::string& data : cases) {
        // Shortened because the last path has more than 5000 characters. The message in why is
        // still searched for the full path.
        SCOPED_TRACE(data.substr(0, 80));
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        std::string why;
        EXPECT_FALSE(prepare_fichiers_joueurs(true, &why));
        EXPECT_NE(why.find(data + "/catwing"), std::string::npos) << why;
        EXPECT_NE(why.find("Nothing will be saved"), std::string::npos) << why;
        EXPECT_FALSE(fichiers_joueurs_gardes());
        // the defaults are read from beside the game, and nothing is written
        open_hiscore_list(fichier_hiscores());
        // The list in memory is changed, then saved and closed. The table beside the game must
        // still hold its first bytes, and no ".new" file may appear next to it.
        Hs_list->score[0] = 999999;
        save_hiscore_list();
        close_hiscore_list();
        EXPECT_EQ(contents(HISCORE_FILE), table);
        EXPECT_EQ(access("files/datas.sdt.new", F_OK), -1);
    }
    // a place found again is written again
    setenv("XDG_DATA_HOME", (std::string(here) + "/ok").c_str(), 1);
    std::string why;
    // A refusal does not last: the next call with a usable folder turns fichiers_joueurs_gardes()
    // true again.
    EXPECT_TRUE(prepare_fichiers_joueurs(true, &why)) << why;
    EXPECT_TRUE(fichiers_joueurs_gardes());
    unsetenv("XDG_DATA_HOME");
    place_fichiers_joueurs("./files");
}
