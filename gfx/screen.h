#pragma once
// Screens: 8-bit indexed drawing surfaces (width a multiple of 4).

#include <cstdint>

struct pixel_screen {
    int32_t width;    // pixels per row, always a multiple of 4
    int32_t height;   // rows
    uint8_t* pixels;  // width x height bytes, row-major, owned by the record
};

// The 320x240 screen every frame is composed on (nullptr before start-up).
extern pixel_screen* main_screen;
// The "-res" screen presented instead of main_screen, or nullptr.
extern pixel_screen* video_screen;

// New screen of (width & ~3) x height; the width is rounded down before
// anything else, so (3, 10) gives a 0 by 10 screen. Pixels are not
// initialised. nullptr when memory is short or a size is negative (nothing
// is kept then). Free with screen_free.
pixel_screen* screen_alloc(int width, int height);
// Releases the pixel block and the record; nullptr does nothing.
void screen_free(pixel_screen* screen);
// Copies the top-left rectangle both screens share (the smaller width by the
// smaller height); the rest of dest is left alone.
void screen_copy(pixel_screen* dest, const pixel_screen* src);
// Sets every pixel to 0; nullptr does nothing.
void screen_clear(pixel_screen* screen);
// Copies all of src onto dest with its top-left corner at (x, y), value 0
// included, clipped to dest.
void screen_put(pixel_screen* dest, const pixel_screen* src, int x, int y);
// Fills all of dest with src scaled by nearest neighbour (16.16 stepping, no
// rounding). Nothing happens when either is nullptr or either is empty.
void screen_stretch(pixel_screen* dest, const pixel_screen* src);
