// Animated pictures: block by block results, delays and transparency as the
// control extensions set them, local colour tables, frames moved by offsets
// and clipped on every side, cut-short and broken frames.
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/fixture_folders.h"
#include "gfx/gifanim.h"
#include "pak/pack_cache.h"
#include "tests/images/image_test_support.h"
#include "tools/writers/gif_writer.h"

namespace {

const std::vector<uint8_t> palette = test_palette();
constexpr uint8_t FILL = 0xEE;  // the canvas before any frame; no frame uses it

// The results of gifanim_next until it returns 0 (at most 100 calls), and
// the delay given with each frame.
struct playback {
    std::vector<int> results;
    std::vector<int> delays;
};

playback play(pixel_screen* canvas, int x_offset = 0, int y_offset = 0) {
    playback p;
    for (int i = 0; i < 100; ++i) {
        int delay = -7;
        int r = gifanim_next(canvas, &delay, x_offset, y_offset);
        p.results.push_back(r);
        if (r == GIFANIM_FRAME) p.delays.push_back(delay);
        if (r == GIFANIM_END) break;
    }
    return p;
}

// A canvas whose pixels lie between guard bytes, so that a write outside it
// shows; starts filled with FILL.
struct guarded_canvas {
    static constexpr int guard = 512;
    std::vector<uint8_t> memory;
    pixel_screen screen;
    guarded_canvas(int width, int height)
        : memory(static_cast<size_t>(width) * height + 2 * guard, FILL),
          screen{width, height, memory.data() + guard} {}
    std::vector<uint8_t> pixels() const { return screen_bytes(&screen); }
    bool guards_whole() const {
        auto untouched = [](uint8_t v) { return v == FILL; };
        return std::all_of(memory.begin(), memory.begin() + guard, untouched) &&
               std::all_of(memory.end() - guard, memory.end(), untouched);
    }
};

// A GIF89a header with a 256-entry global table (test_palette).
std::vector<uint8_t> anim_header(int width, int height) {
    std::vector<uint8_t> f = {'G', 'I', 'F', '8', '9', 'a'};
    put16(f, width);
    put16(f, height);
    f.insert(f.end(), {0x87, 0, 0});
    f.insert(f.end(), palette.begin(), palette.end());
    return f;
}

// An image block: descriptor (no local table) and the LZW data of pixels.
void put_image(std::vector<uint8_t>& f, int left, int top, int width, int height,
               const std::vector<uint8_t>& pixels, int code_size = 8) {
    f.push_back(0x2C);
    put16(f, left);
    put16(f, top);
    put16(f, width);
    put16(f, height);
    f.push_back(0);
    std::vector<uint8_t> data = gif_lzw_encode(pixels.data(), static_cast<int>(pixels.size()), code_size);
    f.insert(f.end(), data.begin(), data.end());
}

// A picture of the given frames over a width x height logical screen with
// the 256-entry test palette.
std::vector<uint8_t> animation(int width, int height, const std::vector<gif_frame>& frames) {
    gif_picture g;
    g.width = width;
    g.height = height;
    g.palette = palette.data();
    g.frames = frames;
    return gif_write_picture(g);
}

gif_frame full_frame(int width, int height, const std::vector<uint8_t>& pixels, int delay = -1,
                     int transparent = -1) {
    gif_frame f;
    f.width = width;
    f.height = height;
    f.indices = pixels.data();
    f.delay = delay;
    f.transparent = transparent;
    return f;
}

class GifAnim : public ImageTest {
protected:
    void TearDown() override {
        gifanim_close();
        ImageTest::TearDown();
    }
    // Puts bytes in the pack as "anim.gif" and opens it.
    int open(const std::vector<uint8_t>& bytes, uint8_t* pal = nullptr) {
        add("anim.gif", bytes);
        return gifanim_open("anim.gif", "vyk.pak", pal);
    }
};

TEST_F(GifAnim, DelaysComeFromTheLastControlExtension) {
    struct delay_case {
        const char* what;
        std::vector<int> given;     // each frame's control extension delay, -1 for none
        std::vector<int> expected;  // the delays gifanim_next reports
    };
    const std::vector<delay_case> cases = {
        {"every frame 10 hundredths", {10, 10, 10}, {10, 10, 10}},
        {"no control extension: one second each", {-1, -1}, {100, 100}},
        {"a delay carries on to frames without one", {25, -1, 4, -1}, {25, 25, 4, 4}},
    };
    const std::vector<uint8_t> pixels = test_pattern(8, 2);
    for (const delay_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<gif_frame> frames;
        for (int d : c.given) frames.push_back(full_frame(8, 2, pixels, d));
        ASSERT_EQ(open(animation(8, 2, frames)), 1);
        guarded_canvas canvas(8, 2);
        playback p = play(&canvas.screen);
        EXPECT_EQ(p.delays, c.expected);
        EXPECT_EQ(p.results.back(), GIFANIM_END);
        EXPECT_EQ(open_handles(), 0) << "the end closes the file";
    }
}

TEST_F(GifAnim, TransparencyCarriesOnUntilAControlExtensionClearsItOrANewFileOpens) {
    // Each frame covers the whole 8 x 2 canvas; the expected canvas paints a
    // frame's pixels except those equal to the index transparent for it.
    const std::vector<uint8_t> first = {0, 1, 2, 3, 0, 1, 2, 3, 3, 2, 1, 0, 3, 2, 1, 0};
    const std::vector<uint8_t> keyed = {0, 9, 0, 9, 9, 0, 9, 0, 0, 0, 9, 9, 0, 0, 0, 0};
    const std::vector<uint8_t> carried = {4, 0, 0, 4, 0, 0, 0, 0, 4, 4, 4, 4, 0, 0, 0, 4};
    const std::vector<uint8_t> cleared = {5, 0, 5, 0, 5, 0, 5, 0, 0, 5, 0, 5, 0, 5, 0, 5};
    struct step {
        gif_frame frame;
        int transparent;  // the index that must not be drawn, -1 for none
    };
    const std::vector<step> steps = {
        {full_frame(8, 2, first), -1},         // none after opening
        {full_frame(8, 2, keyed, 7, 0), 0},    // index 0 is transparent
        {full_frame(8, 2, carried), 0},        // no extension: still 0
        {full_frame(8, 2, cleared, 8), -1},    // an extension with the flag clear
        {full_frame(8, 2, keyed, 8, 9), 9},    // leaves index 9 transparent at the end of the file
    };
    std::vector<gif_frame> frames;
    for (const step& s : steps) frames.push_back(s.frame);
    guarded_canvas canvas(8, 2);
    std::vector<uint8_t> expected = canvas.pixels();
    ASSERT_EQ(open(animation(8, 2, frames)), 1);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        int result;
        while ((result = gifanim_next(&canvas.screen, nullptr, 0, 0)) == GIFANIM_BLOCK) {}
        ASSERT_EQ(result, GIFANIM_FRAME);
        for (size_t k = 0; k < expected.size(); ++k)
            if (steps[i].frame.indices[k] != steps[i].transparent) expected[k] = steps[i].frame.indices[k];
        EXPECT_EQ(canvas.pixels(), expected);
    }

