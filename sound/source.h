#pragma once
// Where the sound side reads its files from: a file inside the pack, or bytes
// in memory (tools, tests and fuzzing). The calls behave like the pack
// file's own, so the WAV reader and the music stream do not care which.

#include <cstddef>
#include <cstdint>

constexpr int SOURCE_SEEK_SET = 0;  // offset from the start
constexpr int SOURCE_SEEK_CUR = 1;  // offset from the current position
constexpr int SOURCE_SEEK_END = 2;  // offset from the end

struct byte_source {
    int pack_handle = -1;           // >= 0: a pack file handle this source owns
    const uint8_t* data = nullptr;  // otherwise these bytes (not owned)
    int size = 0;
    int position = 0;
    // Memory only: the most bytes one source_read_available hands out (0: no
    // limit), so tests can play a slow disc.
    int available_per_read = 0;
};

// A source over an open pack handle; closing the source closes the handle.
byte_source source_from_pack(int handle);
// A source over size bytes the caller keeps alive (cut to 2 GB - 1).
byte_source source_from_memory(const void* data, std::size_t size);

// Bytes copied (fewer at the end), 0 at the end, -1 for a closed source.
int source_read(byte_source* source, void* buffer, int length);
// Like source_read, but takes only what is already at hand: may return
// fewer bytes, or 0, before the end.
int source_read_available(byte_source* source, void* buffer, int length);
// New position, clamped to 0..size; -1 for a closed source or a bad whence.
int source_seek(byte_source* source, int offset, int whence);
// 1 at or past the end, 0 before, -1 for a closed source.
int source_eof(byte_source* source);
// Closes the pack handle (if any) and empties the source; safe to repeat.
void source_close(byte_source* source);
