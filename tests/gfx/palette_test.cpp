/*
 * Checks three palette functions. palette_apply sends a palette through per-channel gamma and
 * brightness to the video output. palette_nearest looks up the closest entry. The multiply and
 * screen blend tables are compared with a direct per-pair computation. displayed() reads back the
 * palette of the last presented frame. ramp_palette makes entry i the grey (i, i, i), which makes
 * expected channel values easy to read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "gfx/blend.h"
#include "gfx/palette.h"
#include "gfx/video.h"

namespace {

std::vector<uint8_t> displayed() {
    const video_frame f = video_last_frame();
    return std::vector<uint8_t>(f.palette, f.palette + 768);
}

std::vector<uint8_t> ramp_palette() {
    std::vector<uint8_t> p(768);
    // Byte i belongs to entry i / 3, so all three channels of an entry share its index.
    for (int i = 0; i < 768; ++i) p[i] = static_cast<uint8_t>(i / 3);
    return p;
}

TEST(PaletteApply, BrightnessAndGammaValues) {
    const std::vector<uint8_t> p = ramp_palette();
    // All six adjustments at zero must show the palette unchanged.
    palette_apply(p.data(), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(displayed(), p);

    // The last three arguments act as brightness: 255 saturates every channel, and -300, clamped
    // to -255, blacks every channel out.
    palette_apply(p.data(), 0, 0, 0, 255, 255, 255);
    EXPECT_EQ(displayed(), std::vector<uint8_t>(768, 255));
    palette_apply(p.data(), 0, 0, 0, -300, -300, -300);  // clamped to -255
    EXPECT_EQ(displayed(), std::vector<uint8_t>(768, 0));

    // Here the first three arguments act as per-channel gamma. Red is lightened and green
    // darkened, and blue's 1000 clamps to 255, so blue matches red.
    palette_apply(p.data(), 255, -255, 1000, 0, 0, 0);
    const std::vector<uint8_t> d = displayed();
    EXPECT_EQ(d[128 * 3 + 0], 192);  // gamma 255 lightens 128
    EXPECT_EQ(d[128 * 3 + 1], 64);   // gamma -255 darkens it
    EXPECT_EQ(d[128 * 3 + 2], 192);  // 1000 clamps to 255
    // The end values 0 and 255 stay fixed whatever the gamma.
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(d[ch], 0);
        EXPECT_EQ(d[255 * 3 + ch], 255);
    }
    EXPECT_EQ(p, ramp_palette());  // the given palette is not changed
}

TEST(PaletteNearest, SumOfChannelDistancesWithTheLowestIndexOnTies) {
    // Every untouched entry is (200, 200, 200), far from the test colours.
    std::vector<uint8_t> p(768, 200);
    auto set = [&](int i, int r, int g, int b) {
        p[3 * i] = static_cast<uint8_t>(r);
        p[3 * i + 1] = static_cast<uint8_t>(g);
        p[3 * i + 2] = static_cast<uint8_t>(b);
    };
    set(3, 10, 20, 30);
    set(7, 10, 20, 30);
    set(9, 12, 20, 30);
    EXPECT_EQ(palette_nearest(p.data(), 10, 20, 30), 3);
    // For (13, 20, 30), entry 9 is at distance 1 while entries 3 and 7 are at distance 3.
    EXPECT_EQ(palette_nearest(p.data(), 13, 20, 30), 9);
    set(1, 14, 20, 30);  // distance 1 from (13, 20, 30), like entry 9: the lower index wins
    EXPECT_EQ(palette_nearest(p.data(), 13, 20, 30), 1);
    // Every untouched entry matches exactly, so the lowest index, 0, wins the tie.
    EXPECT_EQ(palette_nearest(p.data(), 200, 200, 200), 0);
}

// The tables as the rule states them, one palette_nearest per pair.
std::vector<uint8_t> literal_table(const std::vector<uint8_t>& p, bool screen) {
    std::vector<uint8_t> t(65536);
    for (int i = 0; i < 256; ++i)
        for (int j = i; j < 256; ++j) {
            int c[3];
            for (int ch = 0; ch < 3; ++ch) {
                const int a = p[3 * i + ch], b = p[3 * j + ch];
                // Multiply is a * b / 255 and screen is a * (255 - b) / 255 + b per channel. For
                // example, 128 and 128 multiply to 64. Both table halves are filled, because the
                // rule is symmetric.
                c[ch] = screen ? a * (255 - b) / 255 + b : a * b / 255;
            }
            t[i * 256 + j] = t[j * 256 + i] = static_cast<uint8_t>(palette_nearest(p.data(), c[0], c[1], c[2]));
        }
    return t;
}

TEST(BlendTables, IdenticalToTheLiteralNearestColourRule) {
    // A fixed seed makes the noisy palettes the same on every run.
    std::mt19937 random(11);
    std::vector<std::vector<uint8_t>> palettes;
    palettes.push_back(ramp_palette());
    std::vector<uint8_t> noise(768);
    for (auto& v : noise) v = static_cast<uint8_t>(random());
    palettes.push_back(noise);
    std::vector<uint8_t> few(768);  // many repeats and many equal distances
    for (auto& v : few) v = static_cast<uint8_t>((random() % 4) * 85);
    palettes.push_back(few);
    // In an all-black palette every entry ties, so every table cell must be 0.
    palettes.push_back(std::vector<uint8_t>(768, 0));
    for (size_t n = 0; n < palettes.size(); ++n) {
        const std::vector<uint8_t>& p = palettes[n];
        uint8_t* multiply = blend_table_multiply(p.data());
        uint8_t* screen = blend_table_screen(p.data());
        ASSERT_NE(multiply, nullptr);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(multiply, multiply + 65536), literal_table(p, false)) << "palette " << n;
        EXPECT_EQ(std::vector<uint8_t>(screen, screen + 65536), literal_table(p, true)) << "palette " << n;
        blend_table_free(multiply);
        blend_table_free(screen);
    }
    // A null palette gives a null table.
    EXPECT_EQ(blend_table_multiply(nullptr), nullptr);
    EXPECT_EQ(blend_table_screen(nullptr), nullptr);
}

TEST(BlendTables, BlackDarkensToBlackAndWhiteLightensToWhite) {
    std::vector<uint8_t> p = ramp_palette();
    // The second black at 200 ties with entry 0, and the lower index must win. Screen with entry
    // 255 gives a * 0 / 255 + 255 = 255 in every channel, which is entry 255 of the ramp.
    p[3 * 200] = p[3 * 200 + 1] = p[3 * 200 + 2] = 0;  // a second black, after index 0
    uint8_t* multiply = blend_table_multiply(p.data());
    uint8_t* screen = blend_table_screen(p.data());
    for (int a = 0; a < 256; ++a) {
        EXPECT_EQ(multiply[a * 256 + 0], 0) << a;
        EXPECT_EQ(multiply[0 * 256 + a], 0) << a;
        EXPECT_EQ(screen[a * 256 + 255], 255) << a;
    }
    blend_table_free(multiply);
    blend_table_free(screen);
}

}  // namespace