    // The next file starts without transparency and with the default delay.
    ASSERT_EQ(open(animation(8, 2, {full_frame(8, 2, keyed)})), 1);
    playback p = play(&canvas.screen);
    EXPECT_EQ(p.delays, std::vector<int>{GIFANIM_DEFAULT_DELAY});
    EXPECT_EQ(canvas.pixels(), keyed);
}

TEST_F(GifAnim, LocalColourTablesAreSkippedAndThePaletteStaysTheGlobalOne) {
    const std::vector<uint8_t> a = test_pattern(8, 4), b = {1, 2, 3, 0, 3, 2};
    std::vector<uint8_t> local(768, 0x11);
    gif_frame second = full_frame(3, 2, b);
    second.left = 4;
    second.top = 1;
    second.local_palette = local.data();
    second.local_entries = 4;
    gif_frame third = full_frame(8, 4, a);
    third.local_palette = local.data();  // a whole 256-entry local table
    std::vector<uint8_t> pal(768, 0x5A);
    ASSERT_EQ(open(animation(8, 4, {full_frame(8, 4, a), second}), pal.data()), 1);
    EXPECT_EQ(pal, palette);
    guarded_canvas canvas(8, 4);
    EXPECT_EQ(play(&canvas.screen).delays.size(), 2u);
    std::vector<uint8_t> expected = a;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) expected[(1 + y) * 8 + 4 + x] = b[y * 3 + x];
    EXPECT_EQ(canvas.pixels(), expected);
    EXPECT_EQ(pal, palette) << "the local tables leave the palette alone";

    ASSERT_EQ(open(animation(8, 4, {third, second})), 1);
    EXPECT_EQ(play(&canvas.screen).delays.size(), 2u);
    EXPECT_EQ(canvas.pixels(), expected);
}

