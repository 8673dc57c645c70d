// A first high-score table for a new game folder. An existing table holds the
// players' scores and is never replaced.
#include "mkassets.h"

#include <unistd.h>

#include "textfct/hiscores.h"

int make_hiscores(const BuildContext& ctx)
{
    std::string folder = path_in(ctx, "files");
    if (access((folder + "/datas.sdt").c_str(), F_OK) == 0) return 0;
    // the table keeps a short relative path, as in the game
    char back[4096];
    if (!getcwd(back, sizeof back) || chdir(folder.c_str()) != 0) return 1;
    init_hiscore_list("datas.sdt");
    save_hiscore_list();
    close_hiscore_list();
    return chdir(back) == 0 && access((folder + "/datas.sdt").c_str(), F_OK) == 0 ? 0 : 1;
}
