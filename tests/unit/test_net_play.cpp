// Two game processes on the loopback address play one game for two through
// sub_game, each flown by its own scripted pilot on its player's keys: their
// digests before every frame are equal, their replays are the same bytes, and
// the host's replay played alone gives the same frames. Then the same through
// a relay that delays, reorders and drops datagrams, and a joiner killed in
// the middle of the stage. Processes, not threads: the game is one set of
// globals a process. The stage loop here is the frame loop without its pacing.
#include "allegro_env.h"
#include "harness.h"
#include "shell/null_display.h"

#include "game/frame.h"
#include "game/net_play.h"
#include "game/progress.h"
#include "game/replay.h"
#include "game/sequence.h"
#include "players/commands.h"
#include "program/program.h"
#include "shell/net_session.h"
#include "shell/options_file.h"
#include "shell/replay_file.h"
#include "shell/settings.h"
#include "textfct/hiscores.h"
#include "world/scroll.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What a side's pilot does.
struct Script {
    int frames = 2500;     // both sides quit after this many frames
    int die_at = -1;       // the joiner kills itself at this frame
    bool paced = false;    // frames at the game's pace, as the frame loop runs them
    int cheat_at = -1;     // the joiner's score goes up by one at this frame, as a fault would
    bool join_late = false;  // the joiner looks at the link 2 s after the welcome: the start, the first
                             // answer and records come in one batch
    Choix_jeu host_choices = CHOIX_DEFAUT;   // the joiner keeps the default ones: the host's travel
};

Script script;
uint32_t pilot_state = 0;
int frames_flown = 0;
std::vector<uint32_t> digests;   // before every frame
Clock::time_point last_frame;

int pilot(int n)
{
    pilot_state = pilot_state * 1103515245u + 12345u;
    return static_cast<int>((pilot_state >> 16) % static_cast<uint32_t>(n));
}

// This machine's player flies on player 1's keys, as at a keyboard of its own,
// at random and firing, now and then down into the ground, so that ships are
// lost and the key waits between stages come.
void fly()
{
    const int* t = touches_joueur(0);
    for (int c = 0; c < 6; c++) key[t[c]] = 0;
    key[t[pilot(4)]] = 1;
    key[t[1]] = key[t[1]] || pilot(40) == 0;
    key[t[4]] = pilot(8) != 0;
}

int unpaced_stage()
{
    int result = RESULTAT_EN_COURS, scroll_step = 1;
    Exit_stage = RESULTAT_EN_COURS;
    while (result == RESULTAT_EN_COURS) {
        if (!lecture_en_cours() && frames_flown >= script.frames) {
            result = RESULTAT_QUITTE;
            break;
        }
        if (frames_flown == script.die_at) raise(SIGKILL);
        if (frames_flown == script.cheat_at) Score++;
        if (script.paced) std::this_thread::sleep_until(last_frame + std::chrono::microseconds(27500));
        if (!lecture_en_cours()) fly();
        Commandes c[2];
        const uint32_t before = empreinte_jeu();
        if (commandes_image(c)) {
            digests.push_back(before);
            image_de_jeu(c, scroll_step);
            frames_flown++;
            last_frame = Clock::now();
        } else {
            result = RESULTAT_QUITTE;
        }
        if (defilement_fini()) scroll_step = 0;
        if (Exit_stage != RESULTAT_EN_COURS) result = Exit_stage;
    }
    release_all_keys();
    return termine_stage_replay(result);
}

Clock::time_point link_lost;   // when the game first told of its lost link

int answer_wait()
{
    if (!fin_reseau().empty() && link_lost == Clock::time_point{}) link_lost = Clock::now();
    return KEY_ENTER;
}

bool start_headless(const char* folder)
{
    mkdir(folder, 0755);
    std::string why;
    if (chdir(folder) != 0 || !demarre_jeu_sans_affichage(CATWING_GAME_DIR) || !link_game_folders(&why)) return false;
    settings_par_defaut(&Game_settings);
    mkdir("files", 0755);
    init_hiscore_list("./files/datas.sdt");
    release_all_keys();
    cree_ecran_memoire();
    joue_stage = unpaced_stage;
    spectacle_fin = [] {};
    place_score_fin = [](BITMAP*, int, int, long) { return 1; };
    ticks_attente_lecture = 0;
    scripte_touches(answer_wait);
    return true;
}

