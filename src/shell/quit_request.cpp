#include "shell/quit_request.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t statut = -1;   // -1: no request
volatile std::sig_atomic_t signal_recu = 0;

// Only stores: the loops do the quitting. A second signal means the orderly
// quit is not wanted, or hangs: the default action ends the program.
void sur_signal(int sig)
{
    if (signal_recu) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    signal_recu = 1;
    if (statut < 0) statut = 0;
}

constexpr int signaux_quitter[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int NB_SIGNAUX = sizeof signaux_quitter / sizeof signaux_quitter[0];
bool ignore_herite[NB_SIGNAUX] = {};
// The library also takes SIGQUIT for its own shutdown, which the timer
// thread does not survive: it gets back what the program inherited.
struct sigaction quit_herite {};

// The quit signals wait, blocked, while the library starts: none reaches its
// handlers in between, and the threads it starts never take them.
sigset_t signaux_retenus()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : signaux_quitter) sigaddset(&set, sig);
    sigaddset(&set, SIGQUIT);
    return set;
}

}  // namespace

void demande_arret(int status)
{
    if (status > statut) statut = status;
}

bool arret_demande() { return statut >= 0; }
int statut_arret() { return statut < 0 ? 0 : statut; }
void oublie_arret()
{
    statut = -1;
    signal_recu = 0;
}

void retient_signaux_herites()
{
    for (int i = 0; i < NB_SIGNAUX; i++) {
        struct sigaction avant {};
        sigaction(signaux_quitter[i], nullptr, &avant);
        ignore_herite[i] = avant.sa_handler == SIG_IGN;
    }
    sigaction(SIGQUIT, nullptr, &quit_herite);
    sigset_t set = signaux_retenus();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

void installe_signaux()
{
    for (int i = 0; i < NB_SIGNAUX; i++) {
        struct sigaction sa {};
        sa.sa_handler = ignore_herite[i] ? SIG_IGN : sur_signal;
        sigemptyset(&sa.sa_mask);
        sigaction(signaux_quitter[i], &sa, nullptr);
    }
    struct sigaction quit {};
    quit.sa_handler = quit_herite.sa_handler == SIG_IGN ? SIG_IGN : SIG_DFL;
    sigemptyset(&quit.sa_mask);
    sigaction(SIGQUIT, &quit, nullptr);
    // one that came meanwhile is taken now, by the program's own handling
    sigset_t set = signaux_retenus();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}
