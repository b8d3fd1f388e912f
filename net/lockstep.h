#pragma once
// The lockstep session: menus, scenes and tallies played by two sides in
// step. A frame is played only once both sides' pads of it are known; this
// side's pad takes effect `delay` frames later, so that in a steady link it
// has arrived by then and neither side waits. Numbers its session on the
// peer like the rollback session does (both sides run the same sessions in
// the same order).

#include <cstdint>

#include "net/input_queue.h"
#include "net/peer.h"

// Largest delay chosen from a round trip (frames).
constexpr int LOCKSTEP_DELAY_MAX = 12;

enum lockstep_status : uint8_t {
    LOCKSTEP_READY = 0,   // pads hold both sides' pads of the next frame: play it
    LOCKSTEP_WAIT,        // the peer's pad of the next frame is not here yet: play nothing
    LOCKSTEP_PEER_GONE,   // the peer left or was lost (lockstep_message): said once, later
                          // calls are READY with the peer's pad at 0
};

struct lockstep_session {
    net_peer* peer;
    int local_player;  // 0: this side is player 1 (the host), 1: player 2
    int delay;
    uint16_t session;
    net_input_queue inputs;
    int frame;         // the next frame to play
    bool alone;
    const char* message;
};

// The delay for a round trip: the one-way trip in frames plus 2 for jitter,
// from 1 to LOCKSTEP_DELAY_MAX (4 when the trip is unknown).
int lockstep_choose_delay(int round_trip_ms);

// Starts the next session on peer (whose handshake is done). delay: frames,
// or -1 to choose it from the peer's round trip.
void lockstep_start(lockstep_session* session, net_peer* peer, int local_player, int delay);

// One displayed frame with this side's pad. READY fills pads (pads[0]
// player 1, pads[1] player 2); otherwise pads are left alone. A pad given
// while waiting is not kept.
lockstep_status lockstep_frame(lockstep_session* session, uint16_t local_pad, uint16_t pads[2]);

// Ends the session when the game flow moves on: sends this side's remaining
// pads reliably, so the peer can finish its frames too.
void lockstep_end(lockstep_session* session);

// Why LOCKSTEP_PEER_GONE came, in one line ("" before).
const char* lockstep_message(const lockstep_session* session);
