/*
 * Holds the game clock and hands each frame_update call to the installed frame step; until one is
 * set, calls do nothing.
 */
#include "core/frame.h"

uint32_t game_time = 0;
uint32_t all_newkeys = 0;

namespace {

struct frame_state {
    frame_step_fn step = nullptr;
};

frame_state frame_hooks;

}  // namespace

void frame_set_step(frame_step_fn step) { frame_hooks.step = step; }

void frame_update(int in_level, int wait_retrace) {
    if (frame_hooks.step) frame_hooks.step(in_level, wait_retrace);
}
