/*
 * Carries the network transport over ENet, with a fixed table of slots indexed by link number.
 * open_host or open_connection claims a free slot, starting ENet on first use, and finish_open
 * fills it. poll drains ENet events for one link and returns at most one connect, datagram or
 * disconnect per call, copying data into the slot's buffer. send queues on one of two channels and
 * flushes. close says goodbye, waits briefly, destroys the host and frees the slot. ENet is shut
 * down only when open_links falls to zero.
 */
#include "platform/net/enet_transport.h"

#include <enet/enet.h>

#include <cerrno>
#include <cstring>

namespace {

// What a goodbye carries: why the link ends.
constexpr enet_uint32 GOODBYE_CLOSED = 1;
constexpr enet_uint32 GOODBYE_REFUSED = 2;

constexpr int RELIABLE_CHANNEL = 0;
constexpr int UNRELIABLE_CHANNEL = 1;
constexpr int CHANNELS = 2;
// A host holds its peer plus one slot to answer (refuse) a second.
constexpr int HOST_PEERS = 2;
// Most bytes a peer may keep waiting in this side's buffers.
constexpr size_t WAITING_DATA_MAX = 64 * NET_DATAGRAM_MAX;
// How long close waits for the goodbye to be acknowledged.
constexpr enet_uint32 CLOSE_WAIT_MS = 200;

struct enet_link {
    bool open;
    bool is_host;
    bool accepted;   // a host took its one peer (later ones are refused)
    bool connected;  // the peer is there
    ENetHost* host;
    ENetPeer* peer;
    // The pointer poll returns points here, so it holds only until the next poll on the same link.
    uint8_t buffer[NET_DATAGRAM_MAX];  // the datagram the last poll returned
};

struct enet_state {
    bool initialized;
    int open_links;
    enet_link links[NET_LINKS_MAX];
};

enet_state enet;

// Null for numbers out of range or slots not open, so every entry point does nothing for a bad or
// closed link number.
enet_link* link_at(int link) {
    if (link < 0 || link >= NET_LINKS_MAX || !enet.links[link].open) return nullptr;
    return &enet.links[link];
}

// A free link number, with ENet started; -1 with *error.
int claim_link(std::string* error) {
    // The first closed slot wins; with slots 0 and 2 open, link 1 is claimed.
    int free_link = -1;
    for (int i = 0; i < NET_LINKS_MAX && free_link < 0; ++i)
        if (!enet.links[i].open) free_link = i;
    if (free_link < 0) {
        *error = "too many network links open";
        return -1;
    }
    // A failed start leaves initialized false and the slot unclaimed, so the next open tries
    // again.
    if (!enet.initialized) {
        if (enet_initialize() != 0) {
            *error = "the network library did not start";
            return -1;
        }
        enet.initialized = true;
    }
    return free_link;
}

// The slot is reset to all zero before being marked open; a host starts with no peer, a client
// with the one it dialed.
int finish_open(int index, ENetHost* host, bool is_host, ENetPeer* peer) {
    host->checksum = enet_crc32;
    host->maximumPacketSize = NET_DATAGRAM_MAX;
    host->maximumWaitingData = WAITING_DATA_MAX;
    enet_link& l = enet.links[index];
    l = enet_link{};
    l.open = true;
    l.is_host = is_host;
    l.host = host;
    l.peer = peer;
    ++enet.open_links;
    return index;
}

// Also called after a failed open: that slot was never counted, so ENet stops only if no other
// link is open.
void release_library() {
    if (enet.open_links == 0 && enet.initialized) {
        enet_deinitialize();
        enet.initialized = false;
    }
}

int open_host(uint16_t port, bool loopback_only, std::string* error) {
    int index = claim_link(error);
    if (index < 0) return -1;
    ENetAddress address{};
    address.port = port;
    if (loopback_only) {
        enet_address_set_host_ip(&address, "127.0.0.1");
    } else {
        address.host = ENET_HOST_ANY;
    }
    ENetHost* host = enet_host_create(&address, HOST_PEERS, CHANNELS, 0, 0);
    if (!host) {
        *error = "cannot open port " + std::to_string(port) + ": " + std::strerror(errno);
        release_library();
        return -1;
    }
    return finish_open(index, host, true, nullptr);
}

int open_connection(const char* name, uint16_t port, std::string* error) {
    int index = claim_link(error);
    if (index < 0) return -1;
    ENetAddress address{};
    // The name is resolved before any socket exists, so an unknown host costs nothing to undo but
    // the library.
    if (enet_address_set_host(&address, name) != 0) {
        *error = std::string("unknown host '") + name + "'";
        release_library();
        return -1;
    }
    address.port = port;
    // A null address gives a socket on a port the system picks, with room for one peer.
    ENetHost* host = enet_host_create(nullptr, 1, CHANNELS, 0, 0);
    if (!host) {
        *error = std::string("cannot open a network socket: ") + std::strerror(errno);
        release_library();
        return -1;
    }
    // The checksum must be on before the first datagram leaves.
    host->checksum = enet_crc32;
    // Only starts the handshake; connected is set later, when poll sees ENet report the connect.
    ENetPeer* peer = enet_host_connect(host, &address, CHANNELS, 0);
    if (!peer) {
        enet_host_destroy(host);
        *error = "cannot start a connection";
        release_library();
        return -1;
    }
    return finish_open(index, host, false, peer);
}

int local_port(int link) {
    enet_link* l = link_at(link);
    if (!l) return -1;
    ENetAddress address{};
    // Reads the port back from the bound socket, so a host opened on port 0 learns the one the
    // system chose.
    if (enet_socket_get_address(l->host->socket, &address) != 0) return -1;
    return address.port;
}

// Any data other than the two goodbyes reads as lost.
net_disconnect_reason reason_of(enet_uint32 data) {
    if (data == GOODBYE_CLOSED) return NET_GONE_CLOSED;
    if (data == GOODBYE_REFUSED) return NET_GONE_REFUSED;
    return NET_GONE_LOST;
}

bool poll(int link, net_event* out) {
    enet_link* l = link_at(link);
    if (!l) return false;
    ENetEvent event;
    // A zero timeout never blocks. Events not meant for this link are consumed and skipped, and
    // the first one that is returns at once, leaving later events queued in ENet.
    while (enet_host_service(l->host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // A host's second caller gets the REFUSED goodbye and never reaches the game; its
                // later disconnect is skipped below.
                if (l->is_host && l->accepted) {
                    enet_peer_disconnect(event.peer, GOODBYE_REFUSED);
                    continue;
                }
                if (l->is_host) {
                    l->accepted = true;
                    l->peer = event.peer;
                } else if (event.peer != l->peer) {
                    continue;
                }
                l->connected = true;
                *out = {NET_EVENT_CONNECTED, NET_GONE_LOST, nullptr, 0};
                return true;
            case ENET_EVENT_TYPE_RECEIVE: {
                ENetPacket* packet = event.packet;
                // Only 1 to NET_DATAGRAM_MAX bytes from the connected peer count; every packet is
                // freed here after the copy.
                bool ours = event.peer == l->peer && l->connected && packet->dataLength >= 1 &&
                            packet->dataLength <= static_cast<size_t>(NET_DATAGRAM_MAX);
                int size = static_cast<int>(packet->dataLength);
                if (ours) std::memcpy(l->buffer, packet->data, packet->dataLength);
                enet_packet_destroy(packet);
                if (!ours) continue;
                *out = {NET_EVENT_DATAGRAM, NET_GONE_LOST, l->buffer, size};
                return true;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                // Clearing peer makes send fail from now on.
                if (event.peer != l->peer) continue;
                l->peer = nullptr;
                l->connected = false;
                *out = {NET_EVENT_DISCONNECTED, reason_of(event.data), nullptr, 0};
                return true;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    return false;
}

bool send(int link, const uint8_t* data, int size, bool reliable) {
    enet_link* l = link_at(link);
    // Rejects unknown links, links without a connected peer, and sizes outside 1 to
    // NET_DATAGRAM_MAX.
    if (!l || !l->connected || !l->peer || size < 1 || size > NET_DATAGRAM_MAX) return false;
    ENetPacket* packet = enet_packet_create(data, static_cast<size_t>(size), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!packet) return false;
    if (enet_peer_send(l->peer, reliable ? RELIABLE_CHANNEL : UNRELIABLE_CHANNEL, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    // Sends at once rather than waiting for the next poll to service the host.
    enet_host_flush(l->host);
    return true;
}

void close(int link) {
    enet_link* l = link_at(link);
    if (!l) return;
    if (l->peer && l->connected) {
        // Say goodbye once what was sent has gone (the last messages, such as
        // why the link is closed, must reach the peer), and give it a moment
        // to be acknowledged.
        enet_peer_disconnect_later(l->peer, GOODBYE_CLOSED);
        // The wait is at most CLOSE_WAIT_MS in all: each service gets only the time left, e.g. 150
        // ms after 50 ms spent. It stops early when nothing arrives in that time or this peer's
        // disconnect comes; packets arriving meanwhile are freed unread.
        enet_uint32 started = enet_time_get();
        for (;;) {
            enet_uint32 spent = enet_time_get() - started;
            if (spent >= CLOSE_WAIT_MS) break;
            ENetEvent event;
            if (enet_host_service(l->host, &event, CLOSE_WAIT_MS - spent) <= 0) break;
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            if (event.type == ENET_EVENT_TYPE_DISCONNECT && event.peer == l->peer) break;
        }
    }
    enet_host_destroy(l->host);
    *l = enet_link{};
    // The zeroed slot is free for claim_link again, and ENet stops if this was the last link.
    --enet.open_links;
    release_library();
}

const net_transport ENET_TRANSPORT = {
    "enet", open_host, open_connection, local_port, poll, send, close,
};

}  // namespace

const net_transport* enet_transport() { return &ENET_TRANSPORT; }
