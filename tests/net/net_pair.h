#pragma once
// Two sides of an online game inside one test: a pipe between them, a link
// simulator on each end (so both directions are bad alike) and one clock
// that the test moves by a frame at a time.

#include <memory>
#include <string>

#include "net/clock.h"
#include "net/link_sim.h"
#include "net/peer.h"
#include "net/pipe.h"

struct net_pair {
    net_manual_clock clock;
    net_pipe pipe;
    link_sim sim[2];
    net_peer peer[2];  // 0: the host, 1: the joiner
    int frames = 0;
};

inline net_hello test_hello(uint32_t pack = 0xC0FFEE) { return {0, 1, 0x28, pack}; }

// A pair over a link with this configuration each way; the second side's
// simulator draws from the next seed. Peers start with the hellos given.
inline std::unique_ptr<net_pair> make_pair(const link_sim_config& config, net_hello host = test_hello(),
                                           net_hello joiner = test_hello()) {
    auto pair = std::make_unique<net_pair>();
    pair->clock.now = 1000;
    net_pipe_reset(&pair->pipe);
    for (int side = 0; side < 2; ++side) {
        link_sim_config c = config;
        c.seed = config.seed + static_cast<uint32_t>(side);
        std::string error;
        link_sim_start(&pair->sim[side], c, net_pipe_end(&pair->pipe, side), net_clock_manual(&pair->clock), &error);
        net_peer_start(&pair->peer[side], link_sim_channel(&pair->sim[side]), net_clock_manual(&pair->clock),
                       side == 0 ? NET_ROLE_HOST : NET_ROLE_JOINER, side == 0 ? host : joiner);
    }
    return pair;
}

// Moves the clock by one frame: 16, 17, 17 ms, which makes 1/60 s on average.
inline void pair_next_frame(net_pair* pair) {
    pair->clock.now += pair->frames % 3 == 0 ? 16 : 17;
    ++pair->frames;
}

// Runs both handshakes until both are over (or max_frames passed); the
// statuses and messages of both sides come back.
struct handshake_result {
    net_handshake_status status[2];
    std::string message[2];
};
inline handshake_result pair_handshake(net_pair* pair, int max_frames = 600) {
    handshake_result r{{NET_HANDSHAKE_WAITING, NET_HANDSHAKE_WAITING}, {}};
    for (int i = 0; i < max_frames; ++i) {
        for (int side = 0; side < 2; ++side) {
            net_handshake_status status = net_peer_handshake(&pair->peer[side], &r.message[side]);
            if (r.status[side] == NET_HANDSHAKE_WAITING) r.status[side] = status;
        }
        if (r.status[0] != NET_HANDSHAKE_WAITING && r.status[1] != NET_HANDSHAKE_WAITING) break;
        pair_next_frame(pair);
    }
    return r;
}
