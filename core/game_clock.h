#pragma once
// The game clock. The screens of the game flow call the frame step
// (game/frame.h) once per displayed frame and measure their waits in ticks
// of game_time.

#include <cstdint>

constexpr int TICKS_PER_SECOND = 200;
constexpr int TICKS_PER_SECOND_COMPLETE = 100;
constexpr int MAX_TICKS_PER_FRAME = 100;

// The game clock in ticks; each screen resets it when it begins.
extern uint32_t game_time;
// Union of both players' newly pressed game keys of the current frame.
extern uint32_t all_newkeys;
