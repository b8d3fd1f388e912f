/*
 * Two net_clock sources: steady_clock read in whole milliseconds, and a manual clock that returns
 * the now of a net_manual_clock, which must outlive the clock.
 */
#include "net/clock.h"

#include <chrono>

namespace {

uint64_t real_now(void*) {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

uint64_t manual_now(void* self) { return static_cast<net_manual_clock*>(self)->now; }

}  // namespace

net_clock net_clock_real() { return {real_now, nullptr}; }

net_clock net_clock_manual(net_manual_clock* clock) { return {manual_now, clock}; }
