#pragma once
// The shared character palette (entries 0..127, written as "data/pal.act")
// and the way every scene palette keeps those entries in its lower half.
//
// Character colours come in ramps of four entries: light, fill, shade, dark.
// A ramp is named by its first index; RAMP_x + 1 is its fill colour.

#include "picture.h"

constexpr uint8_t COL_CLEAR = 0;    // transparent
constexpr uint8_t COL_OUTLINE = 1;  // the dark outline of every figure
constexpr uint8_t COL_WHITE = 2;
constexpr uint8_t COL_EYE = 3;      // eye whites and shines

enum ramp_id : uint8_t {
    RAMP_SKIN_LIGHT = 4,
    RAMP_SKIN_TAN = 8,
    RAMP_SKIN_DARK = 12,
    RAMP_HAIR_BLACK = 16,
    RAMP_HAIR_BROWN = 20,
    RAMP_HAIR_BLOND = 24,
    RAMP_HAIR_RED = 28,
    RAMP_RED = 32,
    RAMP_BLUE = 36,
    RAMP_GREEN = 40,
    RAMP_YELLOW = 44,
    RAMP_PURPLE = 48,
    RAMP_ORANGE = 52,
    RAMP_GREY = 56,
    RAMP_CLOTH_WHITE = 60,
    RAMP_CLOTH_BLACK = 64,
    RAMP_TEAL = 68,
    RAMP_LEATHER = 72,
    RAMP_PINK = 76,
    RAMP_STEEL = 80,
    RAMP_GOLD = 84,
    RAMP_DENIM = 88,
    RAMP_OLIVE = 92,
    RAMP_MAROON = 96,
    RAMP_CYAN = 100,
    RAMP_FIRE_HOT = 104,   // white-yellow-orange-red: flashes, shots
    RAMP_FIRE_DEEP = 108,
    RAMP_STEAM = 112,      // pale greys for steam (drawn through the screen table)
    RAMP_WOOD = 116,
    RAMP_FOLIAGE = 120,
    RAMP_SHADOW = 124,     // mid greys for shadows (drawn through the multiply table)
};

constexpr uint8_t ramp_light(uint8_t r) { return r; }
constexpr uint8_t ramp_fill(uint8_t r) { return uint8_t(r + 1); }
constexpr uint8_t ramp_shade(uint8_t r) { return uint8_t(r + 2); }
constexpr uint8_t ramp_dark(uint8_t r) { return uint8_t(r + 3); }

// The 128 shared colours (the rest zero).
const palette_rgb& shared_palette();

// Builds a scene palette: entries 0..127 the shared colours, entry 0 black,
// entries 128.. from the given list of colours (at most 128).
palette_rgb scene_palette(const std::vector<std::array<uint8_t, 3>>& upper);

// Linear mix of two colours, t in 0..1.
std::array<uint8_t, 3> mix_rgb(std::array<uint8_t, 3> a, std::array<uint8_t, 3> b, float t);
