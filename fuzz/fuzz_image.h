#pragma once
// The body the image fuzz targets share: the input becomes the one file of a
// pack held in memory, opened the usual way (each reader tries it in turn), then
// loaded as a screen with its palette and as a bitmap. Every input must end
// in a picture or a null result, never a crash or a read or write out of
// bounds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/image.h"
#include "gfx/screen.h"
#include "pak/pack.h"
#include "tools/writers/pack_writer.h"

// Pictures larger than this are opened but not loaded: beyond the size check
// their loads differ from smaller ones only in the buffer's size, and
// clearing tens of megabytes per input would slow the search a hundredfold.
constexpr int64_t FUZZ_IMAGE_MAX_PIXELS = 1 << 20;

inline void fuzz_image_file(const char* name, const uint8_t* data, size_t size) {
    pack_writer files;
    files.alignment = 1;
    files.add(name, std::vector<uint8_t>(data, data + size));
    std::string error;
    if (!pack_system_open_from(pack_file_from_memory(files.to_bytes(&error)), "fuzz.pak", "vyk.pak", &error))
        return;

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

    pack_system_close();
}
