/*
 * Decodes IMA ADPCM codes by moving the predictor and step index held in the caller's state, so a
 * stream can be decoded across several calls.
 */
#include "sound/adpcm.h"

const int8_t adpcm_index_table[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

const int16_t adpcm_step_table[ADPCM_INDEX_MAX + 1] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

int16_t adpcm_decode_code(adpcm_state* state, int code) {
    code &= 15;
    // The step comes from the index before this code moves it. From a reset state, code 5 uses
    // step 7: difference 0 + 7 + 1 = 8, predictor 8, index 4.
    int step = adpcm_step_table[state->index];
    int index = state->index + adpcm_index_table[code];
    // The index is clamped to 0..88 so the next lookup stays inside the step table.
    state->index = static_cast<uint8_t>(index < 0 ? 0 : index > ADPCM_INDEX_MAX ? ADPCM_INDEX_MAX : index);
    int difference = step >> 3;
    if (code & 4) difference += step;
    if (code & 2) difference += step >> 1;
    if (code & 1) difference += step >> 2;
    int predictor = state->predictor + ((code & 8) ? -difference : difference);
    // The predictor saturates at the 16-bit limits instead of wrapping.
    state->predictor = static_cast<int16_t>(predictor < -32768 ? -32768 : predictor > 32767 ? 32767 : predictor);
    return state->predictor;
}

void adpcm_decode(adpcm_state* state, const uint8_t* in, int bytes, int16_t* out) {
    for (int i = 0; i < bytes; ++i) {
        *out++ = adpcm_decode_code(state, in[i] >> 4);
        *out++ = adpcm_decode_code(state, in[i] & 15);
    }
}
