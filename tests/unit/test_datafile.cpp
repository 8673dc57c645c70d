// The datafile writer of the asset builder against the game's own loader.
#include "allegro_env.h"
#include "shell/datafile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// Opens a real game file through the game's loader, then shows that Allegro's own loader fails on
// the same path once the password is cleared.
TEST(Datafile, OpensOnlyWithThePassword)
{
    start_allegro_headless();
    std::string path = game_file("Datas/ouverture.dat");
    DATAFILE* data = charge_datafile(path.c_str());
    ASSERT_NE(data, nullptr) << path;
    BITMAP* picture = bitmap_du_datafile(data, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 480);
    EXPECT_EQ(bitmap_color_depth(picture), 16);
    BITMAP* cursor = bitmap_du_datafile(data, 1);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->w, 22);
    EXPECT_EQ(cursor->h, 20);
    // Index 2 holds no bitmap to hand out, and the accessor must answer null rather than a stray
    // pointer.
    EXPECT_EQ(bitmap_du_datafile(data, 2), nullptr);
    unload_datafile(data);

    // Allegro keeps one password for the whole process. It is cleared explicitly, so the failure
    // below does not depend on what charge_datafile left set.
    packfile_password(nullptr);
    EXPECT_EQ(load_datafile(path.c_str()), nullptr);
}

