#pragma once
// Writes PCM WAV files as bytes: "RIFF", "WAVE", a 16-byte "fmt " chunk and a
// "data" chunk. For tests, tools and the demo generator.

#include <cstddef>
#include <cstdint>
#include <vector>

// frames x channels interleaved values in -32768..32767. 16-bit files store
// them as they are; 8-bit files store value / 256 + 128 (unsigned).
std::vector<uint8_t> wav_file_bytes(const int16_t* samples, std::size_t frames, int channels, int bits,
                                    uint32_t rate);
