#pragma once
// The game clock and the frame step every screen calls. The frame itself
// (draw, present, read the pads, run the ticks) belongs to the spine, which
// installs it at start-up; the screens of the game flow call frame_update
// once per displayed frame and measure their waits in ticks of game_time.

#include <cstdint>

constexpr int TICKS_PER_SECOND = 200;
constexpr int TICKS_PER_SECOND_COMPLETE = 100;
constexpr int MAX_TICKS_PER_FRAME = 100;

// The game clock in ticks; each screen resets it when it begins.
extern uint32_t game_time;
// Union of both players' newly pressed game keys of the current frame.
extern uint32_t all_newkeys;

// One displayed frame: runs the installed frame step. in_level: called by
// the level loop. wait_retrace: the palette changed for this frame. Without
// an installed step nothing happens.
void frame_update(int in_level, int wait_retrace);

using frame_step_fn = void (*)(int in_level, int wait_retrace);
// Installs the frame step (nullptr uninstalls it).
void frame_set_step(frame_step_fn step);
