#pragma once
// A count per second: what happened in the last whole second of a clock, for
// the figures a player can show (bytes sent, rollbacks, frames played again).

#include <cstdint>

struct net_rate {
    uint64_t second_start_ms;  // start of the second being counted
    long this_second;          // counted since then
    long last_second;          // the whole second before it
    long total;                // since the start
};

inline void net_rate_reset(net_rate* rate, uint64_t now_ms) { *rate = {now_ms, 0, 0, 0}; }

// Moves the window on to now: a second (or more) gone by closes the count.
inline void net_rate_roll(net_rate* rate, uint64_t now_ms) {
    if (now_ms < rate->second_start_ms + 1000) return;
    bool just_one = now_ms < rate->second_start_ms + 2000;
    rate->last_second = just_one ? rate->this_second : 0;
    rate->this_second = 0;
    rate->second_start_ms = now_ms - (now_ms - rate->second_start_ms) % 1000;
}

inline void net_rate_add(net_rate* rate, uint64_t now_ms, long count) {
    net_rate_roll(rate, now_ms);
    rate->this_second += count;
    rate->total += count;
}

// The count of the last whole second.
inline long net_rate_per_second(net_rate* rate, uint64_t now_ms) {
    net_rate_roll(rate, now_ms);
    return rate->last_second;
}
