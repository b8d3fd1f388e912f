#pragma once
// Shared by the image reader tests: pictures served from a pack built in
// memory, and small helpers to build and inspect them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/image.h"
#include "gfx/screen.h"
#include "pak/pack.h"
#include "tools/writers/pack_writer.h"

// Every test starts with an open pack named "vyk.pak" that holds no picture;
// add() puts a file in and opens the pack again. A test must leave no file
// of the pack open behind it.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override {
        EXPECT_EQ(open_handles(), 0) << "a reader left a file open";
        pack_system_close();
    }

    // Back to a pack without pictures.
    void clear() {
        files = pack_writer{};
        files.alignment = 1;
        files.add(probe_name, std::vector<uint8_t>{0});
        reopen();
    }
    // Adds a file (replacing one of the same name) and opens the pack again.
    void add(const std::string& name, const std::vector<uint8_t>& bytes) {
        for (auto it = files.entries.begin(); it != files.entries.end(); ++it)
            if (it->name == name) {
                files.entries.erase(it);
                break;
            }
        files.add(name, bytes);
        reopen();
    }
    // Handles of the pack in use: the free ones are counted by opening a file
    // until no handle is left.
    int open_handles() {
        int taken[PACK_HANDLE_COUNT];
        int free_count = 0;
        while (free_count < PACK_HANDLE_COUNT && (taken[free_count] = pack_open(probe_name, "vyk.pak")) >= 0)
            ++free_count;
        for (int i = 0; i < free_count; ++i) pack_close(taken[i]);
        return PACK_HANDLE_COUNT - free_count;
    }

private:
    static constexpr const char* probe_name = "handle-probe";
    pack_writer files;

    void reopen() {
        std::string error;
        std::vector<uint8_t> bytes = files.to_bytes(&error);
        ASSERT_FALSE(bytes.empty()) << error;
        ASSERT_TRUE(pack_system_open_from(pack_file_from_memory(bytes), "test.pak", "vyk.pak", &error)) << error;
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
