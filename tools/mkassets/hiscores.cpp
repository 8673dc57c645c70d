// A first high-score table for a new game folder. An existing table holds the
// players' scores and is never replaced.
#include "mkassets.h"

#include <unistd.h>

#include "textfct/hiscores.h"

bool write_default_table(const std::string& folder)
{
    std::string table = folder + "/datas.sdt";
    init_hiscore_list(table.c_str());
    save_hiscore_list();
    close_hiscore_list();
    return access(table.c_str(), F_OK) == 0;
}

int make_hiscores(const BuildContext& ctx)
{
    std::string folder = path_in(ctx, "files");
    if (access((folder + "/datas.sdt").c_str(), F_OK) == 0) return 0;
    return write_default_table(folder) ? 0 : 1;
}
