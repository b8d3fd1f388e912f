#pragma once
// A channel: where one side's datagrams go and come from. A session talks
// to its peer only through one, so the same session runs over the installed
// transport, over the link simulator, or over an in-process pipe in tests.

#include <cstdint>

#include "seam/net_transport.h"

struct net_channel {
    // The next event into *event (its data valid until the next poll); false
    // when nothing is waiting.
    bool (*poll)(void* self, net_event* event);
    // Sends one datagram; false when it cannot go (no peer, too big).
    bool (*send)(void* self, const uint8_t* data, int size, bool reliable);
    void* self;
};

// A channel over a link of the installed transport. The link number is kept
// in the channel itself; no transport installed: every call fails.
net_channel net_channel_transport(int link);
