// Opening a picture: the six attempts and their order, refused names, files
// no reader accepts, and sizes refused before anything is allocated.
#include "tests/images/image_test_support.h"
#include "tools/writers/bmp_writer.h"
#include "tools/writers/gif_writer.h"
#include "tools/writers/pcx_writer.h"

namespace {

// The same 768-byte palette goes into every file written here, so each load can be checked against
// it.
const std::vector<uint8_t> palette = test_palette();
// The 8 x 4 pattern holds 32 indices, which is why the loads below compare the first 32 bitmap
// bytes.
const std::vector<uint8_t> pattern = test_pattern(8, 4);

// Picture k: the test pattern with k added to every pixel, so each file of a
// case shows which one was read.
std::vector<uint8_t> picture(int k) {
    std::vector<uint8_t> p = pattern;
    // The cast wraps the sum modulo 256. Each k from 1 to 7 gives a distinct picture: pixel (1, 0)
    // is 3 in the pattern and 5 in picture(2).
    for (uint8_t& v : p) v = static_cast<uint8_t>(v + k);
    return p;
}
// The three writers get the same indices and palette, so the files differ only in format.
std::vector<uint8_t> gif_file(int k = 0) { return gif_write(8, 4, picture(k).data(), palette.data()); }
std::vector<uint8_t> pcx_file(int k = 0) { return pcx_write(8, 4, picture(k).data(), palette.data()); }
std::vector<uint8_t> bmp_file(int k = 0) { return bmp_write(8, 4, picture(k).data(), palette.data()); }

using ImageOpen = ImageTest;

TEST_F(ImageOpen, TriesSixNamesInOrderAndTheFirstReaderThatAcceptsWins) {
    // The order: "logo" as GIF, "logo.GIF" as GIF, "logo" as PCX, "logo.PCX"
    // as PCX, "logo" as BMP, "logo.BMP" as BMP.
    struct open_case {
        const char* what;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
        int kind;     // reader that must win, IMAGE_KIND_NONE for none
        int picture;  // which file's picture is read
    };
    const std::vector<open_case> cases = {
        {"the name itself beats .GIF", {{"data/bgs/logo", gif_file(1)}, {"data/bgs/logo.gif", gif_file(2)}},
         IMAGE_KIND_GIF, 1},
        {".GIF beats .PCX", {{"data/bgs/logo.gif", gif_file(2)}, {"data/bgs/logo.pcx", pcx_file(4)}},
         IMAGE_KIND_GIF, 2},
        {"the name as PCX beats .PCX", {{"data/bgs/logo", pcx_file(3)}, {"data/bgs/logo.pcx", pcx_file(4)}},
         IMAGE_KIND_PCX, 3},
        {".PCX beats the name as BMP", {{"data/bgs/logo", bmp_file(5)}, {"data/bgs/logo.pcx", pcx_file(4)}},
         IMAGE_KIND_PCX, 4},
        {"the name as BMP beats .BMP", {{"data/bgs/logo", bmp_file(5)}, {"data/bgs/logo.bmp", bmp_file(6)}},
         IMAGE_KIND_BMP, 5},
        {"only .BMP", {{"data/bgs/logo.bmp", bmp_file(6)}}, IMAGE_KIND_BMP, 6},
        {"extensions match in any case", {{"DATA\\BGS\\LOGO.Gif", gif_file(2)}}, IMAGE_KIND_GIF, 2},
        {"a BMP is not taken for a PCX", {{"data/bgs/logo", bmp_file(5)}, {"data/bgs/logo.pcx", bmp_file(7)}},
         IMAGE_KIND_BMP, 5},
        {"missing", {}, IMAGE_KIND_NONE, 0},
        {"no reader accepts it", {{"data/bgs/logo", std::vector<uint8_t>(200, 0x55)}}, IMAGE_KIND_NONE, 0},
        {"a GIF named .PCX is not a PCX", {{"data/bgs/logo.pcx", gif_file()}}, IMAGE_KIND_NONE, 0},
    };
    for (const open_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from an empty pack, so files from the case before can't win.
        clear();
        for (const auto& [name, bytes] : c.files) add(name, bytes);
        // The name is asked for without an extension. image_open returns 1 when some attempt is
        // accepted and 0 when none is.
        EXPECT_EQ(image_open("data/bgs/logo", "vyk.pak"), c.kind != IMAGE_KIND_NONE ? 1 : 0);
        EXPECT_EQ(image_kind_open(), c.kind);
        // While an image is open, exactly one pack handle is taken. After image_close, none may
        // stay taken, even when no reader accepted the file.
        EXPECT_EQ(open_handles(), c.kind != IMAGE_KIND_NONE ? 1 : 0);
        image_close();
        EXPECT_EQ(open_handles(), 0);
        if (c.kind == IMAGE_KIND_NONE) continue;
        // The load searches the same way, so the picture it returns shows which file won. For
        // ".PCX beats the name as BMP", that is picture 4 from logo.pcx.
        pixel_bitmap* b = image_load_bitmap("data/bgs/logo", "vyk.pak");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(b->pixels, b->pixels + 32), picture(c.picture));
        bitmap_free(b);
    }
}

TEST_F(ImageOpen, NamesOf124CharactersOrMoreAreRefused) {
    std::string name123(123, 'a'), name124(124, 'a');
    add(name123.c_str(), gif_file());
    add(name124.c_str(), gif_file());
    // The refused 124-character name is tried first. The 123-character open after it must still
    // succeed.
    EXPECT_EQ(image_open(name124.c_str(), "vyk.pak"), 0);
    EXPECT_EQ(image_open(name123.c_str(), "vyk.pak"), 1);
    image_close();
}

