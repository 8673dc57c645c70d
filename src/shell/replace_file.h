// A file of the player's (settings, high-score table, joystick calibration) is
// replaced whole or not at all: the new bytes go to a temporary file of a name
// no other copy of the game uses, are put on the disk, and only then renamed
// over it, so that a crash, a full disk or a second copy writing at the same
// moment never leaves a short file.
#pragma once

#include <cstddef>
#include <string>

// The file the bytes of path really live in: a symbolic link is followed
// (to a target that may not exist yet), so that the target is replaced and
// the link stays.
std::string cible_fichier(const char* path);

// False when any step fails, with errno telling why; the temporary file is
// then removed and the old file, if any, stays as it was.
bool remplace_fichier(const char* path, const void* bytes, size_t n);

// The same for a writer that fills a file by its name (the library's
// configuration files): remplit gets the temporary file, already holding the
// old file's bytes, and says whether it wrote.
bool remplace_fichier_par(const char* path, bool (*remplit)(const char* provisoire));

// Holds the lock of the players' folder that holds path, waiting up to 10 s
// for another copy of the game to release it: -1 (errno EWOULDBLOCK
// when another copy holds it) when it cannot be taken.
int prend_verrou(const char* path);
void rend_verrou(int verrou);
