// PCX writing: version 5, 8 bits, one plane, run-length coded rows.
#include "tools/writers/pcx_writer.h"

#include <algorithm>

namespace {

void put16_at(std::vector<uint8_t>& out, size_t at, int v) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

std::vector<uint8_t> pcx_write(int width, int height, const uint8_t* indices, const uint8_t* palette) {
    const int bytes_per_line = (width + 1) & ~1;
    std::vector<uint8_t> out(128, 0);
    out[0] = 0x0A;  // manufacturer
    out[1] = 5;     // version
    out[2] = 1;     // run-length encoding
    out[3] = 8;     // bits per pixel
    put16_at(out, 4, 0);           // Xmin
    put16_at(out, 6, 0);           // Ymin
    put16_at(out, 8, width - 1);   // Xmax
    put16_at(out, 10, height - 1); // Ymax
    put16_at(out, 12, 72);         // horizontal resolution
    put16_at(out, 14, 72);         // vertical resolution
    out[65] = 1;                   // planes
    put16_at(out, 66, bytes_per_line);
    put16_at(out, 68, 1);          // palette type: colour

    std::vector<uint8_t> line(bytes_per_line, 0);
    for (int y = 0; y < height; ++y) {
        std::copy(indices + static_cast<size_t>(y) * width, indices + static_cast<size_t>(y + 1) * width,
                  line.begin());
        // Runs do not cross the end of a line; a lone value above 0xBF needs a run of one.
        for (int x = 0; x < bytes_per_line;) {
            uint8_t v = line[x];
            int run = 1;
            while (x + run < bytes_per_line && line[x + run] == v && run < 63) ++run;
            if (run > 1 || v >= 0xC0) {
                out.push_back(static_cast<uint8_t>(0xC0 | run));
                out.push_back(v);
            } else {
                out.push_back(v);
            }
            x += run;
        }
    }
    out.push_back(0x0C);
    out.insert(out.end(), palette, palette + 768);
    return out;
}