TEST_F(GifAnim, OffsetsMoveFramesAndOnlyPixelsInsideTheCanvasAreStored) {
    // A 12 x 5 frame on a 16 x 8 canvas; runs of equal pixels cross the row
    // ends, so strings are split at the edges as well as placed whole.
    constexpr int W = 16, H = 8, FW = 12, FH = 5;
    std::vector<uint8_t> frame(FW * FH);
    for (int j = 0; j < FH; ++j)
        for (int i = 0; i < FW; ++i) frame[j * FW + i] = static_cast<uint8_t>(1 + (i / 3 + j) % 5);
    struct offset_case {
        const char* what;
        int left, top;  // in the descriptor
        int dx, dy;     // the scene's offsets
        bool interlaced;
    };
    const std::vector<offset_case> cases = {
        {"inside", 1, 1, 0, 0, false},
        {"moved right: the columns past the right edge are dropped", 0, 0, 10, 0, false},
        {"moved down: the rows past the bottom are dropped", 2, 0, 0, 6, false},
        {"moved left of the canvas", 0, 0, -8, 0, false},
        {"moved above the canvas", 0, 0, 0, -3, false},
        {"descriptor place and a negative offset", 3, 2, -7, -4, false},
        {"interlaced, up and left", 0, 0, -5, -2, true},
        {"interlaced, right and down", 0, 0, 9, 6, true},
        {"wholly left", 0, 0, -FW, 0, false},
        {"wholly above", 0, 0, 0, -FH, false},
        {"wholly right", 0, 0, W, 0, false},
        {"offsets at the ends of int", 0, 0, INT_MIN, INT_MAX, false},
        {"the descriptor's largest place", 65535, 65535, 0, 0, false},
    };
    for (const offset_case& c : cases) {
        SCOPED_TRACE(c.what);
        gif_frame f = full_frame(FW, FH, frame);
        f.left = c.left;
        f.top = c.top;
        f.interlaced = c.interlaced;
        ASSERT_EQ(open(animation(W, H, {f})), 1);
        guarded_canvas canvas(W, H);
        std::vector<uint8_t> expected = canvas.pixels();
        for (int j = 0; j < FH; ++j)
            for (int i = 0; i < FW; ++i) {
                int64_t x = int64_t{c.left} + c.dx + i, y = int64_t{c.top} + c.dy + j;
                if (x >= 0 && x < W && y >= 0 && y < H) expected[y * W + x] = frame[j * FW + i];
            }
        playback p = play(&canvas.screen, c.dx, c.dy);
        EXPECT_EQ(p.delays.size(), 1u);
        EXPECT_EQ(canvas.pixels(), expected);
        EXPECT_TRUE(canvas.guards_whole()) << "a pixel landed outside the canvas";
    }
}

