// GIF reading: LZW codes and their failures, interlaced row order, several
// images painting over each other, colour tables, and placement at the edges.
#include <random>

#include "tests/images/image_test_support.h"
#include "tools/writers/gif_writer.h"

namespace {

const std::vector<uint8_t> palette = test_palette();

// A GIF89a header for a width x height logical screen with a global table of
// two colours: (10,20,30) and (40,50,60).
std::vector<uint8_t> gif_header(int width, int height) {
    std::vector<uint8_t> f = {'G', 'I', 'F', '8', '9', 'a'};
    put16(f, width);   // logical screen width
    put16(f, height);  // logical screen height
    f.push_back(0x80); // global table present, 2^(0+1) = 2 entries
    f.push_back(0);    // background colour
    f.push_back(0);    // aspect ratio
    f.insert(f.end(), {10, 20, 30, 40, 50, 60});
    return f;
}

// An image descriptor: 0x2C, left, top, width, height, flags.
void put_descriptor(std::vector<uint8_t>& f, int left, int top, int width, int height, uint8_t flags) {
    f.push_back(0x2C);
    put16(f, left);
    put16(f, top);
    put16(f, width);
    put16(f, height);
    f.push_back(flags);
}

class GifRead : public ImageTest {
protected:
    // Puts file in the pack as "pic.gif" and loads it as a screen.
    pixel_screen* load(const std::vector<uint8_t>& file, uint8_t* pal = nullptr) {
        add("pic.gif", file);
        return image_load_screen("pic.gif", "vyk.pak", pal);
    }
};

TEST_F(GifRead, InterlacedRowsLandInTheFourPasses) {
    // A 4 x 20 interlaced image whose data carry row k of the file (in stream
    // order) as four pixels of value k.
    const int height = 20;
    std::vector<uint8_t> stream;
    for (int k = 0; k < height; ++k) stream.insert(stream.end(), 4, static_cast<uint8_t>(k));
    std::vector<uint8_t> f = gif_header(4, height);
    f[10] = 0x87;  // a 256-entry global table instead
    f.resize(13);
    f.insert(f.end(), palette.begin(), palette.end());
    put_descriptor(f, 0, 0, 4, height, 0x40);  // interlaced
    std::vector<uint8_t> data = gif_lzw_encode(stream.data(), static_cast<int>(stream.size()), 8);
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(0x3B);

    pixel_screen* s = load(f);
    ASSERT_NE(s, nullptr);
    const int order[height] = {0, 8, 16, 4, 12, 2, 6, 10, 14, 18, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19};
    for (int k = 0; k < height; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s->pixels[order[k] * 4], k);
        EXPECT_EQ(s->pixels[order[k] * 4 + 3], k);
    }
    screen_free(s);
}

TEST_F(GifRead, BrokenDataFailTheLoad) {
    // After the header: descriptor of a 4 x 1 image, then code size and data.
    // Codes are 3 bits (code size 2: clear 4, end 5, next free 6), packed
    // least significant bit first.
    struct broken_case {
        const char* what;
        std::vector<uint8_t> tail;  // bytes after the header
    };
    const std::vector<broken_case> cases = {
        {"code 7 above the next free code 6",
         {0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0,  // descriptor: left 0, top 0, 4 x 1, no flags
          2,                                // code size
          2, 0xCC, 0x01, 0,                 // codes clear(4), 1, 7 = bits 100 001 111
          0x3B}},
        {"repeat code 6 with no code before it",
         {0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0, 2,
          1, 0x34, 0,                       // codes clear(4), 6 = bits 100 110
          0x3B}},
        {"data end before the end code",
         {0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0, 2,
          1, 0x0C, 0,                       // codes clear(4), 1, then the size-0 sub-block
          0x3B}},
        {"sub-block shorter than its size byte",
         {0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0, 2,
          9, 0x0C}},                        // announces 9 bytes, the file ends
        {"code size 1", {0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0, 1, 1, 0x00, 0, 0x3B}},
        {"code size 9", {0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0, 9, 1, 0x00, 0, 0x3B}},
        {"code size missing", {0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0}},
        {"descriptor cut short", {0x2C, 0, 0, 0, 0, 4, 0}},
        {"local colour table cut short",
         {0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0x81,  // local table of 4 entries = 12 bytes
          1, 2, 3}},
    };
    for (const broken_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        std::vector<uint8_t> f = gif_header(4, 1);
        f.insert(f.end(), c.tail.begin(), c.tail.end());
        uint8_t pal[768] = {};
        EXPECT_EQ(load(f, pal), nullptr);
        EXPECT_EQ(open_handles(), 0);
    }
}

TEST_F(GifRead, ShortGlobalTableFailsOnlyWhenThePaletteIsWanted) {
    std::vector<uint8_t> f = gif_header(4, 1);
    f.resize(13 + 4);  // two of the six table bytes
    uint8_t pal[768] = {};
    EXPECT_EQ(load(f, pal), nullptr);
    pixel_screen* s = load(f, nullptr);  // skipped: the blocks simply end
    ASSERT_NE(s, nullptr);
    screen_free(s);
}

