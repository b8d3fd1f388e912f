// Where the picture goes in the window: the whole 4:3 picture, as large as
// the drawable area allows, centred, moved by the TV offsets.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_view.h"

namespace {

TEST(WindowView, TheWholePictureLetterboxedInAnyArea) {
    const struct {
        int out_w, out_h, tv_x, tv_y;
        sdl_view_rect want;
    } cases[] = {
        {640, 480, 0, 0, {0, 0, 640, 480}},       // the window as it opens
        {1920, 1080, 0, 0, {240, 0, 1440, 1080}}, // fullscreen on a wide screen: bars left and right
        {800, 1000, 0, 0, {0, 200, 800, 600}},    // a tall window: bars above and below
        {1280, 720, 0, 0, {160, 0, 960, 720}},    // "-res 1280 720": the 4:3 picture inside
        {641, 481, 0, 0, {0, 0, 641, 480}},       // odd sizes round down, never past the area
        {640, 480, 8, -4, {16, -8, 640, 480}},    // TV offsets in game pixels, at twice the size
        {0, 0, 0, 0, {0, 0, 0, 0}},               // a minimised window
    };
    for (const auto& c : cases) {
        sdl_view_rect r = sdl_letterbox(c.out_w, c.out_h, c.tv_x, c.tv_y);
        EXPECT_EQ(r.x, c.want.x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.y, c.want.y) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.w, c.want.w) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.h, c.want.h) << c.out_w << "x" << c.out_h;
    }
}

}  // namespace