TEST_F(GifAnim, TheTrailerGivesABlockAndTheEndOfTheFileClosesIt) {
    const std::vector<uint8_t> pixels = test_pattern(8, 2);
    ASSERT_EQ(open(animation(8, 2, {full_frame(8, 2, pixels, 3)})), 1);
    guarded_canvas canvas(8, 2);
    // The control extension, the frame, its data's terminator, the trailer, the end.
    EXPECT_EQ(play(&canvas.screen).results,
              (std::vector<int>{GIFANIM_BLOCK, GIFANIM_FRAME, GIFANIM_BLOCK, GIFANIM_BLOCK, GIFANIM_END}));
    EXPECT_EQ(open_handles(), 0);
    EXPECT_EQ(gifanim_next(&canvas.screen, nullptr, 0, 0), GIFANIM_END) << "nothing open any more";

    // No canvas ends the animation as well.
    ASSERT_EQ(open(animation(8, 2, {full_frame(8, 2, pixels)})), 1);
    EXPECT_EQ(gifanim_next(nullptr, nullptr, 0, 0), GIFANIM_END);
    EXPECT_EQ(open_handles(), 0);
}

TEST_F(GifAnim, OpeningFailsOnABadHeaderOrAShortGlobalTable) {
    std::vector<uint8_t> good = animation(8, 2, {full_frame(8, 2, test_pattern(8, 2))});
    struct open_case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool with_palette;
    };
    std::vector<uint8_t> wrong = good;
    wrong[2] = 'T';
    const std::vector<open_case> cases = {
        {"header of 12 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 12), true},
        {"signature not GIF", wrong, true},
        {"global table cut short, read", std::vector<uint8_t>(good.begin(), good.begin() + 13 + 767), true},
        {"global table cut short, skipped", std::vector<uint8_t>(good.begin(), good.begin() + 13 + 767), false},
    };
    for (const open_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> pal(768, 0x5A);
        EXPECT_EQ(open(c.bytes, c.with_palette ? pal.data() : nullptr), 0);
        EXPECT_EQ(open_handles(), 0);
        EXPECT_TRUE(std::all_of(pal.begin(), pal.end(), [](uint8_t v) { return v == 0x5A; }));
    }
    EXPECT_EQ(gifanim_open("missing.gif", "vyk.pak", nullptr), 0);
    EXPECT_EQ(open_handles(), 0);
}

TEST_F(GifAnim, OpeningReadsTheFirst64KBAhead) {
    // A noise frame large enough to span many cache blocks. The file is the
    // pack's second, right after a one-byte file, so its first 64 KB lie in
    // blocks 0 to 4; the header and palette alone are in block 0.
    std::vector<uint8_t> noise(320 * 400);
    uint32_t seed = 1;
    for (uint8_t& v : noise) v = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    add("anim.gif", animation(320, 400, {full_frame(320, 400, noise)}));
    ASSERT_EQ(gifanim_open("anim.gif", "vyk.pak", nullptr), 1);
    for (int block = 1; block < 4; ++block) EXPECT_GE(pack_cache_slot_of(block), 0) << block;
    pixel_screen* canvas = screen_alloc(320, 400);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(play(canvas).delays.size(), 1u);
    EXPECT_EQ(screen_bytes(canvas), noise);
    screen_free(canvas);
}

