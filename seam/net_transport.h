#pragma once
// The network seam: what the engine asks of the machine's network for online
// play. A transport moves datagrams between this program and one peer; the
// engine sees links by number and never the library underneath. One
// transport is installed at start-up (none: the game is offline only).

#include <cstdint>
#include <string>

// Largest datagram a transport carries. Bigger ones are refused on sending
// and dropped on receipt, before anything reads them.
constexpr int NET_DATAGRAM_MAX = 1024;
// Links one transport keeps open at once (a host and a joiner in one
// program, as tests use them, take two).
constexpr int NET_LINKS_MAX = 4;

enum net_event_kind : uint8_t {
    NET_EVENT_CONNECTED = 1,     // the peer is there: datagrams can be sent
    NET_EVENT_DATAGRAM = 2,      // one datagram from the peer: data, size
    NET_EVENT_DISCONNECTED = 3,  // the peer is gone (or never came): reason
};

enum net_disconnect_reason : uint8_t {
    NET_GONE_LOST = 0,     // no answer: the connection timed out or never started
    NET_GONE_CLOSED = 1,   // the peer closed the link
    NET_GONE_REFUSED = 2,  // the host already has its peer and refused this one
};

// One happening on a link. data points into the transport's own buffer and
// stays valid until the next poll or close of that link; size is 0 to
// NET_DATAGRAM_MAX. reason is set for NET_EVENT_DISCONNECTED only.
struct net_event {
    net_event_kind kind;
    net_disconnect_reason reason;
    const uint8_t* data;
    int size;
};

// A transport: every function must be set. A link is a number from 0 to
// NET_LINKS_MAX - 1 handed out by host or connect; a host link takes one peer
// and refuses every later one. Nothing blocks except close, which may wait a
// moment (bounded) for the goodbye to leave.
struct net_transport {
    const char* name;
    // Opens a host on port (0: any free port), reachable on 127.0.0.1 only or
    // on every address of the machine. The link, or -1 with *error.
    int (*host)(uint16_t port, bool loopback_only, std::string* error);
    // Starts a connection to host:port (a name or an address); the link, or
    // -1 with *error. The connection is made later: poll reports
    // NET_EVENT_CONNECTED, or NET_EVENT_DISCONNECTED when it fails.
    int (*connect)(const char* host, uint16_t port, std::string* error);
    // The port the link's socket is bound to; -1 for a link that is not open.
    int (*local_port)(int link);
    // The next event of the link into *event; false when none is waiting (or
    // the link is not open).
    bool (*poll)(int link, net_event* event);
    // Sends size bytes to the link's peer, reliably (delivered once, in the
    // order of reliable sends) or not (may be lost). False when the link has
    // no connected peer or size is outside 1..NET_DATAGRAM_MAX.
    bool (*send)(int link, const uint8_t* data, int size, bool reliable);
    // Says goodbye to the peer, if any, and frees the link. Safe on a link
    // that is not open.
    void (*close)(int link);
};

// Installs the machine's transport (nullptr: none). main installs one.
void net_set_transport(const net_transport* transport);
// The installed transport, or nullptr when the program has none.
const net_transport* net_get_transport();
