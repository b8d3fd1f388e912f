#pragma once
// The clock the network pieces read: milliseconds from any origin, never
// going back. The real one is the machine's monotonic clock; tests hand in
// their own so that every time-out and delay is reproducible.

#include <cstdint>

struct net_clock {
    // Milliseconds now; self is handed back on every call.
    uint64_t (*now_ms)(void* self);
    void* self;
};

// The machine's monotonic clock.
net_clock net_clock_real();
// Reads a clock.
inline uint64_t net_now(const net_clock& clock) { return clock.now_ms(clock.self); }

// A clock that moves only when told: for tests and tools that step time.
struct net_manual_clock {
    uint64_t now = 0;
};
net_clock net_clock_manual(net_manual_clock* clock);
