// mkassets GAME_DIR [--preview DIR] [--desktop DIR]
// Writes the complete data set of the game into GAME_DIR.
#include "mkassets.h"
#include "shell/library.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Builds the game folder by running a fixed table of generators, in table order, over one shared
// BuildContext filled from the command line. The folders and Allegro are made ready first. A
// generator that returns non-zero is reported and counted, and the rest still run. The exit code
// is 2 without a game folder, 1 when Allegro does not start or a generator fails, and 0 otherwise.
struct Generator {
    const char* name;
    int (*run)(const BuildContext&);
};

constexpr Generator generators[] = {
    {"opening picture", make_opening},
    {"fonts", make_fonts},
    {"pictures", make_pictures},
    {"stage blocks", make_stages},
    {"sound effects", make_sounds},
    {"music", make_music},
    {"high-score table", make_hiscores},
    {"demo replays", make_demos},
    {"desktop files", make_desktop},
};

}  // namespace

std::string path_in(const BuildContext& ctx, const std::string& relative)
{
    return ctx.game_dir + "/" + relative;
}

bool write_file(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is called before ok is looked at, so the file is closed even after a short write; its
    // result counts because buffered bytes may be written only then.
    return std::fclose(f) == 0 && ok;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: mkassets GAME_DIR [--preview DIR] [--desktop DIR]\n");
        return 2;
    }
    BuildContext ctx;
    ctx.game_dir = argv[1];
    // The i + 1 bound ignores an option left without its value.
    for (int i = 2; i + 1 < argc; i++) {
        if (std::strcmp(argv[i], "--preview") == 0) ctx.preview_dir = argv[++i];
        else if (std::strcmp(argv[i], "--desktop") == 0) ctx.desktop_dir = argv[++i];
    }

    for (const char* sub : {"", "/Datas", "/stages", "/sons", "/files", "/replays"})
        mkdir((ctx.game_dir + sub).c_str(), 0755);
    if (!ctx.preview_dir.empty()) mkdir(ctx.preview_dir.c_str(), 0755);

    if (!demarre_bibliotheque_sans_systeme(24)) {
        std::fprintf(stderr, "mkassets: cannot start Allegro\n");
        return 1;
    }
    set_color_conversion(COLORCONV_NONE);

    int failures = 0;
    for (const Generator& g : generators) {
        if (g.run(ctx) != 0) {
            std::fprintf(stderr, "mkassets: %s failed\n", g.name);
            failures++;
        }
    }
    allegro_exit();
    return failures ? 1 : 0;
}
