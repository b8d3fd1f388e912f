/*
 * Keeps the connection to the other side. net_peer_receive drains the channel and turns connection
 * events into state changes. It decodes datagrams and handles hellos, setup, pings, pongs and
 * quits itself, so only other messages reach the caller, and only once the handshake is done.
 * net_peer_tick times out a joiner that got no answer, marks a silent peer lost and sends pings;
 * their echoed stamps become round-trip samples. net_peer_handshake drains messages, compares
 * hellos and finishes after enough samples. Leaving WAITING or CONNECTED for a gone state goes
 * through mark_gone, which keeps the first reason.
 */
#include "net/peer.h"

#include <cstdio>

namespace {

uint64_t now_of(const net_peer* peer) { return net_now(peer->clock); }

// The first gone state stays: a QUIT that set LEFT is not turned into LOST by a later disconnect.
void mark_gone(net_peer* peer, net_peer_state state) {
    if (!net_peer_gone(peer)) peer->state = state;
}

// A ring: the ninth sample overwrites index 0, and the count stops at NET_ROUND_TRIP_SAMPLES.
void record_round_trip(net_peer* peer, int ms) {
    peer->round_trips[peer->round_trip_next] = ms;
    peer->round_trip_next = (peer->round_trip_next + 1) % NET_ROUND_TRIP_SAMPLES;
    if (peer->round_trip_count < NET_ROUND_TRIP_SAMPLES) ++peer->round_trip_count;
}

void send_hello(net_peer* peer) {
    net_message hello{};
    hello.type = NET_MSG_HELLO;
    hello.hello = peer->mine;
    net_peer_send(peer, hello, true);
}

// Unreliable: a lost ping or pong only costs one sample, and the next ping follows
// NET_PING_INTERVAL_MS later.
void send_stamp(net_peer* peer, net_message_type type, uint32_t stamp) {
    net_message m{};
    m.type = type;
    m.stamp = stamp;
    net_peer_send(peer, m, false);
}

// The first difference between two hellos, in one line; "" when they agree.
std::string hello_difference(const net_hello& mine, const net_hello& theirs) {
    char line[160];
    if (theirs.protocol != mine.protocol) {
        std::snprintf(line, sizeof line, "the other side speaks network protocol %u, this side %u",
                      unsigned{theirs.protocol}, unsigned{mine.protocol});
    } else if (theirs.engine_major != mine.engine_major || theirs.engine_minor != mine.engine_minor) {
        // The engine version is printed in hex, with the minor part as four hex digits.
        std::snprintf(line, sizeof line, "the other side runs engine V%X.%04X, this side V%X.%04X",
                      unsigned{theirs.engine_major}, unsigned{theirs.engine_minor}, unsigned{mine.engine_major},
                      unsigned{mine.engine_minor});
    } else if (theirs.pack_checksum != mine.pack_checksum) {
        std::snprintf(line, sizeof line, "the other side plays another pack (checksum %08x there, %08x here)",
                      unsigned{theirs.pack_checksum}, unsigned{mine.pack_checksum});
    } else {
        return "";
    }
    return line;
}

// What a peer's words tell of the connection itself. False when the
// message is for the session instead.
bool handle_own(net_peer* peer, const net_message& m, uint64_t now) {
    switch (m.type) {
        case NET_MSG_HELLO:
            // Only the first hello is kept; repeats sent until acknowledged change nothing.
            if (!peer->hello_heard) {
                peer->theirs = m.hello;
                peer->hello_heard = true;
            }
            return true;
        case NET_MSG_SETUP:
            // Kept whenever it comes: the peer may say it while this side
            // still measures its round trips.
            if (!peer->setup_heard) {
                peer->setup = m.setup;
                peer->setup_heard = true;
            }
            return true;
        case NET_MSG_PING:
            // The stamp goes back unchanged so the sender can subtract it from its own clock.
            send_stamp(peer, NET_MSG_PONG, m.stamp);
            return true;
        case NET_MSG_PONG: {
            // Only answers to this side's own clock make sense: a stamp from
            // the future or older than the silence limit is ignored.
            uint32_t elapsed = static_cast<uint32_t>(now) - m.stamp;
            if (elapsed <= static_cast<uint32_t>(NET_SILENCE_LOST_MS)) record_round_trip(peer, static_cast<int>(elapsed));
            return true;
        }
        case NET_MSG_QUIT:
            peer->quit_heard = true;
            peer->quit = m.quit;
            // mark_gone keeps any earlier gone state.
            mark_gone(peer, m.quit.reason == NET_QUIT_REFUSED ? NET_PEER_REFUSED : NET_PEER_LEFT);
            return true;
        default:
            return false;
    }
}

}  // namespace

