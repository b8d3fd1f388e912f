/*
 * Runs a lockstep session over a peer. Each frame reads the peer's LOCKSTEP messages into the
 * input queue, ticks the peer, adds this side's pad so the queue stays `delay` frames ahead, and
 * sends what input_queue_outgoing puts in the message. A frame is played only once the remote pad
 * for it is in the queue. lockstep_start must come before lockstep_frame. Once the peer is gone,
 * `alone` is set and frames play with the remote pad at 0.
 */
#include "net/lockstep.h"

namespace {

void send_inputs(lockstep_session* s, bool reliable) {
    if (s->alone || net_peer_gone(s->peer)) return;
    net_message m{};
    m.type = NET_MSG_LOCKSTEP;
    if (input_queue_outgoing(&s->inputs, s->session, s->frame, 0, &m.input)) net_peer_send(s->peer, m, reliable);
}

void read_messages(lockstep_session* s) {
    net_message m;
    while (net_peer_receive(s->peer, &m)) {
        // Other message types and other session numbers are skipped, so datagrams of an earlier
        // session never feed this queue.
        if (m.type != NET_MSG_LOCKSTEP || m.input.session != s->session) continue;
        const char* reason = nullptr;
        if (input_queue_take(&s->inputs, m.input, s->frame, &reason) < 0) {
            ++s->peer->rejected;
            s->peer->last_rejection = reason;
        }
    }
}

}  // namespace

int lockstep_choose_delay(int round_trip_ms) {
    // -1 from net_peer_round_trip means no round trip is known yet.
    if (round_trip_ms < 0) return 4;
    // Example: 100 ms gives (6000 + 1999) / 2000 = 3 frames one way, plus 2, so a delay of 5.
    int delay = net_one_way_frames(round_trip_ms) + 2;
    return delay > LOCKSTEP_DELAY_MAX ? LOCKSTEP_DELAY_MAX : delay;
}

void lockstep_start(lockstep_session* session, net_peer* peer, int local_player, int delay) {
    lockstep_session& s = *session;
    s = lockstep_session{};
    s.peer = peer;
    s.local_player = local_player == 1 ? 1 : 0;
    if (delay < 0) delay = lockstep_choose_delay(net_peer_round_trip(peer));
    // Clamps to 1..LOCKSTEP_DELAY_MAX: 0 becomes 1 and 20 becomes 12.
    s.delay = delay < 1 ? 1 : delay > LOCKSTEP_DELAY_MAX ? LOCKSTEP_DELAY_MAX : delay;
    s.session = net_peer_next_session(peer);
    input_queue_reset(&s.inputs);
    // The frames before this side's first pad takes effect carry none.
    for (int i = 0; i < s.delay; ++i) input_queue_add_local(&s.inputs, 0);
    // A peer already gone makes the session alone from the start, so LOCKSTEP_PEER_GONE is never
    // returned and frames never wait.
    s.alone = net_peer_gone(peer);
    s.message = "";
}

lockstep_status lockstep_frame(lockstep_session* session, uint16_t local_pad, uint16_t pads[2]) {
    lockstep_session* s = session;
    read_messages(s);
    net_peer_tick(s->peer);
    if (!s->alone && net_peer_gone(s->peer)) {
        s->alone = true;
        s->message = net_peer_gone_text(s->peer);
        return LOCKSTEP_PEER_GONE;
    }
    // Keep this side's pads `delay` frames ahead of the frame played.
    if (s->inputs.local_next <= s->frame + s->delay) input_queue_add_local(&s->inputs, local_pad);
    send_inputs(s, false);
    // Example with delay 3: start adds pads 0..2, and frame 0 adds pad 3. After one call while
    // waiting at frame f, local_next is f + 4, so later pads are not added until the frame
    // advances.
    if (!s->alone && s->frame >= s->inputs.remote_next) return LOCKSTEP_WAIT;
    pads[s->local_player] = input_queue_local(&s->inputs, s->frame);
    // The remote pad can only be missing here when alone, and then it is 0.
    pads[1 - s->local_player] = s->frame < s->inputs.remote_next ? input_queue_remote(&s->inputs, s->frame) : 0;
    ++s->frame;
    return LOCKSTEP_READY;
}

// Reliable, so pads whose unreliable sends were lost still reach the peer.
void lockstep_end(lockstep_session* session) { send_inputs(session, true); }

const char* lockstep_message(const lockstep_session* session) { return session->message; }
