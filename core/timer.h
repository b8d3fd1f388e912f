#pragma once
// The hardware timer behind the game clock: a 16-bit counter at 15,750
// counts a second, read once per presented frame.

#include <cstdint>

constexpr int TIMER_COUNTS_PER_SECOND = 15750;

// Restarts the count: the starting point becomes the counter now.
void timer_init();
// The counter's low 16 bits.
uint16_t timer_read();
// Whole ticks at rate ticks a second since the last call; the remainder is
// kept. A counter that has not yet caught up with the starting point counts
// as no time passed (so fast displays do not run in bursts).
int timer_get_interval(int rate);

// The starting point the next interval is counted from, and setting it (the
// game state's save and restore).
uint16_t timer_start_point();
void timer_set_start_point(uint16_t start);

// The arithmetic itself over an explicit starting point (tests use it).
int timer_interval_from(uint16_t now, uint16_t* start, int rate);
