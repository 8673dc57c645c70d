// Every entry of a high-score table keeps the replay of its game, in the
// file fichier_replay_entree names after the table and the entry's rank.
// Each file holds the score and the name of its entry, and only a file that
// matches the table's entry at its rank counts: one left at the wrong place
// by a crash while the files were moving is shown as no replay, never as
// another entry's.
#pragma once

#include <cstdint>

struct HISCORE_LIST;
struct Replay;

// Whether the file of place i (0 to 9) of t holds the replay of t's entry
// there; r gets it.
bool lit_replay_entree(const HISCORE_LIST* t, int i, Replay* r);

// After the table's save, under the lock of the players' folder: the files
// follow the entries of the table on disk (those below the new entry one
// place down, the one pushed off removed) and the entry (score, nom) gets r.
// Called at the end of a game, never during its frames; a failure costs a
// console line.
void garde_replay_entree(const char* table, const Replay& r, int32_t score, const char* nom);