TEST_F(GifRead, RepeatCodeAndBlockPaddingDecode) {
    // codes clear(4), 1, 6 (= 1 1, not yet in the table), 0, end(5); the
    // table reaches 8 entries after the 0, so the end code takes 4 bits:
    // 4 | 1<<3 | 6<<6 | 0<<9 | 5<<12 = 0x518C. The comment extension and the
    // zero byte before the image are skipped.
    std::vector<uint8_t> f = gif_header(4, 1);
    f.insert(f.end(), {0x21, 0xFE, 3, 'a', 'b', 'c', 0,  // comment extension
                       0x00});                            // padding byte
    put_descriptor(f, 0, 0, 4, 1, 0);
    f.insert(f.end(), {2,             // code size
                       2, 0x8C, 0x51, // the five codes
                       0, 0x3B});
    uint8_t pal[768];
    std::fill(pal, pal + 768, 0xEE);
    pixel_screen* s = load(f, pal);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(screen_bytes(s), (std::vector<uint8_t>{1, 1, 1, 0}));
    EXPECT_EQ(std::vector<uint8_t>(pal, pal + 7), (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 0xEE}));
    screen_free(s);
}

TEST_F(GifRead, Width250LoadsAsA248WideScreenWithRowsAligned) {
    std::vector<uint8_t> picture = test_pattern(250, 6);
    pixel_screen* s = load(gif_write(250, 6, picture.data(), palette.data()));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 248);
    EXPECT_EQ(screen_bytes(s), crop_columns(picture, 250, 6, 248));
    screen_free(s);
}

TEST_F(GifRead, SixteenColourTableLeavesTheOtherEntries) {
    std::vector<uint8_t> picture = test_pattern(8, 2);
    for (uint8_t& p : picture) p &= 15;
    gif_picture g;
    g.width = 8;
    g.height = 2;
    g.palette = palette.data();
    g.palette_entries = 16;
    gif_frame frame;
    frame.width = 8;
    frame.height = 2;
    frame.indices = picture.data();
    g.frames.push_back(frame);
    std::vector<uint8_t> pal(768, 0xAB);
    pixel_screen* s = load(gif_write_picture(g), pal.data());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(screen_bytes(s), picture);
    EXPECT_TRUE(std::equal(pal.begin(), pal.begin() + 48, palette.begin()));
    EXPECT_TRUE(std::all_of(pal.begin() + 48, pal.end(), [](uint8_t v) { return v == 0xAB; }));
    screen_free(s);
}

TEST_F(GifRead, LaterImagesPaintOverEarlierOnesAndClipAtTheEdges) {
    // A 12 x 6 screen: a full image of 1s, a 4 x 2 image of 2s at (2, 1) with
    // a local table, and an interlaced 8 x 4 image of 3s at (8, 4) that runs
    // past the right and bottom edges.
    std::vector<uint8_t> ones(12 * 6, 1), twos(4 * 2, 2), threes(8 * 4, 3);
    std::vector<uint8_t> local(768, 0);
    local[2 * 3] = 99;  // local entry 2: (99, 0, 0)
    gif_picture g;
    g.width = 12;
    g.height = 6;
    g.palette = palette.data();
    gif_frame a, b, c;
    a.width = 12, a.height = 6, a.indices = ones.data();
    b.left = 2, b.top = 1, b.width = 4, b.height = 2, b.indices = twos.data(), b.local_palette = local.data();
    b.local_entries = 4;
    c.left = 8, c.top = 4, c.width = 8, c.height = 4, c.indices = threes.data(), c.interlaced = true;
    g.frames = {a, b, c};
    std::vector<uint8_t> pal(768, 0);
    pixel_screen* s = load(gif_write_picture(g), pal.data());
    ASSERT_NE(s, nullptr);
    const std::vector<uint8_t> expected = {
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1,
        1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3,
        1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3,
    };
    EXPECT_EQ(screen_bytes(s), expected);
    EXPECT_EQ(pal[6], 99) << "the local table is read into the palette";
    EXPECT_EQ(pal[3 * 3], 0) << "all four local entries are read";
    EXPECT_EQ(pal[4 * 3], palette[4 * 3]) << "global entries beyond them stay";
    screen_free(s);
}

TEST_F(GifRead, ImagesOutsideTheBufferAndDataPastTheLastRowAreDropped) {
    // An 8 x 4 screen. Image one: 4 x 1 at (0, 0), but its data hold 32 pixels
    // of 7; only row 0 may change. Image two lies wholly right of the screen,
    // image three wholly below it.
    std::vector<uint8_t> sevens(32, 7), fives(16, 5);
    std::vector<uint8_t> f = gif_header(8, 4);
    f[10] = 0x87;
    f.resize(13);
    f.insert(f.end(), palette.begin(), palette.end());
    put_descriptor(f, 0, 0, 4, 1, 0);
    std::vector<uint8_t> data = gif_lzw_encode(sevens.data(), 32, 8);
    f.insert(f.end(), data.begin(), data.end());
    put_descriptor(f, 8, 0, 4, 4, 0);
    data = gif_lzw_encode(fives.data(), 16, 8);
    f.insert(f.end(), data.begin(), data.end());
    put_descriptor(f, 0, 4, 4, 4, 0);
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(0x3B);

    pixel_screen* s = load(f);
    ASSERT_NE(s, nullptr);
    std::vector<uint8_t> expected(32, 0);
    std::fill(expected.begin(), expected.begin() + 4, 7);
    EXPECT_EQ(screen_bytes(s), expected);
    screen_free(s);
}

TEST_F(GifRead, NoiseFillsTheCodeTableAndClears) {
    std::mt19937 random(7);
    std::vector<uint8_t> noise(300 * 200);
    for (uint8_t& p : noise) p = static_cast<uint8_t>(random());
    pixel_screen* s = load(gif_write(300, 200, noise.data(), palette.data()));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(screen_bytes(s), noise);
    screen_free(s);
}

}  // namespace
