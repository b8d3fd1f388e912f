#include "sound/wav.h"

#include <climits>
#include <cstring>
#include <new>

namespace {

uint32_t get_u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
int get_u16(const uint8_t* p) { return p[0] | p[1] << 8; }

bool read_exact(byte_source* source, void* buffer, int length) {
    return source_read(source, buffer, length) == length;
}

// Moves forward over bytes of a chunk body. A body that would end past the
// end of the file is a lie about its size: the seek is clamped there, so the
// landing point tells.
bool skip(byte_source* source, uint32_t bytes) {
    if (bytes > static_cast<uint32_t>(INT_MAX)) return false;
    int from = source_seek(source, 0, SOURCE_SEEK_CUR);
    if (from < 0) return false;
    long long want = static_cast<long long>(from) + bytes;
    return source_seek(source, static_cast<int>(bytes), SOURCE_SEEK_CUR) == want;
}

// Reads chunk headers, skipping bodies, until one with the given id.
bool find_chunk(byte_source* source, const char* id, uint32_t* size) {
    for (;;) {
        uint8_t header[8];  // id (4 bytes), body size (32-bit little-endian)
        if (!read_exact(source, header, 8)) return false;
        *size = get_u32(header + 4);
        if (std::memcmp(header, id, 4) == 0) return true;
        if (!skip(source, *size)) return false;
    }
}

}  // namespace

bool wav_read_format(byte_source* source, wav_format* format) {
    uint8_t riff[12];  // "RIFF", size (ignored), "WAVE"
    if (!read_exact(source, riff, 12)) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
    uint32_t size = 0;
    if (!find_chunk(source, "fmt ", &size)) return false;
    if (size < 16) return false;
    uint8_t f[16];  // tag, channels, rate, byte rate, block align, bits
    if (!read_exact(source, f, 16)) return false;
    if (size > 16 && !skip(source, size - 16)) return false;
    format->format_tag = get_u16(f);
    format->channels = get_u16(f + 2);
    format->rate = get_u32(f + 4);
    format->bits = get_u16(f + 14);
    return true;
}

bool wav_find_data(byte_source* source, uint32_t* data_bytes) { return find_chunk(source, "data", data_bytes); }

bool wav_load(byte_source* source, wav_sample* sample) {
    wav_format format;
    if (!wav_read_format(source, &format)) return false;
    if (format.format_tag != WAV_FORMAT_PCM || format.channels != 1 || (format.bits != 8 && format.bits != 16))
        return false;
    uint32_t data_bytes = 0;
    if (!wav_find_data(source, &data_bytes)) return false;
    uint32_t bytes_per_sample = static_cast<uint32_t>(format.bits / 8);
    uint32_t length = data_bytes / bytes_per_sample;
    if (length > WAV_MAX_SAMPLES) length = WAV_MAX_SAMPLES;
    int bytes = static_cast<int>(length * bytes_per_sample);  // at most 2 MB
    uint8_t* data = new (std::nothrow) uint8_t[static_cast<std::size_t>(bytes) + WAV_SILENCE_BYTES];
    if (!data) return false;
    std::memset(data, format.bits == 8 ? 0x80 : 0, static_cast<std::size_t>(bytes) + WAV_SILENCE_BYTES);
    if (bytes > 0 && !read_exact(source, data, bytes)) {
        delete[] data;
        return false;
    }
    sample->data = data;
    sample->length = length;
    sample->bits = format.bits;
    sample->rate = format.rate;
    return true;
}
