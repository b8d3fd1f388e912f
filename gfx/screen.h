#pragma once
// Screens: 8-bit indexed drawing surfaces (width a multiple of 4).

#include <cstdint>

struct pixel_screen {
    int32_t width;    // pixels per row, always a multiple of 4
    int32_t height;   // rows
    uint8_t* pixels;  // width x height bytes, row-major, owned by the record
};

// New screen of (width & ~3) x height, pixels not initialised; nullptr when
// memory is short or the size is not positive. Free with screen_free.
pixel_screen* screen_alloc(int width, int height);
// Releases the screen; nullptr does nothing.
void screen_free(pixel_screen* screen);
// Copies the top-left rectangle both screens share.
void screen_copy(pixel_screen* dest, const pixel_screen* src);
// Sets every pixel to 0; nullptr does nothing.
void screen_clear(pixel_screen* screen);
// Fills all of dest with src scaled by nearest neighbour (16.16 stepping).
void screen_stretch(pixel_screen* dest, const pixel_screen* src);
