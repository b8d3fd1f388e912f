// The shared GIF writer's animation blocks, which the still-picture reader
// skips: each frame's graphic control extension carries its delay and
// transparent index.
#include <algorithm>

#include "tests/images/image_test_support.h"
#include "tools/writers/gif_writer.h"

namespace {

TEST(GifWriter, FramesCarryTheirDelayAndTransparencyInAControlExtension) {
    const std::vector<uint8_t> palette = test_palette();
    const uint8_t pixels[4] = {0, 1, 2, 3};
    gif_picture g;
    g.width = 2;
    g.height = 2;
    g.palette = palette.data();
    gif_frame a, b, c;
    a.width = b.width = c.width = 2;
    a.height = b.height = c.height = 2;
    a.indices = b.indices = c.indices = pixels;
    a.delay = 10;
    b.delay = 300;
    b.transparent = 7;
    g.frames = {a, b, c};  // c: no extension at all
    std::vector<uint8_t> f = gif_write_picture(g);

    auto count = [&](std::vector<uint8_t> block) {
        int n = 0;
        for (auto at = f.begin(); (at = std::search(at, f.end(), block.begin(), block.end())) != f.end(); ++at) ++n;
        return n;
    };
    // introducer, label 0xF9, size 4, flags (bit 0: transparent given), delay low, high, index, end
    EXPECT_EQ(count({0x21, 0xF9, 4, 0, 10, 0, 0, 0}), 1);
    EXPECT_EQ(count({0x21, 0xF9, 4, 1, 0x2C, 0x01, 7, 0}), 1);
    EXPECT_EQ(count({0x21, 0xF9}), 2);
    EXPECT_EQ(f.back(), 0x3B) << "trailer";
}

}  // namespace
