#pragma once
// Both sides' pad masks of one session, frame by frame: this side's, added
// once a frame, and the peer's, confirmed in order as its input runs arrive.
// Every run this side sends repeats all frames the peer has not yet
// acknowledged, so a lost datagram costs nothing but a frame of delay.
// Shared by the lockstep and the rollback session.

#include <cstdint>

#include "net/protocol.h"

// Frames of pads each side keeps (a power of two).
constexpr int NET_INPUT_RING = 128;
// Furthest ahead of this side's current frame a peer's frame number may lie:
// an honest peer stays within its delay and the rollback window of it.
constexpr int NET_INPUT_AHEAD_MAX = 64;

struct net_input_queue {
    uint16_t local[NET_INPUT_RING];   // this side's pads, at frame % NET_INPUT_RING
    int local_next;                   // this side's pads are known below this frame
    uint16_t remote[NET_INPUT_RING];  // the peer's pads, at frame % NET_INPUT_RING
    int remote_next;                  // the peer's pads are confirmed below this frame
    int peer_has;                     // the peer has this side's pads below this frame
    int peer_frame;                   // the peer's current frame as it last said (-1: not yet)
    int peer_advantage;               // frames the peer reckons it runs ahead of this side
};

void input_queue_reset(net_input_queue* queue);

// Adds this side's pad for frame local_next.
void input_queue_add_local(net_input_queue* queue, uint16_t pad);

// This side's pad of a frame in [local_next - NET_INPUT_RING, local_next).
inline uint16_t input_queue_local(const net_input_queue* queue, int frame) {
    return queue->local[frame & (NET_INPUT_RING - 1)];
}
// The peer's pad of a frame in [remote_next - NET_INPUT_RING, remote_next).
inline uint16_t input_queue_remote(const net_input_queue* queue, int frame) {
    return queue->remote[frame & (NET_INPUT_RING - 1)];
}

// Fills *run with this side's pads the peer has not acknowledged (at most
// NET_INPUT_RUN_MAX, oldest first), the ack of the peer's pads, this side's
// frame and advantage. False when the peer has every pad already.
bool input_queue_outgoing(const net_input_queue* queue, uint16_t session, int current_frame, int advantage,
                          net_input_run* run);

// Takes a run from the peer, checked against this side's frame: returns how
// many frames it confirmed (0 for a run that brings nothing new), or -1 when
// its numbers cannot come from an honest peer, with *reason (nothing is
// kept then).
int input_queue_take(net_input_queue* queue, const net_input_run& run, int current_frame, const char** reason);