void net_peer_start(net_peer* peer, net_channel channel, net_clock clock, net_peer_role role, net_hello mine) {
    *peer = net_peer{};
    peer->channel = channel;
    peer->clock = clock;
    peer->role = role;
    peer->state = NET_PEER_WAITING;
    peer->mine = mine;
    // Overwritten, so a caller cannot announce another protocol.
    peer->mine.protocol = NET_PROTOCOL_VERSION;
    // started_ms is the base of the joiner's connect timeout, and also the first last_heard_ms.
    peer->started_ms = now_of(peer);
    peer->last_heard_ms = peer->started_ms;
    net_rate_reset(&peer->bytes_sent, peer->started_ms);
}

net_handshake_status net_peer_handshake(net_peer* peer, std::string* message) {
    net_message m;
    // Before the handshake is done, net_peer_receive returns no session messages. After it, this
    // loop reads them and drops them.
    while (net_peer_receive(peer, &m)) {
        // A session message before this side's session starts is early: its
        // sender sends it again until this side answers.
    }
    // Ticks after draining, so the silence check sees what just arrived.
    net_peer_tick(peer);
    // Checked before anything else: a finished handshake reports DONE even if the peer later goes.
    if (peer->handshake_done) return NET_HANDSHAKE_DONE;
    if (peer->hello_heard) {
        std::string difference = hello_difference(peer->mine, peer->theirs);
        if (!difference.empty()) {
            if (!net_peer_gone(peer)) net_peer_quit(peer, NET_QUIT_REFUSED);
            // Set directly because net_peer_quit just marked the peer LEFT, and mark_gone would
            // keep that.
            peer->state = NET_PEER_REFUSED;
            *message = difference;
            return NET_HANDSHAKE_FAILED;
        }
    }
    if (net_peer_gone(peer)) {
        *message = net_peer_gone_text(peer);
        return NET_HANDSHAKE_FAILED;
    }
    // The first ping leaves at connect and the rest every NET_PING_INTERVAL_MS, so the third
    // sample comes at the earliest about 200 ms plus one round trip after connecting.
    if (peer->hello_heard && peer->round_trip_count >= NET_HANDSHAKE_ROUND_TRIPS) {
        peer->handshake_done = true;
        return NET_HANDSHAKE_DONE;
    }
    return NET_HANDSHAKE_WAITING;
}

bool net_peer_receive(net_peer* peer, net_message* out) {
    net_event event;
    // Once the peer is gone the channel is not polled again, so nothing after a quit or disconnect
    // is read.
    while (!net_peer_gone(peer) && peer->channel.poll(peer->channel.self, &event)) {
        uint64_t now = now_of(peer);
        switch (event.kind) {
            case NET_EVENT_CONNECTED:
                // Only the first CONNECTED event acts. It sends the hello and the first ping at
                // once instead of waiting for a tick.
                if (peer->state == NET_PEER_WAITING) {
                    peer->state = NET_PEER_CONNECTED;
                    peer->connected_once = true;
                    peer->last_heard_ms = now;
                    send_hello(peer);
                    send_stamp(peer, NET_MSG_PING, static_cast<uint32_t>(now));
                    peer->last_ping_ms = now;
                }
                break;
            case NET_EVENT_DISCONNECTED:
                mark_gone(peer, event.reason == NET_GONE_REFUSED  ? NET_PEER_REFUSED
                                : event.reason == NET_GONE_CLOSED ? NET_PEER_LEFT
                                                                  : NET_PEER_LOST);
                return false;
            case NET_EVENT_DATAGRAM: {
                // Datagrams before the CONNECTED event are dropped.
                if (peer->state != NET_PEER_CONNECTED) break;
                const char* reason = nullptr;
                if (!net_decode(event.data, event.size, out, &reason)) {
                    ++peer->rejected;
                    peer->last_rejection = reason;
                    break;
                }
                // Only datagrams that decode count as hearing from the peer for the silence limit.
                peer->last_heard_ms = now;
                if (handle_own(peer, *out, now)) break;
                // Session messages that come before the handshake is done are dropped here.
                if (!peer->handshake_done) break;
                return true;
            }
        }
    }
    return false;
}

