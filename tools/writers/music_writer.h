#pragma once
// Writes music files: the 160-byte header (sound/music_header.h) and IMA
// ADPCM sound data. The encoder steers the engine's own decoder state code by
// code, so what the engine decodes is exactly what the encoder predicted.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/adpcm.h"

// The code that moves the decoder in state closest to sample (the standard
// IMA choice); the state is advanced by decoding that code.
int adpcm_encode_sample(adpcm_state* state, int sample);
// count samples from a reset state, two codes a byte, the high nibble first.
// An odd count is completed by repeating the last sample.
std::vector<uint8_t> adpcm_encode(const int16_t* samples, std::size_t count);

// A header: texts longer than 63 characters are cut; nullptr is empty.
void music_header_build(const char* artist, const char* title, uint32_t rate, uint32_t data_offset,
                        uint8_t* bytes);
// A whole mono music file: header, then the encoded samples at offset 160.
std::vector<uint8_t> music_file_bytes(const int16_t* samples, std::size_t count, uint32_t rate, const char* artist,
                                      const char* title);
