#pragma once
// The link simulator: a channel that sits between a session and the channel
// below it (the transport, or a pipe) and makes what this side sends arrive
// as over a bad network: late, with jitter, some lost, some twice, some out
// of order. Reliable datagrams are never lost or doubled and keep their
// order; a "lost" one arrives a round trip late, as if sent again. It draws
// from its own seeded generator and reads time from the clock it is given,
// so a run is the same every time. It impairs one direction (what this side
// sends): give each side one for a link that is bad both ways.

#include <cstdint>
#include <string>

#include "net/channel.h"
#include "net/clock.h"

constexpr int LINK_SIM_LATENCY_MAX = 150;  // ms
constexpr int LINK_SIM_JITTER_MAX = 100;   // ms
constexpr int LINK_SIM_PERCENT_MAX = 10;   // loss, duplication, reordering
// Datagrams on their way at once; a send beyond them fails.
constexpr int LINK_SIM_QUEUE_MAX = 128;

struct link_sim_config {
    int latency_ms = 0;         // time each datagram spends on the way, one way
    int jitter_ms = 0;          // each delay varies by up to this, either side (never below 0)
    int loss_percent = 0;       // unreliable datagrams that never arrive
    int duplicate_percent = 0;  // unreliable datagrams that arrive twice
    int reorder_percent = 0;    // unreliable datagrams held back behind later ones
    uint32_t seed = 1;
};

// A datagram on its way.
struct link_sim_datagram {
    uint64_t due_ms;   // when it is handed to the channel below
    uint32_t order;    // sending order, for datagrams due at the same time
    bool reliable;
    int size;
    uint8_t data[NET_DATAGRAM_MAX];
};

// What happened so far.
struct link_sim_counts {
    long sent, lost, duplicated, reordered, delivered;
};

struct link_sim {
    link_sim_config config;
    net_channel below;
    net_clock clock;
    uint64_t random;             // generator state
    uint32_t next_order;
    uint64_t last_reliable_due;  // reliable datagrams are due in sending order
    link_sim_datagram queue[LINK_SIM_QUEUE_MAX];
    int count;
    link_sim_counts counts;
};

// Reads a configuration such as "latency=100,jitter=20,loss=5" (keys:
// latency, jitter, loss, dup, reorder, seed; any order, each at most once;
// unnamed keys keep their defaults). False with *error naming the word and
// the allowed range.
bool link_sim_parse(const char* text, link_sim_config* out, std::string* error);

// Starts a simulator over below with this clock. False with *error when a
// value lies outside its range. The simulator is large: keep it static or on
// the heap.
bool link_sim_start(link_sim* sim, const link_sim_config& config, net_channel below, net_clock clock,
                    std::string* error);

// The simulator as a channel. Its send queues the datagram (false only when
// the queue is full or the size is out of range); its poll first hands every
// datagram that is due to the channel below, then polls below.
net_channel link_sim_channel(link_sim* sim);

// Hands every datagram that is due to the channel below (poll does this
// too); returns how many went.
int link_sim_release(link_sim* sim);
