#pragma once
// IMA ADPCM: 4-bit codes, each moving a 16-bit predictor by a step that
// adapts through an index into the standard 89-entry step table. The music
// stream decodes with it; the music encoder steers the very same state.

#include <cstdint>

constexpr int ADPCM_INDEX_MAX = 88;

extern const int8_t adpcm_index_table[16];
extern const int16_t adpcm_step_table[ADPCM_INDEX_MAX + 1];

// The decoder state; a reset state is predictor 0 and step index 0.
struct adpcm_state {
    int16_t predictor = 0;
    uint8_t index = 0;
};

// Decodes one 4-bit code (low 4 bits of code) and returns the new sample.
int16_t adpcm_decode_code(adpcm_state* state, int code);
// Decodes bytes codes into 2 x bytes samples at out, the high nibble of each
// byte first.
void adpcm_decode(adpcm_state* state, const uint8_t* in, int bytes, int16_t* out);
