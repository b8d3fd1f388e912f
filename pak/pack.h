#pragma once
// The pack file: one archive holding every data file of a game, found
// through its last four bytes, read through the block cache.

#include <cstdint>

constexpr int PACK_HANDLE_COUNT = 8;

// Opens the pack file at path (once, at start-up) under the display name
// pack_name (the name every loader passes back). Halts with the reader's
// message when the file cannot be used.
void pack_system_open(const char* path, const char* pack_name);
// Closes the pack file and forgets its directory; safe when none is open.
void pack_system_close();

// Handle 0..7, or -1 when no handle is free or the name is not in the pack.
int pack_open_stream(const char* name, const char* pack_name, int window, int prefetch);
int pack_open(const char* name, const char* pack_name);
// Bytes copied, 0 at the end, -1 for a bad handle. pack_read waits for the
// cache; pack_read_available copies only what the cache already holds.
int pack_read(int handle, void* buffer, int length);
int pack_read_available(int handle, void* buffer, int length);
// New position (clamped to 0..size), or -1 for a bad handle or whence.
int pack_seek(int handle, int offset, int whence);
// 1 at or past the end, 0 before, -1 for a bad handle.
int pack_eof(int handle);
// 0, or -1 for a bad handle.
int pack_close(int handle);

// One step of the block cache; the video present calls it once per frame.
void pack_cache_step();