TEST_F(GifAnim, AFrameCutShortIsDrawnAsFarAsItsDataGo) {
    // A 40 x 20 frame of noise, over 255 bytes of data; the file ends in the
    // middle of its third data sub-block.
    std::vector<uint8_t> noise(40 * 20);
    uint32_t seed = 5;
    for (uint8_t& v : noise) v = static_cast<uint8_t>(((seed = seed * 1103515245u + 12345u) >> 16) % 200);
    std::vector<uint8_t> f = anim_header(40, 20);
    const size_t data_start = f.size() + 10;
    put_image(f, 0, 0, 40, 20, noise);
    ASSERT_GT(f.size(), data_start + 600);
    f.resize(data_start + 1 + 2 * 256 + 100);
    ASSERT_EQ(open(f), 1);
    guarded_canvas canvas(40, 20);
    playback p = play(&canvas.screen);
    EXPECT_EQ(p.results, (std::vector<int>{GIFANIM_FRAME, GIFANIM_END}));
    EXPECT_EQ(p.delays, std::vector<int>{GIFANIM_DEFAULT_DELAY});
    // What is drawn is a start of the frame; the rest of the canvas is as before.
    std::vector<uint8_t> shown = canvas.pixels();
    size_t drawn = 0;
    while (drawn < shown.size() && shown[drawn] == noise[drawn]) ++drawn;
    EXPECT_GT(drawn, 200u);
    EXPECT_LT(drawn, noise.size());
    EXPECT_TRUE(std::all_of(shown.begin() + drawn, shown.end(), [](uint8_t v) { return v == FILL; }));

    // A descriptor cut short ends the animation without a frame.
    std::vector<uint8_t> g = anim_header(40, 20);
    g.insert(g.end(), {0x2C, 0, 0, 0, 0, 40});
    ASSERT_EQ(open(g), 1);
    EXPECT_EQ(play(&canvas.screen).results, std::vector<int>{GIFANIM_END});
    EXPECT_EQ(open_handles(), 0);
}

TEST_F(GifAnim, AfterBrokenImageDataTheRestOfItsSubBlocksIsSkipped) {
    // Frame one's data break early, and a sub-block follows whose size byte
    // is an image introducer; frame two is whole. Code size 2: clear 4, end 5,
    // next free 6; codes 3 bits, least significant bit first.
    struct broken_case {
        const char* what;
        std::vector<uint8_t> data;  // code size and the first sub-block
        std::vector<uint8_t> row0;  // frame one's row as drawn
    };
    const uint8_t E = FILL;
    const std::vector<broken_case> cases = {
        {"code above the next free one", {2, 2, 0xCC, 0x01}, {1, E, E, E, E, E, E, E}},  // clear, 1, 7
        {"repeat code with nothing before it", {2, 1, 0x34}, {E, E, E, E, E, E, E, E}},  // clear, 6
        {"code size 9", {9, 2, 0x00, 0x00}, {E, E, E, E, E, E, E, E}},
        {"code size 1", {1, 2, 0x00, 0x00}, {E, E, E, E, E, E, E, E}},
    };
    const std::vector<uint8_t> sevens(8, 7);
    for (const broken_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> f = anim_header(8, 2);
        f.insert(f.end(), {0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0});
        f.insert(f.end(), c.data.begin(), c.data.end());
        f.push_back(0x2C);  // a sub-block of 44 bytes that would read as an image
        f.insert(f.end(), 44, 0x2C);
        f.push_back(0);
        put_image(f, 0, 1, 8, 1, sevens);
        f.push_back(0x3B);
        ASSERT_EQ(open(f), 1);
        guarded_canvas canvas(8, 2);
        playback p = play(&canvas.screen);
        EXPECT_EQ(p.results, (std::vector<int>{GIFANIM_FRAME, GIFANIM_FRAME, GIFANIM_BLOCK, GIFANIM_BLOCK,
                                               GIFANIM_END}));
        std::vector<uint8_t> expected = c.row0;
        expected.insert(expected.end(), sevens.begin(), sevens.end());
        EXPECT_EQ(canvas.pixels(), expected);
    }
}

