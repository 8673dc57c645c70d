/*
 * Turns a Paquet into bytes and back: one byte for the kind, then the fields of that kind,
 * integers low byte first. octets_paquet writes the values as they are, while lit_paquet checks
 * the kind, then the length, then the ranges. Both switches and the table of sizes describe the
 * same layout, so a change to one has to be made in the others.
 */
#include "shell/net_packets.h"

#include "shell/bytes.h"

namespace {

// The size of each kind but DEPART, whose start is its own length.
constexpr size_t tailles[] = {0, 5, 1, 2, 0, 6, 9, 6, 5};

bool refuse(std::string* why, const char* message)
{
    *why = message;
    return false;
}

}  // namespace

std::vector<unsigned char> octets_paquet(const Paquet& p)
{
    std::vector<unsigned char> out{p.genre};
    switch (p.genre) {
    case PAQUET_BONJOUR:
        ajoute_le16(out, p.version_protocole);
        ajoute_le16(out, p.version_jeu);
        break;
    case PAQUET_ACCUEIL: break;
    case PAQUET_REFUS: out.push_back(p.raison); break;
    case PAQUET_DEPART: out.insert(out.end(), p.depart.begin(), p.depart.end()); break;
    case PAQUET_COMMANDES:
        ajoute_le32(out, p.image);
        out.push_back(p.commande);
        break;
    case PAQUET_EMPREINTE:
        ajoute_le32(out, p.image);
        ajoute_le32(out, p.empreinte);
        break;
    case PAQUET_REPONSE:
        ajoute_le32(out, p.attente);
        out.push_back(p.touche);
        break;
    case PAQUET_DESACCORD: ajoute_le32(out, p.image); break;
    }
    return out;
}

bool lit_paquet(const unsigned char* b, size_t n, Paquet* p, std::string* why)
{
    if (n < 1) return refuse(why, "an empty packet");
    const uint8_t genre = b[0];
    if (genre < PAQUET_BONJOUR || genre > PAQUET_DESACCORD) return refuse(why, "a packet of an unknown kind");
    // The kind was bounded just above, so it can index tailles. A COMMANDES packet takes 6 bytes:
    // the kind, 4 of image and 1 of commande. A DEPART needs at least one byte after its kind.
    if (genre == PAQUET_DEPART ? n < 2 || n > 1 + PAQUET_DEPART_MAX : n != tailles[genre])
        return refuse(why, "a packet of the wrong size");
    // Filled apart from *p, which is assigned only once every check has passed.
    Paquet lu;
    lu.genre = static_cast<Genre_paquet>(genre);
    switch (lu.genre) {
    case PAQUET_BONJOUR:
        lu.version_protocole = static_cast<uint16_t>(b[1] | b[2] << 8);
        lu.version_jeu = static_cast<uint16_t>(b[3] | b[4] << 8);
        break;
    case PAQUET_ACCUEIL: break;
    case PAQUET_REFUS:
        lu.raison = b[1];
        if (lu.raison < REFUS_VERSION || lu.raison > REFUS_MAL_FORME) return refuse(why, "a refusal of no known reason");
        break;
    case PAQUET_DEPART: lu.depart.assign(b + 1, b + n); break;
    case PAQUET_COMMANDES:
        lu.image = lit_le32(b + 1);
        lu.commande = b[5];
        // The two masks join into 0x7f, so only a byte with its top bit set is refused.
        if (lu.commande & ~(COMMANDE_BITS | COMMANDE_ECHAP)) return refuse(why, "a command record out of range");
        break;
    case PAQUET_EMPREINTE:
        lu.image = lit_le32(b + 1);
        lu.empreinte = lit_le32(b + 5);
        break;
    case PAQUET_REPONSE:
        lu.attente = lit_le32(b + 1);
        lu.touche = b[5];
        if (lu.attente == 0 || lu.touche == 0 || lu.touche > PAQUET_TOUCHE_MAX)
            return refuse(why, "an answer out of range");
        break;
    case PAQUET_DESACCORD: lu.image = lit_le32(b + 1); break;
    }
    *p = std::move(lu);
    return true;
}
