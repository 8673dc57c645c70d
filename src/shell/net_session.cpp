/*
 * Runs one ENet link between a host and a joiner on a single set of shared variables, so one
 * session exists at a time. avance_session drives it: it serves the network and hands each event
 * to evenement, which passes received packets to recoit. Packets that follow the handshake queue
 * in recus until paquet_recu takes them. The link moves only while avance_session or
 * entretient_session keeps being called.
 */
#include "shell/net_session.h"

#include <cstdlib>
#include <deque>
#include <enet/enet.h>

#include "shell/replay_file.h"

namespace {

constexpr int ATTENTE_CONNEXION_MS = 5000;   // a host that answers not in this time is not there

// Owns the peers, pair included: once it is destroyed pair points to nothing, so ferme_session
// clears both.
ENetHost* hote = nullptr;
ENetPeer* pair = nullptr;        // the one peer listened to
bool est_hote = false;
Etat_session etat = SESSION_FERMEE;
std::string message;
std::deque<Paquet> recus;
uint64_t envoyes = 0;
// ENet's clock, in milliseconds, when the joiner began to connect; avance_session sets it to 0
// once BONJOUR is handed over, so that the greeting goes out once.
uint32_t debut_connexion = 0;
bool enet_pret = false;

bool demarre_enet(std::string* why)
{
    if (!enet_pret) {
        if (enet_initialize() != 0) {
            *why = "the network library does not start";
            return false;
        }
        std::atexit(enet_deinitialize);
        enet_pret = true;
    }
    // Closes an earlier session, so both openers start with no host, no peer and an empty queue.
    ferme_session();
    return true;
}

void envoie_a(ENetPeer* peer, const Paquet& p)
{
    const std::vector<unsigned char> b = octets_paquet(p);
    ENetPacket* paquet = enet_packet_create(b.data(), b.size(), ENET_PACKET_FLAG_RELIABLE);
    // A successful send gives the packet to ENet; after a failed one it is still ours to destroy.
    // Only the packet's own bytes are counted, not ENet's headers.
    if (enet_peer_send(peer, 0, paquet) == 0) envoyes += b.size();
    else enet_packet_destroy(paquet);
}

void refuse_a(ENetPeer* peer, Raison_refus raison)
{
    Paquet p;
    p.genre = PAQUET_REFUS;
    p.raison = raison;
    envoie_a(peer, p);
    // The plain disconnect would drop the refusal just queued; this one waits until it has gone
    // out.
    enet_peer_disconnect_later(peer, 0);
}

void finit(const std::string& why)
{
    // The first reason stands: after a REFUS the host's disconnect arrives too, and must not
    // replace the reason it gave.
    if (etat == SESSION_FINIE) return;
    etat = SESSION_FINIE;
    message = why;
    recus.clear();
}

const char* texte_refus(uint8_t raison)
{
    switch (raison) {
    case REFUS_VERSION: return "the host runs another version of the game";
    case REFUS_COMPLET: return "the host has its player already";
    default: return "the host could not read this machine's packets";
    }
}

// The host's side of the handshake: the first packet of its candidate.
void accueille(const Paquet& p)
{
    if (p.genre != PAQUET_BONJOUR || p.version_protocole != RESEAU_VERSION_PROTOCOLE ||
        p.version_jeu != REPLAY_VERSION_JEU) {
        refuse_a(pair, p.genre == PAQUET_BONJOUR ? REFUS_VERSION : REFUS_MAL_FORME);
        message = "a player of another version of the game was refused";
        // The state stays SESSION_ATTENTE, so the next machine that knocks can become the
        // candidate.
        pair = nullptr;
        return;
    }
    Paquet oui;
    oui.genre = PAQUET_ACCUEIL;
    envoie_a(pair, oui);
    etat = SESSION_PRETE;
}

void recoit(ENetPeer* de, const ENetPacket* packet)
{
    if (de != pair) return;   // a refused knock's last words
    Paquet p;
    std::string why;
    if (!lit_paquet(packet->data, packet->dataLength, &p, &why)) {
        // While the host is still waiting, a bad packet costs it only this candidate. Once the
        // session is ready, or on the joiner's side, it ends the session.
        if (etat == SESSION_PRETE || !est_hote) {
            coupe_session("the other machine sent " + why);
        } else {
            refuse_a(pair, REFUS_MAL_FORME);
            pair = nullptr;
        }
        return;
    }
    if (etat == SESSION_ATTENTE) {
        if (est_hote) return accueille(p);
        if (p.genre == PAQUET_ACCUEIL) etat = SESSION_PRETE;
        else if (p.genre == PAQUET_REFUS) finit(texte_refus(p.raison));
        else coupe_session("the host spoke before its welcome");
        return;
    }
    // Kinds 1 to 3 belong to the handshake; kinds 4 to 8 go to the queue.
    if (p.genre <= PAQUET_REFUS) return coupe_session("the other machine sent a greeting in the middle of the game");
    recus.push_back(std::move(p));
}

void evenement(const ENetEvent& e)
{
    switch (e.type) {
    case ENET_EVENT_TYPE_CONNECT:
        // The joiner does nothing here: avance_session sees its peer connected and sends the
        // greeting.
        if (!est_hote) break;
        if (pair) refuse_a(e.peer, REFUS_COMPLET);
        else if (etat == SESSION_ATTENTE) {
            pair = e.peer;
            enet_peer_timeout(pair, 0, SESSION_DELAI_MS, SESSION_DELAI_MS);
        } else {
            enet_peer_disconnect_now(e.peer, 0);
        }
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        recoit(e.peer, e.packet);
        enet_packet_destroy(e.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (e.peer != pair) break;
        pair = nullptr;
        if (est_hote && etat == SESSION_ATTENTE) break;   // a candidate gave up: wait for another
        finit(etat == SESSION_PRETE ? "the connection to the other machine was lost"
              : est_hote          ? "the player left"
                                  : "the host did not answer");
        break;
    case ENET_EVENT_TYPE_NONE: break;
    }
}

}  // namespace

bool ouvre_session_hote(uint16_t port, std::string* why)
{
    if (!demarre_enet(why)) return false;
    envoyes = 0;
    ENetAddress adresse{ENET_HOST_ANY, port};
    // room for a second knock, which is told the game is full
    hote = enet_host_create(&adresse, 2, 1, 0, 0);
    if (!hote) {
        *why = "port " + std::to_string(port) + " cannot be listened on (is another game using it?)";
        return false;
    }
    // with port 0 the system chose one: the address says which
    enet_socket_get_address(hote->socket, &hote->address);
    est_hote = true;
    etat = SESSION_ATTENTE;
    return true;
}

bool ouvre_session_invite(const char* nom, uint16_t port, std::string* why)
{
    if (!demarre_enet(why)) return false;
    envoyes = 0;
    ENetAddress adresse{};
    adresse.port = port;
    if (enet_address_set_host(&adresse, nom) != 0) {
        *why = std::string("no machine called ") + nom + " was found";
        return false;
    }
    hote = enet_host_create(nullptr, 1, 1, 0, 0);
    // If the host was not created, pair is still null from demarre_enet, so the test below covers
    // both failures.
    if (hote) pair = enet_host_connect(hote, &adresse, 1, 0);
    if (!pair) {
        *why = "the network is not available";
        ferme_session();
        return false;
    }
    enet_peer_timeout(pair, 0, SESSION_DELAI_MS, SESSION_DELAI_MS);
    est_hote = false;
    etat = SESSION_ATTENTE;
    debut_connexion = enet_time_get();
    return true;
}

Etat_session avance_session(int ms)
{
    if (!hote) return etat;
    ENetEvent e;
    int attente = ms;
    while (enet_host_service(hote, &e, static_cast<enet_uint32>(attente)) > 0) {
        evenement(e);
        // Only the first call may wait; the events already there are then drained without adding
        // to ms.
        attente = 0;
    }
    if (pair && etat == SESSION_ATTENTE && !est_hote) {
        if (pair->state == ENET_PEER_STATE_CONNECTED && debut_connexion) {
            Paquet p;
            p.genre = PAQUET_BONJOUR;
            p.version_protocole = RESEAU_VERSION_PROTOCOLE;
            p.version_jeu = REPLAY_VERSION_JEU;
            envoie_a(pair, p);
            debut_connexion = 0;
        } else if (debut_connexion && enet_time_get() - debut_connexion > ATTENTE_CONNEXION_MS) {
            // A reset tells the other side nothing and raises no disconnect event here, so the end
            // is recorded by hand.
            enet_peer_reset(pair);
            pair = nullptr;
            finit("the host did not answer (timed out)");
        }
    }
    // Sends what this call queued now, not at the next service.
    enet_host_flush(hote);
    return etat;
}

Etat_session etat_session() { return etat; }

void entretient_session()
{
    if (hote) avance_session(0);
}
bool session_hote() { return est_hote; }
uint16_t port_session() { return hote ? hote->address.port : 0; }

bool paquet_recu(Paquet* p)
{
    if (recus.empty()) return false;
    *p = std::move(recus.front());
    recus.pop_front();
    return true;
}

void envoie_paquet(const Paquet& p)
{
    if (etat == SESSION_PRETE && pair) envoie_a(pair, p);
}

void coupe_session(const std::string& why)
{
    if (etat == SESSION_FINIE || etat == SESSION_FERMEE) return;
    if (pair) {
        enet_peer_disconnect_later(pair, 0);
        enet_host_flush(hote);
        // evenement and recoit ignore peers other than pair, so late packets and the coming
        // disconnect event have no effect.
        pair = nullptr;
    }
    finit(why);
}

const std::string& message_session() { return message; }

void ferme_session()
{
    if (hote) {
        if (pair) {
            enet_peer_disconnect(pair, 0);
            // The notice is only queued until this flush, and destroying the host would lose it.
            enet_host_flush(hote);
        }
        enet_host_destroy(hote);
    }
    hote = nullptr;
    pair = nullptr;
    etat = SESSION_FERMEE;
    message.clear();
    recus.clear();
    debut_connexion = 0;
}

int aller_retour_ms() { return pair ? static_cast<int>(pair->roundTripTime) : 0; }
uint64_t octets_envoyes() { return envoyes; }

bool lit_adresse(const std::string& texte, std::string* nom, uint16_t* port)
{
    *port = RESEAU_PORT_DEFAUT;
    // Without a colon, rfind gives npos, substr keeps the whole text as the name and the default
    // port stands.
    const size_t deux = texte.rfind(':');
    *nom = texte.substr(0, deux);
    if (nom->empty()) return false;
    if (deux == std::string::npos) return true;
    const std::string chiffres = texte.substr(deux + 1);
    char* fin = nullptr;
    const long v = std::strtol(chiffres.c_str(), &fin, 10);
    // "80x" leaves fin on the x and is refused, as are 0 and 65536. By then *nom and *port have
    // been written, so a caller must not use them after false.
    if (chiffres.empty() || *fin != '\0' || v < 1 || v > 65535) return false;
    *port = static_cast<uint16_t>(v);
    return true;
}
