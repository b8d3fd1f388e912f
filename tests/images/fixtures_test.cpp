// Pictures written by other programs: every one must load to the indices and
// palette entries listed beside it, as a screen (width rounded down to a
// multiple of 4) and as a bitmap (exact width). Read from the project's own
// fixtures and from the shared ones where they exist.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/fixture_folders.h"
#include "tests/images/image_test_support.h"

namespace {

std::vector<uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct fixture_picture {
    const char* file;
    int width, height;
};

struct picture_set {
    std::vector<fixture_picture> pictures;
    // One GIF, one PCX and one BMP for reading the palette alone.
    std::vector<const char*> palettes;
};

picture_set pictures_of(fixture_set set) {
    if (set == fixture_set::own)
        return {{{"interlaced_60x37.gif", 60, 37}, {"plain_253x19.gif", 253, 19}, {"pal16_37x29.gif", 37, 29},
                 {"noise_72x72.gif", 72, 72}, {"frames3_74x50.gif", 74, 50}, {"odd_123x21.pcx", 123, 21},
                 {"runs_200x40.pcx", 200, 40}, {"w127_h9.bmp", 127, 9}, {"w2_h5.bmp", 2, 5}},
                {"pal16_37x29.gif", "odd_123x21.pcx", "w2_h5.bmp"}};
    return {{{"interlaced_64x48.gif", 64, 48}, {"plain_250x20.gif", 250, 20}, {"pal16_40x30.gif", 40, 30},
             {"noise_256x256.gif", 256, 256}, {"frames3_80x60.gif", 80, 60}, {"odd_251x17.pcx", 251, 17},
             {"runs_320x64.pcx", 320, 64}, {"w250_h30.bmp", 250, 30}, {"w3_h3.bmp", 3, 3}},
            {"pal16_40x30.gif", "odd_251x17.pcx", "w3_h3.bmp"}};
}

class FixturePictures : public ImageTest {
protected:
    // Each picture of the folder, as a screen with its palette and as a bitmap.
    void every_picture_loads(const fixture_folder& folder) {
        const std::filesystem::path dir = folder.path / "images";
        for (const fixture_picture& p : pictures_of(folder.set).pictures) {
            SCOPED_TRACE(p.file);
            std::vector<uint8_t> file = read_file(dir / p.file);
            std::vector<uint8_t> indices = read_file(dir / (std::string(p.file) + ".idx"));
            std::vector<uint8_t> entries = read_file(dir / (std::string(p.file) + ".pal"));
            ASSERT_FALSE(file.empty());
            ASSERT_EQ(indices.size(), static_cast<size_t>(p.width) * p.height);
            clear();
            add("data/bgs/picture", file);

            std::vector<uint8_t> pal(768, 0x5A);
            pixel_screen* s = image_load_screen("data/bgs/picture", "vyk.pak", pal.data());
            int screen_width = p.width & ~3;
            if (screen_width == 0) {
                // Too narrow for a screen; only the bitmap can hold it.
                screen_free(s);
            } else {
                ASSERT_NE(s, nullptr);
                EXPECT_EQ(s->width, screen_width);
                EXPECT_EQ(s->height, p.height);
                EXPECT_EQ(screen_bytes(s), crop_columns(indices, p.width, p.height, screen_width));
                screen_free(s);
                ASSERT_LE(entries.size(), pal.size());
                EXPECT_TRUE(std::equal(entries.begin(), entries.end(), pal.begin()));
                EXPECT_TRUE(std::all_of(pal.begin() + entries.size(), pal.end(), [](uint8_t v) { return v == 0x5A; }))
                    << "entries the file does not give stay as they were";
            }

            pixel_bitmap* b = image_load_bitmap("data/bgs/picture", "vyk.pak");
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->width, p.width);
            EXPECT_EQ(b->height, p.height);
            EXPECT_EQ(std::vector<uint8_t>(b->pixels, b->pixels + indices.size()), indices);
            bitmap_free(b);
        }
    }

    // A GIF, a PCX and a BMP of the folder give their palettes without pixels.
    void palettes_read_alone(const fixture_folder& folder) {
        const std::filesystem::path dir = folder.path / "images";
        for (const char* name : pictures_of(folder.set).palettes) {
            SCOPED_TRACE(name);
            clear();
            add("pic", read_file(dir / name));
            std::vector<uint8_t> entries = read_file(dir / (std::string(name) + ".pal"));
            ASSERT_FALSE(entries.empty());
            std::vector<uint8_t> pal(768, 0);
            ASSERT_EQ(image_open("pic", "vyk.pak"), 1);
            EXPECT_EQ(image_read(nullptr, pal.data(), 0, 0), 1);
            image_close();
            EXPECT_TRUE(std::equal(entries.begin(), entries.end(), pal.begin()));
        }
    }
};

TEST_F(FixturePictures, EveryPictureLoadsToItsIndicesAndPalette) {
    for (const fixture_folder& folder : fixture_folders()) {
        SCOPED_TRACE(folder.label());
        every_picture_loads(folder);
    }
}

TEST_F(FixturePictures, ThePaletteAloneReadsWithoutPixels) {
    for (const fixture_folder& folder : fixture_folders()) {
        SCOPED_TRACE(folder.label());
        palettes_read_alone(folder);
    }
}

}  // namespace
