// The shared character palette: hand-picked base colours expanded into
// light, fill, shade and dark ramps.

#include "colours.h"

#include <algorithm>

std::array<uint8_t, 3> mix_rgb(std::array<uint8_t, 3> a, std::array<uint8_t, 3> b, float t) {
    std::array<uint8_t, 3> out{};
    for (int i = 0; i < 3; ++i) out[i] = uint8_t(std::clamp(a[i] + (b[i] - a[i]) * t + 0.5f, 0.0f, 255.0f));
    return out;
}

static void put_ramp(palette_rgb& pal, int base, std::array<uint8_t, 3> fill) {
    // light: towards white; shade and dark: towards a cool dark so shadows read as shadows
    const std::array<uint8_t, 3> white{255, 250, 235}, deep{20, 14, 36};
    auto light = mix_rgb(fill, white, 0.38f);
    auto shade = mix_rgb(fill, deep, 0.32f);
    auto dark = mix_rgb(fill, deep, 0.58f);
    for (int i = 0; i < 3; ++i) {
        pal[size_t(base) * 3 + i] = light[i];
        pal[size_t(base + 1) * 3 + i] = fill[i];
        pal[size_t(base + 2) * 3 + i] = shade[i];
        pal[size_t(base + 3) * 3 + i] = dark[i];
    }
}

static palette_rgb build_shared() {
    palette_rgb pal{};
    auto set = [&](int i, uint8_t r, uint8_t g, uint8_t b) {
        pal[size_t(i) * 3] = r;
        pal[size_t(i) * 3 + 1] = g;
        pal[size_t(i) * 3 + 2] = b;
    };
    set(COL_OUTLINE, 22, 16, 30);
    set(COL_WHITE, 255, 255, 255);
    set(COL_EYE, 236, 240, 250);
    struct { int base; std::array<uint8_t, 3> fill; } ramps[] = {
        {RAMP_SKIN_LIGHT, {248, 196, 156}}, {RAMP_SKIN_TAN, {214, 150, 100}}, {RAMP_SKIN_DARK, {150, 96, 64}},
        {RAMP_HAIR_BLACK, {58, 50, 66}},    {RAMP_HAIR_BROWN, {120, 72, 38}}, {RAMP_HAIR_BLOND, {236, 200, 96}},
        {RAMP_HAIR_RED, {196, 78, 40}},     {RAMP_RED, {214, 48, 48}},        {RAMP_BLUE, {56, 98, 214}},
        {RAMP_GREEN, {60, 170, 70}},        {RAMP_YELLOW, {240, 210, 50}},    {RAMP_PURPLE, {140, 70, 190}},
        {RAMP_ORANGE, {240, 132, 40}},      {RAMP_GREY, {150, 150, 160}},     {RAMP_CLOTH_WHITE, {228, 228, 220}},
        {RAMP_CLOTH_BLACK, {70, 66, 82}},   {RAMP_TEAL, {40, 160, 150}},      {RAMP_LEATHER, {130, 84, 50}},
        {RAMP_PINK, {236, 120, 170}},       {RAMP_STEEL, {176, 186, 200}},    {RAMP_GOLD, {230, 176, 50}},
        {RAMP_DENIM, {70, 90, 140}},        {RAMP_OLIVE, {110, 120, 60}},     {RAMP_MAROON, {130, 30, 50}},
        {RAMP_CYAN, {90, 210, 240}},        {RAMP_FIRE_DEEP, {220, 80, 30}},  {RAMP_WOOD, {170, 110, 60}},
        {RAMP_FOLIAGE, {70, 130, 60}},
    };
    for (auto& r : ramps) put_ramp(pal, r.base, r.fill);
    // the hot fire ramp runs from white to orange rather than light/fill/shade
    set(RAMP_FIRE_HOT + 0, 255, 255, 240);
    set(RAMP_FIRE_HOT + 1, 255, 240, 120);
    set(RAMP_FIRE_HOT + 2, 255, 190, 60);
    set(RAMP_FIRE_HOT + 3, 240, 120, 30);
    // steam: pale, so the screen blend lifts what lies under it a little
    set(RAMP_STEAM + 0, 120, 120, 124);
    set(RAMP_STEAM + 1, 92, 92, 98);
    set(RAMP_STEAM + 2, 64, 64, 70);
    set(RAMP_STEAM + 3, 40, 40, 46);
    // shadows: mid greys, so the multiply blend halves the floor
    set(RAMP_SHADOW + 0, 150, 150, 160);
    set(RAMP_SHADOW + 1, 120, 120, 132);
    set(RAMP_SHADOW + 2, 96, 96, 108);
    set(RAMP_SHADOW + 3, 72, 72, 84);
    return pal;
}

const palette_rgb& shared_palette() {
    static const palette_rgb pal = build_shared();
    return pal;
}

palette_rgb scene_palette(const std::vector<std::array<uint8_t, 3>>& upper) {
    palette_rgb pal = shared_palette();
    pal[0] = pal[1] = pal[2] = 0;
    for (size_t i = 0; i < upper.size() && i < 128; ++i)
        for (int k = 0; k < 3; ++k) pal[(128 + i) * 3 + k] = upper[i][k];
    return pal;
}
