/*
 * Opens a path without waiting, then judges the open descriptor, so the file checked is the one
 * read from it. ouvre_verifie does this for the three entry points, which keep a stream, the bytes
 * or only the answer.
 */
#include "shell/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns false so that a caller can refuse in one expression; a null why drops the reason.
bool refuse(std::string* why, const char* text)
{
    if (why) *why = text;
    return false;
}

// The descriptor, or -1 with the reason.
int ouvre_verifie(const char* path, GenreFichier genre, std::string* why)
{
    int fd = path ? open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0) return refuse(why, "missing or unreadable"), -1;
    struct stat st;
    // The kind indexes bornes_fichiers directly, so its rows must keep the enum's order.
    const char* faute = nullptr;
    if (fstat(fd, &st) != 0)
        faute = "missing or unreadable";
    else if (!S_ISREG(st.st_mode))
        faute = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    else if (st.st_size > bornes_fichiers[genre].taille_max)
        faute = "larger than any game file";
    if (faute) {
        close(fd);
        return refuse(why, faute), -1;
    }
    return fd;
}

}  // namespace

std::FILE* ouvre_fichier_regulier(const char* path, GenreFichier genre, std::string* why)
{
    int fd = ouvre_verifie(path, genre, why);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, "rb");
    // A failed fdopen leaves fd open and ours to close; after success, fclose on the stream closes
    // it.
    if (!f) {
        close(fd);
        refuse(why, "out of memory");
    }
    return f;
}

bool lit_fichier_regulier(const char* path, GenreFichier genre, std::vector<unsigned char>* octets,
                          std::string* why)
{
    octets->clear();
    int fd = ouvre_verifie(path, genre, why);
    if (fd < 0) return false;
    // a file still growing is cut at the bound, one byte over it refused
    const size_t borne = static_cast<size_t>(bornes_fichiers[genre].taille_max);
    unsigned char bloc[65536];
    ssize_t n = 0;
    // With a bound of 65536, a full first block still loops, and one more byte makes 65537, which
    // ends the loop and is refused below.
    while (octets->size() <= borne) {
        n = read(fd, bloc, sizeof bloc);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        octets->insert(octets->end(), bloc, bloc + n);
    }
    close(fd);
    if (n < 0) return refuse(why, "unreadable");
    if (octets->size() > borne) return refuse(why, "larger than any game file");
    return true;
}

bool verifie_fichier_regulier(const char* path, GenreFichier genre, std::string* why)
{
    int fd = ouvre_verifie(path, genre, why);
    if (fd >= 0) close(fd);
    return fd >= 0;
}