void write_results(const std::string& end)
{
    std::ofstream f("result");
    const double after = std::chrono::duration<double>(link_lost - last_frame).count();
    f << images_reseau() << ' ' << images_attendues_reseau() << ' ' << octets_envoyes() << ' ' << Score << ' '
      << after << '\n'
      << end << '\n';
    std::ofstream d("digests", std::ios::binary);
    d.write(reinterpret_cast<const char*>(digests.data()), static_cast<std::streamsize>(digests.size() * 4));
}

// A side in a child process: the host writes its port to port_pipe, the
// joiner reads there the port to knock at.
[[noreturn]] void run_side(bool host, int port_pipe, uint32_t seed)
{
    pilot_state = seed;
    if (host) script.die_at = script.cheat_at = -1;
    std::string why;
    uint16_t port = 0;
    bool ok = start_headless(host ? "host" : "join");
    if (host) Choix = script.host_choices;
    if (ok && !host) ok = read(port_pipe, &port, sizeof port) == sizeof port;
    if (ok) ok = host ? ouvre_session_hote(0, &why) : ouvre_session_invite("127.0.0.1", port, &why);
    if (ok && host) {
        const uint16_t p = port_session();
        ok = write(port_pipe, &p, sizeof p) == sizeof p;
    }
    while (ok && avance_session(5) == SESSION_ATTENTE) {}
    if (!host && script.join_late) {
        for (int i = 0; i < 200; i++) {
            usleep(10000);
            avance_session(0);   // the link is kept, its packets queued unread
        }
    }
    ok = ok && etat_session() == SESSION_PRETE && (host || attend_depart_reseau());
    if (ok) sub_game();
    write_results(ok ? fin_reseau() : "no game: " + why + message_session());
    _exit(ok ? 0 : 3);
}

// The host's replay played alone, in a child too.
[[noreturn]] void replay_alone(const std::string& file)
{
    Replay r;
    std::string why;
    bool ok = start_headless("alone") && lit_replay(file.c_str(), &r, &why);
    scripte_touches(nullptr);   // a key would end the replay
    ok = ok && rejoue(r, &why);
    write_results(why);
    _exit(ok ? 0 : 3);
}

struct Side {
    int status = -1;
    uint32_t frames = 0, waited = 0;
    uint64_t bytes = 0;
    unsigned score = 0;
    double seconds_to_lost_link = 0;   // from the last frame played
    double cpu_seconds = 0;
    std::string end;
    std::vector<uint32_t> digests;
};

Side read_side(const char* folder, pid_t pid)
{
    Side s;
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    s.cpu_seconds = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                    static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    s.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream f(std::string(folder) + "/result");
    f >> s.frames >> s.waited >> s.bytes >> s.score >> s.seconds_to_lost_link;
    f.ignore();
    std::getline(f, s.end);
    std::ifstream d(std::string(folder) + "/digests", std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(d)), std::istreambuf_iterator<char>());
    s.digests.resize(b.size() / 4);
    if (!b.empty()) std::memcpy(s.digests.data(), b.data(), s.digests.size() * 4);
    return s;
}

std::string file_bytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A UDP relay between the joiner and the host: each datagram is held for a
// random time in [min_ms, max_ms] (which reorders them) and, up to max_drops
// of them, dropped with the chance drop.
struct Relay {
    int min_ms, max_ms;
    double drop;
    int max_drops;
    int outer = -1, inner = -1;   // the joiner's side, the host's side
    sockaddr_in host_addr{}, joiner_addr{};
    bool joiner_known = false;
    std::atomic<bool> stop{false};
    std::thread thread;
    int dropped = 0, passed = 0;
    size_t bytes_to_host = 0;   // of the datagrams the joiner sent, ENet's headers and acknowledgements with them

