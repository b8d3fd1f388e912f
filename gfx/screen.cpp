// Screens: allocation, copies, the clipped put and the nearest-neighbour stretch.
#include "gfx/screen.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

pixel_screen* main_screen = nullptr;
pixel_screen* video_screen = nullptr;

pixel_screen* screen_alloc(int width, int height) {
    width &= ~3;
    if (width < 0 || height < 0) return nullptr;
    auto* s = new (std::nothrow) pixel_screen{width, height, nullptr};
    if (!s) return nullptr;
    s->pixels = new (std::nothrow) uint8_t[static_cast<size_t>(width) * static_cast<size_t>(height)];
    if (!s->pixels) {
        delete s;
        return nullptr;
    }
    return s;
}

void screen_free(pixel_screen* screen) {
    if (!screen) return;
    delete[] screen->pixels;
    delete screen;
}

void screen_copy(pixel_screen* dest, const pixel_screen* src) {
    if (!dest || !src) return;
    const int w = std::min(dest->width, src->width), h = std::min(dest->height, src->height);
    if (w <= 0 || h <= 0) return;
    if (dest->width == src->width) {
        std::memcpy(dest->pixels, src->pixels, static_cast<size_t>(w) * h);
        return;
    }
    for (int y = 0; y < h; ++y)
        std::memcpy(dest->pixels + static_cast<size_t>(y) * dest->width,
                    src->pixels + static_cast<size_t>(y) * src->width, w);
}

void screen_clear(pixel_screen* screen) {
    if (screen) std::memset(screen->pixels, 0, static_cast<size_t>(screen->width) * screen->height);
}

void screen_put(pixel_screen* dest, const pixel_screen* src, int x, int y) {
    if (!dest || !src) return;
    // 64-bit edges: a position near the int limits must not wrap.
    const int64_t right = int64_t{x} + src->width, bottom = int64_t{y} + src->height;
    if (x >= dest->width || right <= 0 || y >= dest->height || bottom <= 0) return;
    const int src_x = x < 0 ? -x : 0, src_y = y < 0 ? -y : 0;
    const int dest_x = x < 0 ? 0 : x, dest_y = y < 0 ? 0 : y;
    const int w = static_cast<int>(std::min<int64_t>(right, dest->width) - dest_x);
    const int h = static_cast<int>(std::min<int64_t>(bottom, dest->height) - dest_y);
    for (int row = 0; row < h; ++row)
        std::memcpy(dest->pixels + static_cast<size_t>(dest_y + row) * dest->width + dest_x,
                    src->pixels + static_cast<size_t>(src_y + row) * src->width + src_x, w);
}

namespace {

// One destination row from one source row: source column = sx >> 16, sx
// starting at 0 and growing by step per pixel.
void stretch_one_row(uint8_t* dest, int dest_width, const uint8_t* src, uint32_t step) {
    if (step == 0x8000) {
        // Exact doubling, the common case of a 640-wide window on the
        // 320-wide main screen: every source pixel twice (the destination
        // is then exactly twice as wide, so even).
        const int source_width = dest_width / 2;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 16 <= source_width; x += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 2 * x), _mm_unpacklo_epi8(v, v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 2 * x + 16), _mm_unpackhi_epi8(v, v));
        }
#endif
        for (; x < source_width; ++x) {
            dest[2 * x] = src[x];
            dest[2 * x + 1] = src[x];
        }
        return;
    }
    uint32_t sx = 0;
    for (int x = 0; x < dest_width; ++x, sx += step) dest[x] = src[sx >> 16];
}

}  // namespace

void screen_stretch(pixel_screen* dest, const pixel_screen* src) {
    if (!dest || !src) return;
    if (dest->width <= 0 || dest->height <= 0 || src->width <= 0 || src->height <= 0) return;
    const uint32_t step_x = static_cast<uint32_t>((int64_t{src->width} * 65536) / dest->width);
    const uint32_t step_y = static_cast<uint32_t>((int64_t{src->height} * 65536) / dest->height);
    uint32_t sy = 0;
    int previous_row = -1;
    for (int i = 0; i < dest->height; ++i, sy += step_y) {
        const int row = static_cast<int>(sy >> 16);
        uint8_t* out = dest->pixels + static_cast<size_t>(i) * dest->width;
        if (row == previous_row)  // the same source row again: repeat the row just made
            std::memcpy(out, out - dest->width, dest->width);
        else
            stretch_one_row(out, dest->width, src->pixels + static_cast<size_t>(row) * src->width, step_x);
        previous_row = row;
    }
}
