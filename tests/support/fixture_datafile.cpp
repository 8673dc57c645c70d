/*
 * Paints single-colour bitmaps with Allegro and passes lists of them on to the game's own datafile
 * writer.
 */
#include "fixture_datafile.h"

#include "shell/datafile.h"

bool write_fixture_datafile(const std::string& path, const std::vector<BITMAP*>& bitmaps)
{
    return ecrit_datafile(path, bitmaps);
}

BITMAP* filled_bitmap(int w, int h, int r, int g, int b)
{
    BITMAP* bmp = create_bitmap(w, h);
    clear_to_color(bmp, makecol(r, g, b));
    return bmp;
}
