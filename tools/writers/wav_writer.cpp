/*
 * Builds a 44-byte PCM WAV header in a single vector and appends the interleaved samples after it,
 * with every field little-endian.
 */
#include "tools/writers/wav_writer.h"

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void put_id(std::vector<uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

}  // namespace

std::vector<uint8_t> wav_file_bytes(const int16_t* samples, std::size_t frames, int channels, int bits,
                                    uint32_t rate) {
    uint32_t bytes_per_sample = static_cast<uint32_t>(bits / 8);
    uint32_t block = bytes_per_sample * static_cast<uint32_t>(channels);
    // Example: 1000 frames of 16-bit stereo give a block of 4 and 4000 data bytes.
    uint32_t data_bytes = static_cast<uint32_t>(frames) * block;
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    put_id(out, "RIFF");
    // 36 covers the rest of the header after this field: "WAVE" (4), the fmt chunk (8 + 16) and
    // the data chunk header (8), so the example above stores 4036.
    put32(out, 36 + data_bytes);
    put_id(out, "WAVE");
    put_id(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<uint32_t>(channels));
    put32(out, rate);
    put32(out, rate * block);
    put16(out, block);
    put16(out, static_cast<uint32_t>(bits));
    put_id(out, "data");
    put32(out, data_bytes);
    std::size_t count = frames * static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < count; ++i) {
        // Any bits value other than 8 takes the 16-bit path. The top byte, -128..127, is moved
        // into the unsigned range: -32768 stores 0 and 32767 stores 255.
        if (bits == 8) out.push_back(static_cast<uint8_t>((samples[i] >> 8) + 128));
        else put16(out, static_cast<uint16_t>(samples[i]));
    }
    return out;
}
