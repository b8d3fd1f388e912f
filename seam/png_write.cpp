/*
 * Writes a screenshot by looking each palette index up as three bytes and passing the picture to
 * libpng one RGB row at a time, so only one row is held at once. libpng reports errors by jumping
 * back to the setjmp, which lands in the else branch. Any failure, including one at close, deletes
 * the partial file and gives a message naming it.
 */
#include "seam/png_write.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool png_write_indexed(const std::string& path, const uint8_t* pixels, int width, int height,
                       const uint8_t* palette, std::string* error) {
    if (width <= 0 || height <= 0) {
        *error = "no picture to write to '" + path + "'";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        *error = "cannot write '" + path + "'";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> row(static_cast<std::size_t>(width) * 3);
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Index 5 reads palette bytes 15 to 17; the 768-byte palette covers every index
                // from 0 to 255.
                const uint8_t* c = palette + pixels[y * width + x] * 3;
                row[x * 3] = c[0];
                row[x * 3 + 1] = c[1];
                row[x * 3 + 2] = c[2];
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    // Frees whatever was created, also after an error; info is passed only when it exists.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // fclose is checked as well, since buffered bytes may fail to reach the disk only on close.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        // A partial file is removed so no broken screenshot is left.
        std::remove(path.c_str());
        *error = "cannot write '" + path + "'";
    }
    return ok;
}
