#pragma once
// Where a pack puts its files: each file's contents from a multiple of the
// alignment on, in the order given, the directory after the last of them and
// its offset in the last four bytes (pak/pack_directory.h has the format).
// vykpak and the demo generator write packs laid out this way; the engine
// lays out a folder of loose files (-pak DIR) the same way in memory, so
// the two are read alike.

#include <cstdint>
#include <string>
#include <vector>

// The alignment packs are built with: one sector.
constexpr int PACK_LAYOUT_ALIGNMENT = 2048;

struct pack_layout {
    std::vector<int64_t> offsets;  // of each file's contents
    std::vector<int64_t> sizes;
    int64_t directory = 0;         // H: the directory's offset
    int64_t total = 0;             // S: the pack's size
};

// Places files of the given sizes (names and sizes of equal length) with
// their contents on multiples of alignment (1 or less: packed tightly).
// False with the reason in *error, without a file's path before it, for a
// name that is empty or holds a zero byte ("invalid file name in pack:
// \"NAME\""), contents past the 32-bit offsets ("pack too large: NAME ends
// past 2 GB") and a directory beyond what the reader accepts ("pack
// directory too large (N files)").
bool pack_layout_plan(const std::vector<std::string>& names, const std::vector<int64_t>& sizes, int alignment,
                      pack_layout* out, std::string* error);

// The directory's bytes with the trailing offset H: what a pack holds from
// layout.directory to its end.
std::vector<uint8_t> pack_layout_directory(const std::vector<std::string>& names, const pack_layout& layout);