    static int bound_socket()
    {
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        return s;
    }
    uint16_t open(uint16_t host_port)
    {
        outer = bound_socket();
        inner = bound_socket();
        host_addr.sin_family = AF_INET;
        host_addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        host_addr.sin_port = htons(host_port);
        sockaddr_in a{};
        socklen_t n = sizeof a;
        getsockname(outer, reinterpret_cast<sockaddr*>(&a), &n);
        thread = std::thread([this] { run(); });
        return ntohs(a.sin_port);
    }
    void run()
    {
        std::mt19937 random(5);
        std::multimap<Clock::time_point, std::pair<bool, std::vector<char>>> held;   // to the host?
        while (!stop) {
            pollfd fds[2] = {{outer, POLLIN, 0}, {inner, POLLIN, 0}};
            poll(fds, 2, 1);
            for (int k = 0; k < 2; k++) {
                if (!(fds[k].revents & POLLIN)) continue;
                std::vector<char> b(4096);
                sockaddr_in from{};
                socklen_t n = sizeof from;
                const ssize_t got = recvfrom(fds[k].fd, b.data(), b.size(), 0, reinterpret_cast<sockaddr*>(&from), &n);
                if (got <= 0) continue;
                b.resize(static_cast<size_t>(got));
                if (k == 0) {
                    bytes_to_host += b.size();
                    joiner_addr = from;
                    joiner_known = true;
                }
                if (dropped < max_drops && std::uniform_real_distribution<>(0, 1)(random) < drop) {
                    dropped++;
                    continue;
                }
                const int ms = std::uniform_int_distribution<>(min_ms, max_ms)(random);
                held.emplace(Clock::now() + std::chrono::milliseconds(ms), std::make_pair(k == 0, std::move(b)));
            }
            while (!held.empty() && held.begin()->first <= Clock::now()) {
                const auto& [to_host, b] = held.begin()->second;
                if (to_host) {
                    sendto(inner, b.data(), b.size(), 0, reinterpret_cast<const sockaddr*>(&host_addr), sizeof host_addr);
                } else if (joiner_known) {
                    sendto(outer, b.data(), b.size(), 0, reinterpret_cast<const sockaddr*>(&joiner_addr),
                           sizeof joiner_addr);
                }
                passed++;
                held.erase(held.begin());
            }
        }
    }
    ~Relay()
    {
        stop = true;
        if (thread.joinable()) thread.join();
        if (outer >= 0) close(outer);
        if (inner >= 0) close(inner);
    }
};

struct Game {
    Side host, joiner;
};

