/*
 * Joins the monotonic clock's seconds and nanoseconds into one count, and splits waits back for
 * nanosleep.
 */
#include "shell/clock.h"

#include <ctime>

long long horloge_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * NS_PAR_S + t.tv_nsec;
}

void dort_ns(long long ns)
{
    if (ns <= 0) return;
    const timespec d = {static_cast<time_t>(ns / NS_PAR_S), static_cast<long>(ns % NS_PAR_S)};
    nanosleep(&d, nullptr);
}
