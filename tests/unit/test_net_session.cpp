// The session on the loopback address, the host in this process and its
// knockers raw ENet clients that say what a test wants: the handshake and
// its refusals, the one peer listened to, a bad packet, a host not there.
#include "shell/net_packets.h"
#include "shell/net_session.h"
#include "shell/replay_file.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

// A client knocking at the host of this process.
struct Knocker {
    // Created in the constructor and destroyed with the knocker; peer points into this host, so it
    // is never freed separately.
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    // Latched by serve() and never cleared, so both can be true once a connection has come and
    // gone.
    bool connected = false, disconnected = false;
    std::vector<Paquet> received;

    // Only starts the connection: enet_host_connect queues the request, and connected turns true
    // in a later serve() once the host has answered.
    explicit Knocker(uint16_t port)
    {
        // A null address makes a client-only host, here with one peer, one channel and no
        // bandwidth limits.
        host = enet_host_create(nullptr, 1, 1, 0, 0);
        ENetAddress a{};
        enet_address_set_host(&a, "127.0.0.1");
        a.port = port;
        peer = enet_host_connect(host, &a, 1, 0);
    }
    ~Knocker() { enet_host_destroy(host); }
    // Drains the events already pending and returns without blocking, because the timeout is 0;
    // the tests have to call it repeatedly, which serve_until does.
    void serve()
    {
        ENetEvent e;
        while (enet_host_service(host, &e, 0) > 0) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (e.type == ENET_EVENT_TYPE_DISCONNECT) disconnected = true;
            if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                Paquet p;
                std::string why;
                // Bytes that do not decode are dropped silently, so received holds only
                // well-formed packets.
                if (lit_paquet(e.packet->data, e.packet->dataLength, &p, &why)) received.push_back(p);
                // A received packet belongs to the receiver, so it is destroyed here whether or
                // not it decoded.
                enet_packet_destroy(e.packet);
            }
        }
    }
    void send_bytes(const std::vector<unsigned char>& b)
    {
        ENetPacket* packet = enet_packet_create(b.data(), b.size(), ENET_PACKET_FLAG_RELIABLE);
        // ENet takes ownership of the packet only when the send is accepted. On a peer that is not
        // connected the send fails, and the packet has to be freed here.
        if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
        // Sends the queued data at once instead of waiting for the next serve().
        enet_host_flush(host);
    }
    // The protocol version is always the right one, so a test passing another game_version changes
    // that field alone.
    void hello(uint16_t game_version = REPLAY_VERSION_JEU)
    {
        Paquet p;
        p.genre = PAQUET_BONJOUR;
        p.version_protocole = RESEAU_VERSION_PROTOCOLE;
        p.version_jeu = game_version;
        send_bytes(octets_paquet(p));
    }
    // Searches everything received so far and removes nothing. The reason must match too: with the
    // default 0, a refusal carrying a nonzero reason is not found.
    bool got(Genre_paquet genre, uint8_t reason = 0) const
    {
        for (const Paquet& p : received)
            if (p.genre == genre && p.raison == reason) return true;
        return false;
    }
};

// Serves the session and the knockers until done() or 3 s.
bool serve_until(std::initializer_list<Knocker*> knockers, const std::function<bool()>& done)
{
    // Both ends live in one thread, so each round must advance the session and then every knocker,
    // or one side would wait for an answer the other never gets to send. done() runs once per
    // round, after both, and may consume something, as paquet_recu does.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
        avance_session(1);
        for (Knocker* k : knockers) k->serve();
        if (done()) return true;
    }
    return false;
}

class NetSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        // Port 0 lets the system pick a free port, which port_session() then reports to the
        // knockers. If this fails the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(ouvre_session_hote(0, &why)) << why;
        ASSERT_NE(port_session(), 0) << "the system chose a port";
        EXPECT_EQ(etat_session(), SESSION_ATTENTE);
    }
    void TearDown() override { ferme_session(); }
};

TEST_F(NetSession, TheHostWelcomesOneJoinerAndTellsASecondItIsFull)
{
    Knocker first(port_session());
    // The connection must be up before hello(), since ENet refuses to send on a peer that is still
    // connecting.
    ASSERT_TRUE(serve_until({&first}, [&] { return first.connected; }));
    first.hello();
    // The session can be ready a round or more before the welcome reaches the knocker, so both are
    // awaited together.
    ASSERT_TRUE(serve_until({&first}, [&] { return etat_session() == SESSION_PRETE && first.got(PAQUET_ACCUEIL); }));

    Knocker second(port_session());
    ASSERT_TRUE(serve_until({&first, &second}, [&] { return second.got(PAQUET_REFUS, REFUS_COMPLET); }));
    EXPECT_TRUE(serve_until({&first, &second}, [&] { return second.disconnected; }));
    // the refused one's words are not heard; the game's peer still is
    Paquet commands;
    commands.genre = PAQUET_COMMANDES;
    // The image numbers tell the senders apart: the first packet the session hands out must carry
    // 5, from first, and not 4.
    commands.image = 4;
    second.send_bytes(octets_paquet(commands));
    commands.image = 5;
    first.send_bytes(octets_paquet(commands));
    Paquet p;
    ASSERT_TRUE(serve_until({&first, &second}, [&] { return paquet_recu(&p); }));
    EXPECT_EQ(p.image, 5u);
    EXPECT_EQ(etat_session(), SESSION_PRETE);
}

