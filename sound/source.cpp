/*
 * Sends each read, seek, end test and close to the pack calls when the source holds a pack handle,
 * and otherwise serves them from a caller-owned memory block with its own position. A source with
 * neither is closed and answers -1. On memory, source_read_available can be held to
 * available_per_read bytes per call.
 */
#include "sound/source.h"

#include <climits>
#include <cstring>

#include "pak/pack.h"

namespace {

// An empty memory source still counts, as source_from_memory never leaves data null.
bool is_memory(const byte_source* s) { return s->pack_handle < 0 && s->data; }

int memory_read(byte_source* s, void* buffer, int length) {
    if (length <= 0) return 0;
    int left = s->size - s->position;
    int n = length < left ? length : left;
    if (n <= 0) return 0;
    std::memcpy(buffer, s->data + s->position, static_cast<std::size_t>(n));
    s->position += n;
    return n;
}

}  // namespace

byte_source source_from_pack(int handle) {
    byte_source s;
    s.pack_handle = handle;
    return s;
}

byte_source source_from_memory(const void* data, std::size_t size) {
    byte_source s;
    // An empty buffer still makes an open source: point at a static byte.
    static const uint8_t empty = 0;
    s.data = data ? static_cast<const uint8_t*>(data) : &empty;
    // The size is cut to fit the int fields; any bytes past INT_MAX are out of reach.
    s.size = size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
    return s;
}

int source_read(byte_source* s, void* buffer, int length) {
    if (s->pack_handle >= 0) return pack_read(s->pack_handle, buffer, length);
    if (!is_memory(s)) return -1;
    return memory_read(s, buffer, length);
}

int source_read_available(byte_source* s, void* buffer, int length) {
    if (s->pack_handle >= 0) return pack_read_available(s->pack_handle, buffer, length);
    if (!is_memory(s)) return -1;
    if (s->available_per_read > 0 && length > s->available_per_read) length = s->available_per_read;
    return memory_read(s, buffer, length);
}

int source_seek(byte_source* s, int offset, int whence) {
    if (s->pack_handle >= 0) return pack_seek(s->pack_handle, offset, whence);
    if (!is_memory(s)) return -1;
    long long base;
    switch (whence) {
        case SOURCE_SEEK_SET: base = 0; break;
        case SOURCE_SEEK_CUR: base = s->position; break;
        case SOURCE_SEEK_END: base = s->size; break;
        default: return -1;
    }
    // Adding in long long keeps base plus offset from overflowing int; with size 100,
    // SOURCE_SEEK_END and offset 10 give 110, clamped to 100.
    long long p = base + offset;
    if (p < 0) p = 0;
    if (p > s->size) p = s->size;
    s->position = static_cast<int>(p);
    return s->position;
}

int source_eof(byte_source* s) {
    if (s->pack_handle >= 0) return pack_eof(s->pack_handle);
    if (!is_memory(s)) return -1;
    return s->position >= s->size ? 1 : 0;
}

void source_close(byte_source* s) {
    if (s->pack_handle >= 0) pack_close(s->pack_handle);
    *s = byte_source{};
}
