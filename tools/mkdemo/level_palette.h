#pragma once
// The upper half of a level palette, laid out the same way for every place,
// so that the panel painters can name colours by role.

#include "colours.h"

constexpr uint8_t LP_NEON = 128;    // 8 hues cycled by the level's neon layer
constexpr uint8_t LP_SKY = 136;     // 16-step sky gradient, top to horizon
constexpr uint8_t LP_FAR = 152;     // 8 shades of the far skyline
constexpr uint8_t LP_WALL = 160;    // 16: two wall ramps of 8, light to dark
constexpr uint8_t LP_FLOOR = 176;   // 16: two floor ramps of 8
constexpr uint8_t LP_WATER = 192;   // 16: water, light to dark
constexpr uint8_t LP_PROP = 208;    // 16: two prop ramps of 8 (metal, wood)
constexpr uint8_t LP_LIGHT = 224;   // 16: lit windows, lamps, glows (for the screen layer)
constexpr uint8_t LP_DARK = 240;    // 16: deep shades and outlines

struct place_colours {
    std::array<uint8_t, 3> sky_top, sky_horizon, far, wall_a, wall_b, floor_a, floor_b, water, prop_a, prop_b, light;
};

// A level palette built from a place's colours.
palette_rgb level_palette(const place_colours& pc);
