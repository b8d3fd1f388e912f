// Fuzz target: any bytes as a datagram from the other side. The decoder
// either refuses them or reads a message that writes back to the very same
// bytes; then the datagram reaches a rollback session in the middle of a
// level and a lockstep session in a menu, which must check every number it
// carries and go on playing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "net/lockstep.h"
#include "net/pipe.h"
#include "net/protocol.h"
#include "net/rollback.h"

namespace {

// A game of one number, stepped by both pads.
struct toy_game {
    uint64_t state;
    uint64_t slots[NET_STATE_SLOTS];
};

uint64_t toy_save(void* context, int slot, int) {
    auto* game = static_cast<toy_game*>(context);
    if (slot < 0 || slot >= NET_STATE_SLOTS) std::abort();
    game->slots[slot] = game->state;
    return game->state;
}

void toy_load(void* context, int slot, int) {
    auto* game = static_cast<toy_game*>(context);
    if (slot < 0 || slot >= NET_STATE_SLOTS) std::abort();
    game->state = game->slots[slot];
}

void toy_advance(void* context, const uint16_t pads[2], bool) {
    auto* game = static_cast<toy_game*>(context);
    game->state = game->state * 31 + pads[0] * 7 + pads[1];
}

// A peer on a pipe, taken as connected with its handshake done, so that the
// fuzzed datagram reaches the session.
void connect(net_peer* peer, net_pipe* pipe, net_manual_clock* clock) {
    net_pipe_reset(pipe);
    net_hello hello{};
    net_peer_start(peer, net_pipe_end(pipe, 1), net_clock_manual(clock), NET_ROLE_HOST, hello);
    peer->state = NET_PEER_CONNECTED;
    peer->connected_once = true;
    peer->handshake_done = true;
    peer->round_trip_count = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(NET_DATAGRAM_MAX)) return 0;
    int length = static_cast<int>(size);

    net_message message;
    const char* reason = nullptr;
    if (net_decode(data, length, &message, &reason)) {
        uint8_t again[NET_MESSAGE_MAX];
        int written = net_encode(message, again, sizeof again);
        if (written != length || std::memcmp(again, data, size) != 0) std::abort();
    } else if (!reason) {
        std::abort();  // a refusal always says why
    }

    static auto pipe = std::make_unique<net_pipe>();
    static net_manual_clock clock;
    net_channel other = net_pipe_end(pipe.get(), 0);

    // A level: ten frames played, then the datagram, then ten more.
    static toy_game game;
    game = {};
    net_peer peer;
    connect(&peer, pipe.get(), &clock);
    net_game_callbacks callbacks{&game, toy_save, toy_load, toy_advance, nullptr};
    static rollback_session level;
    rollback_start(&level, &peer, callbacks, 0, 2);
    for (int i = 0; i < 20; ++i) {
        clock.now += 16;
        if (i == 10) other.send(other.self, data, length, false);
        rollback_frame(&level, static_cast<uint16_t>(i));
        if (level.frame < 0 || level.frame > 20) std::abort();
    }

    // A menu: the same datagram among lockstep frames.
    connect(&peer, pipe.get(), &clock);
    lockstep_session menu;
    lockstep_start(&menu, &peer, 1, 3);
    uint16_t pads[2];
    for (int i = 0; i < 10; ++i) {
        clock.now += 16;
        if (i == 2) other.send(other.self, data, length, false);
        lockstep_frame(&menu, 0, pads);
        if (menu.frame < 0 || menu.frame > 10) std::abort();
    }
    return 0;
}
