// GIF pictures: the header, colour tables, and LZW-compressed image blocks,
// each painted into the same buffer so that a later image covers an earlier
// one. Interlaced images land in the format's four passes.
#include <algorithm>
#include <cstring>

#include "gfx/image_reader.h"

namespace {

constexpr int GIF_CODE_LIMIT = 4096;   // table entries; codes are at most 12 bits
constexpr int GIF_MAX_CODE_BITS = 12;
constexpr int GIF_SUB_BLOCK_SIZE = 255;
constexpr int GIF_DESCRIPTOR_SIZE = 9;
constexpr int GIF_NO_CODE = -1;

constexpr uint8_t GIF_BLOCK_EXTENSION = 0x21;
constexpr uint8_t GIF_BLOCK_IMAGE = 0x2C;
constexpr uint8_t GIF_BLOCK_PADDING = 0x00;

constexpr int GIF_PASS_COUNT = 4;
constexpr int gif_pass_first[GIF_PASS_COUNT] = {0, 4, 2, 1};
constexpr int gif_pass_step[GIF_PASS_COUNT] = {8, 8, 4, 2};

// The decoder's tables live here for the life of the program, so decoding
// allocates nothing. length[c] is the pixel count of code c's string; it
// lets a string that fits its row be written straight into place.
struct gif_decoder {
    uint16_t prefix[GIF_CODE_LIMIT];
    uint8_t suffix[GIF_CODE_LIMIT];
    uint16_t length[GIF_CODE_LIMIT];
    uint8_t stack[GIF_CODE_LIMIT];
    uint8_t block[GIF_SUB_BLOCK_SIZE];  // the current data sub-block
};
gif_decoder gif;

// Where the next pixel of an image goes: x runs from left to left + width,
// r counts the image's rows (in pass order when interlaced). Pixels land only
// inside the buffer (x < pitch, top + r < rows) and only inside the image's
// own rows; the rest are dropped.
struct gif_placement {
    uint8_t* pixels;
    int pitch;
    int rows;
    int left, top, width, height;
    bool interlaced;
    int x = 0;
    int r = 0;
    int pass = 0;
    int x_end = 0;        // left + width: the row is complete here
    int store_end = 0;    // min(x_end, pitch): columns from here on are dropped
    uint8_t* row = nullptr;  // destination row, or nullptr when r lies outside the buffer
    bool done = false;    // every row of the image has been filled

    void start() {
        x = left;
        r = 0;
        pass = 0;
        x_end = left + width;
        store_end = std::min(x_end, pitch);
        done = width <= 0 || height <= 0;
        aim_row();
    }
    void aim_row() {
        row = (!done && r < rows - top) ? pixels + static_cast<size_t>(top + r) * pitch : nullptr;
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
                int stored = std::min(x + run, store_end) - x;
                if (stored > 0) std::memcpy(row + x, src, stored);
            }
            x += run;
            src += run;
            count -= run;
            if (x == x_end) next_row();
        }
    }
};

// Reads the next data sub-block of an image into gif.block: its size, or 0
// when the sub-blocks end (a missing size byte, a size of 0, or fewer bytes
// than announced).
int gif_sub_block() {
    uint8_t n;
    if (image_file_read(&n, 1) != 1 || n == 0) return 0;
    return image_file_read(gif.block, n) == n ? n : 0;
}

// Reads a colour table of entries x 3 bytes into palette, or skips it when
// palette is nullptr. 0 when a table to be read is short.
int gif_colour_table(uint8_t* palette, int entries) {
    int bytes = entries * 3;
    if (!palette) {
        image_file_seek(bytes, 1);
        return 1;
    }
    uint8_t table[PALETTE_BYTES];
    if (image_file_read(table, bytes) != bytes) return 0;
    std::memcpy(palette, table, bytes);
    return 1;
}

// Skips an extension block after its introducer: the label, then sub-blocks
// up to one of size 0 (or the end of the file).
void gif_skip_extension() {
    uint8_t label;
    if (image_file_read(&label, 1) != 1) return;
    for (;;) {
        uint8_t n;
        if (image_file_read(&n, 1) != 1 || n == 0) return;
        image_file_seek(n, 1);
    }
}

}  // namespace

int gif_open(const char* name, const char* pack_name) {
    if (!image_file_open(name, pack_name)) return 0;
    uint8_t* h = image_state.header;
    if (image_file_read(h, GIF_HEADER_SIZE) != GIF_HEADER_SIZE || h[0] != 'G' || h[1] != 'I' || h[2] != 'F') {
        image_file_close();
        return 0;
    }
    image_state.width = image_le16(h + 6);
    image_state.height = image_le16(h + 8);
    return 1;
}

