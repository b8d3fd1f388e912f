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

// The index 0..255 of palette whose colour is nearest to (red, green, blue)
// by the sum of the absolute channel differences; the lowest index wins ties.
int palette_nearest(const uint8_t* palette, int red, int green, int blue);

constexpr int SHARED_PALETTE_COLOURS = 128;  // "data/pal.act": the characters' colours
// Reads the first 384 bytes of "data/pal.act" from the pack file into
// entries 0..127 of game_palette (a missing or short file leaves what it does
// not deliver), sets entry 0 to black and applies the palette with the gamma
// and brightness settings.
void shared_palette_load();
// Applies palette with the gamma and brightness settings for all channels.
void palette_apply_settings(const uint8_t* palette);