TEST_F(NetSession, AnotherVersionIsRefusedAndTheHostWaitsOn)
{
    {
        Knocker old(port_session());
        ASSERT_TRUE(serve_until({&old}, [&] { return old.connected; }));
        old.hello(REPLAY_VERSION_JEU + 1);
        ASSERT_TRUE(serve_until({&old}, [&] { return old.got(PAQUET_REFUS, REFUS_VERSION); }));
        EXPECT_EQ(etat_session(), SESSION_ATTENTE);
        EXPECT_NE(message_session().find("version"), std::string::npos) << message_session();
    }
    Knocker good(port_session());
    ASSERT_TRUE(serve_until({&good}, [&] { return good.connected; }));
    good.hello();
    EXPECT_TRUE(serve_until({&good}, [&] { return etat_session() == SESSION_PRETE; }));
}

TEST_F(NetSession, PacketsBeforeTheHandshakeOrMalformedAfterItAreRefused)
{
    {
        // a game's record before any hello: that knocker is turned away
        Knocker early(port_session());
        ASSERT_TRUE(serve_until({&early}, [&] { return early.connected; }));
        Paquet commands;
        commands.genre = PAQUET_COMMANDES;
        early.send_bytes(octets_paquet(commands));
        ASSERT_TRUE(serve_until({&early}, [&] { return early.got(PAQUET_REFUS, REFUS_MAL_FORME); }));
        EXPECT_EQ(etat_session(), SESSION_ATTENTE);
    }
    // Each entry is sent after a valid handshake, on a fresh session, and must end that session.
    const std::vector<std::vector<unsigned char>> hostile = {
        {PAQUET_COMMANDES, 1, 0, 0, 0, 0xff},   // bits out of range
        {0xee, 1, 2, 3},                        // no such kind
        octets_paquet(Paquet{}),                // a second hello in the middle of the game
    };
    for (const auto& bytes : hostile) {
        // An ended session is not reused: this closes the one from SetUp or from the previous
        // round, and the new one has its own port, which k must ask for.
        ferme_session();
        std::string why;
        ASSERT_TRUE(ouvre_session_hote(0, &why)) << why;
        Knocker k(port_session());
        ASSERT_TRUE(serve_until({&k}, [&] { return k.connected; }));
        k.hello();
        ASSERT_TRUE(serve_until({&k}, [&] { return etat_session() == SESSION_PRETE; }));
        k.send_bytes(bytes);
        ASSERT_TRUE(serve_until({&k}, [&] { return etat_session() == SESSION_FINIE; }));
        EXPECT_NE(message_session().find("the other machine sent"), std::string::npos) << message_session();
        Paquet p;
        EXPECT_FALSE(paquet_recu(&p));
        EXPECT_TRUE(serve_until({&k}, [&] { return k.disconnected; })) << "the peer is let go";
    }
}

TEST(NetJoin, AHostThatIsNotThereTimesOutAndAFullOneRefuses)
{
    // a port nobody listens on: the knock is never answered
    std::string why;
    // Opening and closing a host yields a port number that was free a moment ago.
    ASSERT_TRUE(ouvre_session_hote(0, &why)) << why;
    const uint16_t port = port_session();
    ferme_session();
    // Opening succeeds although nobody listens; the failure shows only later, as the session is
    // advanced.
    ASSERT_TRUE(ouvre_session_invite("127.0.0.1", port, &why)) << why;
    const auto start = std::chrono::steady_clock::now();
    // No deadline of its own: the loop ends when the session gives up waiting, and the elapsed
    // time is checked afterwards.
    while (avance_session(5) == SESSION_ATTENTE) {}
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(etat_session(), SESSION_FINIE);
    EXPECT_NE(message_session().find("did not answer"), std::string::npos) << message_session();
    EXPECT_LT(seconds, 10.0);
    ferme_session();

    // The .invalid domain is reserved and never resolves, so this fails at the opening itself,
    // with the reason in why and not in message_session().
    EXPECT_FALSE(ouvre_session_invite("no-such-host.invalid", 1, &why));
    EXPECT_NE(why.find("no machine called"), std::string::npos) << why;
}

}  // namespace
