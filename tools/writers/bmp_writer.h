#pragma once
// Writes 8-bit uncompressed BMP files: the 54-byte header, a 256-entry
// palette, and rows padded to a multiple of 4 bytes, bottom row first.

#include <cstdint>
#include <vector>

// The bytes of a BMP file of width x height indices (rows top to bottom) with
// the 768-byte palette (red, green, blue; written as blue, green, red, 0).
std::vector<uint8_t> bmp_write(int width, int height, const uint8_t* indices, const uint8_t* palette);
