#include "shell/pause_request.h"

#include <csignal>

namespace {
// written from the library's input thread
volatile std::sig_atomic_t pause_demandee = 0;
}

void demande_pause() { pause_demandee = 1; }

bool prend_pause_demandee()
{
    if (!pause_demandee) return false;
    pause_demandee = 0;
    return true;
}
