#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/settings.h"
#include "gfx/background.h"
#include "gfx/blend.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "gfx/sprite_queue.h"
#include "gfx/video.h"
#include "pak/pack.h"
#include "spine/startup.h"
#include "test_pictures.h"
#include "tools/writers/pack_writer.h"

namespace {

class Background : public ::testing::Test {
protected:
    picture_library pictures;

    void SetUp() override {
        settings_defaults();
        game_settings.gamma = 0;
        game_settings.brightness = 0;
        main_screen = screen_alloc(320, 240);
        // Font 0: an 'L' glyph, a 2 x 2 block of colour 250 in its cell.
        test_picture font = blank_picture(320, 320);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) set_pixel(font, 20 * ('L' % 16) + x, 20 * ('L' / 16) + y, 250);
        pictures.add("data/sprites/font", font);
        ASSERT_EQ(font_load(0, "data/sprites/font", pack_name), 1);

        // The background: colour i is (i, 255 - i, 100), except a few HUD-like ones.
        test_picture bg = blank_picture(320, 240);
        for (int i = 0; i < 256; ++i) {
            bg.palette[3 * i] = static_cast<uint8_t>(i);
            bg.palette[3 * i + 1] = static_cast<uint8_t>(255 - i);
            bg.palette[3 * i + 2] = 100;
        }
        bg.palette[3 * 17 + 0] = 254, bg.palette[3 * 17 + 1] = 1, bg.palette[3 * 17 + 2] = 1;   // red
        bg.palette[3 * 30 + 0] = 250, bg.palette[3 * 30 + 1] = 250, bg.palette[3 * 30 + 2] = 250;  // white
        bg.palette[3 * 31 + 0] = 5, bg.palette[3 * 31 + 1] = 5, bg.palette[3 * 31 + 2] = 5;  // near black
        bg.pixels[0] = 42;
        pictures.add("data/bgs/select", bg);
    }
    void TearDown() override {
        background_free();
        font_free(0);
        screen_free(main_screen);
        main_screen = nullptr;
    }
};

TEST_F(Background, LoadsThePictureShowsLoadingAndPicksHudColours) {
    background_load("data/bgs/select", 0);
    ASSERT_NE(background_screen, nullptr);
    EXPECT_EQ(background_screen->pixels[0], 42);
    EXPECT_EQ(game_palette[0] + game_palette[1] + game_palette[2], 0);  // entry 0 black
    EXPECT_EQ(game_palette[3 * 200], 200);

    // The loading screen was presented: "Loading..." at (120, 110), its 'L' first.
    const video_frame f = video_last_frame();
    ASSERT_EQ(f.width, 320);
    EXPECT_EQ(f.pixels[110 * 320 + 120], 250);
    EXPECT_EQ(f.pixels[111 * 320 + 121], 250);
    EXPECT_EQ(f.pixels[0], 0);
    EXPECT_EQ(sprite_queue_count(), 0);  // the text does not stay queued for the next frame

    EXPECT_EQ(hud_colours.hud_black, 0);  // entry 0 was set black before the search
    EXPECT_EQ(hud_colours.hud_red, 17);
    EXPECT_EQ(hud_colours.hud_white, 30);
    EXPECT_EQ(hud_colours.hud_orange, palette_nearest(game_palette, 255, 150, 0));
    EXPECT_EQ(hud_colours.hud_gold, palette_nearest(game_palette, 248, 184, 64));
    EXPECT_EQ(multiply_table, nullptr);  // no tables without build_tables
    EXPECT_EQ(screen_table, nullptr);
}

TEST_F(Background, BuildsBothTablesFromTheFinalPalette) {
    background_load("data/bgs/select", 1);
    ASSERT_NE(multiply_table, nullptr);
    ASSERT_NE(screen_table, nullptr);
    uint8_t* multiply = blend_table_multiply(game_palette);
    uint8_t* screen = blend_table_screen(game_palette);
    EXPECT_EQ(0, std::memcmp(multiply_table, multiply, BLEND_TABLE_SIZE));
    EXPECT_EQ(0, std::memcmp(screen_table, screen, BLEND_TABLE_SIZE));
    blend_table_free(multiply);
    blend_table_free(screen);
    background_free();
    EXPECT_EQ(background_screen, nullptr);
    EXPECT_EQ(multiply_table, nullptr);
    EXPECT_EQ(screen_table, nullptr);
}

// Opens a pack holding the given files (in memory) as pack_name.
void open_pack(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    pack_writer w;
    for (const auto& f : files) w.add(f.first, f.second);
    std::string error;
    ASSERT_TRUE(pack_system_open_from(pack_file_from_memory(w.to_bytes(&error)), "t.pak", pack_name, &error))
        << error;
}

TEST_F(Background, SharedPaletteReplacesTheFirstHundredAndTwentyEightColours) {
    // "data/pal.act": 128 triples (3 * i, 2, 1), then bytes that are never read.
    std::vector<uint8_t> act(384 + 16, 0xAB);
    for (int i = 0; i < 128; ++i) act[3 * i] = static_cast<uint8_t>(3 * i), act[3 * i + 1] = 2, act[3 * i + 2] = 1;
    open_pack({{"data/pal.act", act}});
    background_load("data/bgs/select", 1);
    pack_system_close();
    EXPECT_EQ(game_palette[0] + game_palette[1] + game_palette[2], 0);  // entry 0 black
    for (int i = 1; i < 128; ++i) {
        ASSERT_EQ(game_palette[3 * i], (3 * i) & 255) << i;
        ASSERT_EQ(game_palette[3 * i + 1], 2) << i;
    }
    for (int i = 128; i < 256; ++i) ASSERT_EQ(game_palette[3 * i], i) << i;  // the background's own
    EXPECT_EQ(hud_colours.hud_red, 17);  // picked from the background's colours, before the shared ones
    // The display palette is the final one.
    EXPECT_EQ(video_last_frame().palette[3 * 5], 15);
}

TEST_F(Background, AShortOrMissingSharedPaletteChangesOnlyWhatItHolds) {
    open_pack({{"data/pal.act", {0, 0, 0, 9, 9, 9, 7}}});  // two triples and one byte
    shared_palette_load();
    EXPECT_EQ(game_palette[3], 9);
    EXPECT_EQ(game_palette[6], 7);
    open_pack({});
    game_palette[3] = 44;
    shared_palette_load();  // no file: nothing read, nothing said
    EXPECT_EQ(game_palette[3], 44);
    pack_system_close();
}

TEST_F(Background, MissingPictureEndsTheProgramNamingIt) {
    const std::string text = expect_shutdown([] { background_load("data/bgs/nothing", 1); });
    EXPECT_NE(text.find("Shutdown() called: Error loading file 'data/bgs/nothing'"), std::string::npos) << text;
    EXPECT_NE(text.find("Release graphics data..."), std::string::npos);
    main_screen = nullptr;  // released by the shutdown
}

}  // namespace