TEST_F(GifAnim, ControlExtensionsOfAnyLengthSetDelayAndTransparency) {
    // A 4 x 1 frame {0, 1, 0, 2} after a control extension given as raw
    // sub-blocks; bytes a sub-block lacks read as 0.
    const uint8_t E = FILL;
    struct control_case {
        const char* what;
        std::vector<uint8_t> sub_blocks;  // after the label, up to and including the size-0 one
        int delay;
        std::vector<uint8_t> drawn;
    };
    const std::vector<control_case> cases = {
        {"4 bytes", {4, 1, 30, 0, 1, 0}, 30, {0, E, 0, 2}},
        {"3 bytes: index 0", {3, 1, 0x2C, 0x01, 0}, 300, {E, 1, E, 2}},
        {"2 bytes: delay high byte 0", {2, 1, 30, 0}, 30, {E, 1, E, 2}},
        {"1 byte: delay 0", {1, 1, 0}, 0, {E, 1, E, 2}},
        {"1 byte, flag clear", {1, 0, 0}, 0, {0, 1, 0, 2}},
        {"6 bytes: the last two skipped", {6, 1, 5, 0, 2, 0x2C, 0x21, 0}, 5, {0, 1, 0, E}},
        {"no sub-block: nothing changes", {0}, GIFANIM_DEFAULT_DELAY, {0, 1, 0, 2}},
        {"two sub-blocks: the later one counts", {4, 1, 5, 0, 1, 2, 0, 9, 0}, 9, {0, 1, 0, 2}},
    };
    for (const control_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> f = anim_header(4, 1);
        f.insert(f.end(), {0x21, 0xF9});
        f.insert(f.end(), c.sub_blocks.begin(), c.sub_blocks.end());
        put_image(f, 0, 0, 4, 1, {0, 1, 0, 2}, 2);
        f.push_back(0x3B);
        ASSERT_EQ(open(f), 1);
        guarded_canvas canvas(4, 1);
        playback p = play(&canvas.screen);
        EXPECT_EQ(p.delays, std::vector<int>{c.delay});
        EXPECT_EQ(canvas.pixels(), c.drawn);
    }
}

// Three images written by other programs (the project's own set and the
// shared one where it exists), the later ones offset, smaller and with local
// colour tables: painted in turn they give the expected indices.
TEST_F(GifAnim, AnotherProgramsThreeFramesPaintTheExpectedPicture) {
    auto read_file = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const fixture_folder& folder : fixture_folders()) {
        SCOPED_TRACE(folder.label());
        const bool own = folder.set == fixture_set::own;
        const std::string name = own ? "frames3_74x50.gif" : "frames3_80x60.gif";
        const int width = own ? 74 : 80, height = own ? 50 : 60;
        const std::filesystem::path dir = folder.path / "images";
        std::vector<uint8_t> file = read_file(dir / name);
        std::vector<uint8_t> indices = read_file(dir / (name + ".idx"));
        ASSERT_EQ(indices.size(), static_cast<std::size_t>(width) * height);
        std::vector<uint8_t> pal(768, 0x5A);
        ASSERT_EQ(open(file, pal.data()), 1);
        // A canvas as wide as the picture (a screen's width is a multiple of
        // 4): the indices are compared row by row over the picture's width.
        pixel_screen* canvas = screen_alloc((width + 3) & ~3, height);
        ASSERT_NE(canvas, nullptr);
        screen_clear(canvas);
        playback p = play(canvas);
        EXPECT_EQ(p.delays, (std::vector<int>{10, 25, 4}));
        EXPECT_EQ(p.results.back(), GIFANIM_END);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(canvas->pixels[y * canvas->width + x], indices[static_cast<std::size_t>(y) * width + x])
                    << "at " << x << ", " << y;
        screen_free(canvas);
        if (!own) {  // the shared picture's local tables leave its global one as its .pal says
            std::vector<uint8_t> entries = read_file(dir / (name + ".pal"));
            EXPECT_TRUE(std::equal(entries.begin(), entries.end(), pal.begin()));
            EXPECT_TRUE(std::all_of(pal.begin() + entries.size(), pal.end(), [](uint8_t v) { return v == 0x5A; }));
        }
    }
}

}  // namespace
