#pragma once
// Bitmaps: exact-size 8-bit pictures (one block: the two sizes, then pixels).

#include <cstdint>

struct pixel_bitmap {
    int32_t width;      // pixels per row, exact
    int32_t height;     // rows
    uint8_t pixels[1];  // width x height bytes follow inline (block is 8 + w x h)
};

// New bitmap, pixels not initialised; nullptr when width x height (32-bit
// product) is 0 or memory is short. Free with bitmap_free.
pixel_bitmap* bitmap_alloc(int width, int height);
// Releases the block; nullptr does nothing.
void bitmap_free(pixel_bitmap* bitmap);
