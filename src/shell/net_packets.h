// The packets two machines exchange to play one game: their bytes and their
// checked reader. A packet from the network is read like a file from a
// stranger: its kind, its exact size and the range of every value are
// checked before anything uses it. Whether a frame or a wait number lies in
// the window of the game is the game's business, told by the fields here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Raised whenever a packet's layout or meaning changes.
constexpr uint16_t RESEAU_VERSION_PROTOCOLE = 1;
// The port a host listens on by default.
constexpr uint16_t RESEAU_PORT_DEFAUT = 27461;

enum Genre_paquet : uint8_t {
    PAQUET_BONJOUR = 1,     // the joiner's first words: its versions
    PAQUET_ACCUEIL = 2,     // the host takes it
    PAQUET_REFUS = 3,       // the host does not: why
    PAQUET_DEPART = 4,      // a game starts: the bytes of its replay's start
    PAQUET_COMMANDES = 5,   // one player's record for one frame
    PAQUET_EMPREINTE = 6,   // the game's digest before a frame
    PAQUET_REPONSE = 7,     // a key that answers a wait between frames
    PAQUET_DESACCORD = 8,   // the digests differed: the game stops
};

enum Raison_refus : uint8_t {
    REFUS_VERSION = 1,      // another version of the game or of these packets
    REFUS_COMPLET = 2,      // a player is there already
    REFUS_MAL_FORME = 3,    // a packet that does not read
};

// The bits of a player's record in a PAQUET_COMMANDES: the 6 controls, and
// Escape pressed during that frame (the quit prompt comes up on both machines).
constexpr uint8_t COMMANDE_BITS = 0x3f;
constexpr uint8_t COMMANDE_ECHAP = 0x40;

constexpr size_t PAQUET_DEPART_MAX = 1024;
// Scan codes of Allegro's table end below this.
constexpr uint8_t PAQUET_TOUCHE_MAX = 127;

struct Paquet {
    Genre_paquet genre = PAQUET_BONJOUR;
    uint16_t version_protocole = 0;   // BONJOUR
    uint16_t version_jeu = 0;         // BONJOUR
    uint8_t raison = 0;               // REFUS
    std::vector<unsigned char> depart;  // DEPART
    uint32_t image = 0;               // COMMANDES, EMPREINTE, DESACCORD
    uint8_t commande = 0;             // COMMANDES
    uint32_t empreinte = 0;           // EMPREINTE
    uint32_t attente = 0;             // REPONSE: which wait of the game, from 1
    uint8_t touche = 0;               // REPONSE: the scan code
};

std::vector<unsigned char> octets_paquet(const Paquet& p);
// False with why when the bytes are not exactly one packet of a known kind
// with its values in range; p is then left as it was.
bool lit_paquet(const unsigned char* bytes, size_t n, Paquet* p, std::string* why);
