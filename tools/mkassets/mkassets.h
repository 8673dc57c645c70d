// The asset builder: writes every file the game reads into a game folder.
// Each generator writes one family of files and returns 0 on success; its
// folder names it (pictures/, stages/, audio/, fonts/), and common/ holds
// what they share.
#pragma once

#include <allegro.h>
#include <string>
#include <vector>

#include "shell/datafile.h"  // ecrit_datafile

struct BuildContext {
    std::string game_dir;     // the game folder: Datas/, stages/, sons/, files/ inside
    std::string preview_dir;  // where PNG previews go; empty: no previews
    std::string desktop_dir;  // where the desktop files go; empty: none
};

// Full path of a file of the game folder, e.g. path_in(ctx, "Datas/menu.dat").
std::string path_in(const BuildContext& ctx, const std::string& relative);
// Writes a whole file; false when any of it cannot be written.
bool write_file(const std::string& path, const std::vector<unsigned char>& bytes);

// Writes a 24-bit PNG of a bitmap (for previews).
bool write_png(const std::string& path, BITMAP* bmp);
struct Image;
// Writes a PNG with an alpha channel from a picture's coverage (for icons).
bool write_png_rgba(const std::string& path, const Image& im);

// The generators, one per family of files.
int make_opening(const BuildContext& ctx);   // Datas/ouverture.dat
int make_fonts(const BuildContext& ctx);     // files/police01.fnt, files/police01l.fnt
int make_pictures(const BuildContext& ctx);  // every other Datas/*.dat
int make_stages(const BuildContext& ctx);    // stages/*.stg
int make_sounds(const BuildContext& ctx);    // sons/*.wav
int make_music(const BuildContext& ctx);     // sons/music1.it, sons/music2.it
int make_hiscores(const BuildContext& ctx);  // files/datas.sdt, only when there is none
int make_demos(const BuildContext& ctx);     // replays/demo*.cwr: the main menu's demo games
// The window's icon, Datas/window_icon.bin; for an installation, into
// desktop_dir when it is set, the hicolor icons
// (icons/hicolor/NxN/apps/catwing.png) and a fresh default table (datas.sdt).
int make_desktop(const BuildContext& ctx);
// The default table written into folder.
bool write_default_table(const std::string& folder);
