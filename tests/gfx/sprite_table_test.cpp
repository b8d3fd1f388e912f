/*
 * Tests the sprite table. sprite_load reads a named picture through picture_library, trims it to
 * its opaque area, and stores a normal and a mirrored sprite in one slot; sprite_table_get(slot,
 * flipped) returns either one. The fixture empties the table before and after each test, so slots
 * start at 0. A full table or a missing picture ends the program through Shutdown, and
 * expect_shutdown catches that end to read the message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "gfx/sprite_table.h"
#include "test_pictures.h"

namespace {

class SpriteTable : public ::testing::Test {
protected:
    picture_library pictures;
    void SetUp() override { sprite_free_all(); }
    void TearDown() override { sprite_free_all(); }
};

TEST_F(SpriteTable, MirroredSpriteMirrorsAboutTheHotSpotColumn) {
    // 40 x 60, opaque in columns 10..29 and rows 5..59, each column its own colour.
    test_picture p = blank_picture(40, 60);
    for (int y = 5; y < 60; ++y)
        for (int x = 10; x < 30; ++x) set_pixel(p, x, y, static_cast<uint8_t>(x + (y == 5 ? 100 : 0)));
    pictures.add("data/chars/hero/idle", p);
    const int slot = sprite_load("data/chars/hero/idle", 20, 55);
    EXPECT_EQ(slot, 0);
    const sprite_image* normal = sprite_table_get(slot, 0);
    const sprite_image* flipped = sprite_table_get(slot, 1);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(normal->width, 20);
    EXPECT_EQ(normal->height, 55);
    // The centre is the hot spot (20, 55) minus the trimmed origin (10, 5).
    EXPECT_EQ(normal->centre_x, 10);
    EXPECT_EQ(normal->centre_y, 50);
    // In the 20-wide trimmed sprite, hot column 10 mirrors to 20 - 1 - 10 = 9.
    EXPECT_EQ(flipped->centre_x, 9);  // 20 + 10 - 20 - 1
    EXPECT_EQ(flipped->centre_y, 50);

    pixel_screen* a = screen_alloc(64, 64);
    pixel_screen* b = screen_alloc(64, 64);
    screen_clear(a);
    screen_clear(b);
    sprite_draw(30, 50, normal, a);  // picture rows 5..59 land on rows 0..54
    sprite_draw(30, 50, flipped, b);
    for (int y = 0; y < 64; ++y)
        for (int x = 1; x < 60; ++x) ASSERT_EQ(b->pixels[y * 64 + x], a->pixels[y * 64 + (60 - x)]) << x << "," << y;
    EXPECT_EQ(a->pixels[50 * 64 + 30], 20);  // the hot spot: picture column 20, row 55
    EXPECT_EQ(b->pixels[50 * 64 + 30], 20);
    // Picture (10, 5) lands at 30 - 10 = 20 and 50 - 50 = 0, and its colour is 10 + 100.
    EXPECT_EQ(a->pixels[0 * 64 + 20], 110);  // picture row 5, column 10
    EXPECT_EQ(a->pixels[55 * 64 + 30], 0);   // below the picture
    screen_free(a);
    screen_free(b);
}

TEST_F(SpriteTable, FullyTransparentPictureGivesTwoEmptySprites) {
    pictures.add("blank", blank_picture(8, 8));
    const int slot = sprite_load("blank", 4, 4);
    for (int flipped = 0; flipped < 2; ++flipped) {
        const sprite_image* s = sprite_table_get(slot, flipped);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, 0);
        EXPECT_EQ(s->height, 0);
        EXPECT_EQ(s->centre_x, 0);
    }
    // Only slot 0 was loaded, so slot 1 and slot -1 fall outside the table.
    EXPECT_EQ(sprite_table_get(slot + 1, 0), nullptr);
    EXPECT_EQ(sprite_table_get(-1, 0), nullptr);
}

TEST_F(SpriteTable, TheTwoThousandAndFirstSpriteEndsTheProgram) {
    test_picture dot = blank_picture(1, 1);
    dot.pixels[0] = 1;
    pictures.add("dot", dot);
    // Slots are handed out in load order, 0 to capacity - 1.
    for (int i = 0; i < SPRITE_TABLE_CAPACITY; ++i) ASSERT_EQ(sprite_load("dot", 0, 0), i);
    const std::string text = expect_shutdown([] { sprite_load("dot", 0, 0); });
    EXPECT_NE(text.find("Shutdown() called: Too many sprites (max. 2000)"), std::string::npos) << text;
    EXPECT_EQ(sprite_table_count(), 0);  // the release sequence emptied the table
}

TEST_F(SpriteTable, UnloadablePictureEndsTheProgramNamingIt) {
    // No picture was added, so the loader finds nothing.
    const std::string text = expect_shutdown([] { sprite_load("data/sprites/shadow1", 9, 3); });
    EXPECT_NE(text.find("Shutdown() called: Unable to load file 'data/sprites/shadow1' (may be out of memory)"),
              std::string::npos)
        << text;
}

}  // namespace
