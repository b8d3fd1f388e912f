// GIF writing: LZW compression with the format's variable code width, clear
// codes when the table fills, and the block layout of the file.
#include "tools/writers/gif_writer.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Codes are 12 bits at most, so the table holds 4096 codes, clear and end codes included; at that
// count the encoder starts over with a clear code.
constexpr int GIF_CODE_LIMIT = 4096;
constexpr int GIF_MAX_CODE_BITS = 12;

// Little-endian 16-bit field, the form of the screen and image sizes and of the delay.
void put16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// n with 2^(n+1) = entries, for a colour count that is a power of two 2..256.
int table_bits(int entries) {
    // Examples: 256 entries give 7, 16 give 3 and 2 give 0; a count above 256 still gives 7, the
    // largest the 3-bit size field holds.
    int n = 0;
    while ((2 << n) < entries && n < 7) ++n;
    return n;
}

// Codes packed least significant bit first, then cut into sub-blocks.
struct bit_packer {
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int count = 0;
    // Puts width bits above the bits still pending and emits each full byte; fewer than 8 bits
    // stay pending between calls and codes are at most 12 bits, so the pending value stays within
    // 20 bits.
    void put(int code, int width) {
        bits |= static_cast<uint32_t>(code) << count;
        count += width;
        while (count >= 8) {
            bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    // Pads the last partial byte with zero bits.
    void flush() {
        if (count > 0) bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
        bits = 0;
        count = 0;
    }
};

void put_colour_table(std::vector<uint8_t>& out, const uint8_t* palette, int entries) {
    out.insert(out.end(), palette, palette + entries * 3);
}

}  // namespace

// Each key is a prefix code and the next pixel, so a found key extends the current run; a missing
// one emits the prefix, gives the pair the next free code and starts a new run at this pixel. With
// code_size 2, clear is 4, end is 5, new codes start at 6 and codes start 3 bits wide.
std::vector<uint8_t> gif_lzw_encode(const uint8_t* pixels, int count, int code_size) {
    const int clear = 1 << code_size;
    const int end = clear + 1;
    int next = clear + 2;
    int width = code_size + 1;
    std::unordered_map<uint32_t, int> table;  // (prefix code << 8 | pixel) -> code
    table.reserve(GIF_CODE_LIMIT * 2);

    bit_packer packer;
    packer.put(clear, width);
    if (count > 0) {
        int prefix = pixels[0];
        for (int i = 1; i < count; ++i) {
            uint32_t key = (static_cast<uint32_t>(prefix) << 8) | pixels[i];
            auto found = table.find(key);
            if (found != table.end()) {
                prefix = found->second;
                continue;
            }
            packer.put(prefix, width);
            if (next < GIF_CODE_LIMIT) {
                table.emplace(key, next++);
                // The reader adds its entry one code later, so it widens its codes
                // once its own next code reaches 2^width: one step behind this one.
                if (next > (1 << width) && width < GIF_MAX_CODE_BITS) ++width;
            } else {
                // Table full: the clear code, sent at the current width, makes the reader drop its
                // table too, and both sides restart from the first free code and the starting
                // width.
                packer.put(clear, width);
                table.clear();
                next = clear + 2;
                width = code_size + 1;
            }
            prefix = pixels[i];
        }
        packer.put(prefix, width);
    }
    packer.put(end, width);
    packer.flush();

    std::vector<uint8_t> out;
    out.push_back(static_cast<uint8_t>(code_size));
    // Sub-blocks of at most 255 bytes, each led by its length: 600 bytes become blocks of 255, 255
    // and 90.
    for (size_t pos = 0; pos < packer.bytes.size(); pos += 255) {
        size_t n = std::min<size_t>(255, packer.bytes.size() - pos);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), packer.bytes.begin() + pos, packer.bytes.begin() + pos + n);
    }
    out.push_back(0);
    return out;
}

std::vector<uint8_t> gif_write_picture(const gif_picture& picture) {
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, picture.width);
    put16(out, picture.height);
    int global_bits = table_bits(picture.palette_entries);
    // Flags: table present, colour resolution bits all set, table size in the low three bits.
    out.push_back(picture.palette ? static_cast<uint8_t>(0x80 | 0x70 | global_bits) : 0);
    out.push_back(0);  // background colour
    out.push_back(0);  // aspect ratio
    if (picture.palette) put_colour_table(out, picture.palette, 2 << global_bits);

    for (const gif_frame& f : picture.frames) {
        // The control extension is written only when a delay or a transparent index is set; its
        // packed byte carries only the transparency flag.
        if (f.delay >= 0 || f.transparent >= 0) {
            out.insert(out.end(), {0x21, 0xF9, 0x04});
            out.push_back(f.transparent >= 0 ? 1 : 0);
            put16(out, f.delay >= 0 ? f.delay : 0);
            out.push_back(static_cast<uint8_t>(f.transparent >= 0 ? f.transparent : 0));
            out.push_back(0);
        }
        out.push_back(0x2C);
        put16(out, f.left);
        put16(out, f.top);
        put16(out, f.width);
        put16(out, f.height);
        int local_bits = table_bits(f.local_entries);
        out.push_back(static_cast<uint8_t>((f.local_palette ? 0x80 | local_bits : 0) | (f.interlaced ? 0x40 : 0)));
        if (f.local_palette) put_colour_table(out, f.local_palette, 2 << local_bits);

        // The code size covers every index the table that applies can hold.
        int entries = f.local_palette ? (2 << local_bits) : (picture.palette ? 2 << global_bits : 256);
        // At least 2, the smallest the format allows: 2 or 4 colours give 2, 256 give 8, and 256
        // is assumed when there is no table.
        int code_size = 2;
        while ((1 << code_size) < entries) ++code_size;

        std::vector<uint8_t> rows(f.indices, f.indices + static_cast<size_t>(f.width) * f.height);
        // The four passes take every eighth row from 0, every eighth from 4, every fourth from 2,
        // then the odd rows; at moves on one row per copied row.
        if (f.interlaced) {
            static const int first[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            size_t at = 0;
            for (int pass = 0; pass < 4; ++pass)
                for (int r = first[pass]; r < f.height; r += step[pass], at += f.width)
                    std::copy(f.indices + static_cast<size_t>(r) * f.width,
                              f.indices + static_cast<size_t>(r + 1) * f.width, rows.begin() + at);
        }
        std::vector<uint8_t> data = gif_lzw_encode(rows.data(), static_cast<int>(rows.size()), code_size);
        out.insert(out.end(), data.begin(), data.end());
    }
    out.push_back(0x3B);
    return out;
}

// One frame covering the whole screen, with the global palette at its default 256 entries and no
// control extension.
std::vector<uint8_t> gif_write(int width, int height, const uint8_t* indices, const uint8_t* palette,
                               bool interlaced) {
    gif_picture picture;
    picture.width = width;
    picture.height = height;
    picture.palette = palette;
    gif_frame frame;
    frame.width = width;
    frame.height = height;
    frame.indices = indices;
    frame.interlaced = interlaced;
    picture.frames.push_back(frame);
    return gif_write_picture(picture);
}
