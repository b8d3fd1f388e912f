#include "core/timer.h"

#include "seam/platform.h"

namespace {

struct timer_state {
    uint16_t start = 0;
};

timer_state timer;

}  // namespace

int timer_interval_from(uint16_t now, uint16_t* start, int rate) {
    if (rate <= 0) return 0;
    const int per_tick = TIMER_COUNTS_PER_SECOND / rate;
    const int rest = TIMER_COUNTS_PER_SECOND % rate;
    if (per_tick <= 0) return 0;
    // The starting point can run up to `rest` counts ahead of the counter.
    // A counter still behind it has seen no time pass; read as unsigned it
    // would look like a wrap of nearly 65,536 counts (a burst of ticks on
    // displays faster than about 105 Hz). Only that window counts as behind,
    // so a long stall still counts forward as before.
    const int elapsed = static_cast<uint16_t>(now - *start);
    const int ahead_window = rest > per_tick ? rest : per_tick;
    if (elapsed > 0xFFFF - ahead_window) return 0;
    const int ticks = (elapsed + rest) / per_tick;
    *start = static_cast<uint16_t>(*start + ticks * per_tick);
    return ticks;
}

void timer_init() { timer.start = timer_read(); }

uint16_t timer_start_point() { return timer.start; }

void timer_set_start_point(uint16_t start) { timer.start = start; }

uint16_t timer_read() { return platform_timer_read(); }

int timer_get_interval(int rate) { return timer_interval_from(timer_read(), &timer.start, rate); }
