/*
 * Checks the bitmap helpers. Allocation refuses sizes of zero or below. bitmap_trim crops a bitmap
 * in place to the box around its nonzero pixels and reports the four margins. Mirroring reverses
 * each row. Copying from a screen clips the requested rectangle to the screen. Test bitmaps come
 * from make_bitmap with row-major pixel lists, and each test frees what it allocates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gfx/bitmap.h"
#include "gfx/screen.h"
#include "test_pictures.h"

namespace {

struct trim_result {
    int width, height, left, right, top, bottom;
};

// Reads width and height after bitmap_trim, because the trim changes them in place.
trim_result trim(pixel_bitmap* b) {
    trim_result r{};
    bitmap_trim(b, &r.left, &r.right, &r.top, &r.bottom);
    r.width = b->width;
    r.height = b->height;
    return r;
}

TEST(Bitmap, AllocationRefusesEmptyAndNegativeSizes) {
    pixel_bitmap* b = bitmap_alloc(3, 5);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 3);
    EXPECT_EQ(b->height, 5);
    bitmap_free(b);
    EXPECT_EQ(bitmap_alloc(0, 5), nullptr);
    EXPECT_EQ(bitmap_alloc(5, 0), nullptr);
    EXPECT_EQ(bitmap_alloc(-2, -3), nullptr);
    bitmap_free(nullptr);
}

// One pixel at (5, 7) in a 20 x 20 bitmap gives left 5, right 20 - 5 - 1 = 14, top 7 and bottom 20
// - 7 - 1 = 12. The kept pixel moves to index 0.
TEST(Bitmap, TrimOfOnePixelReportsEveryMargin) {
    std::vector<uint8_t> px(400, 0);
    px[7 * 20 + 5] = 9;
    pixel_bitmap* b = make_bitmap(20, 20, px);
    const trim_result r = trim(b);
    EXPECT_EQ(r.width, 1);
    EXPECT_EQ(r.height, 1);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right, 14);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.bottom, 12);
    EXPECT_EQ(b->pixels[0], 9);
    bitmap_free(b);
}

// With no nonzero pixel there is no box, so the size and every margin come out zero.
TEST(Bitmap, TrimOfAnAllZeroBitmapLeavesNothing) {
    pixel_bitmap* b = make_bitmap(6, 4, std::vector<uint8_t>(24, 0));
    const trim_result r = trim(b);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
    EXPECT_EQ(r.left + r.right + r.top + r.bottom, 0);
    bitmap_free(b);
}

TEST(Bitmap, TrimRepacksRowsAndTakesTheSmallestMargins) {
    // 6 x 4:       after trimming: 3 x 2
    // 0 0 0 0 0 0
    // 0 0 1 2 0 0  -> 1 2 0
    // 0 0 0 3 4 0  -> 0 3 4
    // 0 0 0 0 0 0
    pixel_bitmap* b = make_bitmap(6, 4, {0, 0, 0, 0, 0, 0,  //
                                         0, 0, 1, 2, 0, 0,  //
                                         0, 0, 0, 3, 4, 0,  //
                                         0, 0, 0, 0, 0, 0});
    const trim_result r = trim(b);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 2);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.right, 1);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.bottom, 1);
    // The rows are repacked at the new width 3, so the second row starts at index 3 rather than at
    // the old stride of 6.
    EXPECT_EQ(std::vector<uint8_t>(b->pixels, b->pixels + 6), (std::vector<uint8_t>{1, 2, 0, 0, 3, 4}));
    int left = -1;
    bitmap_trim(b, &left, nullptr, nullptr, nullptr);  // nothing left to trim; null outs allowed
    EXPECT_EQ(left, 0);
    bitmap_free(b);
}

TEST(Bitmap, MirrorReversesEveryRow) {
    pixel_bitmap* b = make_bitmap(3, 2, {1, 2, 3, 4, 5, 6});
    bitmap_mirror(b);
    EXPECT_EQ(std::vector<uint8_t>(b->pixels, b->pixels + 6), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
    bitmap_free(b);
}

TEST(Bitmap, FromScreenClipsTheRectangleToTheScreen) {
    pixel_screen* s = screen_alloc(8, 4);
    for (int i = 0; i < 32; ++i) s->pixels[i] = static_cast<uint8_t>(i);
    pixel_bitmap* b = bitmap_alloc(5, 5);
    // Pixel values equal y * 8 + x. The kept rectangle's first row is therefore 8, 9, 10, which is
    // screen row 1 from column 0.
    bitmap_from_screen(-2, 1, 5, 5, b, s);  // clipped to x 0..2, rows 1..3
    EXPECT_EQ(b->width, 3);
    EXPECT_EQ(b->height, 3);
    EXPECT_EQ(std::vector<uint8_t>(b->pixels, b->pixels + 9),
              (std::vector<uint8_t>{8, 9, 10, 16, 17, 18, 24, 25, 26}));
    bitmap_from_screen(6, 3, 5, 5, b, s);  // clipped to x 6..7, row 3
    EXPECT_EQ(b->width, 2);
    EXPECT_EQ(b->height, 1);
    // The single kept pixel is screen (6, 3), holding 3 * 8 + 6 = 30.
    EXPECT_EQ(b->pixels[0], 30);
    bitmap_from_screen(8, 0, 5, 5, b, s);  // nothing left
    EXPECT_EQ(b->width, 0);
    EXPECT_EQ(b->height, 0);
    bitmap_free(b);
    screen_free(s);
}

}  // namespace
