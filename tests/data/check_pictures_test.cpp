// The pack check on pictures: a refused picture is explained in plain words
// (what the file is, what the engine reads instead) below the engine's own
// message; a picture that loads but will not show as its maker meant is
// reported at the line that named it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data_pack.h"
#include "gfx/image.h"
#include "spine/check.h"
#include "tests/support/fixture_folders.h"
#include "tests/support/run_tool.h"

namespace {

void collect(void* user, const char* text, std::size_t length) { static_cast<std::string*>(user)->append(text, length); }

void put16(std::vector<uint8_t>* out, int v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>* out, int64_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// A BMP of width x height with the given depth and compression: the 54-byte
// header, a palette of 1 << bits entries (none above 8 bits), and rows of
// zeros padded to 4 bytes.
std::vector<uint8_t> bmp_bytes(int bits, int compression, int width, int height) {
    const int colours = bits <= 8 ? 1 << bits : 0;
    const int stride = (width * bits + 31) / 32 * 4;
    const int data_at = 54 + colours * 4;
    std::vector<uint8_t> out = {'B', 'M'};   // 0: type
    put32(&out, data_at + stride * height);  // 2: file size
    put32(&out, 0);                          // 6: reserved
    put32(&out, data_at);                    // 10: pixel data offset
    put32(&out, 40);                         // 14: info header size
    put32(&out, width);                      // 18: width
    put32(&out, height);                     // 22: height (bottom-up)
    put16(&out, 1);                          // 26: planes
    put16(&out, bits);                       // 28: bits per pixel
    put32(&out, compression);                // 30: 0 none, 1 RLE8, 2 RLE4
    for (int i = 0; i < 5; ++i) put32(&out, 0);  // 34: image size, resolutions, colours used and important
    out.resize(out.size() + static_cast<std::size_t>(colours) * 4 + static_cast<std::size_t>(stride) * height, 0);
    return out;
}

// A PCX of width x height, bits per pixel in planes planes: the 128-byte
// header, one run of zeros per plane and row, and a 768-byte palette after
// its marker.
std::vector<uint8_t> pcx_bytes(int bits, int planes, int width, int height) {
    const int line = (width * bits + 7) / 8;
    std::vector<uint8_t> out = {0x0A, 5, 1, static_cast<uint8_t>(bits)};  // 0: maker, version, RLE, bits per pixel
    put16(&out, 0);                            // 4: Xmin
    put16(&out, 0);                            // 6: Ymin
    put16(&out, width - 1);                    // 8: Xmax
    put16(&out, height - 1);                   // 10: Ymax
    out.resize(65, 0);                         // 12: resolution, 16-colour palette, reserved
    out.push_back(static_cast<uint8_t>(planes));  // 65: planes
    put16(&out, line);                         // 66: bytes per line of a plane
    out.resize(128, 0);                        // 68: palette kind, screen size, filler
    for (int row = 0; row < height * planes; ++row)
        for (int left = line; left > 0; left -= 63) {
            out.push_back(static_cast<uint8_t>(0xC0 + (left < 63 ? left : 63)));  // a run ...
            out.push_back(0);                                                    // ... of zeros
        }
    out.push_back(0x0C);  // the palette's marker
    out.resize(out.size() + 768, 0);
    return out;
}

// A GIF of one 1 x 1 image and no global colour table: its colours are
// nowhere in the file.
std::vector<uint8_t> gif_without_colours() {
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(&out, 1);        // logical screen width
    put16(&out, 1);        // and height
    out.push_back(0x00);   // flags: no global colour table
    out.push_back(0);      // background colour
    out.push_back(0);      // aspect ratio
    out.push_back(0x2C);   // an image:
    put16(&out, 0);        //   left
    put16(&out, 0);        //   top
    put16(&out, 1);        //   width
    put16(&out, 1);        //   height
    out.push_back(0x00);   //   flags: no local table, not interlaced
    out.push_back(2);      //   LZW minimum code size
    out.push_back(2);      //   a sub-block of 2 bytes: codes clear (4), 0, end (5) in 3 bits each
    out.push_back(0x44);
    out.push_back(0x01);
    out.push_back(0);      //   the data's end
    out.push_back(0x3B);   // trailer
    return out;
}

// A picture GIF cut off inside its image data (its last ten bytes gone).
std::vector<uint8_t> gif_cut_short() {
    std::vector<uint8_t> whole = test_picture(40, 40);
    whole.resize(whole.size() - 10);
    return whole;
}

const char* const PNG_HEAD = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";

// The hero and a thug whose second frame is data/chars/f2 (line 8 of its file).
test_pack pack_with(const std::vector<uint8_t>& f2) {
    const std::string anims = "anim walk\nframe data/chars/f1\nanim pain\nframe data/chars/f1\nanim fall\nframe "
                              "data/chars/f1\nanim rise\nframe data/chars/f1\n";
    test_pack pack;
    pack.text("data/models.txt", "load Thug data/chars/thug.txt\n")
        .text("data/chars/thug.txt",
              "name Thug\ntype enemy\ndelay 10\n"  // 1-3
              "anim idle\n"                         // 4
              "frame data/chars/f1\n"               // 5
              "offset 0 0\n"                        // 6
              "bbox 0 0 4 4\n"                      // 7
              "frame data/chars/f2\n" +             // 8
                  anims)
        .picture("data/chars/f1")
        .bytes("data/chars/f2", f2)
        .text("data/levels.txt", "set Normal\n");
    return pack;
}

class CheckPictures : public DataTest {
  protected:
    std::string check(test_pack& pack, int* status) {
        pack.open();
        std::string report;
        *status = data_check_pack("vyk.pak", collect, &report);
        return report;
    }
};

TEST_F(CheckPictures, ARefusedPictureIsExplainedBelowTheEnginesMessage) {
    const struct {
        const char* kind;
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"4-bit BMP", bmp_bytes(4, 0, 8, 8),
         "'data/chars/f2' is a 4-bit BMP (16 colours); the engine reads BMP pictures of 8 bits per pixel (256 "
         "colours), uncompressed: save it as an 8-bit BMP"},
        {"24-bit BMP", bmp_bytes(24, 0, 8, 8), "'data/chars/f2' is a 24-bit BMP (true colour, no palette)"},
        {"RLE8 BMP", bmp_bytes(8, 1, 8, 8),
         "'data/chars/f2' is a BMP compressed with RLE8; the engine reads uncompressed BMP pictures"},
        {"RLE4 BMP", bmp_bytes(4, 2, 8, 8), "'data/chars/f2' is a 4-bit BMP"},  // its depth refuses it first
        {"24-bit PCX", pcx_bytes(8, 3, 8, 8),
         "'data/chars/f2' is a 24-bit PCX (three colour planes); the engine reads PCX pictures of 8 bits per pixel "
         "in one plane"},
        {"PNG", std::vector<uint8_t>(PNG_HEAD, PNG_HEAD + 16),
         "'data/chars/f2' is a PNG picture; the engine reads GIF, PCX and BMP pictures of 256 colours"},
        {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}, "'data/chars/f2' is not a GIF, PCX or BMP picture"},
        {"GIF cut short", gif_cut_short(), "'data/chars/f2' is a GIF whose data break off or are damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        test_pack pack = pack_with(c.bytes);
        int status = -1;
        const std::string report = check(pack, &status);
        EXPECT_EQ(status, 1);
        const std::string said = "data/chars/thug.txt:8: Unable to load file 'data/chars/f2' (may be out of memory)\n"
                                 "    " + std::string(c.why);
        EXPECT_NE(report.find(said), std::string::npos) << report;
        EXPECT_NE(report.find("1 problem found."), std::string::npos) << report;
        pack_system_close();
        release_game_data();
        main_screen = screen_alloc(320, 240);
    }
}

TEST_F(CheckPictures, AMissingPictureSaysWhereItWasLookedFor) {
    test_pack pack = pack_with(test_picture(8, 8));
    pack.text("data/chars/thug.txt", "name Thug\ntype enemy\nanim idle\nframe data/chars/none\n");
    int status = -1;
    const std::string report = check(pack, &status);
    EXPECT_NE(report.find("data/chars/thug.txt:4: Unable to load file 'data/chars/none' (may be out of memory)\n"
                          "    no picture 'data/chars/none' in the pack: looked for it as it is and with .GIF, .PCX "
                          "and .BMP after it"),
              std::string::npos)
        << report;
}

// A refused picture the level reader reads on past (a front panel) is
// explained at its own line; the mistake on the next line is not.
TEST_F(CheckPictures, ARefusedPictureReadOnPastIsExplainedAtItsLine) {
    test_pack pack = pack_with(test_picture(8, 8));
    pack.bytes("data/bgs/front", bmp_bytes(4, 0, 8, 8))
        .text("data/levels.txt", "set Normal\nfile data/levels/1.txt\n")
        .text("data/levels/1.txt", "panel data/chars/f1\norder a\nfrontpanel data/bgs/front\nspwan Thug\n");
    int status = -1;
    const std::string report = check(pack, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(report.find("data/levels/1.txt:3: Unable to load 'data/bgs/front'!\n"
                          "    'data/bgs/front' is a 4-bit BMP (16 colours)"),
              std::string::npos)
        << report;
    const std::size_t next = report.find("data/levels/1.txt:4: Command 'spwan' not understood!\n");
    ASSERT_NE(next, std::string::npos) << report;
    EXPECT_EQ(report.find("4-bit", next), std::string::npos) << report;
}

// Pictures that load but will not look as meant, each reported where it is
// named: a PCX of another depth anywhere, a GIF without colours where its
// colours are wanted (a background; as a sprite it is fine), a background
// taller than a sideways level shows, a panel wider than the engine keeps.
TEST_F(CheckPictures, PicturesThatWillNotShowAsMeantAreReportedWhereTheyAreNamed) {
    test_pack pack = pack_with(pcx_bytes(1, 1, 16, 8));
    pack.bytes("data/bgs/nocolours", gif_without_colours())
        .bytes("data/bgs/tall", test_picture(320, 300))
        .bytes("data/bgs/wide", test_picture(5000, 8))
        .bytes("data/chars/f3", gif_without_colours())
        .text("data/chars/hero.txt", "name Hero\ntype item\nanim idle\nframe data/chars/f3\n")
        .text("data/models.txt", "load Thug data/chars/thug.txt\nload Hero data/chars/hero.txt\n")
        .text("data/levels.txt", "set Normal\nfile data/levels/1.txt\nfile data/levels/2.txt\n")
        .text("data/levels/1.txt", "background data/bgs/nocolours\npanel data/bgs/wide\norder a\n")
        .text("data/levels/2.txt", "panel data/chars/f1\norder a\nbackground data/bgs/tall\n");
    int status = -1;
    const std::string report = check(pack, &status);
    EXPECT_EQ(status, 1);
    const char* const expected[] = {
        "data/chars/thug.txt:8: 'data/chars/f2' is a PCX of 1 bit per pixel in 1 plane, read as 8 bits in one "
        "plane, so it shows wrongly; save it as a 256-colour PCX\n",
        "data/levels/1.txt:1: 'data/bgs/nocolours' is a GIF without a global colour table: its colours are not "
        "read, so it shows in the colours loaded before it; save it with a global colour table of 256 colours\n",
        "data/levels/1.txt:2: 'data/bgs/wide' is 5000 x 8 pixels; the engine cuts pictures of sprites, panels and "
        "water to 4096 on each side\n",
        "data/levels/2.txt:3: 'data/bgs/tall' is 300 pixels high; a level that scrolls sideways shows only its top "
        "240 rows\n",
        "4 problems found.\n",
    };
    for (const char* line : expected) EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    EXPECT_EQ(report.find("data/chars/f3"), std::string::npos) << report;  // a sprite's colours are the level's
}

// The readers' own verdicts on every picture of the fixture sets, made by
// other programs: none is refused, each one opens and reads whole.
TEST_F(CheckPictures, EveryFixturePictureReads) {
    test_pack pack;
    int count = 0;
    for (const fixture_folder& folder : fixture_folders())
        for (const auto& entry : std::filesystem::directory_iterator(folder.path / "images")) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".gif" && ext != ".pcx" && ext != ".bmp") continue;
            const std::string bytes = slurp(entry.path());
            pack.bytes("f/" + std::to_string(count++) + ext, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        }
    ASSERT_GT(count, 0);
    pack.open();
    for (int i = 0; i < count; ++i) {
        const std::string name = pack.writer.entries[static_cast<std::size_t>(i)].name;
        image_diagnosis d;
        image_diagnose(name.c_str(), "vyk.pak", true, &d);
        EXPECT_EQ(d.verdict, IMAGE_READ) << name;
        EXPECT_GT(d.width, 0) << name;
    }
}

}  // namespace
