#pragma once
// The sprite run walkers shared by the drawing units: the vertical clip, then
// one walker per horizontal clipping case (none, left, right, both), each
// calling a pixel writer for every visible run. Everything here has internal
// linkage, so a unit built for other processor features (the vector colour
// map) gets its own copy and no out-of-line function is shared between them.
//
// A pixel writer is a callable (uint8_t* d, const uint8_t* s, int n) that
// writes n pixels to d from the sprite bytes at s; n is at least 1.

#include <cstdint>
#include <cstring>

#include "gfx/screen.h"
#include "gfx/sprite.h"

namespace {

// The run header, read from the 4-aligned run data.
inline int32_t word_at(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

constexpr int padded(int count) { return (count + 3) & ~3; }

// The pixel writers run once per run inside the walkers; forcing them inline
// keeps the call and the spilled map or table pointer out of every run.
#define VYK_PIXELS_INLINE inline __attribute__((always_inline))

// The visible part of a sprite after the vertical clip.
struct draw_window {
    const uint8_t* runs;  // the first visible row's runs
    uint8_t* row;         // screen position of that row's left column (may lie off the row)
    int rows;             // visible rows
    int left;             // screen column of picture column 0
    int screen_width;
};

// No clipping: every run lands on the screen, and after each row's closing
// run the write position is back at the row's start.
template <class Write>
void walk_unclipped(const draw_window& w, Write write) {
    const uint8_t* run = w.runs;
    uint8_t* row = w.row;
    for (int r = 0; r < w.rows; ++r, row += w.screen_width) {
        uint8_t* d = row;
        for (;;) {
            d += word_at(run);
            const int count = word_at(run + 4);
            run += 8;
            if (count == 0) break;
            write(d, run, count);
            d += count;
            run += padded(count);
        }
    }
}

// Clipping on the left (and, when clip_right, on the right too): columns
// are counted on the screen, only [0, screen width) is written.
template <bool clip_right, class Write>
void walk_clipped(const draw_window& w, Write write) {
    const uint8_t* run = w.runs;
    uint8_t* row = w.row;
    const int right_edge = w.screen_width;
    for (int r = 0; r < w.rows; ++r, row += w.screen_width) {
        int column = w.left;
        for (;;) {
            column += word_at(run);
            const int count = word_at(run + 4);
            run += 8;
            if (count == 0) break;
            const uint8_t* pixels = run;
            run += padded(count);
            const int run_start = column, run_end = column + count;
            column = run_end;
            if (run_end <= 0) continue;
            if (clip_right && run_start >= right_edge) {
                // Nothing further on this row is visible: pass its runs.
                for (;;) {
                    const int rest = word_at(run + 4);
                    run += 8;
                    if (rest == 0) break;
                    run += padded(rest);
                }
                break;
            }
            const int from = run_start < 0 ? 0 : run_start;
            const int to = clip_right && run_end > right_edge ? right_edge : run_end;
            write(row + from, pixels + (from - run_start), to - from);
        }
    }
}

template <class Write>
void draw_with(int x, int y, const sprite_image* sprite, pixel_screen* screen, Write write) {
    if (!sprite || !screen) return;
    const int width = sprite->width, height = sprite->height;
    if (width < 1 || height < 1) return;
    const int sw = screen->width, sh = screen->height;
    const int64_t left = int64_t{x} - sprite->centre_x;
    int64_t top = int64_t{y} - sprite->centre_y;
    int64_t rows = height;
    int first_row = 0;
    if (top < 0) {
        rows += top;
        if (rows <= 0) return;
        first_row = static_cast<int>(-top);
        top = 0;
    }
    if (top + rows > sh) {
        rows = sh - top;
        if (rows <= 0) return;
    }
    if (left >= sw || left + width <= 0) return;

    draw_window w;
    w.runs = reinterpret_cast<const uint8_t*>(&sprite->row_offset[first_row]) + sprite->row_offset[first_row];
    w.rows = static_cast<int>(rows);
    w.left = static_cast<int>(left);
    w.screen_width = sw;
    w.row = screen->pixels + static_cast<size_t>(top) * sw;  // column 0 of the first row
    const bool past_right = left + width > sw;
    if (left < 0) {
        if (past_right)
            walk_clipped<true>(w, write);
        else
            walk_clipped<false>(w, write);
    } else if (past_right) {
        walk_clipped<true>(w, write);
    } else {
        w.row += left;
        walk_unclipped(w, write);
    }
}

}  // namespace
