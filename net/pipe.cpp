/*
 * Builds two channels over one shared pipe. An end's send copies the datagram into the ring of the
 * other end. An end's poll reports CONNECTED once, then the datagrams waiting for it in order,
 * then the other end's close once. The reliable flag is ignored, since nothing is lost on the way.
 */
#include "net/pipe.h"

#include <cstring>

namespace {

bool pipe_poll(void* self, net_event* event) {
    auto* e = static_cast<net_pipe_port*>(self);
    net_pipe* pipe = e->pipe;
    // A closed end polls nothing more, not even datagrams still waiting for it.
    if (pipe->closed[e->end]) return false;
    if (!pipe->told_connected[e->end]) {
        pipe->told_connected[e->end] = true;
        *event = {NET_EVENT_CONNECTED, NET_GONE_LOST, nullptr, 0};
        return true;
    }
    net_pipe_queue& queue = pipe->to[e->end];
    if (queue.count > 0) {
        net_pipe_datagram& taken = pipe->taken[e->end];
        // Copied out so the sender can reuse the ring slot; the event's pointer stays valid until
        // this end's next datagram poll.
        taken = queue.items[queue.head];
        queue.head = (queue.head + 1) % NET_PIPE_QUEUE_MAX;
        --queue.count;
        *event = {NET_EVENT_DATAGRAM, NET_GONE_LOST, taken.data, taken.size};
        return true;
    }
    // The close is reported only once the ring is empty, so datagrams sent before it arrive first.
    if (pipe->closed[1 - e->end] && !pipe->told_closed[e->end]) {
        pipe->told_closed[e->end] = true;
        *event = {NET_EVENT_DISCONNECTED, NET_GONE_CLOSED, nullptr, 0};
        return true;
    }
    return false;
}

bool pipe_send(void* self, const uint8_t* data, int size, bool) {
    auto* e = static_cast<net_pipe_port*>(self);
    net_pipe* pipe = e->pipe;
    if (pipe->closed[e->end] || pipe->closed[1 - e->end]) return false;
    if (size < 1 || size > NET_DATAGRAM_MAX) return false;
    net_pipe_queue& queue = pipe->to[1 - e->end];
    if (queue.count == NET_PIPE_QUEUE_MAX) return false;
    // The free slot after the last one: head 250 with count 10 gives slot 4.
    net_pipe_datagram& item = queue.items[(queue.head + queue.count) % NET_PIPE_QUEUE_MAX];
    item.size = size;
    std::memcpy(item.data, data, static_cast<size_t>(size));
    ++queue.count;
    return true;
}

}  // namespace

// port and taken are left as they are; net_pipe_end sets port.
void net_pipe_reset(net_pipe* pipe) {
    for (int end = 0; end < 2; ++end) {
        pipe->to[end].head = 0;
        pipe->to[end].count = 0;
        pipe->told_connected[end] = false;
        pipe->closed[end] = false;
        pipe->told_closed[end] = false;
    }
}

net_channel net_pipe_end(net_pipe* pipe, int end) {
    // The port lives in the pipe, so the channel's pointer stays valid as long as the pipe does.
    pipe->port[end] = {pipe, end};
    return {pipe_poll, pipe_send, &pipe->port[end]};
}

void net_pipe_close(net_pipe* pipe, int end) { pipe->closed[end] = true; }
