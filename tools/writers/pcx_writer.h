#pragma once
// Writes 8-bit, one-plane PCX files: run-length coded rows (bytes per line
// the width rounded up to even) and the 768-byte palette after a 0x0C marker.

#include <cstdint>
#include <vector>

// The bytes of a PCX file of width x height indices (rows top to bottom) with
// the 768-byte palette.
std::vector<uint8_t> pcx_write(int width, int height, const uint8_t* indices, const uint8_t* palette);
