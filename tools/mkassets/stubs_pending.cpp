// Generators not written yet: each succeeds without writing anything, until
// its own file replaces it here.
#include "mkassets.h"

int make_opening(const BuildContext&) { return 0; }
int make_fonts(const BuildContext&) { return 0; }
int make_pictures(const BuildContext&) { return 0; }
int make_stages(const BuildContext&) { return 0; }
int make_sounds(const BuildContext&) { return 0; }
int make_music(const BuildContext&) { return 0; }
