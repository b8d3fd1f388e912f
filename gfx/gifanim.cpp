// Animated GIF pictures for scenes: the header and global colour table on
// opening, then one block per call: extensions (the graphic control
// extension sets the delay and the transparent index), image blocks decoded
// onto the canvas through the shared LZW decoder with transparent pixels
// left alone, and anything else passed over.
#include "gfx/gifanim.h"

#include <algorithm>
#include <cstring>

#include "gfx/gif_lzw.h"
#include "gfx/screen.h"
#include "pak/pack.h"

namespace {

constexpr int GIFANIM_HEADER_SIZE = 13;
constexpr int GIFANIM_DESCRIPTOR_SIZE = 9;
constexpr int GIFANIM_PALETTE_BYTES = 768;
constexpr int GIFANIM_CONTROL_SIZE = 4;  // flags, delay (2 bytes), transparent index
constexpr int GIFANIM_NO_TRANSPARENCY = -1;
// Places moved by an offset are kept within this distance of the canvas:
// beyond it a frame (at most 65,535 pixels wide or high) lies wholly outside
// any screen, so clamping changes no stored pixel and keeps the sums in range.
constexpr int64_t GIFANIM_PLACE_LIMIT = int64_t{1} << 24;

constexpr uint8_t GIFANIM_BLOCK_EXTENSION = 0x21;
constexpr uint8_t GIFANIM_BLOCK_IMAGE = 0x2C;
constexpr uint8_t GIFANIM_LABEL_CONTROL = 0xF9;

// The one open animation and its own decoder tables (separate from the
// picture reader's, so a picture can be loaded while an animation plays).
struct gifanim_reader {
    int handle = -1;  // the open file, or -1
    uint8_t header[GIFANIM_HEADER_SIZE] = {};
    int global_colours = 0;  // entries of the global colour table, 0 when it has none
    int delay = GIFANIM_DEFAULT_DELAY;
    int transparent = GIFANIM_NO_TRANSPARENCY;
    gif_lzw_tables tables;
};
gifanim_reader gifanim;

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Bytes read into buffer (fewer at the end of the file), 0 at the end.
int gifanim_read(void* buffer, int length) {
    if (length <= 0) return 0;
    int got = pack_read(gifanim.handle, buffer, length);
    return got > 0 ? got : 0;
}

void gifanim_skip(int length) { pack_seek(gifanim.handle, length, 1); }

// Skips sub-blocks up to and including one of size 0 (or the end of the file).
void gifanim_skip_sub_blocks() {
    for (;;) {
        uint8_t n;
        if (gifanim_read(&n, 1) != 1 || n == 0) return;
        gifanim_skip(n);
    }
}

// Reads the next data sub-block of an image into block: its size, or 0 when
// the sub-blocks end (a missing size byte, a size of 0, or fewer bytes than
// announced); the image then ends as a normal one does.
int gifanim_sub_block(uint8_t* block) {
    uint8_t n;
    if (gifanim_read(&n, 1) != 1 || n == 0) return 0;
    return gifanim_read(block, n) == n ? n : 0;
}

// An extension after its introducer: the label, then its sub-blocks. Each
// sub-block of a graphic control extension sets the delay and the
// transparency from its first 4 bytes (bytes it lacks read as 0).
void gifanim_extension() {
    uint8_t label;
    if (gifanim_read(&label, 1) != 1) return;
    if (label != GIFANIM_LABEL_CONTROL) {
        gifanim_skip_sub_blocks();
        return;
    }
    for (;;) {
        uint8_t n;
        if (gifanim_read(&n, 1) != 1 || n == 0) return;
        uint8_t control[GIFANIM_CONTROL_SIZE] = {};
        gifanim_read(control, std::min<int>(n, GIFANIM_CONTROL_SIZE));
        if (n > GIFANIM_CONTROL_SIZE) gifanim_skip(n - GIFANIM_CONTROL_SIZE);
        gifanim.delay = le16(control + 1);
        gifanim.transparent = (control[0] & 1) ? control[3] : GIFANIM_NO_TRANSPARENCY;
    }
}

int place_moved(int place, int offset) {
    int64_t moved = static_cast<int64_t>(place) + offset;
    return static_cast<int>(std::clamp(moved, -GIFANIM_PLACE_LIMIT, GIFANIM_PLACE_LIMIT));
}

// Decodes the image after its descriptor (and local colour table) onto
// screen. A code size outside 2 to 8 draws nothing; broken codes end the
// image with what is drawn so far. Either way the rest of its data
// sub-blocks are skipped, so that none of their bytes is taken for a block.
// An image that reaches its end code leaves the sub-blocks' terminator to be
// read as the next block.
void gifanim_image(pixel_screen* screen, const uint8_t* descriptor, int x_offset, int y_offset) {
    uint8_t code_size;
    if (gifanim_read(&code_size, 1) != 1) return;
    if (code_size < GIF_MIN_CODE_SIZE || code_size > GIF_MAX_CODE_SIZE) {
        gifanim_skip_sub_blocks();
        return;
    }
    gif_placement<gif_keyed_pixels> place{screen->pixels,
                                          screen->width,
                                          screen->height,
                                          place_moved(le16(descriptor + 0), x_offset),
                                          place_moved(le16(descriptor + 2), y_offset),
                                          le16(descriptor + 4),
                                          le16(descriptor + 6),
                                          (descriptor[8] & 0x40) != 0,
                                          gif_keyed_pixels{gifanim.transparent}};
    place.start();
    auto sub_block = [](uint8_t* block) { return gifanim_sub_block(block); };
    if (gif_lzw_decode(gifanim.tables, code_size, place, sub_block) == GIF_LZW_BAD_CODE) gifanim_skip_sub_blocks();
}

}  // namespace