// Plays one game for two; relay, when given, stands between the two.
Game play(const Script& s, Relay* relay = nullptr)
{
    script = s;
    int from_host[2], to_joiner[2];
    EXPECT_EQ(pipe(from_host), 0);
    EXPECT_EQ(pipe(to_joiner), 0);
    // both forked before the relay's thread runs, which may hold a lock of the allocator
    const pid_t host = fork();
    if (host == 0) run_side(true, from_host[1], 11);
    const pid_t joiner = fork();
    if (joiner == 0) run_side(false, to_joiner[0], 23);
    uint16_t port = 0;
    pollfd p{from_host[0], POLLIN, 0};
    if (poll(&p, 1, 60000) == 1) {
        EXPECT_EQ(read(from_host[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    }
    EXPECT_NE(port, 0) << "the host reports its port";
    if (relay) port = relay->open(port);
    EXPECT_EQ(write(to_joiner[1], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    for (int fd : {from_host[0], from_host[1], to_joiner[0], to_joiner[1]}) close(fd);
    Game g;
    g.joiner = read_side("join", joiner);
    g.host = read_side("host", host);
    return g;
}

void expect_same_game(const Game& g)
{
    EXPECT_EQ(g.host.status, 0) << g.host.end;
    EXPECT_EQ(g.joiner.status, 0) << g.joiner.end;
    EXPECT_EQ(g.host.end, "") << "the game went to its end";
    ASSERT_GT(g.host.digests.size(), 500u);
    ASSERT_EQ(g.host.digests.size(), g.joiner.digests.size());
    size_t first_difference = g.host.digests.size();
    for (size_t i = 0; i < g.host.digests.size() && first_difference == g.host.digests.size(); i++)
        if (g.host.digests[i] != g.joiner.digests[i]) first_difference = i;
    EXPECT_EQ(first_difference, g.host.digests.size()) << "the machines differ from this frame";
    EXPECT_EQ(g.host.score, g.joiner.score);
    const std::string host_replay = file_bytes("host/files/replays/last.cwr");
    EXPECT_FALSE(host_replay.empty());
    EXPECT_EQ(host_replay, file_bytes("join/files/replays/last.cwr")) << "both machines recorded the same game";
}

TEST(NetPlay, TwoMachinesPlayTheSameGameAsItsReplayAlone)
{
    Script s;
    s.join_late = true;
    s.host_choices.difficulte = DIFFICILE;
    s.host_choices.tir_auto = 1;
    const Game g = play(s);
    expect_same_game(g);

    const pid_t alone = fork();
    if (alone == 0) replay_alone("../host/files/replays/last.cwr");
    const Side r = read_side("alone", alone);
    EXPECT_EQ(r.status, 0) << r.end;
    EXPECT_EQ(r.digests, g.host.digests) << "the replay played alone goes the same way";
    std::printf("loopback: %u frames, %u waited for the network, %.1f bytes/frame sent by the host\n", g.host.frames,
                g.host.waited, static_cast<double>(g.host.bytes) / g.host.frames);
}

TEST(NetPlay, ARelayThatDelaysReordersAndDropsKeepsTheGameInStep)
{
    Relay relay{20, 60, 0.05, 150};
    Script s;
    s.frames = 1000;
    s.paced = true;
    const auto start = Clock::now();
    const Game g = play(s, &relay);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    expect_same_game(g);
    EXPECT_GT(relay.dropped, 0);
    std::printf("relay %d-%d ms each way, %d of %d datagrams dropped: frames that waited %u of %u (host), %u (joiner)\n",
                relay.min_ms, relay.max_ms, relay.dropped, relay.passed + relay.dropped, g.host.waited,
                g.host.frames, g.joiner.waited);
    std::printf("the joiner sent %.0f bytes a second on the wire (%.0f of records and digests); the host used %.0f%% of "
                "a core in %.0f s\n",
                relay.bytes_to_host / seconds, g.joiner.bytes / seconds, 100 * g.host.cpu_seconds / seconds, seconds);
}

TEST(NetPlay, AJoinerKilledMidStageEndsTheHostsGameInOrder)
{
    Script s;
    s.die_at = 400;
    const Game g = play(s);
    EXPECT_EQ(g.joiner.status, 128 + SIGKILL);
    EXPECT_EQ(g.host.status, 0) << g.host.end;
    EXPECT_NE(g.host.end.find("lost"), std::string::npos) << g.host.end;
    EXPECT_GE(g.host.digests.size(), 400u);
    EXPECT_LE(g.host.digests.size(), 400u + RETARD_IMAGES);
    // the timeout, and room for a sanitised build on a loaded machine (6 s when alone)
    EXPECT_LT(g.host.seconds_to_lost_link, SESSION_DELAI_MS / 1000.0 + 6) << "within the timeout";
    std::printf("the host told of the lost link %.1f s after its last frame\n", g.host.seconds_to_lost_link);
    Replay r;
    std::string why;
    ASSERT_TRUE(lit_replay("host/files/replays/last.cwr", &r, &why)) << "the host's game is recorded: " << why;
    EXPECT_EQ(r.score, g.host.score);
}

}  // namespace

TEST(NetPlay, GamesThatGoApartStopOnBothMachinesWithTheirReplays)
{
    Script s;
    s.cheat_at = 100;
    const Game g = play(s);
    for (const Side* side : {&g.host, &g.joiner}) {
        EXPECT_EQ(side->status, 0) << side->end;
        EXPECT_NE(side->end.find("went apart at frame 108"), std::string::npos) << side->end;
        EXPECT_LE(side->digests.size(), 108u + RETARD_IMAGES + 1) << "the game stopped at the next digest";
    }
    Replay r;
    std::string why;
    EXPECT_TRUE(lit_replay("host/files/replays/desync-host.cwr", &r, &why)) << why;
    EXPECT_TRUE(lit_replay("join/files/replays/desync-join.cwr", &r, &why)) << why;
}
