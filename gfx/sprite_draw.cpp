// Sprite drawing: one walker per clipping case (none, left, right, both),
// each instantiated for the three ways a pixel is written.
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

// Copies N bytes as one piece.
template <int N>
inline void copy_piece(uint8_t* d, const uint8_t* s) {
    uint8_t piece[N];
    std::memcpy(piece, s, N);
    std::memcpy(d, piece, N);
}

// Writes the sprite bytes as they are. Runs up to 32 pixels are copied
// without a loop, as two overlapping pieces covering the first and the last
// bytes; only longer runs go through the library copy.
struct plain_pixels {
    void operator()(uint8_t* d, const uint8_t* s, int n) const {
        if (n >= 16) {
            if (n > 32) {
                std::memcpy(d, s, n);
                return;
            }
            copy_piece<16>(d, s);
            copy_piece<16>(d + n - 16, s + n - 16);
        } else if (n >= 8) {
            copy_piece<8>(d, s);
            copy_piece<8>(d + n - 8, s + n - 8);
        } else if (n >= 4) {
            copy_piece<4>(d, s);
            copy_piece<4>(d + n - 4, s + n - 4);
        } else if (n >= 2) {
            copy_piece<2>(d, s);
            copy_piece<2>(d + n - 2, s + n - 2);
        } else {
            d[0] = s[0];
        }
    }
};

// The pixel writers run once per run inside the walkers; forcing them inline
// keeps the call and the spilled map or table pointer out of every run.
#define VYK_PIXELS_INLINE inline __attribute__((always_inline))

// Writes map[sprite byte], four pixels read and written as one word. The
// last four pixels of a run are written as one piece ending at the run's
// end, overlapping the word before it (a pixel written twice gets the same
// value), so no loop over single leftover pixels follows; runs of 1 to 3
// pixels write their first, middle and last pixel.
struct remap_pixels {
    const uint8_t* map;
    VYK_PIXELS_INLINE uint32_t four(const uint8_t* s) const {
        uint32_t in;
        std::memcpy(&in, s, 4);
        return uint32_t{map[in & 255]} | uint32_t{map[(in >> 8) & 255]} << 8 |
               uint32_t{map[(in >> 16) & 255]} << 16 | uint32_t{map[in >> 24]} << 24;
    }
    VYK_PIXELS_INLINE void operator()(uint8_t* __restrict d, const uint8_t* __restrict s, int n) const {
        if (n >= 4) {
            const uint32_t last = four(s + n - 4);
            for (int i = 0; i < n - 4; i += 4) {
                const uint32_t out = four(s + i);
                std::memcpy(d + i, &out, 4);
            }
            std::memcpy(d + n - 4, &last, 4);
        } else {
            d[0] = map[s[0]];
            d[n >> 1] = map[s[n >> 1]];
            d[n - 1] = map[s[n - 1]];
        }
    }
};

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

void sprite_draw(int x, int y, const sprite_image* sprite, pixel_screen* screen) {
    draw_with(x, y, sprite, screen, plain_pixels{});
}

void sprite_draw_remap(int x, int y, const sprite_image* sprite, pixel_screen* screen, const uint8_t* map) {
    draw_with(x, y, sprite, screen, remap_pixels{map});
}

void sprite_draw_blend(int x, int y, const sprite_image* sprite, pixel_screen* screen, const uint8_t* table) {
    draw_with(x, y, sprite, screen, blend_pixels{table});
}
