#pragma once
// The benchmarks read the time as the program does: the system clock in place of the
// tests' fixed one, since stamping every line with the local time is part of the cost.
#include "HeadlessClient.h"

inline SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

// Rebuilds the headless client's environment and network on the system clock (before anything uses
// it).
inline void useSystemClock(HeadlessClient& h) {
    h.useClock(systemClock());
}
