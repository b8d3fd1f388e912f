// PCX pictures: a 128-byte header, run-length coded rows, and the palette in
// the file's last 768 bytes. The data are decoded through one fixed chunk
// buffer whatever the size of the file.
#include <algorithm>
#include <cstring>

#include "gfx/image_reader.h"

namespace {

constexpr int PCX_CHUNK_SIZE = 64000;
// A chunk is decoded up to this position, so that the value byte of a run
// that starts here is always inside a full chunk.
constexpr int PCX_CHUNK_LAST = PCX_CHUNK_SIZE - 11;
constexpr uint8_t PCX_RUN_MARK = 0xC0;  // bytes above this start a run of (byte - 0xC0)
// Every PCX file starts with this byte. Checking it keeps other files (a BMP
// named with its extension reaches the PCX attempts first) from being decoded
// as run-length data.
constexpr uint8_t PCX_MANUFACTURER = 0x0A;
constexpr int PCX_BITS_OFFSET = 3;  // bits per pixel of each plane
constexpr int PCX_PLANES_OFFSET = 65;
constexpr int PCX_BYTES_PER_LINE_OFFSET = 66;
constexpr int PCX_REFUSED_PLANES = 3;

struct pcx_decoder {
    uint8_t chunk[PCX_CHUNK_SIZE];
};
pcx_decoder pcx;

// Where the next decoded pixel goes: it is stored while the column is inside
// the buffer's pitch, and the row is complete after bytes_per_line pixels.
struct pcx_placement {
    uint8_t* pixels;
    int pitch;
    int row_limit;       // rows decoded: the smaller of the picture's and the buffer's
    int bytes_per_line;  // at least 1
    int row = 0;
    int column = 0;

    bool done() const { return row >= row_limit; }
    void put(uint8_t value, int count) {
        while (count > 0 && row < row_limit) {
            int span = std::min(count, bytes_per_line - column);
            int stored = std::min(column + span, pitch) - column;
            if (stored > 0) std::memset(pixels + static_cast<size_t>(row) * pitch + column, value, stored);
            column += span;
            count -= span;
            if (column >= bytes_per_line) {
                column = 0;
                ++row;
            }
        }
    }
};

}  // namespace

image_verdict pcx_header_verdict(const uint8_t* h, int length) {
    if (length < PCX_HEADER_SIZE || h[0] != PCX_MANUFACTURER) return IMAGE_NOT_A_PICTURE;
    if (h[PCX_PLANES_OFFSET] == PCX_REFUSED_PLANES) return IMAGE_PCX_24_BIT;
    // Other depths are taken on trust and read as 8 bits in one plane.
    if (h[PCX_BITS_OFFSET] != 8 || h[PCX_PLANES_OFFSET] != 1) return IMAGE_PCX_NOT_8_BIT;
    return IMAGE_READ;
}

int pcx_open(const char* name, const char* pack_name) {
    if (!image_file_open(name, pack_name)) return 0;
    uint8_t* h = image_state.header;
    const int got = image_file_read(h, PCX_HEADER_SIZE);
    if (!image_verdict_opens(pcx_header_verdict(h, got))) {
        image_file_close();
        return 0;
    }
    image_state.width = image_le16(h + 8) - image_le16(h + 4) + 1;
    image_state.height = image_le16(h + 10) - image_le16(h + 6) + 1;
    return 1;
}

int pcx_read(uint8_t* pixels, uint8_t* palette, int pitch, int rows) {
    if (pixels) {
        pcx_placement place{pixels, pitch, std::min(image_state.height, rows),
                            std::max<int>(1, image_le16(image_state.header + PCX_BYTES_PER_LINE_OFFSET))};
        int consumed = 0;
        bool data_left = true;
        while (data_left && !place.done()) {
            if (image_file_seek(PCX_HEADER_SIZE + consumed, 0) < 0) return 0;
            int n = image_file_read(pcx.chunk, PCX_CHUNK_SIZE);
            if (n < 0) return 0;
            if (n == 0) break;  // the data end before the last row: the rest stays as it was
            int pos = 0;
            while (pos <= PCX_CHUNK_LAST && pos < n && !place.done()) {
                uint8_t b = pcx.chunk[pos];
                if (b > PCX_RUN_MARK) {
                    if (pos + 1 >= n) {  // a run whose value byte lies past the end of the file
                        data_left = false;
                        break;
                    }
                    place.put(pcx.chunk[pos + 1], b - PCX_RUN_MARK);
                    pos += 2;
                } else {
                    place.put(b, 1);
                    ++pos;
                }
            }
            consumed += pos;
        }
    }
    if (palette) {
        uint8_t table[PALETTE_BYTES];
        image_file_seek(-PALETTE_BYTES, 2);
        int n = image_file_read(table, PALETTE_BYTES);
        if (n > 0) std::memcpy(palette, table, n / 3 * 3);
    }
    return 1;
}
