#pragma once
// PNG screenshots of the indexed picture.

#include <cstdint>
#include <string>

// Writes width x height indices through the 768-byte palette as an RGB PNG.
// False with a message naming the file when it cannot be written.
bool png_write_indexed(const std::string& path, const uint8_t* pixels, int width, int height,
                       const uint8_t* palette, std::string* error);
