// Drawing a level: the background's tiling and drift, the water band, the
// panels and front panels following the view, the neon cycle, the holes, the
// shake and the rocking, and pictures that are empty or levels far too wide.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gfx/background.h"
#include "gfx/palette.h"
#include "gfx/remap.h"
#include "tests/engine/level_test_util.h"

namespace {

class LevelDraw : public level_test {
protected:
    // A background of width x height whose pixels count its columns (or
    // rows, by_row) from 1, as the level's background.
    static void set_background(int width, int height, bool by_row = false) {
        pixel_screen* b = screen_alloc(width, height);
        ASSERT_NE(b, nullptr);
        for (int y = 0; y < b->height; ++y)
            for (int x = 0; x < b->width; ++x) b->pixels[y * b->width + x] = static_cast<uint8_t>(1 + (by_row ? y : x));
        background_screen = b;
    }
    // One row of main_screen: '#' where a pixel is not 0.
    static std::string row(int y) {
        std::string r;
        for (int x = 0; x < 320; ++x) r += main_screen->pixels[y * 320 + x] ? '#' : '.';
        return r;
    }
    // The row expected: '#' on the column ranges [from, to).
    static std::string columns(std::initializer_list<std::pair<int, int>> ranges) {
        std::string r(320, '.');
        for (auto [from, to] : ranges)
            for (int x = from < 0 ? 0 : from; x < to && x < 320; ++x) r[x] = '#';
        return r;
    }
    // A solid picture of one colour.
    static std::vector<uint8_t> solid_picture(int width, int height, uint8_t colour) {
        std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height, colour);
        std::vector<uint8_t> palette(768, 0);
        return gif_write(width, height, pixels.data(), palette.data());
    }
};

TEST_F(LevelDraw, TheBackgroundTilesAtHalfTheViewsSpeedAndDriftsOnRockingLevels) {
    struct tile_case {
        const char* lines;
        bool vertical;  // a 320 x 50 picture counting rows, else 100 x 50 counting columns
        float scroll_x, scroll_y;
        uint32_t time;
        int x, y;   // a pixel of main_screen
        int shows;  // the picture's column (or row) + 1 found there
    };
    const tile_case cases[] = {
        {"", false, 50, 0, 0, 0, 0, 26},           // (50 + 0.5) / 2 = 25
        {"", false, 50, 0, 0, 75, 0, 1},           // the next copy starts at 75
        {"rock 1\n", false, 50, 0, 60, 0, 0, 36},  // 25 + 60 / 6
        {"direction down\n", true, 0, 10, 0, 0, 0, 6},
        {"direction down\n", true, 0, 10, 0, 0, 45, 1},
        {"direction up\n", true, 0, 10, 0, 0, 0, 46},  // the first row at 5 - 50
        {"direction up\n", true, 0, 10, 0, 0, 5, 1},
    };
    for (const tile_case& c : cases) {
        SCOPED_TRACE(std::string(c.lines) + std::to_string(c.x) + "," + std::to_string(c.y));
        load_level(c.lines);
        set_background(c.vertical ? 320 : 100, 50, c.vertical);
        level_play.scroll_x = c.scroll_x;
        level_play.scroll_y = c.scroll_y;
        game_time = c.time;
        screen_clear(main_screen);
        level_draw_update();
        level_draw();
        EXPECT_EQ(main_screen->pixels[c.y * 320 + c.x], c.shows);
    }
}

TEST_F(LevelDraw, AnEmptyBackgroundIsSkipped) {
    for (const char* lines : {"", "direction down\n"}) {
        load_level(lines);
        background_screen = lines[0] ? screen_alloc(320, 0) : screen_alloc(3, 50);  // 0 high, 0 wide
        screen_clear(main_screen);
        level_draw_update();
        level_draw();
        EXPECT_EQ(row(0), columns({})) << lines;
    }
}

TEST_F(LevelDraw, WaterFillsTheBandBelowTheBackgroundOrFromTheTopWithoutOne) {
    struct water_case {
        int background_height;  // 0: none
        const char* lines;
        int water_from, water_to;
    };
    const water_case cases[] = {
        {0, "", 0, 160},
        {100, "", 100, 160},
        {200, "", 200, 200},  // a background reaching below 160 leaves no water
        {0, "rock 1\n", 0, 160},
        {100, "rock 1\n", 100, 160},
    };
    for (const water_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.background_height) + " " + c.lines);
        pack.bytes("w", solid_picture(16, 4, 7));
        load_level(std::string("water w 2\n") + c.lines);
        if (c.background_height) {
            background_screen = screen_alloc(320, c.background_height);
            std::fill(background_screen->pixels, background_screen->pixels + 320 * c.background_height, 3);
        }
        screen_clear(main_screen);
        level_play.scroll_x = 37;
        game_time = 123;
        level_draw_update();
        level_draw();
        for (int y = 0; y < 240; ++y) {
            const int expected = y < c.background_height ? 3 : y >= c.water_from && y < c.water_to ? 7 : 0;
            ASSERT_EQ(main_screen->pixels[y * 320 + 5], expected) << "row " << y;
        }
    }
}

