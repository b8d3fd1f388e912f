#pragma once
// Levels and sprites for the engine's tests, from a fixture pack built in
// code: one 64-pixel panel, the level text given, and pictures whose pixels
// the test chooses. The engine_level_test fixture closes the pack and frees
// the sprites again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_util.h"
#include "gfx/sprite_table.h"
#include "tests/data/data_pack.h"
#include "tests/support/capture.h"

constexpr int TEST_PANEL_WIDTH = 64;

// The bytes of a width x height GIF of the given palette indices, rows top
// to bottom; the palette is grey (index i is i, i, i).
inline std::vector<uint8_t> test_gif(int width, int height, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> palette(768, 0);
    for (int i = 0; i < 256; ++i) palette[i * 3] = palette[i * 3 + 1] = palette[i * 3 + 2] = static_cast<uint8_t>(i);
    return gif_write(width, height, pixels.data(), palette.data());
}

class engine_level_test : public engine_test {
protected:
    void TearDown() override {
        engine_test::TearDown();
        sprite_free_all();
        for (int& s : shadow_sprites) s = 0;
        pack_system_close();
    }

    // Opens the pack with the panel, the pictures added so far and, when
    // level is not empty, loads the level: its text follows "panel" and an
    // "order" line of columns panels (width columns x 64).
    const level_def* open(const std::string& level = "", int columns = 20) {
        pack.picture("data/bgs/panel", TEST_PANEL_WIDTH, 16);
        if (!level.empty())
            pack.text("data/levels/test.txt",
                      "panel data/bgs/panel\norder " + std::string(static_cast<std::size_t>(columns), 'a') + "\n" + level);
        pack.open();
        if (level.empty()) return nullptr;
        console_capture quiet;
        level_play_begin("data/levels/test.txt");
        return level_current();
    }
    // A level of the given lines (holes, endhole, direction, mirror).
    const level_def* load_level(const std::string& lines, int columns = 20) { return open(lines.empty() ? "\n" : lines, columns); }

    // Adds a picture to the pack before open.
    void picture(const std::string& name, int width, int height, const std::vector<uint8_t>& pixels) {
        pack.bytes(name, test_gif(width, height, pixels));
    }

    test_pack pack;
};
