#pragma once
// The LZW decoder of GIF image data, shared by the picture reader
// (gfx/image_gif.cpp) and the animation reader (gfx/gifanim.cpp). Each reader
// keeps its own tables and chooses how pixels are stored (every pixel, or all
// but a transparent index) and where the data sub-blocks come from; the
// decoder is a template over both, so each reader gets a loop of its own with
// nothing to ask at run time.
//
// Only gfx/ includes this; everyone else uses gfx/image.h or gfx/gifanim.h.

#include <algorithm>
#include <cstdint>
#include <cstring>

constexpr int GIF_CODE_LIMIT = 4096;  // table entries; codes are at most 12 bits
constexpr int GIF_MAX_CODE_BITS = 12;
constexpr int GIF_SUB_BLOCK_SIZE = 255;
constexpr int GIF_MIN_CODE_SIZE = 2;
constexpr int GIF_MAX_CODE_SIZE = 8;

constexpr int GIF_PASS_COUNT = 4;
constexpr int gif_pass_first[GIF_PASS_COUNT] = {0, 4, 2, 1};
constexpr int gif_pass_step[GIF_PASS_COUNT] = {8, 8, 4, 2};

// A decoder's tables, owned by its reader for the life of the program, so
// decoding allocates nothing. length[c] is the pixel count of code c's
// string; it lets a string that fits its row be written straight into place.
struct gif_lzw_tables {
    uint16_t prefix[GIF_CODE_LIMIT];
    uint8_t suffix[GIF_CODE_LIMIT];
    uint16_t length[GIF_CODE_LIMIT];
    uint8_t stack[GIF_CODE_LIMIT];
    uint8_t block[GIF_SUB_BLOCK_SIZE];  // the current data sub-block
};

// How an image's decoding ended.
enum gif_lzw_result : int {
    GIF_LZW_END = 1,         // the end code
    GIF_LZW_DATA_ENDED = 0,  // the sub-blocks ran out first (size 0, missing or short)
    GIF_LZW_BAD_CODE = -1,   // a code above the next free one, or a repeat code with nothing before it
};

// Pixel writers: how a decoded pixel lands in its buffer.
// clip_left: whether an image may start left of the buffer or above it (a
// reader that moves images by an offset); without it, places are never
// negative and the checks for it drop out.
//
// Every pixel is stored.
struct gif_opaque_pixels {
    static constexpr bool clip_left = false;
    void put(uint8_t* at, uint8_t value) const { *at = value; }
    void copy(uint8_t* to, const uint8_t* from, int count) const { std::memcpy(to, from, count); }
};
// Pixels of the transparent index are not stored, so the buffer keeps what
// it showed there; -1 stores every pixel.
struct gif_keyed_pixels {
    static constexpr bool clip_left = true;
    int transparent = -1;
    void put(uint8_t* at, uint8_t value) const {
        if (value != transparent) *at = value;
    }
    void copy(uint8_t* to, const uint8_t* from, int count) const {
        for (int i = 0; i < count; ++i)
            if (from[i] != transparent) to[i] = from[i];
    }
};

// Where the next pixel of an image goes: x runs from left to left + width,
// r counts the image's rows (in pass order when interlaced). A pixel lands
// only when its column lies in 0..pitch-1 and its row top + r in 0..rows-1,
// and only inside the image's own rows; the rest are dropped.
template <class Pixels>
struct gif_placement {
    uint8_t* pixels;
    int pitch;
    int rows;
    int left, top, width, height;
    bool interlaced;
    Pixels out;
    int x = 0;
    int r = 0;
    int pass = 0;
    int x_end = 0;          // left + width: the row is complete here
    int store_begin = 0;    // max(left, 0): columns before it are dropped
    int store_end = 0;      // min(x_end, pitch): columns from here on are dropped
    uint8_t* row = nullptr; // destination row, or nullptr when the row lies outside the buffer
    bool done = false;      // every row of the image has been filled

    void start() {
        x = left;
        r = 0;
        pass = 0;
        x_end = left + width;
        store_begin = std::max(left, 0);
        store_end = std::min(x_end, pitch);
        done = width <= 0 || height <= 0;
        aim_row();
    }
    void aim_row() {
        const int y = top + r;
        const bool inside = Pixels::clip_left ? (y >= 0 && y < rows) : r < rows - top;
        row = (!done && inside) ? pixels + static_cast<size_t>(y) * pitch : nullptr;
    }
    void next_row() {
        x = left;
        if (!interlaced) {
            ++r;
            if (r >= height) done = true;
        } else {
            r += gif_pass_step[pass];
            while (r >= height) {
                if (++pass >= GIF_PASS_COUNT) {
                    done = true;
                    break;
                }
                r = gif_pass_first[pass];
            }
        }
        aim_row();
    }
    // Places count pixels taken in order from src.
    void put(const uint8_t* src, int count) {
        while (count > 0 && !done) {
            int run = std::min(count, x_end - x);
            if (row) {
                int from = Pixels::clip_left ? std::max(x, store_begin) : x;
                int stored = std::min(x + run, store_end) - from;
                if (stored > 0) out.copy(row + from, src + (from - x), stored);
            }
            x += run;
            src += run;
            count -= run;
            if (x == x_end) next_row();
        }
    }
};

