// The block files: every drawn record dressed with tiles and written the
// way the game reads it.
#include "stages.h"

#include <cstdio>

namespace {

bool write_block_file(const BuildContext& ctx, const BlockFile& file, int number)
{
    std::vector<unsigned char> out;
    out.push_back(0);  // header byte, unused by the game
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<unsigned char>(file.count >> s));
    for (int i = 0; i < file.count; i++) dress_record(out, file.records[i], number, i);

    std::string path = path_in(ctx, file.name);
    bool ok = write_file(path, out);
    if (!ok) std::fprintf(stderr, "mkassets: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

int make_stages(const BuildContext& ctx)
{
    int failures = 0;
    for (int fam = 0; fam < 3; fam++)
        for (int f = 0; f < FILES_PER_FAMILY; f++)
            if (!write_block_file(ctx, block_families[fam][f], fam * FILES_PER_FAMILY + f)) failures++;
    if (failures == 0 && !ctx.preview_dir.empty() && !preview_stages(ctx)) failures++;
    return failures ? 1 : 0;
}
