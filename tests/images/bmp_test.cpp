// BMP reading: padded rows stored bottom-up (or top-down), the palette before
// the pixel data, and the headers that are refused.
#include "tests/images/image_test_support.h"
#include "tools/writers/bmp_writer.h"

namespace {

const std::vector<uint8_t> palette = test_palette();

// Writes v little-endian into the four bytes at offset at.
void set32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

using BmpRead = ImageTest;

TEST_F(BmpRead, RowsOf252BytesForA250WidePictureLoadWithoutSkew) {
    std::vector<uint8_t> picture = test_pattern(250, 5);
    std::vector<uint8_t> file = bmp_write(250, 5, picture.data(), palette.data());
    // The size is 54 header bytes, a 1024-byte palette of four bytes per colour, and five rows
    // padded from 250 to 252, the next multiple of four.
    ASSERT_EQ(file.size(), 54u + 1024 + 252 * 5);
    add("w250", file);

    pixel_bitmap* b = image_load_bitmap("w250", "vyk.pak");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 250);
    EXPECT_EQ(std::vector<uint8_t>(b->pixels, b->pixels + 250 * 5), picture);
    bitmap_free(b);

    pixel_screen* s = image_load_screen("w250", "vyk.pak", nullptr);
    ASSERT_NE(s, nullptr);
    // The screen loader rounds the width down to a multiple of four, so 250 becomes 248 and the
    // last two columns are cut.
    EXPECT_EQ(s->width, 248);
    EXPECT_EQ(screen_bytes(s), crop_columns(picture, 250, 5, 248));
    screen_free(s);
}

TEST_F(BmpRead, ThePaletteIsThe1024BytesBeforeThePixelDataWhateverColoursUsedSays) {
    std::vector<uint8_t> picture = test_pattern(4, 2);
    std::vector<uint8_t> file = bmp_write(4, 2, picture.data(), palette.data());
    // Offset 46 holds the colours-used count. The loader still reads all 256 four-byte entries and
    // returns them as 768 bytes.
    set32(file, 46, 16);  // colours used: 16
    add("p", file);
    std::vector<uint8_t> pal(768, 0);
    pixel_screen* s = image_load_screen("p", "vyk.pak", pal.data());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pal, palette);
    screen_free(s);
}

TEST_F(BmpRead, NegativeHeightMeansRowsStoredTopDown) {
    std::vector<uint8_t> picture = test_pattern(4, 3);
    // Written bottom-up, then the rows put back in top-down order and the height negated.
    std::vector<uint8_t> file = bmp_write(4, 3, picture.data(), palette.data());
    // Pixel data starts at 54 + 1024, and a width of 4 needs no padding, so the top-down rows can
    // be copied straight in.
    std::copy(picture.begin(), picture.end(), file.begin() + 54 + 1024);
    // Offset 22 holds the height.
    set32(file, 22, static_cast<uint32_t>(-3));
    add("td", file);
    pixel_screen* s = image_load_screen("td", "vyk.pak", nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->height, 3);
    EXPECT_EQ(screen_bytes(s), picture);
    screen_free(s);
}

TEST_F(BmpRead, RowsTheFileDoesNotHoldStayZero) {
    std::vector<uint8_t> picture = test_pattern(4, 3);
    std::vector<uint8_t> file = bmp_write(4, 3, picture.data(), palette.data());
    // Rows are stored bottom-up. The last 4 bytes are top row 0, and the 2 before them are the
    // right half of row 1, which is picture indices 6 and 7.
    file.resize(file.size() - 4 - 2);  // the top row is gone, the one below is half there
    add("cut", file);
    pixel_screen* s = image_load_screen("cut", "vyk.pak", nullptr);
    ASSERT_NE(s, nullptr);
    std::vector<uint8_t> expected = picture;
    std::fill(expected.begin(), expected.begin() + 4, 0);
    std::fill(expected.begin() + 6, expected.begin() + 8, 0);
    EXPECT_EQ(screen_bytes(s), expected);
    screen_free(s);
}

TEST_F(BmpRead, OnlyEightBitUncompressedBmFilesOpen) {
    std::vector<uint8_t> picture = test_pattern(4, 2);
    const std::vector<uint8_t> good = bmp_write(4, 2, picture.data(), palette.data());
    struct header_case {
        const char* what;
        size_t at;
        uint8_t value;
    };
    const std::vector<header_case> cases = {
        {"type BA", 1, 'A'},
        {"4 bits per pixel", 28, 4},
        {"24 bits per pixel", 28, 24},
        {"run-length compression", 30, 1},
    };
    for (const header_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        bad[c.at] = c.value;
        // clear() empties the served files before each bad case is added.
        clear();
        add("bad", bad);
        EXPECT_EQ(image_open("bad", "vyk.pak"), 0);
    }
    clear();
    // 53 bytes is one short of the 54-byte headers.
    add("short", std::vector<uint8_t>(good.begin(), good.begin() + 53));
    EXPECT_EQ(image_open("short", "vyk.pak"), 0);
}

}  // namespace
