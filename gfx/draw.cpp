// Lines and boxes on a screen.
#include "gfx/draw.h"

#include <cstdlib>
#include <cstring>

#include "gfx/screen.h"

namespace {

// Moves one end of a line onto the screen, testing left, top, right and
// bottom in that order, along the slope of the whole line (dx, dy). The
// products are 64-bit so far-off ends cannot overflow; a zero divisor is
// never reached, since an end is only moved along an axis the line spans.
void clip_end(int64_t* x, int64_t* y, int64_t dx, int64_t dy, int width, int height) {
    if (*x < 0) {
        *y -= (*x * dy) / dx;
        *x = 0;
    }
    if (*y < 0) {
        *x -= (*y * dx) / dy;
        *y = 0;
    }
    if (*x >= width) {
        *y -= ((*x - width) * dy) / dx;
        *x = width - 1;
    }
    if (*y >= height) {
        *x -= ((*y - height) * dx) / dy;
        *y = height - 1;
    }
}

// The clipped box of draw_box; false when nothing of it is on the screen.
bool clip_box(int* x, int* y, int* width, int* height, const pixel_screen* screen) {
    if (*width <= 0 || *height <= 0) return false;
    if (*x < 0) {
        *width += *x;
        if (*width <= 0) return false;
        *x = 0;
    } else if (*x >= screen->width) {
        return false;
    }
    if (*y < 0) {
        *height += *y;
        if (*height <= 0) return false;
        *y = 0;
    } else if (*y >= screen->height) {
        return false;
    }
    if (*width > screen->width - *x) *width = screen->width - *x;
    if (*height > screen->height - *y) *height = screen->height - *y;
    return true;
}

}  // namespace

void draw_line(int x1_in, int y1_in, int x2_in, int y2_in, int colour, pixel_screen* screen) {
    const int width = screen->width, height = screen->height;
    if ((x1_in < 0 && x2_in < 0) || (y1_in < 0 && y2_in < 0) || (x1_in >= width && x2_in >= width) ||
        (y1_in >= height && y2_in >= height))
        return;
    int64_t x1 = x1_in, y1 = y1_in, x2 = x2_in, y2 = y2_in;
    const int64_t dx = x2 - x1, dy = y2 - y1;
    clip_end(&x1, &y1, dx, dy, width, height);
    clip_end(&x2, &y2, dx, dy, width, height);
    if (x1 < 0 || x1 >= width || y1 < 0 || y1 >= height || x2 < 0 || x2 >= width || y2 < 0 || y2 >= height)
        return;

    const uint8_t c = static_cast<uint8_t>(colour);
    uint8_t* pixels = screen->pixels;
    auto plot = [&](int64_t x, int64_t y) { pixels[y * width + x] = c; };
    const int64_t adx = std::llabs(x2 - x1), ady = std::llabs(y2 - y1);
    const int sx = x2 > x1 ? 1 : -1, sy = y2 > y1 ? 1 : -1;
    if (adx > ady) {
        int64_t error = adx >> 1;
        while (x1 != x2) {
            plot(x1, y1);
            x1 += sx;
            error -= ady;
            if (error <= 0) {
                y1 += sy;
                error += adx;
            }
        }
    } else {
        int64_t error = ady >> 1;
        while (y1 != y2) {
            plot(x1, y1);
            y1 += sy;
            error -= adx;
            if (error <= 0) {
                x1 += sx;
                error += ady;
            }
        }
    }
    plot(x2, y2);
}

void draw_box(int x, int y, int width, int height, int colour, pixel_screen* screen) {
    if (!screen || !clip_box(&x, &y, &width, &height, screen)) return;
    for (int row = 0; row < height; ++row)
        std::memset(screen->pixels + static_cast<size_t>(y + row) * screen->width + x, static_cast<uint8_t>(colour),
                    width);
}

void draw_table_box(int x, int y, int width, int height, int colour, pixel_screen* screen, const uint8_t* table) {
    if (!screen || !table || !clip_box(&x, &y, &width, &height, screen)) return;
    const uint8_t* row_of_table = table + (colour & 255) * 256;
    for (int row = 0; row < height; ++row) {
        uint8_t* p = screen->pixels + static_cast<size_t>(y + row) * screen->width + x;
        for (int i = 0; i < width; ++i) p[i] = row_of_table[p[i]];
    }
}
