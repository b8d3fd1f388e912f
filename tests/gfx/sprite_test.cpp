#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "gfx/sprite_vector.h"
#include "test_pictures.h"

namespace {

// The sprite of a bitmap as a byte vector.
std::vector<uint8_t> encode(int cx, int cy, int width, int height, const std::vector<uint8_t>& px) {
    pixel_bitmap* b = make_bitmap(width, height, px);
    std::vector<uint8_t> out(sprite_size(b), 0xCD);
    sprite_encode(cx, cy, b, out.data());
    bitmap_free(b);
    return out;
}

// Little-endian words and bytes, to spell out an expected block.
struct block {
    std::vector<uint8_t> bytes;
    block& word(int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    block& raw(std::initializer_list<uint8_t> b) {
        bytes.insert(bytes.end(), b);
        return *this;
    }
};

TEST(SpriteEncode, FourByOnePictureWithTransparentEnds) {
    const std::vector<uint8_t> want = block()
                                          .word(2).word(3).word(4).word(1)  // centre 2,3; 4 x 1
                                          .word(4)                          // row 0 starts right after the offsets
                                          .word(1).word(2).raw({5, 6, 0, 0})  // skip 1, two pixels, two fill bytes
                                          .word(1 - 4).word(0)              // closing run: back to the row start
                                          .bytes;
    EXPECT_EQ(encode(2, 3, 4, 1, {0, 5, 6, 0}), want);
    EXPECT_EQ(want.size(), 40u);
}

TEST(SpriteEncode, RunReachingTheRightEdgeIsFollowedByMinusWidth) {
    const std::vector<uint8_t> want = block()
                                          .word(0).word(0).word(3).word(1)
                                          .word(4)
                                          .word(0).word(3).raw({7, 7, 7, 0})  // one fill byte
                                          .word(-3).word(0)
                                          .bytes;
    EXPECT_EQ(encode(0, 0, 3, 1, {7, 7, 7}), want);
}

TEST(SpriteEncode, RowOffsetsCountFromTheirOwnWord) {
    // Row 0 all transparent: the single run (0, 0). Row 1 (1 0 2 3 0): two runs.
    const std::vector<uint8_t> want = block()
                                          .word(-1).word(9).word(5).word(2)
                                          .word(8)       // row 0: 8 bytes after its own word (two offset words)
                                          .word(4 + 8)   // row 1: from the word at 20 to byte 36
                                          .word(0).word(0)
                                          .word(0).word(1).raw({1, 0, 0, 0})
                                          .word(1).word(2).raw({2, 3, 0, 0})
                                          .word(1 - 5).word(0)  // one trailing transparent pixel
                                          .bytes;
    EXPECT_EQ(encode(-1, 9, 5, 2, {0, 0, 0, 0, 0, 1, 0, 2, 3, 0}), want);
}

TEST(SpriteEncode, EmptyPictureIsEightZeroWords) {
    pixel_bitmap* b = make_bitmap(2, 2, {1, 1, 1, 1});
    b->width = 0;  // as trimming leaves a fully transparent picture
    b->height = 0;
    ASSERT_EQ(sprite_size(b), 32u);
    std::vector<uint8_t> out(32, 0xCD);
    sprite_encode(7, 8, b, out.data());
    EXPECT_EQ(out, std::vector<uint8_t>(32, 0));
    bitmap_free(b);
    // Drawing it draws nothing.
    pixel_screen* s = screen_alloc(8, 8);
    screen_clear(s);
    sprite_draw(0, 0, reinterpret_cast<const sprite_image*>(out.data()), s);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(s->pixels[i], 0);
    screen_free(s);
}

// What a draw must produce: each opaque pixel written where it lands on the screen.
template <class Pixel>
void reference_draw(const pixel_bitmap* b, int cx, int cy, int x, int y, pixel_screen* s, Pixel pixel) {
    for (int r = 0; r < b->height; ++r)
        for (int c = 0; c < b->width; ++c) {
            const uint8_t v = b->pixels[r * b->width + c];
            const int sx = x - cx + c, sy = y - cy + r;
            if (v && sx >= 0 && sx < s->width && sy >= 0 && sy < s->height) {
                uint8_t& d = s->pixels[sy * s->width + sx];
                d = pixel(v, d);
            }
        }
}

class SpriteDraw : public ::testing::Test {
protected:
    static constexpr int W = 30, H = 30, SW = 64, SH = 48;
    pixel_bitmap* picture = nullptr;
    std::vector<uint8_t> sprite_block;
    const sprite_image* sprite = nullptr;
    pixel_screen* got = nullptr;
    pixel_screen* want = nullptr;
    std::vector<uint8_t> map = std::vector<uint8_t>(256);
    std::vector<uint8_t> table = std::vector<uint8_t>(65536);

