#include "net/input_queue.h"

static_assert((NET_INPUT_RING & (NET_INPUT_RING - 1)) == 0, "the pad ring is indexed with a mask");
static_assert(NET_INPUT_AHEAD_MAX + NET_INPUT_RUN_MAX <= NET_INPUT_RING, "a run ahead still fits the ring");

void input_queue_reset(net_input_queue* queue) {
    *queue = net_input_queue{};
    queue->peer_frame = -1;
}

void input_queue_add_local(net_input_queue* queue, uint16_t pad) {
    queue->local[queue->local_next & (NET_INPUT_RING - 1)] = pad;
    ++queue->local_next;
}

bool input_queue_outgoing(const net_input_queue* queue, uint16_t session, int current_frame, int advantage,
                          net_input_run* run) {
    int first = queue->peer_has;
    // Pads older than the ring are gone; a peer that far behind cannot be
    // caught up, and the sessions never let it fall so far.
    if (first < queue->local_next - NET_INPUT_RING) return false;
    int count = queue->local_next - first;
    if (count <= 0) return false;
    if (count > NET_INPUT_RUN_MAX) count = NET_INPUT_RUN_MAX;
    run->session = session;
    run->first_frame = first;
    run->count = count;
    run->ack_frame = queue->remote_next - 1;
    run->sender_frame = current_frame;
    run->advantage = static_cast<int8_t>(advantage < -128 ? -128 : advantage > 127 ? 127 : advantage);
    for (int i = 0; i < count; ++i) run->pads[i] = input_queue_local(queue, first + i);
    return true;
}

int input_queue_take(net_input_queue* queue, const net_input_run& run, int current_frame, const char** reason) {
    int end = run.first_frame + run.count;  // no overflow: the decoder bounds both
    // The peer sends from the first frame it has not heard acknowledged,
    // which is never past what this side has.
    if (run.first_frame > queue->remote_next) {
        *reason = "input run leaves a gap";
        return -1;
    }
    if (end > current_frame + NET_INPUT_AHEAD_MAX || run.sender_frame > current_frame + NET_INPUT_AHEAD_MAX) {
        *reason = "input run too far ahead";
        return -1;
    }
    if (run.ack_frame >= queue->local_next) {
        *reason = "input ack of frames never sent";
        return -1;
    }
    if (run.ack_frame + 1 > queue->peer_has) queue->peer_has = run.ack_frame + 1;
    // Runs can arrive out of order: only the newest says where the peer is.
    if (run.sender_frame >= queue->peer_frame) {
        queue->peer_frame = run.sender_frame;
        queue->peer_advantage = run.advantage;
    }
    int added = 0;
    for (int frame = queue->remote_next; frame < end; ++frame) {
        queue->remote[frame & (NET_INPUT_RING - 1)] = run.pads[frame - run.first_frame];
        ++added;
    }
    queue->remote_next += added;
    return added;
}
