#pragma once
// Palettes: the game palette and its display form with brightness and gamma.

#include <cstdint>

struct pixel_screen;

constexpr int PALETTE_BYTES = 768;  // 256 entries of red, green, blue

// The current 256 colours of the game.
extern uint8_t game_palette[PALETTE_BYTES];
// The backdrop that frames outside a level start from, or nullptr.
extern pixel_screen* background_screen;

// Computes the display palette from palette with gamma and brightness per
// channel (each clamped to -255..255) and hands it to the video driver.
// palette itself is not changed.
void palette_apply(const uint8_t* palette, int gamma_red, int gamma_green, int gamma_blue,
                   int bright_red, int bright_green, int bright_blue);

// One channel value through brightness then gamma (both already clamped).
int palette_adjust_channel(int value, int gamma, int brightness);
