#pragma once
// The built-in boot picture, shown before any file is read.

#include <cstdint>

constexpr int BOOT_PICTURE_WIDTH = 320;
constexpr int BOOT_PICTURE_HEIGHT = 240;

// Draws the picture: 320x240 indices into pixels (76,800 bytes) and its 256
// colours into palette (768 bytes).
void boot_picture_draw(uint8_t* pixels, uint8_t* palette);
