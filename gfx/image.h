#pragma once
// Image files in the pack: GIF, PCX and BMP, 8-bit paletted.

#include <cstdint>

struct pixel_screen;
struct pixel_bitmap;

// A new screen holding the picture name (tried as GIF, name.GIF, PCX,
// name.PCX, BMP, name.BMP), its 768-byte palette into palette when not
// nullptr; nullptr on failure.
pixel_screen* image_load_screen(const char* name, const char* pack_name, uint8_t* palette);
// A new bitmap of the picture (sizes cut to 4,096), no palette; nullptr on failure.
pixel_bitmap* image_load_bitmap(const char* name, const char* pack_name);
