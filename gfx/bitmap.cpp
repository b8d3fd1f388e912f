// STUB until the graphics subsystem lands: allocation only.
#include "gfx/bitmap.h"

#include <cstdlib>

pixel_bitmap* bitmap_alloc(int width, int height) {
    uint32_t count = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    if (count == 0) return nullptr;
    auto* b = static_cast<pixel_bitmap*>(std::malloc(8 + static_cast<std::size_t>(count)));
    if (!b) return nullptr;
    b->width = width;
    b->height = height;
    return b;
}

void bitmap_free(pixel_bitmap* bitmap) { std::free(bitmap); }
