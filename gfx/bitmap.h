#pragma once
// Bitmaps: exact-size 8-bit pictures (one block: the two sizes, then pixels).

#include <cstdint>

struct pixel_screen;

struct pixel_bitmap {
    int32_t width;      // pixels per row, exact
    int32_t height;     // rows
    uint8_t pixels[1];  // width x height bytes follow inline (block is 8 + w x h)
};

// New bitmap, pixels not initialised; nullptr when width x height is 0, a
// size is negative or memory is short. Free with bitmap_free. Trimming and
// bitmap_from_screen shrink the sizes in place; the block keeps its size, so
// a bitmap may be refilled with up to the pixel count it was made for.
pixel_bitmap* bitmap_alloc(int width, int height);
// Releases the block; nullptr does nothing.
void bitmap_free(pixel_bitmap* bitmap);

// Copies the rectangle (x, y, width, height), clipped to screen, into bitmap,
// packed row by row; the bitmap takes the clipped size (0 by 0 when nothing
// is left). The bitmap must hold the unclipped width x height pixels.
void bitmap_from_screen(int x, int y, int width, int height, pixel_bitmap* bitmap, const pixel_screen* screen);
// Mirrors every row left to right, in place.
void bitmap_mirror(pixel_bitmap* bitmap);
// Removes the transparent (0) margin in place and reports the columns and
// rows removed on each side through the out-parameters (each may be
// nullptr). An all-0 bitmap becomes 0 by 0 with all four amounts 0.
void bitmap_trim(pixel_bitmap* bitmap, int* left, int* right, int* top, int* bottom);
