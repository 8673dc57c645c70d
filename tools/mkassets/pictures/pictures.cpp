// Every picture datafile but the opening one. The levels come first so the
// sprite previews can show the sprites over the level backgrounds.
#include "pictures.h"

int make_pictures(const BuildContext& ctx)
{
    bool ok = make_levels(ctx);
    ok = make_genimg(ctx) && ok;
    ok = make_sprites(ctx) && ok;
    ok = make_bosses(ctx) && ok;
    ok = make_menu(ctx) && ok;
    return ok ? 0 : 1;
}
