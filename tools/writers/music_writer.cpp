/*
 * Builds music files in memory: a fixed-size header followed by IMA ADPCM data. Each 4-bit code is
 * formed from the current decoder state and then passed to adpcm_decode_code, so the encoder's
 * predictor and step index track the decoder's. music_file_bytes sets the header's data offset to
 * the header size and appends the output of adpcm_encode directly after the header.
 */
#include "tools/writers/music_writer.h"

#include <cstring>

#include "sound/music_header.h"

namespace {

// Little-endian: v = 0x01020304 gives the bytes 04 03 02 01.
void put_u32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void put_text(uint8_t* field, const char* text) {
    if (!text) return;
    std::size_t n = std::strlen(text);
    // At most MUSIC_TEXT_SIZE - 1 bytes are copied and no terminator is written; the field still
    // ends in a zero because music_header_build clears the whole header first.
    if (n > MUSIC_TEXT_SIZE - 1) n = MUSIC_TEXT_SIZE - 1;
    std::memcpy(field, text, n);
}

}  // namespace

int adpcm_encode_sample(adpcm_state* state, int sample) {
    int step = adpcm_step_table[state->index];
    int difference = sample - state->predictor;
    int code = 0;
    if (difference < 0) {
        code = 8;
        difference = -difference;
    }
    // The magnitude bits come from comparisons against step, step/2 and step/4 in turn: with step
    // 7, predictor 0 and sample 10, a difference of 10 sets 4 and leaves 3, then 3 sets 2 and
    // leaves 0, so the code is 6.
    if (difference >= step) {
        code |= 4;
        difference -= step;
    }
    if (difference >= step >> 1) {
        code |= 2;
        difference -= step >> 1;
    }
    if (difference >= step >> 2) code |= 1;
    adpcm_decode_code(state, code);
    return code;
}

std::vector<uint8_t> adpcm_encode(const int16_t* samples, std::size_t count) {
    std::vector<uint8_t> out((count + 1) / 2);
    adpcm_state state;
    for (std::size_t i = 0; i < out.size(); ++i) {
        int first = samples[2 * i];
        int second = 2 * i + 1 < count ? samples[2 * i + 1] : first;
        int high = adpcm_encode_sample(&state, first);
        int low = adpcm_encode_sample(&state, second);
        out[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return out;
}

void music_header_build(const char* artist, const char* title, uint32_t rate, uint32_t data_offset,
                        uint8_t* bytes) {
    std::memset(bytes, 0, MUSIC_HEADER_SIZE);
    std::memcpy(bytes, MUSIC_MAGIC, sizeof MUSIC_MAGIC);
    put_text(bytes + 16, artist);
    put_text(bytes + 80, title);
    put_u32(bytes + 144, MUSIC_VERSION);
    put_u32(bytes + 148, rate);
    put_u32(bytes + 152, 1);
    put_u32(bytes + 156, data_offset);
}

std::vector<uint8_t> music_file_bytes(const int16_t* samples, std::size_t count, uint32_t rate, const char* artist,
                                      const char* title) {
    std::vector<uint8_t> out(MUSIC_HEADER_SIZE);
    music_header_build(artist, title, rate, MUSIC_HEADER_SIZE, out.data());
    std::vector<uint8_t> data = adpcm_encode(samples, count);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}
