#include "shell/datafile.h"

const char* datafile_password() { return CATWING_DATAFILE_PASSWORD; }

DATAFILE* charge_datafile(const char* path)
{
    packfile_password(datafile_password());
    DATAFILE* data = load_datafile(path);
    packfile_password(nullptr);
    return data;
}

BITMAP* datafile_bitmap(DATAFILE* data, int n)
{
    if (!data || n < 0) return nullptr;
    for (int i = 0; i <= n; i++)
        if (data[i].type == DAT_END) return nullptr;
    if (data[n].type != DAT_BITMAP) return nullptr;
    return static_cast<BITMAP*>(data[n].dat);
}
