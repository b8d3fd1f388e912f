// The game palette: its display form with brightness and gamma, the
// nearest-colour search and the shared character palette.
#include "gfx/palette.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/settings.h"
#include "gfx/video.h"
#include "pak/pack.h"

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

int palette_nearest(const uint8_t* palette, int red, int green, int blue) {
    int best = 1000000, best_index = 0;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = palette + 3 * i;
        const int d = std::abs(c[0] - red) + std::abs(c[1] - green) + std::abs(c[2] - blue);
        if (d < best) {
            best = d;
            best_index = i;
        }
    }
    return best_index;
}

void palette_apply_settings(const uint8_t* palette) {
    const int g = game_settings.gamma, b = game_settings.brightness;
    palette_apply(palette, g, g, g, b, b, b);
}

void shared_palette_load() {
    const int handle = pack_open("data/pal.act", pack_name);
    if (handle >= 0) {
        // Read into a copy first: a short file delivers only what it holds.
        uint8_t shared[SHARED_PALETTE_COLOURS * 3];
        int have = 0;
        while (have < static_cast<int>(sizeof shared)) {
            const int n = pack_read(handle, shared + have, static_cast<int>(sizeof shared) - have);
            if (n <= 0) break;
            have += n;
        }
        std::memcpy(game_palette, shared, have);
        pack_close(handle);
    }
    game_palette[0] = game_palette[1] = game_palette[2] = 0;
    palette_apply_settings(game_palette);
}
