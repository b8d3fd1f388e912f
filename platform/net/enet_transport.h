#pragma once
// The network transport over ENet (UDP): the only code that sees ENet. Two
// channels per link, one reliable and ordered, one unreliable. Datagrams
// carry ENet's checksum, so stray bytes sent to the port are dropped there.

#include "seam/net_transport.h"

// The transport; main installs it with net_set_transport.
const net_transport* enet_transport();
