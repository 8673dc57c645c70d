// A datafile is walked before the library loads it: the library's loader
// trusts every size it reads and crashes on a cut or damaged file. Only the
// kinds the game stores are taken: bitmaps, raw data and nested datafiles.
#pragma once

#include <allegro.h>
#include <string>
#include <vector>

// Walks a packed datafile opened with the password: the magic, every
// object's header and properties, and all the bytes each object declares.
// False with the reason when anything is wrong or missing.
bool verifie_datafile(const char* path, std::string* why);
// The same walk on a stream already opened, from its magic on.
bool verifie_flux_datafile(PACKFILE* f, std::string* why);
// The steps of the first: the whole stream of a packed datafile decoded with
// the password, then the walk of decoded bytes.
bool decode_datafile(const char* path, std::vector<unsigned char>* octets, std::string* why);
bool verifie_octets_datafile(const std::vector<unsigned char>& octets, std::string* why);

// What the game expects of one object: its kind, its size (0: any size of at
// least one pixel) and the number of frames its strip is cut into.
struct ObjetAttendu {
    int type;
    int w, h;
    int frames;
};
constexpr ObjetAttendu IMAGE_LIBRE = {DAT_BITMAP, 0, 0, 1};

// Checks the loaded objects against the list; false with the reason.
bool verifie_objets(const DATAFILE* data, const ObjetAttendu* attendus, int nb, std::string* why);
