// The link to the other machine of a game for two, over ENet: a host that
// waits for one joiner, the handshake that checks both run the same game, and
// the checked packets of that one peer. Anyone else who knocks is told the
// game is full; a packet that does not read ends the session.
#pragma once

#include <cstdint>
#include <string>

#include "shell/net_packets.h"

enum Etat_session {
    SESSION_FERMEE,     // none opened
    SESSION_ATTENTE,    // the host waits for its player, the joiner for the host's welcome
    SESSION_PRETE,      // the handshake is done: packets flow
    SESSION_FINIE,      // ended; fin_session says why
};

// Silence from the peer for this long ends the session.
constexpr int SESSION_DELAI_MS = 5000;

// A host listening on port (0: one the system picks, port_session tells it).
bool ouvre_session_hote(uint16_t port, std::string* why);
// A joiner knocking at hote:port.
bool ouvre_session_invite(const char* hote, uint16_t port, std::string* why);
// Serves the network for at most ms (0 polls) and says where the session stands.
Etat_session avance_session(int ms);
Etat_session etat_session();
// A poll of an open session, for the waits of the menus and the fades: the
// other machine hears from this one however long a screen lasts.
void entretient_session();
bool session_hote();
uint16_t port_session();
// The next packet of the peer, read and checked; false when none waits.
bool paquet_recu(Paquet* p);
// Sent reliably and in order; nothing when the session is not ready.
void envoie_paquet(const Paquet& p);
// Ends the session with why (a bad packet, a desync, Escape): the peer is
// told, the session is FINIE. Nothing when it is already over.
void coupe_session(const std::string& why);
// Why the session ended, or why the host refused the last knock.
const std::string& message_session();
// Closes it all; the next session starts afresh.
void ferme_session();

// The mean round trip to the peer, and the bytes sent since the last session
// opened (kept once it is closed).
int aller_retour_ms();
uint64_t octets_envoyes();

// "HOST" or "HOST:PORT" of --join (IPv4 names and addresses); false on a bad port.
bool lit_adresse(const std::string& texte, std::string* hote, uint16_t* port);
