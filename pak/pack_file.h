#pragma once
// The file layer under the pack reader and its block cache: one open pack
// file, read at absolute offsets. The reader owns the file it is given and
// closes it when the pack is closed. Tests build their own layer to count,
// delay or fail block reads.

#include <cstdint>
#include <vector>

struct pack_file_ops {
    // Reads up to length bytes at offset into buffer. Returns the bytes read,
    // fewer than length only at the end of the file, or -1 when the read
    // fails. Blocking: the data is in buffer when the call returns.
    int (*read)(void* context, int64_t offset, void* buffer, int length);
    // 1 when the previous request has finished, 0 while it is still under
    // way (the cache then comes back at its next step). Never waits.
    int (*ready)(void* context);
    // Releases the context; nullptr when there is nothing to release.
    void (*close)(void* context);
};

// An open pack file: its operations, their context and the file's size S.
struct pack_file {
    const pack_file_ops* ops = nullptr;
    void* context = nullptr;
    int64_t size = 0;
};

// Opens path for reading and finds its size. Returns true and fills *file, or
// false with *error set to the failing call's negative error number (the
// open's or the size's).
bool pack_file_open_path(const char* path, pack_file* file, int* error);

// A pack file held in memory: a copy of bytes, released by pack_file_close.
pack_file pack_file_from_memory(const uint8_t* bytes, std::size_t size);
pack_file pack_file_from_memory(const std::vector<uint8_t>& bytes);

// Reads length bytes at offset; -1 on failure or an empty file (no ops).
int pack_file_read(const pack_file& file, int64_t offset, void* buffer, int length);
// 1 when the previous request has finished (always 1 for a file without ops).
int pack_file_ready(const pack_file& file);
// Closes the file and empties *file; safe on an empty one.
void pack_file_close(pack_file* file);
