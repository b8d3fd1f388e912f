#pragma once
// Fixture packs for the game-data tests, built in code: script texts given as
// text and small pictures made with the GIF writer, opened as "vyk.pak".

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/level.h"
#include "data/level_order.h"
#include "data/model_list.h"
#include "gfx/font.h"
#include "gfx/screen.h"
#include "gfx/sprite_table.h"
#include "pak/pack.h"
#include "spine/startup.h"
#include "tools/writers/gif_writer.h"
#include "tools/writers/pack_writer.h"

// A width x height picture: transparent (index 0) but for a block of
// colour 5 in the middle, so the sprite has something to trim around.
inline std::vector<uint8_t> test_picture(int width, int height, uint8_t colour = 5) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
    for (int y = height / 4; y < height - height / 4; ++y)
        for (int x = width / 4; x < width - width / 4; ++x) pixels[static_cast<std::size_t>(y) * width + x] = colour;
    std::vector<uint8_t> palette(768, 0);
    for (int i = 0; i < 256; ++i) palette[i * 3] = palette[i * 3 + 1] = palette[i * 3 + 2] = static_cast<uint8_t>(i);
    return gif_write(width, height, pixels.data(), palette.data());
}

// The files of one fixture pack.
struct test_pack {
    pack_writer writer;

    // Adds a file, or replaces the contents of one added before.
    test_pack& bytes(const std::string& name, const std::vector<uint8_t>& contents) {
        for (pack_writer::entry& e : writer.entries) {
            if (e.name == name) {
                e.bytes = contents;
                return *this;
            }
        }
        writer.add(name, contents);
        return *this;
    }
    test_pack& text(const std::string& name, const std::string& contents) {
        return bytes(name, std::vector<uint8_t>(contents.begin(), contents.end()));
    }
    test_pack& picture(const std::string& name, int width = 8, int height = 8) {
        return bytes(name, test_picture(width, height));
    }
    // Opens the pack as the one every loader reads ("vyk.pak").
    void open() {
        writer.alignment = 1;
        std::string error;
        std::vector<uint8_t> image = writer.to_bytes(&error);
        ASSERT_FALSE(image.empty()) << error;
        ASSERT_TRUE(pack_system_open_from(pack_file_from_memory(image), "test.pak", "vyk.pak", &error)) << error;
        std::strcpy(pack_name, "vyk.pak");
    }
};

// Frees everything the game-data loaders may have left, as the shutdown does.
inline void release_game_data() {
    level_unload();
    level_order_clear();
    model_free_all();
    model_cache_clear();
    model_set_secrets_unlocked(0);
    sprite_free_all();
    for (int font = 0; font < 4; ++font) font_free(font);
    screen_free(main_screen);
    main_screen = nullptr;
}

// Each test starts and ends with nothing loaded and no pack open.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        release_game_data();
        main_screen = screen_alloc(320, 240);
        screen_clear(main_screen);
    }
    void TearDown() override {
        release_game_data();
        pack_system_close();
    }
};
