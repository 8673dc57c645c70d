// The PNG writer read back by libpng, the pictures folder and the screenshot
// names, and F12's screenshot on the memory screen: the notice drawn over
// the screen never reaches a saved picture.
#include "allegro_env.h"
#include "shell/folders.h"
#include "shell/null_display.h"
#include "shell/png_writer.h"
#include "shell/screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <png.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A failed read leaves both sizes at 0 and bytes empty, so callers notice it by comparing the
// size.
struct Png {
    int w = 0, h = 0;
    std::vector<unsigned char> bytes;  // in the format read
};

Png read_png(const std::string& path, png_uint_32 format)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    Png p;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    // The format must be set between the two libpng calls: the first fills in the image from the
    // header, and PNG_IMAGE_SIZE below depends on the format chosen.
    image.format = format;
    p.bytes.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        p.bytes.clear();
        return p;
    }
    p.w = static_cast<int>(image.width);
    p.h = static_cast<int>(image.height);
    return p;
}

// Every pixel of the file equals the bitmap's, in the bitmap's own depth.
void expect_same_picture(const std::string& path, BITMAP* b)
{
    // Three bytes a pixel with no row padding, so in a picture 37 wide the pixel (2, 1) starts at
    // byte (37 + 2) * 3 = 117.
    Png p = read_png(path, PNG_FORMAT_RGB);
    // A wrong size ends this helper before the loop, which would otherwise index past the bytes
    // read.
    ASSERT_EQ(p.w, b->w) << path;
    ASSERT_EQ(p.h, b->h) << path;
    int depth = bitmap_color_depth(b), wrong = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            const unsigned char* q = &p.bytes[(static_cast<size_t>(y) * b->w + x) * 3];
            int c = getpixel(b, x, y);
            // Differences are counted and reported once, so a bad picture does not print a failure
            // for each pixel.
            wrong += q[0] != getr_depth(depth, c) || q[1] != getg_depth(depth, c) || q[2] != getb_depth(depth, c);
        }
    EXPECT_EQ(wrong, 0) << path;
}

// A picture where every pixel differs from its neighbours.
BITMAP* pattern(int w, int h, int seed)
{
    // The caller destroys the bitmap. The seed shifts all three colour parts, so two seeds give
    // pictures that can be told apart.
    BITMAP* b = create_bitmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            putpixel(b, x, y, makecol((x * 7 + seed) & 255, (y * 5 + seed * 3) & 255, (x * y + seed) & 255));
    return b;
}

std::vector<fs::path> pngs_in(const fs::path& folder)
{
    std::vector<fs::path> found;
    if (fs::is_directory(folder))
        for (const auto& e : fs::directory_iterator(folder)) found.push_back(e.path());
    // Directory iteration has no fixed order, so the paths are sorted. A folder that does not
    // exist gives an empty list.
    std::sort(found.begin(), found.end());
    return found;
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override { start_allegro_headless(); }
};

}  // namespace

TEST_F(Screenshot, PngsReadBackPixelForPixel)
{
    // An odd width gives rows of 111 bytes, which would expose any padding. The three pixels set
    // below include magenta, the mask colour, which must be saved like any other.
    BITMAP* b = pattern(37, 23, 1);
    putpixel(b, 0, 0, makecol(255, 0, 255));
    putpixel(b, 1, 0, makecol(255, 255, 255));
    putpixel(b, 2, 0, makecol(0, 0, 0));
    ASSERT_TRUE(ecrit_png("rgb.png", b));
    expect_same_picture("rgb.png", b);
    destroy_bitmap(b);

    std::vector<unsigned char> rgba;
    // Fifteen pixels whose four channels follow different formulas, so swapped channels show.
    // Alpha runs from 0 to 252, and the first pixel, fully transparent, must still keep its green
    // of 255.
    for (int i = 0; i < 5 * 3; i++)
        for (int k : {i * 17, 255 - i * 3, i * i, i * 18}) rgba.push_back(static_cast<unsigned char>(k));
    ASSERT_TRUE(ecrit_png_fichier("rgba.png", 5, 3, 4, rgba.data()));
    Png p = read_png("rgba.png", PNG_FORMAT_RGBA);
    EXPECT_EQ(p.w, 5);
    EXPECT_EQ(p.h, 3);
    EXPECT_EQ(p.bytes, rgba);

    // a file that cannot be made is a failure, and leaves nothing
    EXPECT_FALSE(ecrit_png_fichier("no/such/folder.png", 5, 3, 4, rgba.data()));
    EXPECT_FALSE(fs::exists("no/such/folder.png"));
}