// Decodes one image's LZW data (the sub-blocks after its code size byte) into
// pixels at the descriptor's place. 1 at the end code; 0 for a code above the
// next free one, a repeat code with nothing before it, or data that end early.
int gif_decode_image(uint8_t* pixels, int pitch, int rows, int code_size, const uint8_t* descriptor) {
    gif_placement place{pixels, pitch, rows, image_le16(descriptor + 0), image_le16(descriptor + 2),
                        image_le16(descriptor + 4), image_le16(descriptor + 6), (descriptor[8] & 0x40) != 0};
    place.start();
    // The current row and column live in locals while strings fit the row;
    // the placement takes them back for row ends and split strings.
    uint8_t* row = place.row;
    int x = place.x;

    const int clear = 1 << code_size;
    const int end = clear + 1;
    int next = clear + 2;
    int width = code_size + 1;
    int limit = 1 << width;
    int old = GIF_NO_CODE;
    int first = 0;
    for (int c = 0; c < clear; ++c) gif.length[c] = 1;

    // Codes are read width bits at a time, least significant bit first, from
    // the bytes of the sub-blocks taken in order.
    uint32_t bits = 0;
    int bit_count = 0;
    const uint8_t* in = gif.block;
    const uint8_t* in_end = gif.block;
    for (;;) {
        while (bit_count < width) {
            if (in == in_end) {
                int n = gif_sub_block();
                if (n == 0) return 0;
                in = gif.block;
                in_end = gif.block + n;
            }
            bits |= static_cast<uint32_t>(*in++) << bit_count;
            bit_count += 8;
        }
        const int code = static_cast<int>(bits & ((1u << width) - 1));
        bits >>= width;
        bit_count -= width;
        if (code == end) return 1;
        if (code > next) return 0;
        if (code == clear) {
            next = clear + 2;
            width = code_size + 1;
            limit = 1 << width;
            old = GIF_NO_CODE;
            continue;
        }

        int c = code;
        int count;
        if (c == next) {
            // A code not yet in the table: the previous string plus its own first pixel.
            if (old == GIF_NO_CODE) return 0;
            count = gif.length[old] + 1;
        } else {
            count = gif.length[c];
        }

        if (row && c != next && x + count <= place.store_end) {
            // The whole string lands inside the current row: write it back to front in place.
            uint8_t* out = row + x + count;
            while (c >= clear) {
                *--out = gif.suffix[c];
                c = gif.prefix[c];
            }
            *--out = static_cast<uint8_t>(c);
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
            uint8_t* out = gif.stack + count;
            if (c == next) {
                *--out = static_cast<uint8_t>(first);
                c = old;
            }
            while (c >= clear) {
                *--out = gif.suffix[c];
                c = gif.prefix[c];
            }
            *--out = static_cast<uint8_t>(c);
            first = c;
            place.x = x;
            place.put(gif.stack, count);
            row = place.row;
            x = place.x;
        }

        if (next < GIF_CODE_LIMIT && old != GIF_NO_CODE) {
            gif.prefix[next] = static_cast<uint16_t>(old);
            gif.suffix[next] = static_cast<uint8_t>(first);
            gif.length[next] = static_cast<uint16_t>(gif.length[old] + 1);
            ++next;
            if (next >= limit && width < GIF_MAX_CODE_BITS) {
                ++width;
                limit <<= 1;
            }
        }
        old = code;
    }
}

int gif_read(uint8_t* pixels, uint8_t* palette, int pitch, int rows) {
    const uint8_t* h = image_state.header;
    if (image_file_seek(GIF_HEADER_SIZE, 0) != GIF_HEADER_SIZE) return 0;
    if ((h[10] & 0x80) && !gif_colour_table(palette, 2 << (h[10] & 7))) return 0;
    if (!pixels) return 1;

    for (;;) {
        uint8_t type;
        if (image_file_read(&type, 1) != 1) return 1;
        if (type == GIF_BLOCK_PADDING) continue;
        if (type == GIF_BLOCK_EXTENSION) {
            gif_skip_extension();
            continue;
        }
        if (type != GIF_BLOCK_IMAGE) return 1;  // the trailer, or anything else, ends the file

        uint8_t descriptor[GIF_DESCRIPTOR_SIZE];
        if (image_file_read(descriptor, GIF_DESCRIPTOR_SIZE) != GIF_DESCRIPTOR_SIZE) return 0;
        if ((descriptor[8] & 0x80) && !gif_colour_table(palette, 2 << (descriptor[8] & 7))) return 0;
        uint8_t code_size;
        if (image_file_read(&code_size, 1) != 1 || code_size < 2 || code_size > 8) return 0;
        if (!gif_decode_image(pixels, pitch, rows, code_size, descriptor)) return 0;
    }
}
