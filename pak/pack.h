#pragma once
// The pack file: one archive holding every data file of a game, found
// through its last four bytes, read through the block cache. One pack is
// open at a time; every loader names it (pack_name) when it opens a file.

#include <cstdint>
#include <string>
#include <vector>

#include "pak/pack_file.h"

constexpr int PACK_NAME_SIZE = 4096;  // a whole path of the machine
// The pack-file name every loader passes (default "vyk.pak", "-pak" sets
// it to the path given, which may be as long as a path can be).
extern char pack_name[PACK_NAME_SIZE];

constexpr int PACK_HANDLE_COUNT = 8;
// Smallest read-ahead window of a handle, in bytes (8 blocks).
constexpr int PACK_MIN_WINDOW = 131072;

// Opens the pack file at path (once, at start-up) under the name pack_name,
// the name every loader passes back (compared by the name rule). A folder
// at path is read as the pack built from it (pak/pack_folder.h). Halts with
// the reader's message when the file cannot be used: "error opening %s (%d);
// halting\n" with the path and the negative error number, the header
// messages, ours for a malformed directory, or the folder's problem.
void pack_system_open(const char* path, const char* pack_name);
// Reads the pack afresh from the path it was opened from: a folder is read
// again (new files, sizes and names), a pack file opened again (one rebuilt
// since, under the same name, is seen). Every handle must be closed. The new
// pack replaces the old only when it opens; otherwise the old one stays
// open and in use, and the result is false with the reason in *error (one
// line, naming the path). The cache starts empty either way.
bool pack_system_refresh(std::string* error);
// True while a pack opened from a folder is open.
bool pack_system_is_folder();
// The same over an already open file, which the reader owns from here on
// (closed on failure too). path names the file in messages. Never halts:
// returns false with the message in *error. Closes a pack already open.
bool pack_system_open_from(const pack_file& file, const char* path, const char* pack_name, std::string* error);
// Closes the pack file, its handles and the cache; safe when none is open.
void pack_system_close();

// Opens name (by the name rule) with a read-ahead window of window bytes (at
// least PACK_MIN_WINDOW) and first reads prefetch bytes into the cache.
// Returns a handle 0..7, or -1 when no handle is free, the name is not in the
// pack, or no pack is open. Halts with "tried to open from unknown pack file
// (%s)\n" when pack_name is not the open pack's name.
int pack_open_stream(const char* name, const char* pack_name, int window, int prefetch);
// pack_open_stream with window 0 and prefetch 0.
int pack_open(const char* name, const char* pack_name);
// Bytes copied into buffer (never past the file's end), 0 at the end, -1 for
// a bad handle. pack_read waits for the cache; pack_read_available copies
// only what the cache already holds and may return less, or 0, early. Either
// returns less when a block of the pack cannot be read.
int pack_read(int handle, void* buffer, int length);
int pack_read_available(int handle, void* buffer, int length);
// whence 0 from the start, 1 from the position, 2 from the end. Returns the
// new position, clamped to 0..size, or -1 for a bad handle or whence.
int pack_seek(int handle, int offset, int whence);
// 1 at or past the end, 0 before, -1 for a bad handle.
int pack_eof(int handle);
// 0, or -1 for a bad handle.
int pack_close(int handle);

// The name of every file of the open pack, in directory order, as stored (a
// folder separator may be "\"); empty when no pack is open. For messages
// that suggest a name close to a mistaken one.
std::vector<std::string> pack_file_names();

// The whole of name as text: a buffer of size + 1 bytes with a zero after
// the contents; *size (when size is not nullptr) gets the contents' length.
// The caller frees it with std::free. nullptr when the file cannot be opened
// or read whole. Halts like pack_open on an unknown pack name.
char* pack_read_whole_file(const char* name, const char* pack_name, int* size);

// One step of the block cache; the video present calls it once per frame.
void pack_cache_step();
