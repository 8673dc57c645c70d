#include "shell/clock.h"

#include <ctime>

long long horloge_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

void dort_ns(long long ns)
{
    if (ns <= 0) return;
    const timespec d = {static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
    nanosleep(&d, nullptr);
}
