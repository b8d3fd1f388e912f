#pragma once
// One displayed frame: draw, present, read the pads, and advance game_time
// by whole ticks (200 a second, 100 in a completed level, at most 100 a frame).

#include <cstdint>

constexpr int TICKS_PER_SECOND = 200;
constexpr int TICKS_PER_SECOND_COMPLETE = 100;
constexpr int MAX_TICKS_PER_FRAME = 100;

// The game clock in ticks; each screen resets it when it begins.
extern uint32_t game_time;
// Union of both players' newly pressed game keys of the current frame.
extern uint32_t all_newkeys;

// One frame. in_level: called by the level loop. wait_retrace: the palette
// changed for this frame.
void frame_update(int in_level, int wait_retrace);

// Presents main_screen, through video_screen when one exists.
void frame_present_main();

// Fades picture and music to nothing (64 steps, 24 a second), stops the music.
void screen_fade_out();

// The palette values of one fade step (0..63) for the given settings.
struct fade_step_values {
    int gamma_red, gamma_green, gamma_blue;
    int bright_red, bright_green, bright_blue;
};
fade_step_values fade_step(int step, int gamma_setting, int brightness_setting);
