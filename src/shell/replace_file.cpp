#include "shell/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

std::string fichier_provisoire(const char* path) { return std::string(path) + ".new"; }

bool remplace_fichier(const char* path, const void* bytes, size_t n)
{
    const std::string fresh = fichier_provisoire(path);
    std::FILE* f = std::fopen(fresh.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes, 1, n, f) == n && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    if (std::fclose(f) != 0) ok = false;
    if (ok) ok = std::rename(fresh.c_str(), path) == 0;
    if (!ok) {
        const int err = errno;
        std::remove(fresh.c_str());
        errno = err;
    }
    return ok;
}
