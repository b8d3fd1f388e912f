// Bitmaps: allocation, cutting from a screen, mirroring and trimming.
#include "gfx/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/screen.h"

pixel_bitmap* bitmap_alloc(int width, int height) {
    // The product in 64 bits: a wrapped 32-bit count would give a block
    // smaller than the pixels later written into it.
    if (width < 0 || height < 0) return nullptr;
    const uint64_t count = uint64_t(width) * uint64_t(height);
    if (count == 0) return nullptr;
    // The block is 8 bytes for the two int32 sizes, then the pixels; pixels[1] is the first pixel
    // byte.
    auto* b = static_cast<pixel_bitmap*>(std::malloc(8 + count));
    if (!b) return nullptr;
    b->width = width;
    b->height = height;
    return b;
}

void bitmap_free(pixel_bitmap* bitmap) { std::free(bitmap); }

void bitmap_from_screen(int x, int y, int width, int height, pixel_bitmap* bitmap, const pixel_screen* screen) {
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    // Computed in 64 bits so x + width cannot overflow. For example, x -5 with width 20 clips to x
    // 0 and width 15, and on a 320-wide screen x 310 with width 20 clips to width 10.
    if (int64_t{x} + width > screen->width) width = screen->width - x;
    if (int64_t{y} + height > screen->height) height = screen->height - y;
    // A rectangle wholly off the screen leaves the bitmap 0 by 0.
    if (width <= 0 || height <= 0) {
        bitmap->width = 0;
        bitmap->height = 0;
        return;
    }
    bitmap->width = width;
    bitmap->height = height;
    // Rows are written packed at the clipped width but read at the screen's stride.
    for (int row = 0; row < height; ++row)
        std::memcpy(bitmap->pixels + static_cast<size_t>(row) * width,
                    screen->pixels + static_cast<size_t>(y + row) * screen->width + x, width);
}

void bitmap_mirror(pixel_bitmap* bitmap) {
    for (int row = 0; row < bitmap->height; ++row) {
        uint8_t* p = bitmap->pixels + static_cast<size_t>(row) * bitmap->width;
        std::reverse(p, p + bitmap->width);
    }
}

namespace {

bool row_is_clear(const uint8_t* row, int width) {
    for (int x = 0; x < width; ++x)
        if (row[x]) return false;
    return true;
}

// Drops `left` columns at the start and `right` at the end of every row,
// repacking the rows at the start of the block.
void cut_columns(pixel_bitmap* b, int left, int right) {
    const int width = b->width - left - right;
    // memmove because the source and destination overlap. Each row moves to an earlier place or
    // the same one, and the rows go in order, so no row is overwritten before it is read.
    for (int row = 0; row < b->height; ++row)
        std::memmove(b->pixels + static_cast<size_t>(row) * width,
                     b->pixels + static_cast<size_t>(row) * b->width + left, width);
    b->width = width;
}

}  // namespace

void bitmap_trim(pixel_bitmap* bitmap, int* left_out, int* right_out, int* top_out, int* bottom_out) {
    pixel_bitmap* b = bitmap;
    int left = 0, right = 0, top = 0, bottom = 0;

    while (top < b->height && row_is_clear(b->pixels + static_cast<size_t>(top) * b->width, b->width)) ++top;
    if (top > 0) {
        b->height -= top;
        // An all-clear bitmap becomes 0 by 0, and top is reset so that every reported amount is 0.
        if (b->height <= 0) {
            b->width = 0;
            b->height = 0;
            top = 0;
        } else {
            // Moves the remaining rows to the start of the block, where the pixels are addressed
            // from.
            std::memmove(b->pixels, b->pixels + static_cast<size_t>(top) * b->width,
                         static_cast<size_t>(b->height) * b->width);
        }
    }
    if (b->height > 0) {
        while (bottom < b->height &&
               row_is_clear(b->pixels + static_cast<size_t>(b->height - 1 - bottom) * b->width, b->width))
            ++bottom;
        // The clear bottom rows simply drop off the end, so no move is needed.
        b->height -= bottom;

        // A start value above any width. At least one row has a pixel here, so left ends below the
        // width. A single row 0 0 7 0 0 gives left 2, then right 2, leaving width 1.
        left = 2000000000;
        for (int row = 0; row < b->height; ++row) {
            const uint8_t* p = b->pixels + static_cast<size_t>(row) * b->width;
            int n = 0;
            while (n < b->width && p[n] == 0) ++n;
            left = std::min(left, n);
        }
        if (left > 0) cut_columns(b, left, 0);

        // Measured after the left cut, on the narrowed rows.
        right = 2000000000;
        for (int row = 0; row < b->height; ++row) {
            const uint8_t* p = b->pixels + static_cast<size_t>(row) * b->width;
            int n = 0;
            while (n < b->width && p[b->width - 1 - n] == 0) ++n;
            right = std::min(right, n);
        }
        if (right > 0) cut_columns(b, 0, right);
    }
    if (left_out) *left_out = left;
    if (right_out) *right_out = right;
    if (top_out) *top_out = top;
    if (bottom_out) *bottom_out = bottom;
}