    void SetUp() override {
        // Runs of every length 1..9 at varied places, transparent rows and
        // columns, runs touching both edges.
        std::mt19937 random(4);
        std::vector<uint8_t> px(W * H, 0);
        for (int r = 0; r < H; ++r) {
            if (r % 7 == 3) continue;
            int c = static_cast<int>(random() % 3);
            while (c < W) {
                const int n = 1 + static_cast<int>(random() % 9);
                for (int k = 0; k < n && c < W; ++k, ++c) px[r * W + c] = static_cast<uint8_t>(1 + random() % 255);
                c += static_cast<int>(random() % 4);
            }
        }
        picture = make_bitmap(W, H, px);
        sprite_block.resize(sprite_size(picture));
        sprite_encode(10, 20, picture, sprite_block.data());
        sprite = reinterpret_cast<const sprite_image*>(sprite_block.data());
        got = screen_alloc(SW, SH);
        want = screen_alloc(SW, SH);
        for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(255 - i);
        for (int i = 0; i < 65536; ++i) table[i] = static_cast<uint8_t>((i >> 8) * 3 + (i & 255));
    }
    void TearDown() override {
        bitmap_free(picture);
        screen_free(got);
        screen_free(want);
    }
    void fill_both() {
        for (int i = 0; i < SW * SH; ++i) got->pixels[i] = want->pixels[i] = static_cast<uint8_t>(i * 5);
    }
};

TEST_F(SpriteDraw, EveryClipCaseMatchesPixelByPixelPlacement) {
    // x from fully left to fully right, y from fully above to fully below:
    // the unclipped, left-, right- and both-sides-clipped paths and the
    // vertical clip, in all three modes.
    for (int mode = 0; mode < 3; ++mode)
        for (int left = -W - 1; left <= SW + 1; ++left)
            for (int top : {-H, -25, -1, 0, 5, SH - H, SH - 5, SH}) {
                const int x = left + 10, y = top + 20;
                fill_both();
                if (mode == 0) {
                    sprite_draw(x, y, sprite, got);
                    reference_draw(picture, 10, 20, x, y, want, [](uint8_t v, uint8_t) { return v; });
                } else if (mode == 1) {
                    reference_draw(picture, 10, 20, x, y, want, [&](uint8_t v, uint8_t) { return map[v]; });
                    // Both colour-map writers, where the processor has the vector one.
                    for (bool vector : {false, true}) {
                        if (vector && !sprite_vector_remap_use(true)) continue;
                        if (!vector) sprite_vector_remap_use(false);
                        for (int i = 0; i < SW * SH; ++i) got->pixels[i] = static_cast<uint8_t>(i * 5);
                        sprite_draw_remap(x, y, sprite, got, map.data());
                        ASSERT_EQ(0, std::memcmp(got->pixels, want->pixels, SW * SH))
                            << "remap, vector " << vector << " left " << left << " top " << top;
                    }
                    sprite_vector_remap_use(true);
                } else {
                    reference_draw(picture, 10, 20, x, y, want,
                                   [&](uint8_t v, uint8_t d) { return table[v * 256 + d]; });
                    // Both blending writers, where the processor has the vector one.
                    for (bool vector : {false, true}) {
                        if (sprite_vector_blend_use(vector) != vector) continue;
                        for (int i = 0; i < SW * SH; ++i) got->pixels[i] = static_cast<uint8_t>(i * 5);
                        sprite_draw_blend(x, y, sprite, got, table.data());
                        ASSERT_EQ(0, std::memcmp(got->pixels, want->pixels, SW * SH))
                            << "blend, vector " << vector << " left " << left << " top " << top;
                    }
                    sprite_vector_blend_use(true);
                }
                ASSERT_EQ(0, std::memcmp(got->pixels, want->pixels, SW * SH))
                    << "mode " << mode << " left " << left << " top " << top;
            }
}

TEST(SpriteDrawRemap, BothWritersMapLongRunsExactlyInEveryClipCase) {
    // One row per run length around the vector writer's 64-pixel pieces.
    const int lengths[] = {1, 2, 3, 4, 5, 31, 63, 64, 65, 127, 128, 129, 200};
    constexpr int W = 210, H = 13, SW = 320, SH = 20;
    std::vector<uint8_t> px(W * H, 0), map(256);
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < lengths[r]; ++c) px[r * W + 3 + c] = static_cast<uint8_t>(1 + (r * 37 + c * 11) % 255);
    for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i * 7 + 3);
    pixel_bitmap* picture = make_bitmap(W, H, px);
    std::vector<uint8_t> block(sprite_size(picture));
    sprite_encode(0, 0, picture, block.data());
    const sprite_image* sprite = reinterpret_cast<const sprite_image*>(block.data());
    pixel_screen* got = screen_alloc(SW, SH);
    pixel_screen* want = screen_alloc(SW, SH);
    for (bool vector : {false, true}) {
        if (sprite_vector_remap_use(vector) != vector) continue;  // no vector writer here
        for (int x : {0, 50, -2, -70, -130, 200, 250, 319}) {
            for (int i = 0; i < SW * SH; ++i) got->pixels[i] = want->pixels[i] = static_cast<uint8_t>(i);
            sprite_draw_remap(x, 3, sprite, got, map.data());
            reference_draw(picture, 0, 0, x, 3, want, [&](uint8_t v, uint8_t) { return map[v]; });
            ASSERT_EQ(0, std::memcmp(got->pixels, want->pixels, SW * SH)) << "vector " << vector << " x " << x;
        }
    }
    sprite_vector_remap_use(true);
    bitmap_free(picture);
    screen_free(got);
    screen_free(want);
}

