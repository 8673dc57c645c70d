// Every game is recorded: its start and the two command records of every
// frame, kept in memory and written to the players' replays/ folder once the
// game is over. A replay feeds those records back to the frames in place of
// the controls, and checks the game's digest at each stage's end.
#pragma once

#include <cstdint>
#include <string>

struct Commandes;
struct Replay;

// The game's state in one number: the counters, the view, and every record
// of every list but its links and pictures.
uint32_t empreinte_jeu();
// The two records of a frame as one word (6 bits a player), and back.
uint16_t mot_commandes(const Commandes commandes[2]);
void commandes_du_mot(uint16_t mot, Commandes commandes[2]);

// sub_game, before the first stage is built: a game seeds the generator with
// a fresh seed and records its start; a replay seeds it from the file.
void commence_partie_replay();
// sub_game, once the game's counters are set: the stage it starts with,
// the first for a game, the file's for a replay.
int premier_stage_replay();
// game(), once a frame is due: the frame's records, read from the controls
// and kept, or taken from the replay. False when the replayed stage has no
// frame left or a key ended the replay: the stage then ends as quit.
bool commandes_image(Commandes commandes[2]);
// game(), after its loop, with the stage's result: a game closes the stage's
// record; a replay checks that it went as recorded. The result to go on with.
int termine_stage_replay(int resultat);
// sub_game, its stages over: a game's record gets its score and is written
// (a failed write costs a console line).
void termine_partie_replay();

// sub_game, once a score entered the table: the entry keeps the game's
// record beside the table (never a replay's, which enters no table).
void garde_replay_de_l_entree();

bool lecture_en_cours();
// While replaying: whether a key or a click ended it (polled here).
bool lecture_interrompue();
// The key waits between stages while replaying: a short pause a key ends
// (KEY_ESC then); KEY_ESC too when the recorded game stopped there.
int attente_lecture();
// Ticks of that pause; the tests set 0.
extern int ticks_attente_lecture;

// The record of the last game (of this run).
const Replay& dernier_enregistrement();

// Plays r through sub_game with its players, its start and its stage memory,
// then puts the settings and the memory back. False, with why, when the game
// went otherwise than recorded; an ended replay is no failure.
bool rejoue(const Replay& r, std::string* why);