namespace {

// The bytes of a datafile stream, written big-endian as the format has them.
struct Stream {
    // Left public so that the damaged cases can patch or cut the bytes by offset.
    std::vector<unsigned char> b;
    // Appends the low 32 bits, highest byte first: 3 becomes 00 00 00 03 and -3 becomes FF FF FF
    // FD. Returning the stream allows the calls to be chained in file order.
    Stream& l(long v)
    {
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
        return *this;
    }
    // Appends 16 bits, high byte first: 30000 is 0x7530 and gives 75 30.
    Stream& w(int v)
    {
        b.push_back(static_cast<unsigned char>(v >> 8));
        b.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    Stream& fill(int n, unsigned char v = 0x5A)
    {
        b.insert(b.end(), n, v);
        return *this;
    }
};

// A 16-bit bitmap object of w x h; its declared size can be given apart.
Stream& image(Stream& f, int w, int h, long declared_size = -1, int bits = 16)
{
    // The 6 covers the three words for depth, width and height, and each pixel takes 2 bytes: 4 x
    // 3 gives 6 + 24 = 30. The size is written twice because an uncompressed object has equal
    // packed and unpacked sizes.
    long t = declared_size < 0 ? 6 + 2L * w * h : declared_size;
    f.l(DAT_BITMAP).l(t).l(t).w(bits).w(w).w(h);
    // The pixel bytes follow w and h whatever size was declared, which is how a header that
    // disagrees with its contents is made.
    return f.fill(static_cast<int>(2L * w * h));
}

// Two bitmaps, the second with a name property, then a nested datafile of one.
Stream healthy_stream()
{
    Stream f;
    // The count of 3 covers the objects only; the name property between the bitmaps is not one of
    // them. The whole stream is 129 bytes: 8 for magic and count, 42 for the first bitmap, 17 for
    // the property, 26 for the second and 36 for the nested file.
    f.l(DAT_MAGIC).l(3);
    image(f, 4, 3);
    f.l(DAT_PROPERTY).l(DAT_NAME).l(5).fill(5, 'N');
    image(f, 2, 2);
    Stream inner;
    // A nested datafile starts directly with its count, without a magic. Its contents are 4 + 12 +
    // 6 + 2 = 24 bytes, and that is the size its header declares.
    inner.l(1);
    image(inner, 1, 1);
    f.l(DAT_FILE).l(static_cast<long>(inner.b.size())).l(static_cast<long>(inner.b.size()));
    f.b.insert(f.b.end(), inner.b.begin(), inner.b.end());
    return f;
}

void write_packed(const char* path, const std::vector<unsigned char>& bytes)
{
    // The password must be set before the file is opened and is cleared after closing, so the code
    // under test has to supply it itself. Damage made in the stream is packed like any other data:
    // the packed file is well formed and only its unpacked contents are wrong.
    packfile_password(mot_de_passe_datafile());
    PACKFILE* f = pack_fopen(path, F_WRITE_PACKED);
    ASSERT_NE(f, nullptr);
    pack_fwrite(bytes.data(), static_cast<long>(bytes.size()), f);
    pack_fclose(f);
    packfile_password(nullptr);
}

// A plain function pointer is enough because the lambdas capture nothing. Each call builds a new
// stream, so one case cannot spoil another.
struct StreamCase {
    const char* name;
    Stream (*make)();
};

// The cut lengths are offsets into healthy_stream: 6 falls in the count (4 to 7), 14 in the first
// header (8 to 19), 30 in its pixels (26 to 49) and 56 in the property (50 to 66). The huge bitmap
// declares 100 bytes and has them, but 30000 x 30000 at 2 bytes would need 1.8 billion.
const StreamCase damaged_streams[] = {
    {"empty", [] { return Stream{}; }},
    {"another magic", [] { Stream f = healthy_stream(); f.b[3] = 'X'; return f; }},
    {"cut in the count", [] { Stream f = healthy_stream(); f.b.resize(6); return f; }},
    {"cut in a header", [] { Stream f = healthy_stream(); f.b.resize(14); return f; }},
    {"cut in the pixels", [] { Stream f = healthy_stream(); f.b.resize(30); return f; }},
    {"cut by one byte", [] { Stream f = healthy_stream(); f.b.pop_back(); return f; }},
    {"cut in a property", [] { Stream f = healthy_stream(); f.b.resize(56); return f; }},
    {"impossible count", [] { Stream f; return f.l(DAT_MAGIC).l(0x7FFFFFFF); }},
    {"negative count", [] { Stream f; return f.l(DAT_MAGIC).l(-3); }},
    {"size smaller than the pixels", [] { Stream f; f.l(DAT_MAGIC).l(1); return image(f, 4, 4, 10); }},
    {"size beyond the file", [] { Stream f; f.l(DAT_MAGIC).l(1); return image(f, 4, 4, 1 << 30); }},
    {"huge bitmap", [] { Stream f; return f.l(DAT_MAGIC).l(1).l(DAT_BITMAP).l(100).l(100).w(16).w(30000).w(30000).fill(94); }},
    {"zero width", [] { Stream f; f.l(DAT_MAGIC).l(1); return image(f, 0, 4, 6); }},
    {"unknown depth", [] { Stream f; f.l(DAT_MAGIC).l(1); return image(f, 2, 2, -1, 12); }},
    {"a kind whose loader trusts its data", [] { Stream f; f.l(DAT_MAGIC).l(1).l(DAT_SAMPLE).l(8).l(8); return f.fill(8); }},
    {"compressed object", [] { Stream f; f.l(DAT_MAGIC).l(1).l(DAT_DATA).l(8).l(-20); return f.fill(8); }},
    {"nested count cut", [] { Stream f; f.l(DAT_MAGIC).l(1).l(DAT_FILE).l(20).l(20); return f.l(5); }},
    {"nested size wrong", [] {
         Stream f;
         // The nested file declares 3 bytes, less than its own 4-byte count, while 24 really
         // follow.
         f.l(DAT_MAGIC).l(1).l(DAT_FILE).l(3).l(3).l(1);
         return image(f, 1, 1);
     }},
};

}  // namespace

TEST(DatafileWalk, TheSoundFileLoadsAndEveryDamagedOneIsRefusedBeforeTheLoader)
{
    start_allegro_headless();
    write_packed("walk.dat", healthy_stream().b);
    std::string why;
    ASSERT_TRUE(verifie_datafile("walk.dat", &why)) << why;
    DATAFILE* data = charge_datafile("walk.dat", &why);
    ASSERT_NE(data, nullptr) << why;
    ASSERT_NE(bitmap_du_datafile(data, 1), nullptr);
    // A width of 2 at index 1 shows that the property was attached without taking an index of its
    // own.
    EXPECT_EQ(bitmap_du_datafile(data, 1)->w, 2);
    EXPECT_EQ(data[2].type, DAT_FILE);
    unload_datafile(data);

    for (const StreamCase& c : damaged_streams) {
        write_packed("walk.dat", c.make().b);
        // Cleared each time, since a reason left by the previous case would satisfy the check that
        // one was given.
        why.clear();
        EXPECT_FALSE(verifie_datafile("walk.dat", &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
        EXPECT_EQ(charge_datafile("walk.dat"), nullptr) << c.name;
    }
    // a file not packed with the password
    FILE* f = std::fopen("walk.dat", "wb");
    // The same healthy bytes as before, written raw, so the missing packing is the only thing that
    // can cause the refusal.
    std::fwrite(healthy_stream().b.data(), 1, healthy_stream().b.size(), f);
    std::fclose(f);
    EXPECT_FALSE(verifie_datafile("walk.dat", &why));
    std::remove("walk.dat");
    EXPECT_FALSE(verifie_datafile("walk.dat", &why));
    EXPECT_EQ(why, "missing or unreadable");
}

// Unlike the table of damaged streams, this cuts the packed file itself, so the unpacking runs out
// of data at arbitrary points.
TEST(DatafileWalk, EveryCutOfAGameFileIsRefused)
{
    start_allegro_headless();
    // the packed bytes of a real file, cut at every 97th length
    std::string path = game_file("Datas/genimg.dat");
    FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::vector<unsigned char> whole(1 << 20);
    // The buffer starts at 1 MiB and shrinks to the number of bytes actually read.
    whole.resize(std::fread(whole.data(), 1, whole.size(), in));
    std::fclose(in);
    // Starts with an empty file, then 97, 194 and so on. The complete length is never reached, so
    // every attempt must fail.
    for (size_t n = 0; n < whole.size(); n += 97) {
        FILE* out = std::fopen("cut.dat", "wb");
        std::fwrite(whole.data(), 1, n, out);
        std::fclose(out);
        std::string why;
        EXPECT_EQ(charge_datafile("cut.dat", &why), nullptr) << n;
    }
}

TEST(DatafileWalk, ObjectsAreCheckedAgainstWhatTheGameExpects)
{
    start_allegro_headless();
    write_packed("walk.dat", healthy_stream().b);
    // The fields are type, width, height and number of frames: the first bitmap is 4 x 3, and 4
    // frames just fit its 4 columns. IMAGE_LIBRE accepts the 2 x 2 bitmap without naming its size.
    constexpr ObjetAttendu exact[] = {{DAT_BITMAP, 4, 3, 4}, IMAGE_LIBRE, {DAT_FILE, 0, 0, 1}};
    std::string why;
    DATAFILE* data = charge_datafile("walk.dat", exact, &why);
    ASSERT_NE(data, nullptr) << why;
    unload_datafile(data);

    struct Case {
        const char* name;
        ObjetAttendu objects[4];
        // How many of the four slots are meant; the rest are zero-filled and must not be compared.
        int nb;
    };
    const Case wrong[] = {
        {"wrong width", {{DAT_BITMAP, 5, 3, 1}}, 1},
        {"wrong height", {{DAT_BITMAP, 4, 2, 1}}, 1},
        {"more frames than columns", {{DAT_BITMAP, 0, 0, 5}}, 1},
        {"a bitmap where a datafile is", {IMAGE_LIBRE, IMAGE_LIBRE, IMAGE_LIBRE}, 3},
        {"an object too many", {IMAGE_LIBRE, IMAGE_LIBRE, {DAT_FILE, 0, 0, 1}, IMAGE_LIBRE}, 4},
    };
    for (const Case& c : wrong) {
        why.clear();
        EXPECT_EQ(charge_datafile("walk.dat", c.objects, c.nb, &why), nullptr) << c.name;
        // The file is the one that loaded above, so only the expectations can be at fault, and the
        // reason has to say that an object is concerned.
        EXPECT_NE(why.find("object"), std::string::npos) << c.name << ": " << why;
    }
}
