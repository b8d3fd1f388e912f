#pragma once
// The sound output: a device at 48,000 Hz, 16-bit stereo, whose thread runs
// the registered mixer in blocks of at most 1,920 frames.

#include "seam/platform.h"

// Prepares the output (the mixer is not yet running).
void sound_output_start();
// Registers the mixer (starts it) or nullptr (stops it; silence).
void sound_output_set_mixer(platform_mixer_fn mixer);
// Output volume 0..16383 (the "Sound volume" setting 0..15 times 2047);
// the gain is linear in the setting: setting / 15, 15 and above full.
void sound_output_set_volume(int value);
// The gain a volume value gives.
float sound_output_gain(int value);