TEST_F(LevelDraw, PanelsFollowTheViewAndFrontPanelsPassFasterAtTheirPicturesWidth) {
    // Panel "p" (100 wide, opaque at columns 25..74, rows 2..5) is drawn 4
    // rows up, so its opaque rows show at screen rows 0 and 1; the front
    // panel (200 wide, opaque at columns 50..149, rows 16..47) at rows 12..43.
    pack.picture("f", 200, 64);
    struct view_case {
        const char* lines;
        float scroll_x;
        std::string panels, front;  // screen rows 0 and 20
    };
    const view_case cases[] = {
        {"", 0, columns({{25, 75}, {125, 175}, {225, 275}}), columns({{50, 150}, {250, 350}})},
        {"", 30, columns({{-5, 45}, {95, 145}, {195, 245}, {295, 345}}),
         columns({{8, 108}, {208, 308}})},  // front: 30 x 1.4 = 42
        {"", 100, columns({{25, 75}, {125, 175}, {225, 275}}),
         columns({{-90, 10}, {110, 210}, {310, 410}})},
        {"direction down\n", 100, columns({{25, 75}, {125, 175}, {225, 275}}), columns({{50, 150}, {250, 350}})},
    };
    for (const view_case& c : cases) {
        SCOPED_TRACE(std::string(c.lines) + std::to_string(c.scroll_x));
        load_level(std::string("frontpanel f\n") + c.lines);
        level_play.scroll_x = c.scroll_x;
        level_draw_update();
        level_draw();
        draw_queue();
        EXPECT_EQ(row(0), c.panels);
        EXPECT_EQ(row(20), c.front);
    }
}

// The cycle's position runs on through the whole program, so each step is
// counted from where the first draw found it (0..7).
TEST_F(LevelDraw, TheNeonColoursTurnTwoStepsEvery66TicksAndRunOnIntoTheNextLevel) {
    load_level("");
    game_time = 0;
    level_draw_update();
    level_draw();
    sprite_queue_reset();
    const int start = identity_remap[128] - 128;
    ASSERT_GE(start, 0);
    ASSERT_LT(start, 8);
    const std::pair<uint32_t, int> steps[] = {{65, 0}, {66, 2}, {131, 2}, {132, 4}, {198, 6}, {264, 8}};
    for (auto [time, turned] : steps) {
        game_time = time;
        level_draw_update();
        level_draw();
        sprite_queue_reset();
        const int first = 128 + (start + turned) % 8;
        EXPECT_EQ(identity_remap[128], first) << "at " << time;
        EXPECT_EQ(identity_remap[135], 128 + (7 + first - 128) % 8) << "at " << time;
        EXPECT_EQ(identity_remap[127], 127);
        EXPECT_EQ(identity_remap[136], 136);
    }
    // The next level shows plain colours until its first draw, which goes
    // on from the step after the last one shown.
    level_play_end();
    EXPECT_EQ(identity_remap[128], 128);
    load_level("");
    game_time = 0;
    level_draw_update();
    level_draw();
    sprite_queue_reset();
    EXPECT_EQ(identity_remap[128], 128 + (start + 10) % 8);
}

TEST_F(LevelDraw, TheShakeAndTheRockingMoveThePlayAreaAndTheShakeDiesDown) {
    struct shake_case {
        const char* lines;
        uint32_t time;
        int quake;
        int play_y, quake_after;
    };
    const shake_case cases[] = {
        {"", 0, 0, -4, 0},          {"", 0, 3, -1, 2},  // drawn with 3, then one less
        {"rock 1\n", 0, 0, -6, 0},  // rock_offset[0] = 2
        {"rock 1\n", 250, 4, -9, 3},  // rock_offset[10] = 9
        {"rock 1\n", 800, 0, -6, 0},  // one swing every 800 ticks
    };
    for (const shake_case& c : cases) {
        load_level(c.lines);
        game_time = c.time;
        level_play.quake = c.quake;
        level_draw_update();
        level_draw();
        sprite_queue_reset();
        EXPECT_EQ(play_y, c.play_y) << c.lines << c.time;
        EXPECT_EQ(level_play.quake, c.quake_after) << c.lines << c.time;
    }
    // One step down every 8 ticks.
    load_level("");
    level_play.quake = 4;
    const std::pair<uint32_t, int> decay[] = {{10, 3}, {17, 3}, {18, 2}, {25, 2}, {26, 1}, {40, 0}, {60, 0}};
    for (auto [time, quake] : decay) {
        game_time = time;
        level_draw_update();
        level_draw();
        sprite_queue_reset();
        EXPECT_EQ(level_play.quake, quake) << "at " << time;
    }
}

TEST_F(LevelDraw, HolesAreDrawnOnTheFloorAndHolesFarAwayAreHarmless) {
    pack.picture("hole", 40, 8);  // opaque at columns 10..29, rows 2..5
    load_level("hole 150\nhole -2000000000\nhole 2000000000\n");
    floor_hole_sprite = sprite_load("hole", 0, 0);
    level_play.scroll_x = 100;
    level_draw_update();
    level_draw();
    draw_queue();
    EXPECT_EQ(row(199 - 4 + 3), columns({{60, 80}}));  // at 150 - 100, play_y + 199
}

TEST_F(LevelDraw, ALevelFarWiderThanAnyViewDrawsItsLastColumn) {
    load_level("", 1000, 20000);  // 20,000,000 pixels: beyond a float's whole numbers
    level_play.scroll_x = static_cast<float>(level_current()->width - VIEW_WIDTH);
    level_draw_update();
    level_draw();
    EXPECT_EQ(sprite_queue_count(), 1);  // the last panel only
    draw_queue();
    EXPECT_EQ(row(0), columns({}));  // its transparent right end
    level_play.scroll_x = -50;       // a view left of the level is put back at 0
    level_draw_update();
    level_draw();
    EXPECT_EQ(level_play.scroll_x, 0.0f);
}

}  // namespace
