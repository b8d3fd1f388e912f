/*
 * Builds a channel over a transport link, with the link number stored in self itself. Both
 * callbacks look up the installed transport on every call and return false when there is none.
 */
#include "net/channel.h"

#include <cstdint>

namespace {

int link_of(void* self) { return static_cast<int>(reinterpret_cast<intptr_t>(self)); }

bool transport_poll(void* self, net_event* event) {
    const net_transport* transport = net_get_transport();
    return transport && transport->poll(link_of(self), event);
}

bool transport_send(void* self, const uint8_t* data, int size, bool reliable) {
    const net_transport* transport = net_get_transport();
    return transport && transport->send(link_of(self), data, size, reliable);
}

}  // namespace

net_channel net_channel_transport(int link) {
    return {transport_poll, transport_send, reinterpret_cast<void*>(static_cast<intptr_t>(link))};
}