TEST_F(ImageOpen, OpeningAgainClosesTheImageStillOpen) {
    add("a", gif_file());
    add("b", bmp_file());
    ASSERT_EQ(image_open("a", "vyk.pak"), 1);
    // Opening "b" while "a" is open must leave just one handle taken, and "b" must be the open
    // image.
    ASSERT_EQ(image_open("b", "vyk.pak"), 1);
    EXPECT_EQ(open_handles(), 1);
    EXPECT_EQ(image_kind_open(), IMAGE_KIND_BMP);
    image_close();
    // After image_close, a read finds no image and returns 0.
    EXPECT_EQ(image_read(nullptr, nullptr, 0, 0), 0) << "no image open";
}

TEST_F(ImageOpen, LoadsReadTheSamePictureFromEveryFormat) {
    add("p.gif", gif_file());
    add("p.pcx", pcx_file());
    add("p.bmp", bmp_file());
    // Each name carries its own extension, so the first attempt, the name itself, finds it.
    for (const char* name : {"p.gif", "p.pcx", "p.bmp"}) {
        SCOPED_TRACE(name);
        // The palette buffer starts zeroed, so matching the test palette shows the load wrote all
        // 768 bytes.
        std::vector<uint8_t> pal(768, 0);
        pixel_screen* s = image_load_screen(name, "vyk.pak", pal.data());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, 8);
        EXPECT_EQ(s->height, 4);
        EXPECT_EQ(screen_bytes(s), pattern);
        EXPECT_EQ(pal, palette);
        screen_free(s);

        pixel_bitmap* b = image_load_bitmap(name, "vyk.pak");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(b->pixels, b->pixels + 32), pattern);
        bitmap_free(b);
    }
}

// A GIF header announcing the given logical screen, with one 2x2 image.
std::vector<uint8_t> gif_of_size(int width, int height) {
    gif_picture p;
    p.width = width;
    p.height = height;
    p.palette = palette.data();
    // The frame keeps a pointer to these indices, so the static array outlives the call. The file
    // stays small whatever size the header announces.
    static const uint8_t pixels[4] = {1, 2, 3, 4};
    gif_frame f;
    f.width = 2;
    f.height = 2;
    f.indices = pixels;
    p.frames.push_back(f);
    return gif_write_picture(p);
}

// A BMP whose header announces the given size over a file of a 4x2 picture.
std::vector<uint8_t> bmp_of_size(int32_t width, int32_t height) {
    std::vector<uint8_t> file = bmp_write(4, 2, pattern.data(), palette.data());
    for (int i = 0; i < 4; ++i) {
        // In a BMP, the 32-bit little-endian width sits at byte 18 and the height at byte 22.
        // Casting to uint32_t keeps the shifts defined for negative values: -4 is written as FC FF
        // FF FF.
        file[18 + i] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (8 * i));
        file[22 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (8 * i));
    }
    return file;
}

TEST_F(ImageOpen, SizesOfZeroOrBeyond64MegapixelsFailTheLoad) {
    struct size_case {
        const char* what;
        std::vector<uint8_t> file;
        bool screen_loads, bitmap_loads;
    };
    // The limit is 8192 * 8192 = 67,108,864 pixels. 65535 * 65535 is about 4.29 billion, too many
    // for a screen, while a bitmap is cut to 4096 x 4096 and loads. A BMP height of INT32_MIN has
    // no positive counterpart in int32.
    const std::vector<size_case> cases = {
        {"GIF 0 wide", gif_of_size(0, 10), false, false},
        {"GIF 0 high", gif_of_size(16, 0), false, false},
        {"GIF 65535 x 65535: too many pixels for a screen, cut to 4096 x 4096 for a bitmap",
         gif_of_size(65535, 65535), false, true},
        {"GIF 8192 x 8192: exactly 64 megapixels", gif_of_size(8192, 8192), true, true},
        {"BMP negative width", bmp_of_size(-4, 2), false, false},
        {"BMP 2^31-1 high", bmp_of_size(4, 0x7FFFFFFF), false, true},
        {"BMP height -2^31", bmp_of_size(4, INT32_MIN), false, false},
    };
    for (const size_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        add("pic", c.file);
        // A null palette pointer means the caller wants no palette back.
        pixel_screen* s = image_load_screen("pic", "vyk.pak", nullptr);
        EXPECT_EQ(s != nullptr, c.screen_loads);
        screen_free(s);
        pixel_bitmap* b = image_load_bitmap("pic", "vyk.pak");
        EXPECT_EQ(b != nullptr, c.bitmap_loads);
        bitmap_free(b);
        // A failed load must release its pack handle too.
        EXPECT_EQ(open_handles(), 0);
    }
}

TEST_F(ImageOpen, BitmapsAreCutTo4096AndRowsStayAligned) {
    const int width = 5000, height = 3;
    std::vector<uint8_t> wide = test_pattern(width, height);
    add("wide", gif_write(width, height, wide.data(), palette.data()));
    pixel_bitmap* b = image_load_bitmap("wide", "vyk.pak");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 4096);
    EXPECT_EQ(b->height, 3);
    // Comparing row by row catches rows kept at the source stride. Row 1 must begin with source
    // byte 5000, not 4096.
    EXPECT_EQ(std::vector<uint8_t>(b->pixels, b->pixels + 4096 * 3), crop_columns(wide, width, height, 4096));
    bitmap_free(b);
}

}  // namespace
