#include <gtest/gtest.h>

#include <vector>

#include "gfx/bitmap.h"
#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "gfx/sprite_queue.h"
#include "test_pictures.h"

namespace {

// One-pixel sprites in the colours 1 to 8, drawn onto a 4 x 1 screen.
class SpriteQueue : public ::testing::Test {
protected:
    std::vector<std::vector<uint8_t>> sprites;
    pixel_screen* screen = nullptr;

    void SetUp() override {
        sprite_queue_reset();
        screen = screen_alloc(4, 1);
        for (int colour = 1; colour <= 8; ++colour) {
            pixel_bitmap* b = make_bitmap(1, 1, {static_cast<uint8_t>(colour)});
            sprites.emplace_back(sprite_size(b));
            sprite_encode(0, 0, b, sprites.back().data());
            bitmap_free(b);
        }
    }
    void TearDown() override {
        sprite_queue_reset();
        screen_free(screen);
    }
    const sprite_image* sprite(int colour) { return reinterpret_cast<const sprite_image*>(sprites[colour - 1].data()); }

};

// A 65,536-byte table under which drawing colour a onto pixel b writes
// (b * 9 + a) & 255: the final pixel encodes the whole sequence of colours.
std::vector<uint8_t> sequence_table() {
    std::vector<uint8_t> t(65536);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) t[a * 256 + b] = static_cast<uint8_t>((b * 9 + a) & 255);
    return t;
}

uint8_t sequence_value(const std::vector<int>& colours) {
    int v = 0;
    for (int c : colours) v = (v * 9 + c) & 255;
    return static_cast<uint8_t>(v);
}

TEST_F(SpriteQueue, EqualKeysEndInTheOrderOfTheTwoEndedSelectionSort) {
    const std::vector<uint8_t> table = sequence_table();
    const struct {
        std::vector<uint32_t> keys;  // entry k is colour k + 1
        std::vector<int> want;       // colours in drawing order
    } cases[] = {
        {{5, 3, 5, 3}, {4, 2, 3, 1}},                  // A B C D -> D B C A
        {{7, 7, 7}, {1, 2, 3}},                        // all equal: the order added
        {{0xFFFFFFFFu, 10000}, {2, 1}},                // text after HUD symbols
        {{static_cast<uint32_t>(-1), 0}, {2, 1}},      // -1 is the text key
        {{9, 1, 8, 2, 7, 3}, {2, 4, 6, 5, 3, 1}},      // distinct keys: ascending
    };
    for (const auto& c : cases) {
        sprite_queue_reset();
        for (size_t k = 0; k < c.keys.size(); ++k)
            sprite_queue_add(0, 0, c.keys[k], sprite(static_cast<int>(k) + 1), SPRITE_MODE_BLEND, table.data());
        screen->pixels[0] = 0;
        sprite_queue_draw(screen);
        EXPECT_EQ(screen->pixels[0], sequence_value(c.want)) << "case with " << c.keys.size() << " keys";
    }
}

TEST_F(SpriteQueue, HoldsFiveHundredEntriesAndDropsNullSprites) {
    for (int i = 0; i < SPRITE_QUEUE_CAPACITY; ++i) sprite_queue_add(0, 0, 1, sprite(1), 0, nullptr);
    sprite_queue_add(0, 0, 2, sprite(2), 0, nullptr);  // the 501st: ignored
    EXPECT_EQ(sprite_queue_count(), SPRITE_QUEUE_CAPACITY);
    screen_clear(screen);
    sprite_queue_draw(screen);
    EXPECT_EQ(screen->pixels[0], 1);
    EXPECT_EQ(sprite_queue_count(), SPRITE_QUEUE_CAPACITY);  // drawing keeps the queue
    sprite_queue_reset();
    sprite_queue_add(0, 0, 2, nullptr, 0, nullptr);
    EXPECT_EQ(sprite_queue_count(), 0);
    sprite_queue_add(0, 0, 2, sprite(2), 0, nullptr);
    EXPECT_EQ(sprite_queue_count(), 1);
}

TEST_F(SpriteQueue, ModesPickTheDrawCallAndANullTableDrawsPlainly) {
    std::vector<uint8_t> map(256, 0);
    map[3] = 200;
    sprite_queue_add(0, 0, 1, sprite(3), SPRITE_MODE_REMAP, map.data());
    sprite_queue_add(1, 0, 1, sprite(3), SPRITE_MODE_BLEND, nullptr);
    sprite_queue_add(2, 0, 1, sprite(3), 7, map.data());  // an unknown mode draws plainly
    screen_clear(screen);
    sprite_queue_draw(screen);
    EXPECT_EQ(screen->pixels[0], 200);
    EXPECT_EQ(screen->pixels[1], 3);
    EXPECT_EQ(screen->pixels[2], 3);
}

}  // namespace
