#include <gtest/gtest.h>

#include "gfx/font.h"
#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "gfx/sprite_queue.h"
#include "test_pictures.h"

namespace {

// A font picture of size x size with an opaque block of glyph_width x 3
// pixels (colour 9) at (3, 2) inside the cell of character c.
test_picture font_picture(int size, int c, int glyph_width) {
    test_picture p = blank_picture(size, size);
    const int cell = size / 16, cx = (c % 16) * cell, cy = (c / 16) * cell;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < glyph_width; ++x) set_pixel(p, cx + 3 + x, cy + 2 + y, 9);
    return p;
}

class Font : public ::testing::Test {
protected:
    picture_library pictures;
    void SetUp() override { sprite_queue_reset(); }
    void TearDown() override {
        sprite_queue_reset();
        for (int f = 0; f < FONT_COUNT; ++f) font_free(f);
    }
};

TEST_F(Font, CellsAreASixteenthOfThePictureAndAdvancesFollowTheGlyphWidth) {
    const struct {
        int size, glyph_width, want_glyph_advance, want_blank_advance;
    } cases[] = {
        {320, 7, 9, 2},   // 20-pixel cells: 7 + 20 / 10; a blank cell advances 20 / 10 = 2
        {160, 7, 8, 3},   // 10-pixel cells: 7 + 1; a blank cell: 10 / 10 = 1 is below 2, so 10 / 3
    };
    for (const auto& c : cases) {
        pictures.add("font", font_picture(c.size, 'A', c.glyph_width));
        ASSERT_EQ(font_load(0, "font", "vyk.pak"), 1);
        EXPECT_EQ(font_advance(0, 'A'), c.want_glyph_advance) << c.size;
        EXPECT_EQ(font_advance(0, ' '), c.want_blank_advance) << c.size;
        const sprite_image* g = font_glyph(0, 'A');
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->width, c.glyph_width);
        EXPECT_EQ(g->height, 3);
        EXPECT_EQ(g->centre_x, -3);  // the cell's top-left corner lands on the pen
        EXPECT_EQ(g->centre_y, -2);
    }
}

TEST_F(Font, PrintQueuesOneGlyphPerByteAtTheAdvancingPen) {
    test_picture p = font_picture(320, 'A', 7);
    for (int y = 0; y < 3; ++y) set_pixel(p, 20 * 2 + 5, 20 * 4 + 2 + y, 5);  // 'B': one column, at x 5
    pictures.add("font2", p);
    ASSERT_EQ(font_load(1, "font2", "vyk.pak"), 1);
    font_print(10, 20, 5, "A%c", 'B');  // font 5 is font 1
    ASSERT_EQ(sprite_queue_count(), 2);
    pixel_screen* s = screen_alloc(64, 32);
    screen_clear(s);
    sprite_queue_draw(s);
    EXPECT_EQ(s->pixels[22 * 64 + 13], 9);      // A: pen 10 + 3, row 20 + 2
    EXPECT_EQ(s->pixels[22 * 64 + 19], 9);      // A's last column
    EXPECT_EQ(s->pixels[22 * 64 + 20], 0);
    EXPECT_EQ(s->pixels[22 * 64 + 10 + 9 + 5], 5);  // B: pen 10 + advance 9, column 5
    screen_free(s);
}

TEST_F(Font, MissingPictureOrTinyCellsLeaveTheFontUnloaded) {
    EXPECT_EQ(font_load(2, "nothing", "vyk.pak"), 0);
    pictures.add("tiny", blank_picture(12, 12));  // cells of 0 x 0
    EXPECT_EQ(font_load(3, "tiny", "vyk.pak"), 0);
    EXPECT_EQ(font_loaded(2), 0);
    EXPECT_EQ(font_loaded(3), 0);
    font_print(0, 0, 2, "text");
    EXPECT_EQ(sprite_queue_count(), 0);
}

TEST_F(Font, ReloadingReplacesTheGlyphsAndFreeUnloads) {
    pictures.add("a", font_picture(320, 'A', 7));
    pictures.add("b", font_picture(320, 'A', 4));
    ASSERT_EQ(font_load(0, "a", "vyk.pak"), 1);
    ASSERT_EQ(font_load(4, "b", "vyk.pak"), 1);  // font 4 is font 0
    EXPECT_EQ(font_glyph(0, 'A')->width, 4);
    font_free(0);
    EXPECT_EQ(font_loaded(0), 0);
    EXPECT_EQ(font_glyph(0, 'A'), nullptr);
}

}  // namespace
