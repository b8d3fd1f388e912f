#pragma once
// The music stream: one music file at a time (see sound/music_header.h),
// read a little each frame without waiting for the disc, decoded into four
// PCM buffers that the mixer plays in turn, resampled to the output rate.
//
// Threads: music_mix runs inside sound_mix on the sound output's thread;
// everything else runs on the main thread. The main thread fills only a
// buffer whose length is 0 and publishes the length last; the mixer reads
// only buffers with a length and hands each back by setting it to 0. While
// the stream plays the mixer owns the buffer number and the position; while
// it does not, the main thread does. music_stop waits out a block in
// progress before it frees the buffers.

#include <cstdint>

#include "sound/source.h"

constexpr int MUSIC_READ_BYTES = 8192;        // compressed bytes per buffer fill
constexpr int MUSIC_BUFFER_COUNT = 4;
constexpr int MUSIC_BUFFER_SAMPLES = 2 * MUSIC_READ_BYTES;
constexpr int MUSIC_VOLUME_MAX = 512;         // 64 plays the samples unchanged
constexpr int MUSIC_STREAM_WINDOW = 1572864;  // read-ahead the pack keeps for music

// Opens path from the pack file with the music volume setting and the loop
// flag when background music is on in the settings; otherwise nothing.
void music_start(const char* path, int loop);
// Stops any music and opens path from the pack file pack_name as a stream.
// 1 (nothing is read yet), or 0 when the mixer is not started or the file
// does not open.
int music_open(const char* path, const char* pack_name, int volume, int loop);
// The same over a source the stream takes over (closed by music_stop).
int music_open_source(const byte_source& source, int volume, int loop);
// Stops the stream, closes the file and frees its buffers; safe when no
// music is open.
void music_stop();
// The streaming step, once per displayed frame: completes the header over
// as many frames as it takes, then refills the empty buffers with what the
// file already holds. A bad header or a failed seek stops the music.
void music_update();
// Playing volumes of each side, clamped to 0..512.
void music_set_volume(int left, int right);
// A paused stream is neither mixed nor refilled.
void music_pause(int paused);
// 1 once after a new song's header was read, else 0.
int music_new_song();
// Copies the artist and title (each at most 63 characters and a zero, into
// buffers of 64 bytes; either may be nullptr to skip it) and returns 1 while
// a music file is open; 0 when none.
int music_get_info(char* artist, char* title);
// Prints the title of a newly started song when background music and
// "Show music titles" are on.
void music_show_title();

// The mixer's music step: adds the stream into sums (left, right per frame)
// for frames frames. Nothing while not playing or paused.
void music_mix(int32_t* sums, int frames);

// Test seam: called on the mixer's thread with the buffer it found empty,
// before it publishes that the stream stopped, so a test can widen that
// window. nullptr (the default) calls nothing.
using music_stop_hook_fn = void (*)(int buffer);
void music_set_stop_hook(music_stop_hook_fn hook);
// A buffer's length as the mixer sees it (any thread; tests).
uint32_t music_buffer_length(int buffer);

// The stream as the main thread sees it (tests and tools).
struct music_view {
    bool open, header_pending, playing, paused, looping, end_of_file;
    int current;
    uint32_t position, step;
    int left_volume, right_volume;
    uint32_t lengths[MUSIC_BUFFER_COUNT];
};
music_view music_peek();
