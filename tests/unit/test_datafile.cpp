// The datafile writer of the asset builder against the game's own loader.
#include "allegro_env.h"
#include "shell/datafile.h"

#include <gtest/gtest.h>

TEST(Datafile, OpensOnlyWithThePassword)
{
    start_allegro_headless();
    std::string path = game_file("Datas/ouverture.dat");
    DATAFILE* data = charge_datafile(path.c_str());
    ASSERT_NE(data, nullptr) << path;
    BITMAP* picture = datafile_bitmap(data, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 480);
    EXPECT_EQ(bitmap_color_depth(picture), 16);
    BITMAP* cursor = datafile_bitmap(data, 1);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->w, 22);
    EXPECT_EQ(cursor->h, 20);
    EXPECT_EQ(datafile_bitmap(data, 2), nullptr);
    unload_datafile(data);

    packfile_password(nullptr);
    EXPECT_EQ(load_datafile(path.c_str()), nullptr);
}