// Decodes one image's LZW data (the sub-blocks after its code size byte,
// code_size 2 to 8) through place, which start() has aimed. next_sub_block
// is a function object (so that the call is direct) called as
// int(uint8_t* block): it fills block with the next data sub-block and
// returns its size (1 to 255), or 0 when the sub-blocks end (a size of 0, a
// missing size byte, fewer bytes than announced). Pixels already placed stay
// whatever the result. Each reader calls it from one place, so it is built
// into that caller, where the tables' address and the sub-block reader are
// known.
template <class Pixels, class SubBlocks>
[[gnu::always_inline]] inline gif_lzw_result gif_lzw_decode(gif_lzw_tables& t, int code_size,
                                                            gif_placement<Pixels>& place,
                                                            SubBlocks&& next_sub_block) {
    constexpr int no_code = -1;
    // The current row and column live in locals while strings fit the row;
    // the placement takes them back for row ends and split strings.
    uint8_t* row = place.row;
    int x = place.x;
    const Pixels out = place.out;

    const int clear = 1 << code_size;
    const int end = clear + 1;
    int next = clear + 2;
    int width = code_size + 1;
    int limit = 1 << width;
    int old = no_code;
    int first = 0;
    for (int c = 0; c < clear; ++c) t.length[c] = 1;

    // Codes are read width bits at a time, least significant bit first, from
    // the bytes of the sub-blocks taken in order.
    uint32_t bits = 0;
    int bit_count = 0;
    const uint8_t* in = t.block;
    const uint8_t* in_end = t.block;
    for (;;) {
        while (bit_count < width) {
            if (in == in_end) {
                int n = next_sub_block(t.block);
                if (n <= 0) return GIF_LZW_DATA_ENDED;
                in = t.block;
                in_end = t.block + n;
            }
            bits |= static_cast<uint32_t>(*in++) << bit_count;
            bit_count += 8;
        }
        const int code = static_cast<int>(bits & ((1u << width) - 1));
        bits >>= width;
        bit_count -= width;
        if (code == end) return GIF_LZW_END;
        if (code > next) return GIF_LZW_BAD_CODE;
        if (code == clear) {
            next = clear + 2;
            width = code_size + 1;
            limit = 1 << width;
            old = no_code;
            continue;
        }

        int c = code;
        int count;
        if (c == next) {
            // A code not yet in the table: the previous string plus its own first pixel.
            if (old == no_code) return GIF_LZW_BAD_CODE;
            count = t.length[old] + 1;
        } else {
            count = t.length[c];
        }

        if (row && c != next && (!Pixels::clip_left || x >= 0) && x + count <= place.store_end) {
            // The whole string lands inside the current row: write it back to front in place.
            uint8_t* to = row + x + count;
            while (c >= clear) {
                out.put(--to, t.suffix[c]);
                c = t.prefix[c];
            }
            out.put(--to, static_cast<uint8_t>(c));
            first = c;
            x += count;
            if (x == place.x_end) {
                place.x = x;
                place.next_row();
                row = place.row;
                x = place.x;
            }
        } else {
            // A string is at most one pixel longer than the table has entries
            // (4,096 - 6 at the smallest code size), so it fits the stack.
            uint8_t* to = t.stack + count;
            if (c == next) {
                *--to = static_cast<uint8_t>(first);
                c = old;
            }
            while (c >= clear) {
                *--to = t.suffix[c];
                c = t.prefix[c];
            }
            *--to = static_cast<uint8_t>(c);
            first = c;
            place.x = x;
            place.put(t.stack, count);
            row = place.row;
            x = place.x;
        }

        if (next < GIF_CODE_LIMIT && old != no_code) {
            const int entry = next++;
            t.prefix[entry] = static_cast<uint16_t>(old);
            t.suffix[entry] = static_cast<uint8_t>(first);
            t.length[entry] = static_cast<uint16_t>(t.length[old] + 1);
            if (next >= limit && width < GIF_MAX_CODE_BITS) {
                ++width;
                limit <<= 1;
            }
        }
        old = code;
    }
}
