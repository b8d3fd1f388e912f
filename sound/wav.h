#pragma once
// WAV files: the RIFF "WAVE" layout with a "fmt " chunk and a "data" chunk;
// every other chunk is skipped. The engine plays 8-bit unsigned and 16-bit
// signed little-endian mono PCM.

#include <cstdint>

#include "sound/source.h"

constexpr uint32_t WAV_MAX_SAMPLES = 1048575;  // longer data is cut to this
constexpr int WAV_SILENCE_BYTES = 8;           // silence kept after the samples
constexpr int WAV_FORMAT_PCM = 1;

// The "fmt " fields the readers check.
struct wav_format {
    int format_tag = 0;
    int channels = 0;
    uint32_t rate = 0;
    int bits = 0;
};

// A loaded sound: length samples as stored in the file (8-bit unsigned or
// 16-bit signed little-endian) followed by WAV_SILENCE_BYTES of silence
// (0x80 or 0). data is new[]-allocated and owned by whoever holds the sound.
struct wav_sample {
    uint8_t* data = nullptr;
    uint32_t length = 0;
    int bits = 0;
    uint32_t rate = 0;
};

// Reads "RIFF", the size and "WAVE", then chunk headers up to "fmt ", and its
// 16 bytes of format (a longer chunk's rest is skipped). false when a header
// cannot be read, the ids do not match, a "fmt " chunk is shorter than 16
// bytes or a chunk claims to run past the end of the file.
bool wav_read_format(byte_source* source, wav_format* format);
// Goes on reading chunk headers up to "data"; leaves the source at its first
// byte and gives the chunk's size in bytes. false as wav_read_format.
bool wav_find_data(byte_source* source, uint32_t* data_bytes);
// The whole load of an engine sound: mono PCM of 8 or 16 bits, at most
// WAV_MAX_SAMPLES samples, read in one piece. false (nothing allocated) for
// anything else or a short read. Does not close the source.
bool wav_load(byte_source* source, wav_sample* sample);
