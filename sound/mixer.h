#pragma once
// The sample mixer: sound effects loaded from WAV files into 256 slots,
// played on a few channels with per-side volume, priority and speed, mixed
// with the music stream into 16-bit stereo at 48,000 Hz for the sound output.
//
// Threads: sound_mix runs on the sound output's thread; everything else runs
// on the main thread. Channels are handed over through one atomic word each
// (the main thread writes a channel's fields first and publishes the word
// last; the mixer reads the word first), and the main thread waits out a
// block in progress (sound_mix_wait) before it frees anything the mixer
// may be reading.

#include <cstddef>
#include <cstdint>

constexpr int SOUND_SAMPLE_SLOTS = 256;

// Sample ids loaded at start-up (0 while sound is disabled, -1 when a file
// failed to load). Field order is the record's; loading order differs.
struct global_sample_ids {
    int beat, indirect, get, money, fall, jump, punch, one_up, time_over, beep, beep2, bike;
};
extern global_sample_ids global_samples;
constexpr int SOUND_NAME_ENTRIES = 64;
constexpr int SOUND_NAME_MAX = 255;       // longest name kept in the name table
constexpr int SOUND_CHANNELS_MIN = 2;
constexpr int SOUND_CHANNELS_MAX = 64;
constexpr int SOUND_VOLUME_MAX = 64;      // channel volume that plays a sample unchanged
constexpr int SOUND_OUTPUT_RATE = 48000;
constexpr int SOUND_MIX_BUFFER_INTS = 65536;  // interleaved left/right sums
constexpr uint32_t SOUND_NOT_STARTED = 0xFFFFFFFFu;  // sound_elapsed_ms while stopped

// Initialises the mixer with channel_count channels (raised to 2, lowered to
// 64): runs sound_exit, allocates the mix buffer, clears the channels and the
// samples, and registers sound_mix with the sound output. 1, or 0 when the
// mix buffer cannot be allocated. The mixer stays stopped until sound_start.
int sound_init(int channel_count);
// Removes the mixer from the sound output, stops, frees the mix buffer and
// every sample. Safe when never initialised.
void sound_exit();
// Starts mixing; bits must be 8 or 16 and frequency 11025, 22050 or 44100,
// though the output is 48,000 Hz whatever they are. 1, or 0 (mixer stopped)
// when not initialised or the arguments are not one of those.
int sound_start(int bits, int frequency);
// Stops the music and every channel; the mixer then leaves its output alone.
void sound_stop();

// Loads a mono 8- or 16-bit PCM WAV from the pack file into the lowest free
// slot. The sample id (0..255), or -1 when not initialised, all slots are
// used or the file is missing or not such a WAV.
int sound_load_sample(const char* path, const char* pack_name);
// The same from size bytes in memory (tools and tests); the bytes are copied.
int sound_load_sample_memory(const void* data, std::size_t size);
// Stops the channels playing the sample, then frees it. Ids outside 0..255
// and calls while not initialised do nothing.
void sound_unload_sample(int sample);
// The sample loaded from path (exact, case-sensitive match of earlier
// calls), loading it from the pack file pack_name the first time. -1 when it
// does not load, the 64 names are used, or path is longer than 255.
int sound_sample_by_name(const char* path);

// Plays a sample on the highest free channel, else on the channel of lowest
// priority when that is not above priority (ties: the lowest number).
// Volumes are clamped to 0..64; speed is in percent of the natural rate (0 =
// 100). The channel number, or -1 (not initialised, no such sample, or every
// channel holds a stronger sound).
int sound_play_sample(int sample, uint32_t priority, int left, int right, int speed);
// Frees a channel; numbers outside the channel count do nothing.
void sound_stop_channel(int channel);
// 1 while the channel plays, else 0 (also for numbers outside the count).
int sound_channel_playing(int channel);

// The mixer (sound output thread): fills frames samples of left and right;
// silence while the mixer is not started.
void sound_mix(int16_t* left, int16_t* right, int frames);
// Returns once no block that began before the call is still being mixed.
void sound_mix_wait();
// Milliseconds of output mixed since the previous call, the remainder kept
// for the next; SOUND_NOT_STARTED while the mixer is not started.
uint32_t sound_elapsed_ms();

// Mixer state for the other sound units.
bool sound_initialised();
bool sound_started();
