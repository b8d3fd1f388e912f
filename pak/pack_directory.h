#pragma once
// The pack file's directory: found through the file's last four bytes, read
// once in whole sectors, checked entry by entry, then searched by name.
//
// Layout of a pack file of S bytes (integers 32-bit little-endian, read byte
// by byte, at any alignment):
//   0 .. H         the packed files' contents, each where its entry says
//   H .. S - 4     the directory: entries one after another
//   S - 4 .. S     H, the directory's offset
// An entry: length (bytes to the next entry), offset and size of the
// contents, then the name ending with a zero byte (the last name may end at
// the directory's end without one; the reader supplies it).

#include <cstdint>
#include <string>
#include <vector>

#include "pak/pack_file.h"

constexpr int PACK_SECTOR_SIZE = 2048;
// Most bytes the directory may span, counted in whole sectors from the
// sector holding H to the end of the file.
constexpr int PACK_DIRECTORY_MAX = 262144;
// Bytes of an entry before its name.
constexpr int PACK_ENTRY_HEADER = 12;

struct pack_directory {
    std::vector<uint8_t> copy;  // the file's tail from the sector holding H, in whole sectors
    int start = 0;              // where the directory begins in copy (H mod 2048)
    int length = 0;             // D: the directory's bytes, without the trailing H
    int64_t file_size = 0;      // S
};

// One directory entry. name points into the directory copy and always ends
// with a zero byte inside it.
struct pack_entry {
    int position;  // of the entry from the directory's start
    int length;
    int offset;
    int size;
    const char* name;
};

// Reads the directory of file (path names it in our own messages) into *dir
// and checks every entry: a length of 0 or less, an entry running past the
// directory's end, or contents outside the file refuse the pack. Returns
// false with the halt message in *error (ending in a line feed).
bool pack_directory_read(const pack_file& file, const char* path, pack_directory* dir, std::string* error);

// The entry at position (0 for the first). False when no entry starts there:
// position + 12 reaches the directory's end, or position is negative.
bool pack_directory_entry(const pack_directory& dir, int position, pack_entry* entry);

// Walks the directory from its start for name by the name rule. True with
// *entry for the first match; false when the name is not there.
bool pack_directory_find(const pack_directory& dir, const char* name, pack_entry* entry);

// The name rule: "A".."Z" fold to "a".."z" and "\" to "/"; bytes compare as
// unsigned; equal when both end together with every byte equal.
unsigned char pack_name_fold(unsigned char c);
bool pack_name_equal(const char* a, const char* b);