void net_peer_tick(net_peer* peer) {
    uint64_t now = now_of(peer);
    // Only a joiner times out; a host in WAITING waits without limit.
    if (peer->state == NET_PEER_WAITING && peer->role == NET_ROLE_JOINER &&
        now - peer->started_ms >= static_cast<uint64_t>(NET_CONNECT_TIMEOUT_MS)) {
        mark_gone(peer, NET_PEER_LOST);
        return;
    }
    if (peer->state != NET_PEER_CONNECTED) return;
    if (now - peer->last_heard_ms >= static_cast<uint64_t>(NET_SILENCE_LOST_MS)) {
        mark_gone(peer, NET_PEER_LOST);
        return;
    }
    if (now - peer->last_ping_ms >= static_cast<uint64_t>(NET_PING_INTERVAL_MS)) {
        send_stamp(peer, NET_MSG_PING, static_cast<uint32_t>(now));
        peer->last_ping_ms = now;
    }
}

bool net_peer_send(net_peer* peer, const net_message& message, bool reliable) {
    uint8_t bytes[NET_MESSAGE_MAX];
    // Bytes are counted only after the channel accepted them; an encoding failure sends nothing.
    int size = net_encode(message, bytes, NET_MESSAGE_MAX);
    if (size < 0) return false;
    if (!peer->channel.send(peer->channel.self, bytes, size, reliable)) return false;
    net_rate_add(&peer->bytes_sent, now_of(peer), size);
    return true;
}

void net_peer_quit(net_peer* peer, net_quit_reason reason, int frame) {
    net_message quit{};
    quit.type = NET_MSG_QUIT;
    quit.quit = {reason, frame};
    // The quit is sent only while connected; either way the peer becomes LEFT unless it was
    // already gone.
    if (peer->state == NET_PEER_CONNECTED) net_peer_send(peer, quit, true);
    mark_gone(peer, NET_PEER_LEFT);
}

// Pre-increment: the first session is 1, so 0 keeps meaning none yet.
uint16_t net_peer_next_session(net_peer* peer) { return ++peer->session; }

const char* net_peer_gone_text(const net_peer* peer) {
    switch (peer->state) {
        case NET_PEER_WAITING:
        case NET_PEER_CONNECTED: return "";
        case NET_PEER_LEFT:
            // LEFT without a QUIT message means the channel reported a close.
            if (!peer->quit_heard) return "the other player closed the connection";
            return peer->quit.reason == NET_QUIT_DESYNC ? "the other side found the two games apart"
                                                        : "the other player left";
        case NET_PEER_LOST:
            // LOST before any connection comes from the joiner's connect timeout.
            if (!peer->connected_once) return "no answer from the host";
            return "lost the other player: it went silent";
        case NET_PEER_REFUSED:
            return peer->quit_heard ? "the other side refused the game" : "the host already has a player";
    }
    return "";
}

int net_peer_round_trip(const net_peer* peer) {
    // The ring fills from index 0 and the count stops at its size, so the first round_trip_count
    // entries are exactly the samples. Example: 100, 120 and 110 give 110.
    if (peer->round_trip_count == 0) return -1;
    long sum = 0;
    for (int i = 0; i < peer->round_trip_count; ++i) sum += peer->round_trips[i];
    return static_cast<int>(sum / peer->round_trip_count);
}

long net_peer_bytes_per_second(net_peer* peer) { return net_rate_per_second(&peer->bytes_sent, now_of(peer)); }

int net_one_way_frames(int round_trip_ms) {
    // Rounds up: 100 ms gives (6000 + 1999) / 2000 = 3 and 101 ms gives 8059 / 2000 = 4.
    if (round_trip_ms <= 0) return 0;
    // Half the round trip in 1/60 s frames, rounded up: ms * 60 / 2000.
    return (round_trip_ms * 60 + 1999) / 2000;
}
