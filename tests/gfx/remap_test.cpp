/*
 * Checks remap_from_images. It puts a 256-entry colour map into the first empty slot. Each base
 * colour found in the area both pictures share maps to the remap picture's colour at the same
 * place. Every other colour maps to itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/remap.h"
#include "test_pictures.h"

namespace {

class Remap : public ::testing::Test {
protected:
    picture_library pictures;
    // Slots start null, and TearDown frees every one of them.
    uint8_t* slots[REMAP_SLOTS] = {};

    void TearDown() override {
        for (auto& s : slots) remap_free(s);
    }
};

TEST_F(Remap, MapsBaseColoursFoundInTheCommonAreaOnly) {
    // base 3 x 2:  1 2 3   remap 2 x 2:  7 8
    //              2 4 5                 9 6
    // Column 2 lies outside the remap picture: 3 and 5 stay themselves.
    test_picture base = blank_picture(3, 2), remap = blank_picture(2, 2);
    base.pixels = {1, 2, 3, 2, 4, 5};
    remap.pixels = {7, 8, 9, 6};
    pictures.add("base", base);
    pictures.add("red", remap);
    slots[0] = new uint8_t[256];  // slot 0 taken: the map goes to slot 1
    ASSERT_EQ(remap_from_images(slots, "base", "red"), 1);
    ASSERT_NE(slots[1], nullptr);
    const uint8_t* map = slots[1];
    EXPECT_EQ(map[1], 7);
    // Base colour 2 sits at (1, 0) over 8 and at (0, 1) over 9. Read row by row, the later match
    // sets the map.
    EXPECT_EQ(map[2], 9);  // 2 appears twice: the later position wins
    EXPECT_EQ(map[4], 6);
    EXPECT_EQ(map[3], 3);
    EXPECT_EQ(map[5], 5);
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[200], 200);
}

TEST_F(Remap, RefusesSamePathsFullSlotsAndMissingPictures) {
    pictures.add("a", blank_picture(2, 2));
    pictures.add("b", blank_picture(2, 2));
    // Paths that differ only in letter case count as the same picture and are refused.
    EXPECT_EQ(remap_from_images(slots, "data/A", "DATA/a"), 0);
    EXPECT_EQ(remap_from_images(slots, "a", "missing"), 0);
    EXPECT_EQ(remap_from_images(slots, "missing", "b"), 0);
    EXPECT_EQ(slots[0], nullptr);
    // Each success takes the next empty slot until all REMAP_SLOTS are used.
    for (int i = 0; i < REMAP_SLOTS; ++i) ASSERT_EQ(remap_from_images(slots, "a", "b"), 1) << i;
    EXPECT_EQ(remap_from_images(slots, "a", "b"), 0);  // all seven used
}

}  // namespace
