#include "gfx/palette.h"

#include <algorithm>

#include "platform/video.h"

uint8_t game_palette[PALETTE_BYTES];
pixel_screen* background_screen = nullptr;

int palette_adjust_channel(int v, int g, int b) {
    // Brightness: towards black below 0, towards white above.
    int t = b < 0 ? v * (b + 255) / 255 : v * (255 - b) / 255 + b;
    // Gamma: lightens the mid-tones above 0, darkens them below.
    if (g > 0) return 255 - ((255 - t) * (65025 - g * t)) / 65025;
    return (t * (65025 + g * (255 - t))) / 65025;
}

void palette_apply(const uint8_t* palette, int gamma_red, int gamma_green, int gamma_blue,
                   int bright_red, int bright_green, int bright_blue) {
    auto clamp = [](int v) { return std::clamp(v, -255, 255); };
    const int gamma[3] = {clamp(gamma_red), clamp(gamma_green), clamp(gamma_blue)};
    const int bright[3] = {clamp(bright_red), clamp(bright_green), clamp(bright_blue)};
    uint8_t display[PALETTE_BYTES];
    for (int i = 0; i < PALETTE_BYTES; ++i)
        display[i] = static_cast<uint8_t>(palette_adjust_channel(palette[i], gamma[i % 3], bright[i % 3]));
    video_set_palette(display);
}
