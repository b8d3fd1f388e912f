#pragma once
// Shared by the image reader tests: pictures served from memory in place of
// the pack, and small helpers to build and inspect them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/image.h"
#include "gfx/screen.h"
#include "tools/writers/memory_files.h"

// Every test starts with no files, reads through memory, and must leave no
// file open behind it.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        memory_files_clear();
        image_set_file_ops(memory_files_ops());
    }
    void TearDown() override {
        EXPECT_EQ(memory_files_open_count(), 0) << "a reader left a file open";
        image_set_file_ops(nullptr);
        memory_files_clear();
    }
};

// A palette whose entry i is (i, 255 - i, i * 7 mod 256), so that every entry
// differs from its neighbours.
inline std::vector<uint8_t> test_palette() {
    std::vector<uint8_t> p(768);
    for (int i = 0; i < 256; ++i) {
        p[i * 3 + 0] = static_cast<uint8_t>(i);
        p[i * 3 + 1] = static_cast<uint8_t>(255 - i);
        p[i * 3 + 2] = static_cast<uint8_t>(i * 7);
    }
    return p;
}

// width x height indices where pixel (x, y) is (x * 3 + y * 5) mod 256: no two
// neighbouring rows or columns alike, so skew and swaps show.
inline std::vector<uint8_t> test_pattern(int width, int height) {
    std::vector<uint8_t> p(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(x * 3 + y * 5);
    return p;
}

// The pixel rows of a screen (width x height bytes).
inline std::vector<uint8_t> screen_bytes(const pixel_screen* s) {
    return std::vector<uint8_t>(s->pixels, s->pixels + static_cast<size_t>(s->width) * s->height);
}

// Columns 0..width-1 of every row of a picture whose rows are source_width long.
inline std::vector<uint8_t> crop_columns(const std::vector<uint8_t>& picture, int source_width, int height,
                                         int width) {
    std::vector<uint8_t> out;
    for (int y = 0; y < height; ++y)
        out.insert(out.end(), picture.begin() + static_cast<size_t>(y) * source_width,
                   picture.begin() + static_cast<size_t>(y) * source_width + width);
    return out;
}

inline void put16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
