#include "shell/replace_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/clock.h"

namespace {

constexpr int LIENS_MAX = 40;               // as the system's own bound on a path's links
constexpr const char* NOM_VERROU = "catwing.lock";
// Another copy holds the lock only while it writes, never while it waits for
// its player, but a loaded disk may take seconds to sync what it writes.
constexpr long long ATTENTE_VERROU_NS = 10 * NS_PAR_S;
constexpr long long PAS_VERROU_NS = 20 * NS_PAR_MS;

std::string dossier_de(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode the new file takes: the old file's, or what a plain creation gives.
mode_t mode_voulu(const std::string& target)
{
    struct stat st;
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    mode_t masque = umask(0);
    umask(masque);
    return 0666 & ~masque;
}

bool copie_dans(const std::string& from, int to)
{
    int in = open(from.c_str(), O_RDONLY);
    if (in < 0) return errno == ENOENT;
    char bloc[4096];
    ssize_t n;
    bool ok = true;
    while (ok && (n = read(in, bloc, sizeof bloc)) != 0) {
        if (n < 0) { ok = errno == EINTR; continue; }
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = write(to, bloc + done, static_cast<size_t>(n - done));
            if (w < 0 && errno != EINTR) ok = false;
            if (w > 0) done += w;
        }
    }
    close(in);
    return ok;
}

bool ecrit_tout(int fd, const void* bytes, size_t n)
{
    const char* p = static_cast<const char*>(bytes);
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Makes the temporary file beside the target and lets fill write it
// (through fd or by its name); then syncs it and renames it over the target.
template <typename Remplit>
bool remplace(const char* path, Remplit fill)
{
    const std::string target = cible_fichier(path);
    std::string fresh = target + ".XXXXXX";
    const mode_t mode = mode_voulu(target);
    int fd = mkstemp(&fresh[0]);
    if (fd < 0) return false;
    bool ok = fchmod(fd, mode) == 0 && fill(fd, fresh, target) && fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    if (ok) ok = std::rename(fresh.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int err = errno;
        unlink(fresh.c_str());
        errno = err;
        return false;
    }
    // the rename itself lasts once the folder is on the disk too
    int dir = open(dossier_de(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace

std::string cible_fichier(const char* path)
{
    std::string target = path;
    for (int i = 0; i < LIENS_MAX; i++) {
        char link[PATH_MAX];
        ssize_t n = readlink(target.c_str(), link, sizeof link - 1);
        if (n <= 0) break;
        link[n] = '\0';
        target = link[0] == '/' ? std::string(link) : dossier_de(target) + "/" + link;
    }
    return target;
}

bool remplace_fichier(const char* path, const void* bytes, size_t n)
{
    return remplace(path, [&](int fd, const std::string&, const std::string&) { return ecrit_tout(fd, bytes, n); });
}

bool remplace_fichier_par(const char* path, bool (*remplit)(const char* provisoire))
{
    return remplace(path, [&](int fd, const std::string& fresh, const std::string& target) {
        if (!copie_dans(target, fd)) return false;
        if (!remplit(fresh.c_str())) return false;
        // the writer may have put a new file in the name's place: sync that one
        int written = open(fresh.c_str(), O_RDONLY);
        if (written < 0) return false;
        bool ok = fsync(written) == 0;
        close(written);
        return ok;
    });
}

int prend_verrou(const char* path)
{
    const std::string lock = dossier_de(path) + "/" + NOM_VERROU;
    int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    // by the clock, not by a count of steps, which signals would cut short
    const long long fin = horloge_ns() + ATTENTE_VERROU_NS;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (horloge_ns() >= fin) {
            errno = EWOULDBLOCK;
            break;
        }
        dort_ns(PAS_VERROU_NS);
    }
    const int err = errno;
    close(fd);
    errno = err;
    return -1;
}

void rend_verrou(int verrou)
{
    if (verrou < 0) return;
    flock(verrou, LOCK_UN);
    close(verrou);
}
