// BMP pictures, 8 bits per pixel and uncompressed only: a 54-byte header,
// the palette in the 1,024 bytes before the pixel data, and rows padded to a
// multiple of 4 bytes, stored bottom row first (or top row first when the
// header's height is negative).
#include <algorithm>
#include <climits>
#include <cstring>

#include "gfx/image_reader.h"

namespace {

constexpr int BMP_PIXEL_OFFSET = 10;
constexpr int BMP_WIDTH_OFFSET = 18;
constexpr int BMP_HEIGHT_OFFSET = 22;
constexpr int BMP_DEPTH_OFFSET = 28;
constexpr int BMP_COMPRESSION_OFFSET = 30;
constexpr int BMP_PALETTE_BYTES = 1024;  // 256 entries of blue, green, red, reserved

// Seeks to an absolute position that may lie anywhere a header says; 1 when
// the file reaches it.
int bmp_seek(int64_t position) {
    if (position < 0 || position > INT_MAX) return 0;
    return image_file_seek(static_cast<int>(position), 0) == position ? 1 : 0;
}

}  // namespace

image_verdict bmp_header_verdict(const uint8_t* h, int length) {
    if (length < BMP_HEADER_SIZE || h[0] != 'B' || h[1] != 'M') return IMAGE_NOT_A_PICTURE;
    if (image_le16(h + BMP_DEPTH_OFFSET) != 8) return IMAGE_BMP_NOT_8_BIT;
    if (image_le32(h + BMP_COMPRESSION_OFFSET) != 0) return IMAGE_BMP_COMPRESSED;
    return IMAGE_READ;
}

int bmp_open(const char* name, const char* pack_name) {
    if (!image_file_open(name, pack_name)) return 0;
    uint8_t* h = image_state.header;
    const int got = image_file_read(h, BMP_HEADER_SIZE);
    if (!image_verdict_opens(bmp_header_verdict(h, got))) {
        image_file_close();
        return 0;
    }
    image_state.width = image_le32(h + BMP_WIDTH_OFFSET);
    image_state.height = image_le32(h + BMP_HEIGHT_OFFSET);
    image_state.top_down = image_state.height < 0 && image_state.height != INT_MIN;
    if (image_state.top_down) image_state.height = -image_state.height;
    return 1;
}

int bmp_read(uint8_t* pixels, uint8_t* palette, int pitch, int rows) {
    const int64_t data = static_cast<uint32_t>(image_le32(image_state.header + BMP_PIXEL_OFFSET));
    const int32_t width = image_state.width, height = image_state.height;
    if (pixels && width > 0 && height > 0) {
        const int64_t stride = (static_cast<int64_t>(width) + 3) & ~int64_t{3};
        const int stored = std::min(width, pitch);
        const int count = std::min(height, rows);
        for (int i = 0; i < count && stored > 0; ++i) {
            int64_t file_row = image_state.top_down ? i : static_cast<int64_t>(height) - 1 - i;
            // A row the file does not hold stays as it was.
            if (bmp_seek(data + file_row * stride))
                image_file_read(pixels + static_cast<size_t>(i) * pitch, stored);
        }
    }
    if (palette) {
        uint8_t table[BMP_PALETTE_BYTES];
        if (bmp_seek(std::max<int64_t>(0, data - BMP_PALETTE_BYTES))) {
            int n = image_file_read(table, BMP_PALETTE_BYTES);
            for (int e = 0; e < n / 4; ++e) {
                palette[e * 3 + 0] = table[e * 4 + 2];
                palette[e * 3 + 1] = table[e * 4 + 1];
                palette[e * 3 + 2] = table[e * 4 + 0];
            }
        }
    }
    return 1;
}