int gifanim_open(const char* name, const char* pack_name, uint8_t* palette) {
    gifanim_close();
    gifanim.handle = pack_open_stream(name, pack_name, GIFANIM_WINDOW, GIFANIM_PREFETCH);
    if (gifanim.handle < 0) return 0;
    uint8_t* h = gifanim.header;
    if (gifanim_read(h, GIFANIM_HEADER_SIZE) != GIFANIM_HEADER_SIZE || h[0] != 'G' || h[1] != 'I' || h[2] != 'F') {
        gifanim_close();
        return 0;
    }
    gifanim.delay = GIFANIM_DEFAULT_DELAY;
    gifanim.transparent = GIFANIM_NO_TRANSPARENCY;
    gifanim.global_colours = (h[10] & 0x80) ? 2 << (h[10] & 7) : 0;
    const int bytes = gifanim.global_colours * 3;
    if (bytes > 0) {
        uint8_t table[GIFANIM_PALETTE_BYTES];
        bool whole = palette ? gifanim_read(table, bytes) == bytes
                             : pack_seek(gifanim.handle, bytes, 1) == GIFANIM_HEADER_SIZE + bytes;
        if (!whole) {
            gifanim_close();
            return 0;
        }
        if (palette) std::memcpy(palette, table, bytes);
    }
    return 1;
}

int gifanim_next(pixel_screen* screen, int* delay_out, int x_offset, int y_offset) {
    if (gifanim.handle < 0) return GIFANIM_END;
    uint8_t type;
    if (!screen || gifanim_read(&type, 1) != 1) {
        gifanim_close();
        return GIFANIM_END;
    }
    if (type == GIFANIM_BLOCK_EXTENSION) {
        gifanim_extension();
        return GIFANIM_BLOCK;
    }
    if (type != GIFANIM_BLOCK_IMAGE) return GIFANIM_BLOCK;

    uint8_t descriptor[GIFANIM_DESCRIPTOR_SIZE];
    if (gifanim_read(descriptor, GIFANIM_DESCRIPTOR_SIZE) != GIFANIM_DESCRIPTOR_SIZE) {
        gifanim_close();
        return GIFANIM_END;
    }
    if (descriptor[8] & 0x80) gifanim_skip(3 * (2 << (descriptor[8] & 7)));
    gifanim_image(screen, descriptor, x_offset, y_offset);
    if (delay_out) *delay_out = gifanim.delay;
    return GIFANIM_FRAME;
}

void gifanim_close() {
    if (gifanim.handle >= 0) pack_close(gifanim.handle);
    gifanim.handle = -1;
}
