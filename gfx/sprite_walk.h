#pragma once
// The sprite run walkers shared by the drawing units: the vertical clip, then
// one walker per horizontal clipping case (none, left, right, both), each
// calling a pixel writer for every visible run. Everything here has internal
// linkage, so a unit built for other processor features (the vector colour
// map) gets its own copy and no out-of-line function is shared between them.
//
// A pixel writer is a callable (uint8_t* d, const uint8_t* s, int n) that
// writes n pixels to d from the sprite bytes at s; n is at least 1. The
// portable blending writer lives here too, so that the vector blending
// writer can hand it the runs it does not take.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Writes table[sprite byte x 256 + screen byte]. Eight pixels at a time:
// interleaving the screen and sprite bytes gives the eight table indices as
// 16-bit lanes (screen byte low, sprite byte high).
// Blending reads the screen, so unlike the colour map it never writes a
// pixel twice: overlapping pieces would blend their shared pixels again.
struct blend_pixels {
    const uint8_t* table;
    VYK_PIXELS_INLINE void operator()(uint8_t* __restrict d, const uint8_t* __restrict s, int n) const {
        int i = 0;
#if defined(__SSE2__)
        for (; i + 8 <= n; i += 8) {
            const __m128i at = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i)),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i)));
            const uint64_t out = uint64_t{table[_mm_extract_epi16(at, 0)]} |
                                 uint64_t{table[_mm_extract_epi16(at, 1)]} << 8 |
                                 uint64_t{table[_mm_extract_epi16(at, 2)]} << 16 |
                                 uint64_t{table[_mm_extract_epi16(at, 3)]} << 24 |
                                 uint64_t{table[_mm_extract_epi16(at, 4)]} << 32 |
                                 uint64_t{table[_mm_extract_epi16(at, 5)]} << 40 |
                                 uint64_t{table[_mm_extract_epi16(at, 6)]} << 48 |
                                 uint64_t{table[_mm_extract_epi16(at, 7)]} << 56;
            std::memcpy(d + i, &out, 8);
        }
#endif
        for (; i + 4 <= n; i += 4) {
            uint32_t a, b, out;
            std::memcpy(&a, s + i, 4);
            std::memcpy(&b, d + i, 4);
            out = uint32_t{table[(a & 255) << 8 | (b & 255)]} |
                  uint32_t{table[(a & 0xFF00) | ((b >> 8) & 255)]} << 8 |
                  uint32_t{table[((a >> 8) & 0xFF00) | ((b >> 16) & 255)]} << 16 |
                  uint32_t{table[((a >> 16) & 0xFF00) | (b >> 24)]} << 24;
            std::memcpy(d + i, &out, 4);
        }
        for (; i < n; ++i) d[i] = table[s[i] * 256 + d[i]];
    }
};

// The visible part of a sprite after the vertical clip.
struct draw_window {
    const int32_t* row_offset;  // the first visible row's offset word
    uint8_t* row;               // screen position of that row's left column (may lie off the row)
    int rows;                   // visible rows
    int left;                   // screen column of picture column 0
    int screen_width;

    // Row r's first run (r counted from the first visible row).
    const uint8_t* runs(int r) const {
        return reinterpret_cast<const uint8_t*>(row_offset + r) + row_offset[r];
    }
};

// Each run's header lies just past the previous run's pixels, so a row is a
// chain of dependent loads. Rows are walked two at a time with their steps
// interleaved: the two chains are independent, and the processor overlaps
// them. Rows never share a pixel, so the order of writes between them does
// not matter, even for blending.
template <class Cursor>
VYK_PIXELS_INLINE void walk_rows(const draw_window& w, Cursor first) {
    int r = 0;
    for (; r + 1 < w.rows; r += 2) {
        Cursor a = first, b = first;
        a.start(w, r);
        b.start(w, r + 1);
        bool more_a = true, more_b = true;
        while (more_a && more_b) {
            more_a = a.step();
            more_b = b.step();
        }
        while (more_a) more_a = a.step();
        while (more_b) more_b = b.step();
    }
    if (r < w.rows) {
        first.start(w, r);
        while (first.step()) {
        }
    }
}

// No clipping: every run lands on the screen.
template <class Write>
struct unclipped_cursor {
    Write write;
    const uint8_t* run;
    uint8_t* d;

    VYK_PIXELS_INLINE void start(const draw_window& w, int r) {
        run = w.runs(r);
        d = w.row + static_cast<ptrdiff_t>(r) * w.screen_width;
    }
    // Writes the next run; false at the row's end.
    VYK_PIXELS_INLINE bool step() {
        d += word_at(run);
        const int count = word_at(run + 4);
        run += 8;
        if (count == 0) return false;
        write(d, run, count);
        d += count;
        run += padded(count);
        return true;
    }
};

// Clipping on the left (and, when clip_right, on the right too): columns
// are counted on the screen, only [0, screen width) is written.
template <bool clip_right, class Write>
struct clipped_cursor {
    Write write;
    const uint8_t* run;
    uint8_t* row;
    int column, right_edge;

    VYK_PIXELS_INLINE void start(const draw_window& w, int r) {
        run = w.runs(r);
        row = w.row + static_cast<ptrdiff_t>(r) * w.screen_width;
        column = w.left;
        right_edge = w.screen_width;
    }
    VYK_PIXELS_INLINE bool step() {
        column += word_at(run);
        const int count = word_at(run + 4);
        run += 8;
        if (count == 0) return false;
        const uint8_t* pixels = run;
        run += padded(count);
        const int run_start = column, run_end = column + count;
        column = run_end;
        if (run_end <= 0) return true;
        // Past the right edge nothing further on this row is visible.
        if (clip_right && run_start >= right_edge) return false;
        const int from = run_start < 0 ? 0 : run_start;
        const int to = clip_right && run_end > right_edge ? right_edge : run_end;
        write(row + from, pixels + (from - run_start), to - from);
        return true;
    }
};

template <class Write>
void walk_unclipped(const draw_window& w, Write write) {
    walk_rows(w, unclipped_cursor<Write>{write, nullptr, nullptr});
}

template <bool clip_right, class Write>
void walk_clipped(const draw_window& w, Write write) {
    walk_rows(w, clipped_cursor<clip_right, Write>{write, nullptr, nullptr, 0, 0});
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
    w.row_offset = &sprite->row_offset[first_row];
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
