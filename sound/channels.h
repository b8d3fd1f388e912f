#pragma once
// The mixer's channels: which sample each one plays, where, how fast and how
// loud. The public calls (sound_play_sample, sound_stop_channel) are declared
// in sound/mixer.h.

#include <cstdint>

// Frees every channel and sets their count (2..64; the caller clamps).
void channels_reset(int count);
// The channel count set by the last reset.
int channels_count();
// Frees every channel.
void channels_stop_all();
// Frees the channels that play the sample.
void channels_stop_sample(int sample);
// Mixer thread: adds every playing channel into sums (left, right per
// frame) for frames frames, moving positions and freeing finished channels.
void channels_mix(int32_t* sums, int frames);

// The step, in source samples per output frame with 12 fractional bits, of
// a sample of the given rate played at speed percent (100 = natural rate).
uint32_t channel_step(int speed, uint32_t rate);
// Fields of a channel as the main thread last set them (tests).
struct channel_view {
    bool playing;
    int sample;
    uint32_t priority;
    int left, right;
    uint32_t position, step;
};
channel_view channel_peek(int channel);
