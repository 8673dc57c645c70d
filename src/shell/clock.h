// The system's monotonic clock, and sleeps by it: for the waits that must
// not depend on the library's own clock thread.
#pragma once

// Nanoseconds from some fixed start: never goes back, whatever the date does.
long long horloge_ns();
// Sleeps for ns nanoseconds, or less when a signal comes: the callers look
// at the clock again.
void dort_ns(long long ns);

constexpr long long NS_PAR_MS = 1000 * 1000;
constexpr long long NS_PAR_S = 1000 * NS_PAR_MS;
