// The replay file: the start of a game and the command words of every frame
// of every stage, with a digest of the game at each stage's end and the final
// score. The layout is in the README ("Replays"). This part knows only bytes:
// what a command word or a digest means is the game's business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/options_file.h"

// Format 2 adds the first stage, the high-score entry and the choices that
// change play; a format 1 file is a game of the default choices from stage 1.
constexpr uint16_t REPLAY_FORMAT = 2;
// Raised whenever a rule changes what a frame does: an older replay would go
// its own way.
constexpr uint16_t REPLAY_VERSION_JEU = 1;
constexpr int REPLAY_MEMOIRE = 10;                 // the stage memory's keys
constexpr uint16_t REPLAY_BITS_COMMANDES = 0x0fff;  // 6 controls of 2 players
constexpr size_t REPLAY_TAILLE_MAX = 16u << 20;
constexpr uint32_t REPLAY_SEGMENTS_MAX = 1000;
constexpr uint32_t REPLAY_IMAGES_MAX = 1u << 22;   // of all stages: 32 hours, 8 MB in memory
constexpr uint32_t REPLAY_STAGE_MAX = 3;
constexpr int REPLAY_NOM = 24;                     // the entry's name, NUL included

// One call of the stage loop: from its first frame to its result.
struct Replay_segment {
    uint32_t stage = 0;
    uint32_t resultat = 0;
    uint32_t empreinte = 0;            // the game's digest after the last frame
    std::vector<uint16_t> commandes;   // one word a frame
};

struct Replay {
    uint32_t graine = 0;               // srand before the first stage is built
    uint32_t joueurs = 1;
    int32_t memoire[REPLAY_MEMOIRE] = {};
    uint32_t score = 0;                // at the end of the game
    uint32_t premier_stage = 1;        // a demo may start further on
    // The high-score entry the game made, kept so that a file left at the
    // wrong place by a crash is never taken for another entry's; empty
    // when the game entered no table.
    char nom[REPLAY_NOM] = {};
    // the choices of the game (Choix_jeu)
    uint32_t difficulte = NORMAL;
    uint32_t tir_auto = 0;
    uint32_t joueur2_sur_touche = 0;
    std::vector<Replay_segment> segments;
};

// The file's bytes.
std::vector<unsigned char> octets_replay(const Replay& r);
// False with a message for the player when the bytes are not a whole replay
// of this format and this game; r is then left as it was.
bool lit_replay_octets(const unsigned char* bytes, size_t n, Replay* r, std::string* why);
// The same from a file; a directory, an unreadable or an oversized file is refused.
bool lit_replay(const char* path, Replay* r, std::string* why);
// Writes it in place of path (created with its folder when missing); false
// with errno telling why.
bool ecrit_replay(const char* path, const Replay& r);

// The replay of the entry at rank (1 to 10) of the high-score table in
// table: replays/<table's name without its extension>-<rank>.cwr beside it.
std::string fichier_replay_entree(const char* table, int rang);

// FNV-1a, 32 bits: the file's check and the game's digest.
constexpr uint32_t FNV_DEBUT = 2166136261u;
inline uint32_t fnv(uint32_t h, const void* bytes, size_t n)
{
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 16777619u;
    return h;
}