TEST(SpriteDrawBlend, BothWritersBlendOneColourAndMixedRunsExactlyInEveryClipCase) {
    // For every run length 1..200, rows whose run is one colour, and rows
    // whose run is one colour but for one pixel: the first, the last, the
    // first past a 64-pixel piece, or the middle. Then rows of mixed colours
    // and rows of two stretches of one colour each. Runs start at varied
    // columns; colours come from all four quarters of the byte range.
    constexpr int MAX_RUN = 200, KINDS = 7, W = MAX_RUN + 8, H = MAX_RUN * KINDS;
    std::mt19937 random(11);
    std::vector<uint8_t> px(W * H, 0);
    for (int len = 1; len <= MAX_RUN; ++len)
        for (int kind = 0; kind < KINDS; ++kind) {
            const int r = (len - 1) * KINDS + kind, start = (len * 3 + kind) % 8;
            uint8_t* run = &px[r * W + start];
            const uint8_t c = static_cast<uint8_t>(1 + random() % 255);
            auto other = [&] { return static_cast<uint8_t>(c % 255 + 1); };  // any colour but c, never 0
            for (int i = 0; i < len; ++i) run[i] = c;
            if (kind == 1) run[0] = other();
            if (kind == 2) run[len - 1] = other();
            if (kind == 3 && len > 64) run[64] = other();
            if (kind == 4) run[len / 2] = other();
            if (kind == 5)
                for (int i = 0; i < len; ++i) run[i] = static_cast<uint8_t>(1 + random() % 255);
            if (kind == 6)
                for (int i = len / 3; i < len; ++i) run[i] = other();
        }
    std::vector<uint8_t> table(65536);
    for (uint8_t& t : table) t = static_cast<uint8_t>(random());
    pixel_bitmap* picture = make_bitmap(W, H, px);
    std::vector<uint8_t> block(sprite_size(picture));
    sprite_encode(0, 0, picture, block.data());
    const sprite_image* sprite = reinterpret_cast<const sprite_image*>(block.data());
    // Screen width, x and y: unclipped, clipped left, right, both sides, at
    // the top and at the bottom.
    const struct {
        int sw, x, y;
    } cases[] = {{320, 0, 0},   {320, 57, 0},   {320, -1, 0},   {320, -70, 0},  {320, -130, 0},
                 {320, 150, 0}, {320, 250, 0},  {320, 319, 0},  {100, -20, 0},  {100, -150, 0},
                 {152, -5, 0},  {320, 9, -701}, {320, 9, 650},  {100, -61, -3}, {320, 200, 40}};
    for (const auto& c : cases) {
        pixel_screen* got = screen_alloc(c.sw, H);
        pixel_screen* want = screen_alloc(c.sw, H);
        std::vector<uint8_t> under(static_cast<size_t>(c.sw) * H);
        for (uint8_t& u : under) u = static_cast<uint8_t>(random());
        std::memcpy(want->pixels, under.data(), under.size());
        reference_draw(picture, 0, 0, c.x, c.y, want, [&](uint8_t v, uint8_t d) { return table[v * 256 + d]; });
        for (bool vector : {false, true}) {
            if (sprite_vector_blend_use(vector) != vector) continue;  // no vector writer here
            std::memcpy(got->pixels, under.data(), under.size());
            sprite_draw_blend(c.x, c.y, sprite, got, table.data());
            ASSERT_EQ(0, std::memcmp(got->pixels, want->pixels, under.size()))
                << "vector " << vector << " screen width " << c.sw << " x " << c.x << " y " << c.y;
        }
        screen_free(got);
        screen_free(want);
    }
    sprite_vector_blend_use(true);
    bitmap_free(picture);
}

