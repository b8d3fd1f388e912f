// Sprite encoding: a bitmap into rows of runs of opaque pixels.
#include <cstring>

#include "gfx/bitmap.h"
#include "gfx/sprite.h"

namespace {

// Rounds a run's pixel count up to a multiple of 4, so the next run header stays 4-aligned: 5
// gives 8, 8 stays 8, 0 stays 0.
constexpr std::size_t padded(std::size_t count) { return (count + 3) & ~std::size_t{3}; }

}  // namespace

// Walks every row exactly as sprite_encode does and adds the same bytes per run, so the two must
// change together or the encoder writes past the block the caller allocated.
std::size_t sprite_size(const pixel_bitmap* bitmap) {
    if (bitmap->width <= 0 || bitmap->height <= 0) return SPRITE_EMPTY_SIZE;
    const int w = bitmap->width;
    std::size_t size = 16 + 4 * std::size_t(bitmap->height);
    for (int row = 0; row < bitmap->height; ++row) {
        const uint8_t* p = bitmap->pixels + std::size_t(row) * w;
        int x = 0;
        for (;;) {
            while (x < w && p[x] == 0) ++x;
            // Example, width 6 and row 0 0 5 5 0 0: the run of two adds 8 + 4, the trailing zeros
            // reach the edge and add 8, so 20 bytes plus the row's offset word.
            if (x == w) {  // the closing run after transparent pixels
                size += 8;
                break;
            }
            int n = 0;
            while (x + n < w && p[x + n] != 0) ++n;
            size += 8 + padded(n);
            x += n;
            if (x == w) {  // the closing run after a run that reached the edge
                size += 8;
                break;
            }
        }
    }
    return size;
}

void sprite_encode(int centre_x, int centre_y, const pixel_bitmap* bitmap, void* out) {
    auto* base = static_cast<uint8_t*>(out);
    auto put_word = [](uint8_t* at, int32_t v) { std::memcpy(at, &v, 4); };
    if (bitmap->width <= 0 || bitmap->height <= 0) {
        std::memset(base, 0, SPRITE_EMPTY_SIZE);
        return;
    }
    const int w = bitmap->width, h = bitmap->height;
    put_word(base, centre_x);
    put_word(base + 4, centre_y);
    put_word(base + 8, w);
    put_word(base + 12, h);
    uint8_t* offsets = base + 16;
    uint8_t* pos = offsets + 4 * std::size_t(h);
    for (int row = 0; row < h; ++row) {
        // The offset counts from the offset word itself, the way the drawing code reads it back.
        put_word(offsets + 4 * std::size_t(row), static_cast<int32_t>(pos - (offsets + 4 * std::size_t(row))));
        const uint8_t* p = bitmap->pixels + std::size_t(row) * w;
        int x = 0;
        for (;;) {
            int z = 0;
            while (x + z < w && p[x + z] == 0) ++z;
            if (x + z == w) {
                // The column is x + z = w here, so a skip of z - w returns the writer to the row's
                // start. Example: width 6, pixels at 2 and 3 give skip 2, count 2, then skip -4.
                put_word(pos, z - w);
                put_word(pos + 4, 0);
                pos += 8;
                break;
            }
            x += z;
            int n = 0;
            while (x + n < w && p[x + n] != 0) ++n;
            put_word(pos, z);
            put_word(pos + 4, n);
            std::memcpy(pos + 8, p + x, n);
            // Fill bytes are zeroed so the block holds no uninitialised bytes.
            std::memset(pos + 8 + n, 0, padded(n) - n);
            pos += 8 + padded(n);
            x += n;
            if (x == w) {
                // The last run ended at column w, so skipping -w returns to column 0.
                put_word(pos, -w);
                put_word(pos + 4, 0);
                pos += 8;
                break;
            }
        }
    }
}
