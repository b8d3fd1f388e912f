#include "platform/sdl/sdl_view.h"

#include <cstdint>

namespace {

constexpr int ASPECT_W = 4;
constexpr int ASPECT_H = 3;
constexpr int GAME_WIDTH = 320;

}  // namespace

sdl_view_rect sdl_letterbox(int out_w, int out_h, int tv_x, int tv_y) {
    if (out_w <= 0 || out_h <= 0) return {0, 0, 0, 0};
    sdl_view_rect r{};
    // The widest 4:3 rectangle that fits: by width, or by height when the
    // area is wider than 4:3.
    if (int64_t{out_w} * ASPECT_H <= int64_t{out_h} * ASPECT_W) {
        r.w = out_w;
        r.h = static_cast<int>(int64_t{out_w} * ASPECT_H / ASPECT_W);
    } else {
        r.h = out_h;
        r.w = static_cast<int>(int64_t{out_h} * ASPECT_W / ASPECT_H);
    }
    r.x = (out_w - r.w) / 2 + static_cast<int>(int64_t{tv_x} * r.w / GAME_WIDTH);
    r.y = (out_h - r.h) / 2 + static_cast<int>(int64_t{tv_y} * r.w / GAME_WIDTH);
    return r;
}
