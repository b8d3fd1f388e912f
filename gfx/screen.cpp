// STUB until the graphics subsystem lands: the basic screen operations the
// spine needs (allocation, clearing, copying, nearest stretch).
#include "gfx/screen.h"

#include <algorithm>
#include <cstring>
#include <new>

pixel_screen* screen_alloc(int width, int height) {
    width &= ~3;
    if (width <= 0 || height <= 0) return nullptr;
    auto* s = new (std::nothrow) pixel_screen{width, height, nullptr};
    if (!s) return nullptr;
    s->pixels = new (std::nothrow) uint8_t[static_cast<size_t>(width) * height];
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
    int w = std::min(dest->width, src->width), h = std::min(dest->height, src->height);
    for (int y = 0; y < h; ++y)
        std::memcpy(dest->pixels + y * dest->width, src->pixels + y * src->width, w);
}

void screen_clear(pixel_screen* screen) {
    if (screen) std::memset(screen->pixels, 0, static_cast<size_t>(screen->width) * screen->height);
}

void screen_stretch(pixel_screen* dest, const pixel_screen* src) {
    if (!dest || !src) return;
    for (int y = 0; y < dest->height; ++y) {
        const uint8_t* row = src->pixels + (int64_t)y * src->height / dest->height * src->width;
        for (int x = 0; x < dest->width; ++x)
            dest->pixels[y * dest->width + x] = row[(int64_t)x * src->width / dest->width];
    }
}
