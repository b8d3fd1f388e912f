/*
 * One process-wide transport pointer, replaced by net_set_transport and read by net_get_transport.
 */
#include "seam/net_transport.h"

namespace {

const net_transport* installed_transport = nullptr;

}  // namespace

void net_set_transport(const net_transport* transport) { installed_transport = transport; }

const net_transport* net_get_transport() { return installed_transport; }
