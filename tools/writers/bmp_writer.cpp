// BMP writing: the 14-byte file header, the 40-byte info header, a 256-entry
// palette and 8-bit rows, bottom row first.
#include "tools/writers/bmp_writer.h"

#include <cstddef>

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> bmp_write(int width, int height, const uint8_t* indices, const uint8_t* palette) {
    const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
    const uint32_t data_offset = 54 + 1024;
    const uint32_t image_size = stride * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.reserve(data_offset + image_size);
    out.push_back('B');
    out.push_back('M');
    put32(out, data_offset + image_size);  // file size
    put32(out, 0);                         // reserved
    put32(out, data_offset);
    put32(out, 40);                        // info header size
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));
    put16(out, 1);                         // planes
    put16(out, 8);                         // bits per pixel
    put32(out, 0);                         // no compression
    put32(out, image_size);
    put32(out, 2835);                      // 72 dpi, horizontal and vertical
    put32(out, 2835);
    put32(out, 256);                       // colours used
    put32(out, 0);                         // colours important
    for (int e = 0; e < 256; ++e) {
        out.push_back(palette[e * 3 + 2]);
        out.push_back(palette[e * 3 + 1]);
        out.push_back(palette[e * 3 + 0]);
        out.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = indices + static_cast<size_t>(y) * width;
        out.insert(out.end(), row, row + width);
        out.insert(out.end(), stride - width, 0);
    }
    return out;
}
