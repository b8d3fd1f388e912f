// Level palettes.

#include "level_palette.h"

// Writes eight entries from index at, with t = i / 7: entries 0 to 2 (t below 0.35) are mixed
// towards a near-white with weight (0.35 - t) * 1.1, which is 0.385 at i = 0 and about 0.07 at i =
// 2, and entries 3 to 7 towards a dark blue with weight (t - 0.35) * 1.2, reaching about 0.78 at i
// = 7.
static void ramp8(std::vector<std::array<uint8_t, 3>>& up, int at, std::array<uint8_t, 3> c) {
    // light to dark in eight steps around the given middle colour
    for (int i = 0; i < 8; ++i) {
        float t = i / 7.0f;
        up[size_t(at + i)] = t < 0.35f ? mix_rgb(c, {255, 250, 240}, (0.35f - t) * 1.1f) : mix_rgb(c, {12, 10, 24}, (t - 0.35f) * 1.2f);
    }
}

palette_rgb level_palette(const place_colours& pc) {
    // The offsets into up are the LP_ constants minus 128: neon 0, sky 8, far 24, walls 32 and 40,
    // floors 48 and 56, water 64, props 80 and 88, light 96, dark 112.
    std::vector<std::array<uint8_t, 3>> up(128);
    static const std::array<uint8_t, 3> neon[8] = {{255, 60, 170}, {255, 60, 60}, {255, 150, 40}, {255, 240, 60},
                                                   {80, 255, 90},  {60, 240, 255}, {80, 110, 255}, {190, 80, 255}};
    for (int i = 0; i < 8; ++i) up[size_t(i)] = neon[i];
    for (int i = 0; i < 16; ++i) up[size_t(8 + i)] = mix_rgb(pc.sky_top, pc.sky_horizon, i / 15.0f);
    // Divided by 9 rather than 7, so the darkest shade stops at a weight of 7/9 towards the dark
    // colour.
    for (int i = 0; i < 8; ++i) up[size_t(24 + i)] = mix_rgb(pc.far, {10, 8, 20}, i / 9.0f);
    ramp8(up, 32, pc.wall_a);
    ramp8(up, 40, pc.wall_b);
    ramp8(up, 48, pc.floor_a);
    ramp8(up, 56, pc.floor_b);
    // The first four are lightened with weights 0.72, 0.54, 0.36 and 0.18; i = 4 has weight 0, and
    // the last eleven darken up to 11/14 at i = 15.
    for (int i = 0; i < 16; ++i)
        up[size_t(64 + i)] = i < 4 ? mix_rgb(pc.water, {240, 250, 255}, (4 - i) * 0.18f) : mix_rgb(pc.water, {4, 8, 24}, (i - 4) / 14.0f);
    ramp8(up, 80, pc.prop_a);
    ramp8(up, 88, pc.prop_b);
    for (int i = 0; i < 16; ++i) up[size_t(96 + i)] = mix_rgb(pc.light, {40, 30, 20}, i / 17.0f);
    for (int i = 0; i < 16; ++i) up[size_t(112 + i)] = mix_rgb({40, 34, 56}, {6, 4, 10}, i / 15.0f);
    return scene_palette(up);
}
