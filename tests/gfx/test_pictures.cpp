/*
 * Serves pictures made in code to the graphics loaders. A single file-scope library_state holds
 * the named pictures and records every name asked for. The picture_library constructor installs
 * load_screen and load_bitmap with picture_source_set, and the destructor removes them and resets
 * the state. expect_shutdown captures console text in a string while the body runs and catches the
 * program_exit that Shutdown throws.
 */
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/console.h"
#include "core/exit.h"
#include "gfx/picture_source.h"

namespace {

struct library_state {
    std::map<std::string, test_picture> pictures;
    std::vector<std::string> requests;
};

library_state library;

pixel_screen* load_screen(const char* name, const char*, uint8_t* palette) {
    library.requests.push_back(name);
    auto it = library.pictures.find(name);
    if (it == library.pictures.end()) return nullptr;
    const test_picture& p = it->second;
    pixel_screen* s = screen_alloc(p.width, p.height);
    if (!s) return nullptr;
    // The copy goes row by row because the screen may be narrower than the picture after rounding,
    // while the source stride stays p.width.
    for (int y = 0; y < s->height; ++y)
        std::memcpy(s->pixels + y * s->width, p.pixels.data() + y * p.width, s->width);
    // Each palette has 768 bytes, three per colour, and is copied only when the caller passes a
    // buffer.
    if (palette) std::memcpy(palette, p.palette.data(), 768);
    return s;
}

pixel_bitmap* load_bitmap(const char* name, const char*) {
    library.requests.push_back(name);
    auto it = library.pictures.find(name);
    if (it == library.pictures.end()) return nullptr;
    return make_bitmap(it->second.width, it->second.height, it->second.pixels);
}

void append_text(void* user, const char* text, std::size_t length) {
    static_cast<std::string*>(user)->append(text, length);
}

}  // namespace

picture_library::picture_library() {
    // The state is cleared so pictures and requests from an earlier test do not carry over.
    library = library_state{};
    picture_source_set(load_screen, load_bitmap);
}

picture_library::~picture_library() {
    picture_source_set(nullptr, nullptr);
    library = library_state{};
}

void picture_library::add(const std::string& name, const test_picture& picture) {
    library.pictures[name] = picture;
}

const std::vector<std::string>& picture_library::requests() const { return library.requests; }

test_picture blank_picture(int width, int height) {
    test_picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<size_t>(width) * height, 0);
    return p;
}

void set_pixel(test_picture& picture, int x, int y, uint8_t value) {
    picture.pixels[static_cast<size_t>(y) * picture.width + x] = value;
}

pixel_bitmap* make_bitmap(int width, int height, const std::vector<uint8_t>& pixels) {
    pixel_bitmap* b = bitmap_alloc(width, height);
    // If allocation fails, the null result is passed back without copying.
    if (b) std::memcpy(b->pixels, pixels.data(), static_cast<size_t>(width) * height);
    return b;
}

std::string expect_shutdown(const std::function<void()>& body) {
    std::string text;
    console_set_sink(append_text, &text);
    bool ended = false;
    try {
        body();
    } catch (const program_exit& e) {
        ended = true;
        // Shutdown is expected to end with status 1.
        EXPECT_EQ(e.status, 1);
    }
    // The sink is removed on both paths, so later console output no longer goes to the local
    // string.
    console_set_sink(nullptr, nullptr);
    EXPECT_TRUE(ended) << "expected the program to end";
    return ended ? text : std::string();
}
