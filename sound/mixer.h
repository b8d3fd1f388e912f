#pragma once
// The sample mixer: samples, channels and the mix into 16-bit stereo.

// Initialises the mixer with channel_count channels (2..64); 1 or 0.
int sound_init(int channel_count);
// Starts playback; bits 8 or 16, frequency 11025, 22050 or 44100; 1 or 0.
int sound_start(int bits, int frequency);
// Leaves the output, stops and frees the mix buffer and every sample.
void sound_exit();
// Loads (once) the WAV at path from the pack file; sample id or -1.
int sound_sample_by_name(const char* path);
