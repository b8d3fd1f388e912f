// GIF pictures: the header, colour tables, and LZW-compressed image blocks,
// each painted into the same buffer so that a later image covers an earlier
// one. Interlaced images land in the format's four passes.
#include <cstring>

#include "gfx/gif_lzw.h"
#include "gfx/image_reader.h"

namespace {

constexpr int GIF_DESCRIPTOR_SIZE = 9;

constexpr uint8_t GIF_BLOCK_EXTENSION = 0x21;
constexpr uint8_t GIF_BLOCK_IMAGE = 0x2C;
constexpr uint8_t GIF_BLOCK_PADDING = 0x00;

// The decoder's tables, separate from the animation reader's.
gif_lzw_tables gif;

// Reads the next data sub-block of an image into block: its size, or 0
// when the sub-blocks end (a missing size byte, a size of 0, or fewer bytes
// than announced).
int gif_sub_block(uint8_t* block) {
    uint8_t n;
    if (image_file_read(&n, 1) != 1 || n == 0) return 0;
    return image_file_read(block, n) == n ? n : 0;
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

image_verdict gif_header_verdict(const uint8_t* h, int length) {
    if (length < GIF_HEADER_SIZE || h[0] != 'G' || h[1] != 'I' || h[2] != 'F') return IMAGE_NOT_A_PICTURE;
    if (!(h[10] & 0x80)) return IMAGE_GIF_NO_COLOURS;  // read all the same: only its colours are missing
    return IMAGE_READ;
}

int gif_open(const char* name, const char* pack_name) {
    if (!image_file_open(name, pack_name)) return 0;
    uint8_t* h = image_state.header;
    const int got = image_file_read(h, GIF_HEADER_SIZE);
    if (!image_verdict_opens(gif_header_verdict(h, got))) {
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
    gif_placement<gif_opaque_pixels> place{pixels, pitch, rows, image_le16(descriptor + 0), image_le16(descriptor + 2),
                                           image_le16(descriptor + 4), image_le16(descriptor + 6),
                                           (descriptor[8] & 0x40) != 0, gif_opaque_pixels{}};
    place.start();
    auto sub_block = [](uint8_t* block) { return gif_sub_block(block); };
    return gif_lzw_decode(gif, code_size, place, sub_block) == GIF_LZW_END ? 1 : 0;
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
        if (image_file_read(&code_size, 1) != 1 || code_size < GIF_MIN_CODE_SIZE || code_size > GIF_MAX_CODE_SIZE) return 0;
        if (!gif_decode_image(pixels, pitch, rows, code_size, descriptor)) return 0;
    }
}
