#pragma once
// An in-process pair of channels: what one end sends, the other end polls,
// at once and without loss. Two sessions in one program (tests, tools) talk
// through it, usually with a link simulator on each end for a bad network.

#include <cstdint>

#include "net/channel.h"

// Datagrams waiting in one direction; a send to a full direction fails.
constexpr int NET_PIPE_QUEUE_MAX = 256;

struct net_pipe_datagram {
    int size;
    uint8_t data[NET_DATAGRAM_MAX];
};

// One direction: a ring of datagrams on their way to an end.
struct net_pipe_queue {
    net_pipe_datagram items[NET_PIPE_QUEUE_MAX];
    int head;
    int count;
};

struct net_pipe;
// What an end's channel points at.
struct net_pipe_port {
    net_pipe* pipe;
    int end;
};

struct net_pipe {
    net_pipe_port port[2];      // the channels' contexts, set by net_pipe_end
    net_pipe_queue to[2];       // to[end]: datagrams waiting for that end
    bool told_connected[2];     // the end has polled its NET_EVENT_CONNECTED
    bool closed[2];             // the end was closed: the other one hears of it
    bool told_closed[2];        // the end has polled the other's NET_EVENT_DISCONNECTED
    net_pipe_datagram taken[2]; // the datagram an end polled last (what its event points at)
};

// Empties both directions; each end's first poll reports NET_EVENT_CONNECTED.
void net_pipe_reset(net_pipe* pipe);
// The channel of end 0 or 1. The pipe must outlive it.
net_channel net_pipe_end(net_pipe* pipe, int end);
// Closes an end: its sends fail, and the other end polls
// NET_EVENT_DISCONNECTED (NET_GONE_CLOSED) after what was already sent.
void net_pipe_close(net_pipe* pipe, int end);
