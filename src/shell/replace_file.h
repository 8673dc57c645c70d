// A file of the player's (settings, high-score table) is replaced whole or
// not at all: the new bytes are written beside it, put on the disk, and only
// then renamed over it, so a crash or a full disk never leaves a short file.
#pragma once

#include <cstddef>
#include <string>

// The path the new bytes are written to before they take path's place.
std::string fichier_provisoire(const char* path);

// False when any step fails, with errno telling why; the provisional file
// is then removed and the old file, if any, stays as it was.
bool remplace_fichier(const char* path, const void* bytes, size_t n);
