#pragma once
// Drawing primitives straight onto a screen: lines and boxes (the HUD's life
// bars), and a box drawn through a blending table (translucent bar parts).

#include <cstdint>

struct pixel_screen;

// A one-pixel line in one colour, both ends included, clipped to the screen.
void draw_line(int x1, int y1, int x2, int y2, int colour, pixel_screen* screen);
// A filled rectangle, clipped to the screen; nothing for a size of 0 or less
// or a nullptr screen.
void draw_box(int x, int y, int width, int height, int colour, pixel_screen* screen);
// The same rectangle, but each covered pixel p becomes
// table[(colour & 255) x 256 + p]; table is a 65,536-byte blending table.
// Nothing when table or screen is nullptr.
void draw_table_box(int x, int y, int width, int height, int colour, pixel_screen* screen, const uint8_t* table);
