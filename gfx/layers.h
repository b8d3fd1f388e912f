#pragma once
// The two layer routines that draw a level's water strip from a horizontally
// repeating bitmap: a rippling wave band and a perspective floor band.

#include <cstdint>

struct pixel_screen;
struct pixel_bitmap;

constexpr int WAVE_TABLE_SIZE = 256;

// One period of a sine wave as sideways offsets, indexed by phase & 255.
// Filled by the level loader; only read here.
extern int32_t wave_table[WAVE_TABLE_SIZE];

// Fills the band (x, y, width, height), clipped to the screen, from bitmap:
// screen row k of the band takes bitmap row (first_row + k) mod height,
// shifted to start at column (x_offset + wave_table[phase & 255]) mod width,
// with phase growing by phase_step per row; the row repeats across the band.
// Every pixel is copied, 0 included.
void draw_wave_layer(pixel_screen* screen, int x, int y, int width, int height, int x_offset, int first_row,
                     const pixel_bitmap* bitmap, int phase, int phase_step);
// Fills the band (x, y, width, height), clipped to the screen, from bitmap:
// band row i takes bitmap row i mod height, stretched to
// width + width x i / (divisor + 1) and centred on the band, starting at
// offset (8.8 fixed point). Nothing when divisor < 0.
void draw_perspective_layer(pixel_screen* screen, int x, int y, int width, int height, int offset, int divisor,
                            const pixel_bitmap* bitmap);
// Writes length pixels to dest from the repeating row source (source_width
// pixels) stretched to stretched_width, centred on dest, starting at offset
// (8.8). Never reads outside source.
void stretch_row(uint8_t* dest, const uint8_t* source, int length, int source_width, int stretched_width,
                 int offset);
