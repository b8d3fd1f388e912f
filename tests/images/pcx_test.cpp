// PCX reading: runs and single bytes, rows as long as the header's bytes per
// line, data read in 64,000-byte chunks, files that end early, the palette.
#include <random>

#include "tests/images/image_test_support.h"
#include "tools/writers/pcx_writer.h"

namespace {

const std::vector<uint8_t> palette = test_palette();

// A 128-byte PCX header: version 5, run-length coded, 8 bits, the given
// edges, planes and bytes per line; every other field 0.
std::vector<uint8_t> pcx_header(int xmin, int ymin, int xmax, int ymax, int planes, int bytes_per_line) {
    std::vector<uint8_t> h;
    h.push_back(0x0A);  // manufacturer
    h.push_back(5);     // version
    h.push_back(1);     // encoding
    h.push_back(8);     // bits per pixel
    put16(h, xmin);
    put16(h, ymin);
    put16(h, xmax);
    put16(h, ymax);
    h.resize(65, 0);    // resolutions, 16-colour table, reserved byte
    h.push_back(static_cast<uint8_t>(planes));
    put16(h, bytes_per_line);
    h.resize(128, 0);
    return h;
}

// header + data + 0x0C + the test palette.
std::vector<uint8_t> pcx_file(std::vector<uint8_t> header, const std::vector<uint8_t>& data) {
    header.insert(header.end(), data.begin(), data.end());
    header.push_back(0x0C);
    header.insert(header.end(), palette.begin(), palette.end());
    return header;
}

using PcxRead = ImageTest;

TEST_F(PcxRead, RunsAndSingleBytesFillRowsAndRunsCrossRowEnds) {
    // 8 x 10, 8 bytes per line.
    const std::vector<uint8_t> data = {
        0xC0,        // one pixel of 192 (0xC0 is not a run)
        0xC1, 0x05,  // a run of one 5
        0xC6, 0xC8,  // six pixels of 200: row 0 complete
        0xC3, 0x09,  // three 9s
        0xCA, 0x0B,  // ten 11s: five end row 1, five start row 2
        0xFF, 0x01,  // 63 1s: 3 end row 2, rows 3 to 9 take 56, 4 fall past the last row
        0x07,        // past the last row: dropped
    };
    add("pic.pcx", pcx_file(pcx_header(0, 0, 7, 9, 1, 8), data));
    std::vector<uint8_t> pal(768, 0);
    pixel_screen* s = image_load_screen("pic.pcx", "vyk.pak", pal.data());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 8);
    EXPECT_EQ(s->height, 10);
    std::vector<uint8_t> expected = {
        192, 5, 200, 200, 200, 200, 200, 200,
        9, 9, 9, 11, 11, 11, 11, 11,
        11, 11, 11, 11, 11, 1, 1, 1,
    };
    expected.resize(80, 1);
    EXPECT_EQ(screen_bytes(s), expected);
    EXPECT_EQ(pal, palette) << "the palette is the last 768 bytes";
    screen_free(s);
}

TEST_F(PcxRead, BytesPerLineBeyondTheWidthAreSkippedAndEdgesGiveTheSize) {
    // Xmin 2, Xmax 4: 3 wide; Ymin 1, Ymax 2: 2 high; 4 bytes per line, the
    // fourth of each line is padding.
    const std::vector<uint8_t> data = {1, 2, 3, 0x77, 4, 5, 6, 0x77};
    add("odd", pcx_file(pcx_header(2, 1, 4, 2, 1, 4), data));
    pixel_bitmap* b = image_load_bitmap("odd", "vyk.pak");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 3);
    EXPECT_EQ(b->height, 2);
    EXPECT_EQ(std::vector<uint8_t>(b->pixels, b->pixels + 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    bitmap_free(b);
}

TEST_F(PcxRead, DataThatEndEarlyLeaveTheRestZeroAndFinish) {
    struct short_case {
        const char* what;
        std::vector<uint8_t> data;  // the whole file ends after these bytes
    };
    const std::vector<short_case> cases = {
        {"two pixels, then the end", {0x03, 0x04}},
        {"a run byte as the file's last byte", {0x03, 0x04, 0xC5}},
        {"no data at all", {}},
    };
    for (const short_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        std::vector<uint8_t> f = pcx_header(0, 0, 3, 1, 1, 4);
        f.insert(f.end(), c.data.begin(), c.data.end());
        add("short", f);
        pixel_screen* s = image_load_screen("short", "vyk.pak", nullptr);
        ASSERT_NE(s, nullptr);
        std::vector<uint8_t> expected(8, 0);
        if (!c.data.empty()) expected[0] = 3, expected[1] = 4;
        EXPECT_EQ(screen_bytes(s), expected);
        screen_free(s);
    }
}

TEST_F(PcxRead, ThreePlanesShortHeadersAndOtherManufacturersAreRefused) {
    add("rgb", pcx_file(pcx_header(0, 0, 3, 0, 3, 4), {1, 2, 3, 4}));
    std::vector<uint8_t> other = pcx_file(pcx_header(0, 0, 3, 0, 1, 4), {1, 2, 3, 4});
    other[0] = 0x0B;
    add("other", other);
    EXPECT_EQ(image_open("other", "vyk.pak"), 0);
    std::vector<uint8_t> cut = pcx_header(0, 0, 3, 0, 1, 4);
    cut.resize(127);
    add("cut", cut);
    EXPECT_EQ(image_open("rgb", "vyk.pak"), 0);
    EXPECT_EQ(image_open("cut", "vyk.pak"), 0);
}

TEST_F(PcxRead, A320By240PictureOfSingleByteRunsSpansSeveralChunks) {
    // Values of 192 and above each take two bytes, so the data run to about
    // 150,000 bytes: three chunks, with runs at every chunk position.
    std::mt19937 random(3);
    std::vector<uint8_t> picture(320 * 240);
    for (uint8_t& p : picture) p = static_cast<uint8_t>(192 + random() % 64);
    add("big", pcx_write(320, 240, picture.data(), palette.data()));
    pixel_screen* s = image_load_screen("big", "vyk.pak", nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 320);
    EXPECT_EQ(s->height, 240);
    EXPECT_EQ(screen_bytes(s), picture);
    screen_free(s);
}

}  // namespace
