#pragma once
// The body the image fuzz targets share: the input becomes one file served
// from memory, opened the usual way (each reader tries it in turn), then
// loaded as a screen with its palette and as a bitmap. Every input must end
// in a picture or a null result, never a crash or a read or write out of
// bounds.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "gfx/bitmap.h"
#include "gfx/image.h"
#include "gfx/screen.h"
#include "tools/writers/memory_files.h"

// Pictures larger than this are opened but not loaded: beyond the size check
// their loads differ from smaller ones only in the buffer's size, and
// clearing tens of megabytes per input would slow the search a hundredfold.
constexpr int64_t FUZZ_IMAGE_MAX_PIXELS = 1 << 20;

inline void fuzz_image_file(const char* name, const uint8_t* data, size_t size) {
    memory_files_clear();
    memory_files_add(name, data, size);
    image_set_file_ops(memory_files_ops());

    int64_t width = 0, height = 0;
    if (image_open(name, "vyk.pak")) {
        width = image_width();
        height = image_height();
        image_close();
    }
    if (width * height <= FUZZ_IMAGE_MAX_PIXELS) {
        uint8_t palette[768] = {};
        screen_free(image_load_screen(name, "vyk.pak", palette));
    }
    int64_t cut = int64_t{IMAGE_BITMAP_MAX_SIDE};
    if (std::min(width, cut) * std::min(height, cut) <= FUZZ_IMAGE_MAX_PIXELS)
        bitmap_free(image_load_bitmap(name, "vyk.pak"));

    image_set_file_ops(nullptr);
}
