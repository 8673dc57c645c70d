// A game for two on two machines, in lockstep over the session of
// shell/net_session: each machine sends its own player's record for the
// frame RETARD_IMAGES ahead, and a frame runs only once both records are
// there. The key waits between frames are answered by either player (the
// host settles which answer counts), and a digest of the game crosses every
// second so that two games that went apart stop with a message.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

struct Commandes;
struct Replay;

// 4 frames of 27.5 ms: a record is due 110 ms after it was read, which a
// round trip of 100 ms (55 ms one way, with its jitter) reaches in time.
constexpr int RETARD_IMAGES = 4;
constexpr uint32_t IMAGES_ENTRE_EMPREINTES = 36;   // one second of play

// A game over the network runs: its frames and key waits come from here.
bool partie_reseau();
// This machine's player: 0 on the host, 1 on the joiner.
int joueur_local();
// True from the start of a network game to its end steps, even once the
// link is lost: a game that lost its link only ends.
bool partie_reseau_commencee();

// At a game's start, before the seed: the host sends the start of its record
// (the replay's own bytes, so that whatever the replay keeps of a start
// travels with it); the joiner takes the one it received into r.
void commence_partie_reseau(Replay* r);
// The joiner, between games: serves the session until the host starts one
// (true) or the session ends or Escape is pressed (false).
bool attend_depart_reseau();

// The two records of the next frame, read here for this machine's player
// and sent ahead, waited for from the other. False when the game must end:
// the link lost, Escape while waiting, a desync (the message said so).
bool commandes_reseau(Commandes commandes[2]);
// The frame just given asked for the quit prompt (Escape on either machine);
// true once.
bool quitter_demande_reseau();
// A key wait of the game shared by both machines: the first of touches down
// on either (any key when empty) answers on both. KEY_ESC once the link is lost.
int attente_reseau(std::initializer_list<int> touches);
// At the game's end, before its end steps: the session is closed.
void termine_partie_reseau();

// The game's digests differed (the replays are then written for a report).
bool desaccord_reseau();
// Frames played, and those that had to wait for the other machine's record.
uint32_t images_reseau();
uint32_t images_attendues_reseau();
// Why the network game ended early, empty when it went to its end.
const std::string& fin_reseau();
