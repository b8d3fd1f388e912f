/*
 * Checks the panel store. panel_add loads up to three layer pictures for one panel. Each layer is
 * trimmed to its opaque part, but its hot spot stays at the untrimmed picture's top-left.
 * panel_max_width keeps the widest untrimmed picture. Front panels, the water picture and
 * panels_free are checked too. The fixture registers "wide", 60 x 10 with a 5 x 2 opaque block at
 * (5, 2), and "narrow", 20 x 4 with one set pixel.
 */
#include <gtest/gtest.h>

#include <string>

#include "gfx/bitmap.h"
#include "gfx/panels.h"
#include "gfx/sprite.h"
#include "test_pictures.h"

namespace {

class Panels : public ::testing::Test {
protected:
    picture_library pictures;
    void SetUp() override {
        // 60 x 10 with its opaque part at columns 5..9, rows 2..3.
        test_picture wide = blank_picture(60, 10);
        for (int y = 2; y < 4; ++y)
            for (int x = 5; x < 10; ++x) set_pixel(wide, x, y, 3);
        pictures.add("wide", wide);
        test_picture narrow = blank_picture(20, 4);
        narrow.pixels[0] = 1;
        pictures.add("narrow", narrow);
    }
    void TearDown() override {
        panels_free();
        water_free();
    }
};

TEST_F(Panels, LayersNamedNoneOrEmptyStayEmpty) {
    // "none" in any letter case, an empty name or null leaves a layer empty. A panel whose layers
    // are all empty is refused.
    EXPECT_EQ(panel_add("none", "NONE", ""), 0);  // nothing named
    EXPECT_EQ(panel_count(), 0);
    EXPECT_EQ(panel_add("None", "narrow", nullptr), 1);
    ASSERT_EQ(panel_count(), 1);
    EXPECT_EQ(panel_layer(0, PANEL_LAYER_NORMAL), nullptr);
    EXPECT_NE(panel_layer(0, PANEL_LAYER_NEON), nullptr);
    EXPECT_EQ(panel_layer(0, PANEL_LAYER_SCREEN), nullptr);
    EXPECT_EQ(panel_max_width(), 20);
}

TEST_F(Panels, LayersKeepTheirPlaceAndTheWidthIsMeasuredBeforeTrimming) {
    ASSERT_EQ(panel_add("wide", "narrow", "wide"), 1);
    const sprite_image* s = panel_layer(0, PANEL_LAYER_NORMAL);
    EXPECT_EQ(s->width, 5);
    // The hot spot is the negated offset of the opaque block, which is at column 5, row 2.
    EXPECT_EQ(s->centre_x, -5);  // hot spot at the untrimmed top-left corner
    EXPECT_EQ(s->centre_y, -2);
    EXPECT_EQ(panel_max_width(), 60);
    ASSERT_EQ(frontpanel_add("wide"), 1);
    EXPECT_EQ(frontpanel_count(), 1);
    EXPECT_NE(frontpanel_get(0), nullptr);
    EXPECT_EQ(frontpanel_get(1), nullptr);
    EXPECT_EQ(frontpanel_get(0)->width, 5);
    EXPECT_EQ(frontpanel_width(0), 60);  // the spacing: the picture as stored
    EXPECT_EQ(frontpanel_width(1), 0);
    panels_free();
    EXPECT_EQ(panel_count(), 0);
    EXPECT_EQ(frontpanel_count(), 0);
    EXPECT_EQ(panel_max_width(), 0);
    // Front panels do not change panel_max_width.
    EXPECT_EQ(frontpanel_add("narrow"), 1);  // front panels leave the spacing alone
    EXPECT_EQ(panel_max_width(), 0);
}

TEST_F(Panels, FailuresAddNothingAndTheTablesHoldTwentySix) {
    // One missing layer picture makes the whole add fail and adds nothing.
    EXPECT_EQ(panel_add("wide", "missing", ""), 0);
    EXPECT_EQ(panel_count(), 0);
    EXPECT_EQ(frontpanel_add("missing"), 0);
    // Once the table is full, the next add returns 0. The same holds for the front panel table.
    for (int i = 0; i < PANEL_CAPACITY; ++i) ASSERT_EQ(panel_add("narrow", "", ""), 1);
    EXPECT_EQ(panel_add("narrow", "", ""), 0);
    for (int i = 0; i < FRONTPANEL_CAPACITY; ++i) ASSERT_EQ(frontpanel_add("narrow"), 1);
    EXPECT_EQ(frontpanel_add("narrow"), 0);
    EXPECT_EQ(panel_count(), PANEL_CAPACITY);
}

TEST_F(Panels, WaterReplacesThePreviousPictureOrEndsTheProgram) {
    // Water is kept untrimmed, and each load replaces the picture held before.
    const pixel_bitmap* w = water_load("wide");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->width, 60);  // not trimmed
    EXPECT_EQ(water_load("narrow")->width, 20);
    EXPECT_EQ(water_bitmap()->width, 20);
    water_free();
    EXPECT_EQ(water_bitmap(), nullptr);
    // A missing water picture ends the program through the shutdown path, with a message naming
    // the path.
    const std::string text = expect_shutdown([] { water_load("data/bgs/water"); });
    EXPECT_NE(text.find("Shutdown() called: Error loading file 'data/bgs/water'"), std::string::npos) << text;
}

}  // namespace
