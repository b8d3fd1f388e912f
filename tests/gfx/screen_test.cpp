/*
 * Tests the pixel screen functions: allocation, whole-screen copy, clipped placement, fixed-point
 * stretch, clearing, and null or empty arguments. Each test builds its screens with patterned,
 * where nearly every pixel differs from its neighbours, or with filled, which sets a 0xEE
 * background. It then checks every destination pixel against the rule the function should follow,
 * so a stray write or a missed pixel fails. screen_ptr frees each screen through screen_free when
 * it leaves scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "gfx/screen.h"

namespace {

struct screen_deleter {
    void operator()(pixel_screen* s) const { screen_free(s); }
};
using screen_ptr = std::unique_ptr<pixel_screen, screen_deleter>;

// A screen whose pixel at (x, y) is (x + 7 * y) & 255, so every move shows.
screen_ptr patterned(int width, int height) {
    screen_ptr s(screen_alloc(width, height));
    // The loops use s->width rather than width because screen_alloc may round the width down.
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x) s->pixels[y * s->width + x] = static_cast<uint8_t>(x + 7 * y);
    return s;
}

screen_ptr filled(int width, int height, uint8_t value) {
    screen_ptr s(screen_alloc(width, height));
    std::fill(s->pixels, s->pixels + s->width * s->height, value);
    return s;
}

uint8_t at(const screen_ptr& s, int x, int y) { return s->pixels[y * s->width + x]; }

TEST(Screen, AllocationRoundsTheWidthDownToAMultipleOfFour) {
    const struct {
        int width, height, want_width;
    } cases[] = {{321, 240, 320}, {320, 240, 320}, {3, 10, 0}, {7, 1, 4}};
    for (const auto& c : cases) {
        screen_ptr s(screen_alloc(c.width, c.height));
        ASSERT_NE(s, nullptr) << c.width;
        EXPECT_EQ(s->width, c.want_width) << c.width;
        EXPECT_EQ(s->height, c.height) << c.width;
    }
    // A negative height makes the allocation fail outright.
    EXPECT_EQ(screen_alloc(8, -1), nullptr);
}

TEST(Screen, CopyTakesTheCommonTopLeftRectangleAndLeavesTheRest) {
    screen_ptr src = patterned(320, 240);
    screen_ptr dest = filled(256, 300, 0xEE);
    screen_copy(dest.get(), src.get());
    // Source 320 x 240 and destination 256 x 300 share the 256 x 240 top-left area, so rows
    // 240..299 must keep 0xEE.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(at(dest, x, y), y < 240 ? at(src, x, y) : 0xEE) << x << "," << y;
}

TEST(Screen, PutClipsAtEveryEdgeAndCopiesZeros) {
    screen_ptr src = patterned(100, 52);
    // Index 10 is pixel (10, 0). Expecting a 0 there shows that put has no transparent colour.
    src->pixels[10] = 0;  // a 0 pixel in the visible part overwrites too
    const struct {
        int x, y;
    } places[] = {{-10, 230}, {250, -40}, {0, 0}, {-99, -51}, {319, 239}, {320, 0}, {0, 240}, {-100, 0}, {0, -52}};
    for (const auto& p : places) {
        screen_ptr dest = filled(320, 240, 0xEE);
        screen_put(dest.get(), src.get(), p.x, p.y);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const int sx = x - p.x, sy = y - p.y;
                const bool inside = sx >= 0 && sx < 100 && sy >= 0 && sy < 52;
                ASSERT_EQ(at(dest, x, y), inside ? at(src, sx, sy) : 0xEE)
                    << "put at " << p.x << "," << p.y << " pixel " << x << "," << y;
            }
    }
}

TEST(Screen, StretchDoublesEveryPixelIntoATwoByTwoBlock) {
    screen_ptr src = patterned(320, 240);
    screen_ptr dest = filled(640, 480, 0xEE);
    screen_stretch(dest.get(), src.get());
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(at(dest, x, y), at(src, x / 2, y / 2)) << x << "," << y;
}

TEST(Screen, StretchStepsInSixteenDotSixteenWithoutRounding) {
    // 320 -> 200 wide: step 0x19999 (1.6), so columns 0,1,3,4,6,8,... and
    // 240 -> 100 rows: step 0x26666; the source index is always truncated.
    const struct {
        int sw, sh, dw, dh;
    } cases[] = {{320, 240, 200, 100}, {320, 240, 1000, 700}, {100, 10, 52, 33}};
    for (const auto& c : cases) {
        screen_ptr src = patterned(c.sw, c.sh);
        screen_ptr dest = filled(c.dw, c.dh, 0xEE);
        screen_stretch(dest.get(), src.get());
        // For the 100 -> 52 case, step_x = 6553600 / 52 = 126030 after truncation. For 320 ->
        // 1000, the step is 20971 and x = 999 gives 20950029 >> 16 = 319, the last source column.
        const uint32_t step_x = static_cast<uint32_t>(c.sw * 65536 / c.dw);
        const uint32_t step_y = static_cast<uint32_t>(c.sh * 65536 / c.dh);
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x)
                ASSERT_EQ(at(dest, x, y), at(src, (x * step_x) >> 16, (y * step_y) >> 16))
                    << c.dw << "x" << c.dh << " at " << x << "," << y;
    }
}

TEST(Screen, NullAndEmptyScreensAreAccepted) {
    screen_ptr s = filled(8, 8, 3);
    screen_ptr empty(screen_alloc(3, 5));
    // A null destination or source returns without drawing, so s keeps its 3s.
    screen_stretch(s.get(), nullptr);
    screen_stretch(nullptr, s.get());
    screen_stretch(s.get(), empty.get());  // a 0-wide source draws nothing
    screen_stretch(empty.get(), s.get());
    screen_clear(nullptr);
    screen_free(nullptr);
    EXPECT_EQ(at(s, 7, 7), 3);
    screen_clear(s.get());
    // A sum of zero over the 64 bytes shows that screen_clear set every pixel to 0.
    EXPECT_EQ(std::accumulate(s->pixels, s->pixels + 64, 0), 0);
}

}  // namespace
