#pragma once
// The other side of an online game: the channel to it, the handshake, its
// round trip, when it was last heard and whether it is still there. The
// sessions (lockstep for menus, rollback for levels) sit on one peer and
// read their messages through it; the peer answers pings, measures the round
// trip and notices a peer that went quiet, left or closed the link.
//
// Use: net_peer_start once the transport's host or connect gave a link, then
// call net_peer_handshake once a frame until it is done; then run sessions
// one after another (both sides run the same ones in the same order, which
// numbers them alike).

#include <cstdint>
#include <string>

#include "net/channel.h"
#include "net/clock.h"
#include "net/protocol.h"
#include "net/rate.h"

// A ping goes out this often while connected.
constexpr int NET_PING_INTERVAL_MS = 100;
// A peer not heard from for this long is lost. Counted from the last
// datagram that arrived, which left the peer up to a trip earlier: 4.5 s
// keeps the report within 5 s of the peer's last word on any link up to
// 150 ms and 100 ms of jitter.
constexpr int NET_SILENCE_LOST_MS = 4500;
// A joiner gives up when the host has not answered in this time.
constexpr int NET_CONNECT_TIMEOUT_MS = 10000;
// Round trips the handshake measures before it is done (the sessions choose
// their input delay from them).
constexpr int NET_HANDSHAKE_ROUND_TRIPS = 3;
// The round trip is the mean of this many last measurements.
constexpr int NET_ROUND_TRIP_SAMPLES = 8;

enum net_peer_role : uint8_t {
    NET_ROLE_HOST = 0,    // player 1: waits for a joiner
    NET_ROLE_JOINER = 1,  // player 2: connects to a host
};

enum net_peer_state : uint8_t {
    NET_PEER_WAITING = 0,  // no connection yet
    NET_PEER_CONNECTED,    // connected (the handshake may still be running)
    NET_PEER_LEFT,         // the peer quit or closed the link
    NET_PEER_LOST,         // the peer went silent, or the link broke
    NET_PEER_REFUSED,      // the host already had a player, or a side refused the handshake
};

enum net_handshake_status : uint8_t {
    NET_HANDSHAKE_WAITING = 0,  // call again next frame
    NET_HANDSHAKE_DONE,         // both sides agree; sessions may start
    NET_HANDSHAKE_FAILED,       // *message says why, in one line; close the link
};

struct net_peer {
    net_channel channel;
    net_clock clock;
    net_peer_role role;
    net_peer_state state;
    bool connected_once;       // the connection was made at some time
    net_hello mine;            // what this side said of itself
    net_hello theirs;          // what the peer said (valid once hello_heard)
    bool hello_heard;
    bool handshake_done;
    net_setup setup;              // what the peer brings to the game (valid once setup_heard)
    bool setup_heard;
    net_quit quit;                // why the peer quit, valid once quit_heard
    bool quit_heard;
    uint64_t started_ms;
    uint64_t last_heard_ms;       // last valid message from the peer
    uint64_t last_ping_ms;
    int round_trips[NET_ROUND_TRIP_SAMPLES];  // ms, newest at round_trip_next - 1
    int round_trip_count;
    int round_trip_next;
    uint16_t session;             // number of the session running (0: none yet)
    net_rate bytes_sent;
    long rejected;                // datagrams refused by the decoder
    const char* last_rejection;   // why the last one was (a static text), or nullptr
};

// Starts a peer over a channel: the transport link a host or connect gave,
// or a simulator or pipe around it. mine.protocol is set here.
void net_peer_start(net_peer* peer, net_channel channel, net_clock clock, net_peer_role role, net_hello mine);

// Runs the handshake, once a frame: says hello when connected, compares the
// peer's hello with this side's (protocol version, engine version, pack
// checksum, in that order) and measures NET_HANDSHAKE_ROUND_TRIPS round
// trips. On a mismatch both sides fail, each with a line that says which
// differs. Once done it goes on answering the peer (a side that finishes
// first keeps calling it until its first session starts, so the other side
// can finish too).
net_handshake_status net_peer_handshake(net_peer* peer, std::string* message);

// The next message for the running session (INPUT, LOCKSTEP, CHECKSUM,
// PAUSE) into *out; false when none is waiting. Everything else is handled
// here: connection events, hellos, pings and pongs, quits. A datagram the
// decoder refuses is counted and dropped.
bool net_peer_receive(net_peer* peer, net_message* out);

// Once a frame, after the messages were read: sends a ping when one is due
// and marks a peer lost that was silent too long.
void net_peer_tick(net_peer* peer);

// Encodes and sends a message; false when it could not go.
bool net_peer_send(net_peer* peer, const net_message& message, bool reliable);

// Tells the peer this side leaves (reliably; frame: where a desync was
// found, else -1) and stops talking to it.
void net_peer_quit(net_peer* peer, net_quit_reason reason, int frame = -1);

// Starts the next session and returns its number: both sides count alike.
uint16_t net_peer_next_session(net_peer* peer);

// True once the peer is no longer there (left, lost or refused).
inline bool net_peer_gone(const net_peer* peer) { return peer->state >= NET_PEER_LEFT; }

// Why the peer is gone, in words a player reads ("the other player left"),
// or "" while it is there.
const char* net_peer_gone_text(const net_peer* peer);

// Mean round trip of the last measurements in ms, or -1 before the first.
int net_peer_round_trip(const net_peer* peer);

// Bytes sent in the last whole second.
long net_peer_bytes_per_second(net_peer* peer);

// Frames a message takes one way, rounded up, from the round trip (0 when
// unknown). A frame is 1/60 s.
int net_one_way_frames(int round_trip_ms);
