/*
 * Turns the raw 160-byte music header into a music_header and judges whether the stream can play
 * it. Texts are copied with a forced zero and numbers are read little-endian. All fields are
 * filled even when the header is then rejected.
 */
#include "sound/music_header.h"

#include <cstring>

namespace {

uint32_t get_u32(const uint8_t* p) {
    // Little-endian: the bytes 00 00 01 00 give 0x10000.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void copy_text(char* out, const uint8_t* field) {
    std::memcpy(out, field, MUSIC_TEXT_SIZE - 1);
    out[MUSIC_TEXT_SIZE - 1] = '\0';
}

}  // namespace

bool music_header_parse(const uint8_t* bytes, music_header* header) {
    copy_text(header->artist, bytes + 16);
    copy_text(header->title, bytes + 80);
    header->version = get_u32(bytes + 144);
    header->rate = get_u32(bytes + 148);
    header->channels = get_u32(bytes + 152);
    header->data_offset = get_u32(bytes + 156);
    // The magic is compared as text: it ends at its zero byte.
    if (std::strncmp(reinterpret_cast<const char*>(bytes), MUSIC_MAGIC, MUSIC_MAGIC_SIZE) != 0) return false;
    // Both rate limits are inclusive, so 11025 and 44100 themselves pass.
    return header->version == MUSIC_VERSION && header->channels == 1 && header->rate >= MUSIC_RATE_MIN &&
           header->rate <= MUSIC_RATE_MAX;
}
