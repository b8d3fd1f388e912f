// The wave and perspective layers of a level's water strip.
#include "gfx/layers.h"

#include <cstring>

#include "gfx/bitmap.h"
#include "gfx/screen.h"

int32_t wave_table[WAVE_TABLE_SIZE];

namespace {

// Clips the band to the screen; false when nothing of it is left.
bool clip_band(const pixel_screen* screen, int* x, int* y, int* width, int* height) {
    // A band starting at or past the right or bottom edge is dropped at once. A band hanging off
    // the left or top loses the overhang: x = -5, width 20 becomes x = 0, width 15.
    if (*x >= screen->width || *y >= screen->height) return false;
    if (*x < 0) {
        *width += *x;
        *x = 0;
    }
    if (*y < 0) {
        *height += *y;
        *y = 0;
    }
    // Trims the right and bottom overhang: x = 300, width 40 on a 320-wide screen leaves width 20.
    if (*width > screen->width - *x) *width = screen->width - *x;
    if (*height > screen->height - *y) *height = screen->height - *y;
    // A band lying wholly left of or above the screen ends here with width or height at 0 or
    // below.
    return *width > 0 && *height > 0;
}

// a mod m in 0..m-1 for any sign of a (m > 0).
int wrap(int64_t a, int m) {
    // C++ % truncates toward zero, so -3 % 10 is -3, and adding m gives 7. The 64-bit argument
    // lets offset plus table value exceed int.
    int64_t r = a % m;
    return static_cast<int>(r < 0 ? r + m : r);
}

}  // namespace

void draw_wave_layer(pixel_screen* screen, int x, int y, int width, int height, int x_offset, int first_row,
                     const pixel_bitmap* bitmap, int phase, int phase_step) {
    // An empty bitmap would make wrap divide by zero.
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return;
    if (!clip_band(screen, &x, &y, &width, &height)) return;
    const int bw = bitmap->width;
    int64_t source_row = first_row;
    uint32_t wave_phase = static_cast<uint32_t>(phase);
    for (int k = 0; k < height; ++k, ++source_row) {
        const uint8_t* src = bitmap->pixels + static_cast<size_t>(wrap(source_row, bitmap->height)) * bw;
        // Masking keeps the index in 0..255 for any phase or step. Phase 250 with step 10 reads
        // 250, then 260 & 255 = 4.
        wave_phase &= 255;
        // Example: bitmap width 64, x_offset 70, table value 3 gives column 9.
        const int column = wrap(int64_t{x_offset} + wave_table[wave_phase], bw);
        wave_phase += static_cast<uint32_t>(phase_step);
        uint8_t* out = screen->pixels + static_cast<size_t>(y + k) * screen->width + x;
        // The first copy runs from column to the end of the bitmap row. Later copies restart at
        // column 0, with the last one cut to fit. With width 64, column 9 and band 150, the copies
        // are 55, 64 and 31 pixels.
        int n = bw - column < width ? bw - column : width;
        std::memcpy(out, src + column, n);
        for (int filled = n; filled < width; filled += n) {
            n = width - filled < bw ? width - filled : bw;
            std::memcpy(out + filled, src, n);
        }
    }
}

void stretch_row(uint8_t* dest, const uint8_t* source, int length, int source_width, int stretched_width,
                 int offset) {
    if (source_width <= 0 || stretched_width <= 0) return;
    const uint32_t sw = static_cast<uint32_t>(source_width);
    // Source pixels per destination pixel in 8.8: source 64 stretched to 128 gives 128, half a
    // pixel.
    const uint32_t step = static_cast<uint32_t>((int64_t{source_width} * 256) / stretched_width);
    // The start lies half the band, in steps, left of offset, which centres the stretched row. One
    // whole source row (sw * 256) is added first. The unsigned value then stays at or above zero
    // while that half-band is no more than a row plus offset.
    uint32_t position = static_cast<uint32_t>(offset) + sw * 256 - static_cast<uint32_t>(length / 2) * step;
    for (int i = 0; i < length; ++i) {
        uint32_t p = position >> 8;
        // Only the whole part is reduced mod sw and the fraction byte is kept, so p stays in
        // 0..sw-1.
        if (p >= sw) {
            p %= sw;
            position = (p << 8) | (position & 255);
        }
        dest[i] = source[p];
        position += step;
    }
}

void draw_perspective_layer(pixel_screen* screen, int x, int y, int width, int height, int offset, int divisor,
                            const pixel_bitmap* bitmap) {
    if (divisor < 0) return;
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return;
    // Since divisor >= 0, d is at least 1. 64-bit arithmetic keeps divisor + 1 from overflowing.
    const int64_t d = int64_t{divisor} + 1;
    if (!clip_band(screen, &x, &y, &width, &height)) return;
    const int bw = bitmap->width;
    for (int i = 0; i < height; ++i) {
        const uint8_t* src = bitmap->pixels + static_cast<size_t>(i % bitmap->height) * bw;
        // Lower rows stretch wider. For bitmap width 64 and divisor 3 (d = 4), row 8 gets 64 + 512
        // / 4 = 192.
        const int64_t stretched = bw + (int64_t{bw} * i) / d;
        stretch_row(screen->pixels + static_cast<size_t>(y + i) * screen->width + x, src, width, bw,
                    static_cast<int>(stretched < 0x7fffffff ? stretched : 0x7fffffff), offset);
    }
}
