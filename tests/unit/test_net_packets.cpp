// The network packets: each kind writes and reads back, and the reader
// refuses, with a reason, whatever is not exactly one packet in range.
#include "shell/net_packets.h"
#include "shell/net_session.h"

#include <gtest/gtest.h>

namespace {

// Only the kind is set. The other fields keep what a fresh Paquet holds, so a test fills in just
// those its kind carries.
Paquet packet(Genre_paquet genre)
{
    Paquet p;
    p.genre = genre;
    return p;
}

TEST(NetPackets, EveryKindReadsBackAsWritten)
{
    Paquet hello = packet(PAQUET_BONJOUR), refusal = packet(PAQUET_REFUS), start = packet(PAQUET_DEPART),
           commands = packet(PAQUET_COMMANDES), digest = packet(PAQUET_EMPREINTE), answer = packet(PAQUET_REPONSE),
           desync = packet(PAQUET_DESACCORD);
    // The bytes within each number differ, so one lost or swapped on only one side of the round
    // trip changes the value read back.
    hello.version_protocole = 0x1234;
    hello.version_jeu = 0xbeef;
    refusal.raison = REFUS_COMPLET;
    // The start's bytes are raw data with a length, not text: the 0 in the middle must not end
    // them, and 255 must survive.
    start.depart = {'C', 'W', 0, 255};
    commands.image = 0x89abcdef;
    commands.commande = COMMANDE_BITS | COMMANDE_ECHAP;
    digest.image = 72;
    digest.empreinte = 0xfeedf00d;
    answer.attente = 3;
    // The highest key the reader takes; the refusal test sends the next one up.
    answer.touche = PAQUET_TOUCHE_MAX;
    desync.image = 1u << 31;
    for (const Paquet& p : {hello, packet(PAQUET_ACCUEIL), refusal, start, commands, digest, answer, desync}) {
        SCOPED_TRACE(static_cast<int>(p.genre));
        const std::vector<unsigned char> b = octets_paquet(p);
        Paquet r;
        std::string why;
        ASSERT_TRUE(lit_paquet(b.data(), b.size(), &r, &why)) << why;
        // Writing the read packet again must give the same bytes. The field checks below also
        // cover fields this kind does not carry, which must still equal those of an untouched
        // packet.
        EXPECT_EQ(octets_paquet(r), b);
        EXPECT_EQ(r.genre, p.genre);
        EXPECT_EQ(r.version_jeu, p.version_jeu);
        EXPECT_EQ(r.raison, p.raison);
        EXPECT_EQ(r.depart, p.depart);
        EXPECT_EQ(r.image, p.image);
        EXPECT_EQ(r.commande, p.commande);
        EXPECT_EQ(r.empreinte, p.empreinte);
        EXPECT_EQ(r.attente, p.attente);
        EXPECT_EQ(r.touche, p.touche);
    }
}

TEST(NetPackets, WhatIsNotExactlyOnePacketInRangeIsRefused)
{
    using B = std::vector<unsigned char>;
    // Each row breaks one rule. A hello is the kind byte and two 16-bit versions, 5 bytes in all,
    // so 4 and 6 are both refused. The overlong start uses the vector's count form: one kind byte
    // plus PAQUET_DEPART_MAX + 1 bytes of content, one too many.
    const struct {
        const char* what;
        B bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown kind", {0}},
        {"kind past the last", {9, 0, 0, 0, 0}},
        {"hello cut short", {PAQUET_BONJOUR, 1, 0, 1}},
        {"hello with a byte more", {PAQUET_BONJOUR, 1, 0, 1, 0, 0}},
        {"welcome with a byte", {PAQUET_ACCUEIL, 0}},
        {"refusal of no reason", {PAQUET_REFUS, 0}},
        {"refusal of an unknown reason", {PAQUET_REFUS, 4}},
        {"start without bytes", {PAQUET_DEPART}},
        {"start too long", B(2 + PAQUET_DEPART_MAX, PAQUET_DEPART)},
        {"record with a bit past Escape", {PAQUET_COMMANDES, 0, 0, 0, 0, 0x80}},
        {"record cut short", {PAQUET_COMMANDES, 0, 0, 0, 0}},
        {"digest cut short", {PAQUET_EMPREINTE, 0, 0, 0, 0, 1, 2, 3}},
        {"answer to wait 0", {PAQUET_REPONSE, 0, 0, 0, 0, 28}},
        {"answer of no key", {PAQUET_REPONSE, 1, 0, 0, 0, 0}},
        {"answer of a key past the table", {PAQUET_REPONSE, 1, 0, 0, 0, PAQUET_TOUCHE_MAX + 1}},
        {"desync with a byte more", {PAQUET_DESACCORD, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Starts as a valid welcome, so a reader that stored the kind before refusing would show
        // below, except in the row that is itself a welcome.
        Paquet p = packet(PAQUET_ACCUEIL);
        std::string why;
        EXPECT_FALSE(lit_paquet(c.bytes.data(), c.bytes.size(), &p, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(p.genre, PAQUET_ACCUEIL) << c.what << ": the packet is left as it was";
    }
}

TEST(NetPackets, JoinAddressesWithAndWithoutPort)
{
    // Ports run from 1 to 65535; 65536 would wrap to 0 in 16 bits. Refused rows have placeholder
    // hosts and ports, which are not compared.
    const struct {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    } cases[] = {
        {"localhost", true, "localhost", RESEAU_PORT_DEFAUT},
        {"10.0.0.2:4000", true, "10.0.0.2", 4000},
        {"a:65535", true, "a", 65535},
        {":4000", false, "", 0},
        {"a:", false, "", 0},
        {"a:0", false, "", 0},
        {"a:65536", false, "", 0},
        {"a:12x", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string host;
        // Fresh for each row, so a port left by an earlier row cannot pass for this one's.
        uint16_t port = 0;
        EXPECT_EQ(lit_adresse(c.text, &host, &port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

}  // namespace