TEST_F(SpriteDraw, WideSpriteOnANarrowScreenIsClippedOnBothSides) {
    pixel_screen* narrow = screen_alloc(8, 48);
    pixel_screen* ref = screen_alloc(8, 48);
    for (int left : {-5, -1, -20}) {
        screen_clear(narrow);
        screen_clear(ref);
        sprite_draw(left + 10, 20, sprite, narrow);
        reference_draw(picture, 10, 20, left + 10, 20, ref, [](uint8_t v, uint8_t) { return v; });
        ASSERT_EQ(0, std::memcmp(narrow->pixels, ref->pixels, 8 * 48)) << left;
    }
    screen_free(narrow);
    screen_free(ref);
}

TEST_F(SpriteDraw, CentreLandsOnTheGivenPoint) {
    pixel_bitmap* b = make_bitmap(2, 1, {9, 8});
    std::vector<uint8_t> s(sprite_size(b));
    sprite_encode(10, 20, b, s.data());
    screen_clear(got);
    sprite_draw(10, 20, reinterpret_cast<const sprite_image*>(s.data()), got);
    EXPECT_EQ(got->pixels[0], 9);
    EXPECT_EQ(got->pixels[1], 8);
    bitmap_free(b);
}

TEST_F(SpriteDraw, IdentityMapAndIdentityTableChangeNothingExtra) {
    std::vector<uint8_t> identity(256), keep(65536);
    for (int i = 0; i < 256; ++i) identity[i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 65536; ++i) keep[i] = static_cast<uint8_t>(i & 255);
    fill_both();
    sprite_draw(20, 25, sprite, want);
    sprite_draw_remap(20, 25, sprite, got, identity.data());
    EXPECT_EQ(0, std::memcmp(got->pixels, want->pixels, SW * SH));
    fill_both();
    sprite_draw_blend(-3, 40, sprite, got, keep.data());
    EXPECT_EQ(0, std::memcmp(got->pixels, want->pixels, SW * SH));
}

}  // namespace