TEST_F(Screenshot, PicturesFolderFromTheEnvironment)
{
    struct Case {
        const char* xdg;
        const char* user_dir;
        const char* home;
        const char* folder;
    };
    // An absolute xdg wins. Next comes user_dir, unless it is empty or equal to home, then
    // Pictures under home. With none of them the answer is an empty string.
    const Case cases[] = {
        {"/data/pics", "/home/ann/Bilder", "/home/ann", "/data/pics/Catwing"},
        {"relative", "/home/ann/Bilder", "/home/ann", "/home/ann/Bilder/Catwing"},
        {nullptr, "/home/ann/Bilder", "/home/ann", "/home/ann/Bilder/Catwing"},
        {nullptr, "/home/ann", "/home/ann", "/home/ann/Pictures/Catwing"},  // xdg-user-dir's "unset"
        {nullptr, "", "/home/ann", "/home/ann/Pictures/Catwing"},
        {"", "", nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dossier_captures_pour(c.xdg, c.user_dir, c.home), c.folder) << (c.xdg ? c.xdg : "unset");

    // xdg-user-dir reads the user's folders file
    std::string home = fs::absolute("home").string();
    fs::create_directories(home + "/config");
    std::FILE* f = std::fopen((home + "/config/user-dirs.dirs").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("XDG_PICTURES_DIR=\"$HOME/Shots\"\n", f);
    std::fclose(f);
    // These settings last for the rest of the process, so a later test that needs a pictures
    // folder sets its own.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    // Must be unset for the folders file to count, since the variable takes precedence, as the
    // last check shows.
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(dossier_captures(), home + "/Shots/Catwing");
    setenv("XDG_PICTURES_DIR", "/elsewhere", 1);
    EXPECT_EQ(dossier_captures(), "/elsewhere/Catwing");
}

TEST_F(Screenshot, NamesByTimeAndTakenNamesGetASuffix)
{
    std::tm t = {};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 appears as 03 in the name. Number 1
    // adds no suffix.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    EXPECT_EQ(nom_capture(t, 1), "catwing-20260304-090507.png");
    EXPECT_EQ(nom_capture(t, 3), "catwing-20260304-090507-3.png");

    // Same time but different pictures, so the second name needs a suffix, and overwriting the
    // first file would be noticed.
    BITMAP* a = pattern(16, 8, 2);
    BITMAP* b = pattern(16, 8, 9);
    std::string why;
    std::string first = ecrit_capture(a, "made/on/demand", t, &why);
    std::string second = ecrit_capture(b, "made/on/demand", t, &why);
    EXPECT_EQ(first, "made/on/demand/catwing-20260304-090507.png");
    EXPECT_EQ(second, "made/on/demand/catwing-20260304-090507-2.png");
    expect_same_picture(first, a);  // not written over
    expect_same_picture(second, b);

    // A plain file stands where the folder should be; the capture then returns an empty name and
    // gives the reason through why.
    std::fclose(std::fopen("a_file", "w"));
    EXPECT_EQ(ecrit_capture(a, "a_file", t, &why), "");
    EXPECT_EQ(why, "not a folder");
    destroy_bitmap(a);
    destroy_bitmap(b);
}

TEST_F(Screenshot, TheNoticeShowsOnTheScreenButNeverInAPicture)
{
    setenv("XDG_PICTURES_DIR", fs::absolute("pictures").c_str(), 1);
    const fs::path folder = fs::absolute("pictures/Catwing");
    cree_ecran_memoire();
    // White marks a saved picture and red a failed one, so counting white pixels also checks the
    // outcome. The white box is 116 by 16, or 1856 pixels, well above the 1000 asked for below.
    installe_capture([](bool saved) -> BITMAP* {
        BITMAP* n = create_bitmap(120, 20);
        clear_to_color(n, bitmap_mask_color(n));
        rectfill(n, 2, 2, 117, 17, saved ? makecol(255, 255, 255) : makecol(255, 0, 0));
        return n;
    });

    BITMAP* game = pattern(640, 480, 3);
    blit(game, screen, 0, 0, 0, 0, 640, 480);
    demande_capture();
    passe_capture();
    ASSERT_EQ(pngs_in(folder).size(), 1u);
    const fs::path first = pngs_in(folder)[0];
    expect_same_picture(first.string(), game);
    int notice_pixels = 0;
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 640; x++) notice_pixels += getpixel(screen, x, y) == makecol(255, 255, 255);
    EXPECT_GT(notice_pixels, 1000) << "no notice on the screen";

    // The game draws over part of the notice (a new frame there): the next
    // picture is the game's, and the notice comes back over it.
    BITMAP* next = pattern(640, 480, 11);
    // The same 24 rows go into game and onto the screen, so game remains the exact picture
    // expected from the next capture.
    blit(next, game, 0, 0, 0, 0, 640, 24);
    blit(game, screen, 0, 0, 0, 0, 640, 24);
    // No capture is requested here, so this call must save nothing: the folder holds just two
    // files afterwards.
    passe_capture();
    demande_capture();
    passe_capture();
    std::vector<fs::path> files = pngs_in(folder);
    ASSERT_EQ(files.size(), 2u);
    // The new file can sort first: within the same second its name ends in -2.png, and the hyphen
    // comes before the dot. So it is picked as the one that is not the first capture.
    expect_same_picture((files[0] == first ? files[1] : files[0]).string(), game);
    notice_pixels = 0;
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 640; x++) notice_pixels += getpixel(screen, x, y) == makecol(255, 255, 255);
    EXPECT_GT(notice_pixels, 1000) << "the notice is not drawn again";

    destroy_bitmap(next);
    destroy_bitmap(game);
    // Undone in the reverse order of the setup, so the capture is retired while its screen still
    // exists.
    retire_capture();
    libere_ecran_memoire();
}
