/*
 * Checks the 8-bit drawing primitives: clipped lines, filled boxes, boxes recoloured through a 256
 * x 256 table, a wave layer that repeats a bitmap along each row shifted by wave_table,
 * stretch_row resampling with wrap-around, and a perspective layer built from stretch_row.
 * test_screen owns a screen filled with a sentinel colour and lists every pixel of a given colour.
 * Tests then compare exact point sets, or check that pixels outside the drawn area keep the fill.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/draw.h"
#include "gfx/layers.h"
#include "gfx/screen.h"
#include "test_pictures.h"

namespace {

using point_set = std::set<std::pair<int, int>>;

// Allocates the screen on construction, fills it with the given colour and frees it on
// destruction.
struct test_screen {
    pixel_screen* s;
    test_screen(int w, int h, uint8_t fill = 0) : s(screen_alloc(w, h)) {
        std::fill(s->pixels, s->pixels + w * h, fill);
    }
    ~test_screen() { screen_free(s); }
    uint8_t at(int x, int y) const { return s->pixels[y * s->width + x]; }
    // Scans every row and column of the screen and returns the coordinates holding the colour.
    point_set marked(uint8_t colour) const {
        point_set p;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x)
                if (at(x, y) == colour) p.insert({x, y});
        return p;
    }
};

point_set row_span(int x1, int x2, int y) {
    point_set p;
    for (int x = x1; x <= x2; ++x) p.insert({x, y});
    return p;
}

// Each case draws colour 7 on a fresh screen. Comparing whole sets means any extra pixel fails the
// case, as well as any missing one.
TEST(DrawLine, ClipsAndPlotsBothEnds) {
    const struct {
        int x1, y1, x2, y2;
        point_set want;
    } cases[] = {
        {-10, 5, 10, 5, row_span(0, 10, 5)},                   // left end moved onto the screen
        {5, 5, 5, 5, {{5, 5}}},                                // a single pixel
        {10, -3, 20, -1, {}},                                  // both ends above
        {-1, -1, -5, 300, {}},                                 // both ends left
        {320, 0, 400, 10, {}},                                 // both at or beyond the right edge
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},        // a diagonal: y-major on ties
        {3, 0, 0, 1, {{3, 0}, {2, 1}, {1, 1}, {0, 1}}},        // x-major, leftwards
        {310, 2, 330, 2, row_span(310, 319, 2)},               // right end: x = width - 1
    };
    for (const auto& c : cases) {
        test_screen t(320, 240);
        draw_line(c.x1, c.y1, c.x2, c.y2, 7, t.s);
        EXPECT_EQ(t.marked(7), c.want) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

// Endpoints up to two billion away test the clipping arithmetic: 9 x 9 x 3 x 3 = 729 lines, each
// on its own screen.
TEST(DrawLine, FarOffEndsNeverWriteOutsideTheScreen) {
    // Lines crossing the screen from far away, in every direction.
    const int far[] = {-2000000000, -100000, -1, 0, 17, 39, 40, 100000, 2000000000};
    for (int x1 : far)
        for (int y1 : far)
            for (int x2 : {-50, 5, 90})
                for (int y2 : {-50, 7, 90}) {
                    test_screen t(40, 30);
                    draw_line(x1, y1, x2, y2, 9, t.s);  // ASan and the bounds of marked() watch
                    for (const auto& p : t.marked(9)) ASSERT_TRUE(p.first < 40 && p.second < 30);
                }
}

// A zero width draws nothing. A box from x -5 with width 10 keeps columns 0 to 4, while width 5
// ends at column -1 and draws nothing. The corner box keeps only the two pixels at (318, 239) and
// (319, 239).
TEST(DrawBox, ClipsAsTheHudExpects) {
    const struct {
        int x, y, w, h;
        point_set want;
    } cases[] = {
        {10, 10, 0, 5, {}},
        {-5, 0, 10, 1, row_span(0, 4, 0)},
        {-5, 0, 5, 1, {}},
        {318, 239, 10, 10, row_span(318, 319, 239)},
        {320, 0, 4, 4, {}},
    };
    for (const auto& c : cases) {
        test_screen t(320, 240);
        draw_box(c.x, c.y, c.w, c.h, 3, t.s);
        EXPECT_EQ(t.marked(3), c.want) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    // A null screen must be accepted and draw nothing.
    draw_box(0, 0, 5, 5, 3, nullptr);
}

TEST(DrawBox, TableBoxLooksUpTheColourRowUnderEachPixel) {
    std::vector<uint8_t> table(65536);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) table[a * 256 + b] = static_cast<uint8_t>(a == 4 ? b : b ^ a);
    test_screen t(8, 4, 0);
    for (int i = 0; i < 32; ++i) t.s->pixels[i] = static_cast<uint8_t>(i);
    draw_table_box(0, 0, 8, 4, 4 + 256, t.s, table.data());  // colour taken as 8 bits: the identity row
    for (int i = 0; i < 32; ++i) ASSERT_EQ(t.s->pixels[i], i);
    draw_table_box(2, 1, 3, 2, 1, t.s, table.data());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const int v = y * 8 + x;
            // Inside the 3 x 2 box at (2, 1) each value v becomes v ^ 1. For example, (2, 1) holds
            // 10 and becomes 11. Everything else is untouched.
            ASSERT_EQ(t.at(x, y), (x >= 2 && x < 5 && y >= 1 && y < 3) ? (v ^ 1) : v) << x << "," << y;
        }
    draw_table_box(0, 0, 8, 4, 1, t.s, nullptr);  // no table: nothing
    EXPECT_EQ(t.at(0, 0), 0);
}

TEST(WaveLayer, RepeatsTheBitmapFromEachRowsWaveOffset) {
    // Offsets cycle from -3 to 3, so some rows shift left.
    for (int i = 0; i < WAVE_TABLE_SIZE; ++i) wave_table[i] = (i % 7) - 3;  // negative offsets too
    std::vector<uint8_t> px(64 * 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 64; ++x) px[y * 64 + x] = static_cast<uint8_t>(y * 64 + x);
    pixel_bitmap* water = make_bitmap(64, 3, px);
    test_screen t(320, 40, 0xEE);
    const int x_offset = 1, first_row = 4, phase = 250, step = 3;
    draw_wave_layer(t.s, 0, 10, 320, 6, x_offset, first_row, water, phase, step);
    for (int k = 0; k < 6; ++k) {
        // Band row k reads source row (first_row + k) % 3. Row 0 of the band therefore reads
        // source row 1.
        const int source_row = (first_row + k) % 3;
        // The double modulo keeps the start inside 0 to 63 even when the wave offset is negative.
        // Worked for k = 0: index 250, 250 % 7 = 5, offset 2, start column 3.
        const int start = ((x_offset + wave_table[(phase + k * step) & 255]) % 64 + 64) % 64;
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(t.at(x, 10 + k), px[source_row * 64 + (start + x) % 64]) << x << "," << k;
    }
    // The rows just above and below the six-row band keep the fill.
    EXPECT_EQ(t.at(0, 9), 0xEE);
    EXPECT_EQ(t.at(0, 16), 0xEE);
    bitmap_free(water);
}

TEST(WaveLayer, ClipsTheBand) {
    for (auto& w : wave_table) w = 0;
    pixel_bitmap* water = make_bitmap(4, 1, {1, 2, 3, 4});
    test_screen t(8, 4, 0xEE);
    // The band x -3 to 16, y -2 to 0 on an 8 x 4 screen leaves only row 0, columns 0 to 7. Screen
    // column x shows source column x % 4, so the clipped left part does not shift the pattern.
    draw_wave_layer(t.s, -3, -2, 20, 3, 0, 0, water, 0, 0);  // covers x 0..7, row 0
    for (int x = 0; x < 8; ++x) EXPECT_EQ(t.at(x, 0), 1 + x % 4) << x;
    EXPECT_EQ(t.at(0, 1), 0xEE);
    draw_wave_layer(t.s, 8, 0, 4, 4, 0, 0, water, 0, 0);  // right of the screen: nothing
    EXPECT_EQ(t.at(7, 1), 0xEE);
    bitmap_free(water);
}

TEST(StretchRow, WrapsAtTheSourceWidthWithoutReadingPastIt) {
    const uint8_t source[5] = {10, 11, 12, 13, 14};
    // Unstretched (step 256), offset 0, length 10: the position starts at
    // 5 x 256 - 5 x 256 = 0, so the row is the source twice.
    uint8_t out[10];
    stretch_row(out, source, 10, 5, 5, 0);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 10), (std::vector<uint8_t>{10, 11, 12, 13, 14, 10, 11, 12, 13, 14}));
    // Stretched to 10: step 128 (half a pixel), centred: the position starts
    // at 5 x 256 - 3 x 128 = 3.5 and wraps from 5.0 to 0.0.
    uint8_t wide[6];
    stretch_row(wide, source, 6, 5, 10, 0);
    EXPECT_EQ(std::vector<uint8_t>(wide, wide + 6), (std::vector<uint8_t>{13, 14, 14, 10, 10, 11}));
    // A negative offset still stays inside the source.
    stretch_row(out, source, 10, 5, 7, -100000);
    for (uint8_t v : out) EXPECT_TRUE(v >= 10 && v <= 14);
}

TEST(PerspectiveLayer, WidensEachRowBelowTheOneAbove) {
    std::vector<uint8_t> px(16);
    for (int i = 0; i < 16; ++i) px[i] = static_cast<uint8_t>(1 + i % 8);  // 8 x 2
    pixel_bitmap* floor = make_bitmap(8, 2, px);
    test_screen t(16, 4, 0xEE);
    draw_perspective_layer(t.s, 0, 0, 16, 4, 0, 3, floor);
    for (int i = 0; i < 4; ++i) {
        uint8_t want[16];
        // Builds each reference row with stretch_row itself. Row i reads source row i % 2
        // stretched to 8 + 8 * i / 4 pixels, for example 14 for row 3, so the layer must match
        // stretch_row exactly.
        stretch_row(want, floor->pixels + (i % 2) * 8, 16, 8, 8 + (8 * i) / 4, 0);
        for (int x = 0; x < 16; ++x) ASSERT_EQ(t.at(x, i), want[x]) << x << "," << i;
    }
    test_screen u(16, 4, 0xEE);
    draw_perspective_layer(u.s, 0, 0, 16, 4, 0, -1, floor);  // a negative divisor draws nothing
    // All 64 pixels still hold the fill.
    EXPECT_EQ(u.marked(0xEE).size(), 64u);
    bitmap_free(floor);
}

}  // namespace
