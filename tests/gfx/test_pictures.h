#pragma once
// Pictures made in code for the graphics tests, served to the loaders in
// place of the image readers, and helpers to catch a fatal end.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/screen.h"

// A picture: width x height indices, rows top first, and its palette.
struct test_picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> palette = std::vector<uint8_t>(768, 0);
};

// While alive, the graphics loaders read the named pictures and nothing else.
class picture_library {
public:
    picture_library();
    ~picture_library();
    void add(const std::string& name, const test_picture& picture);
    // Names asked for, in order.
    const std::vector<std::string>& requests() const;
};

// A width x height picture of 0s with the given pixels set.
test_picture blank_picture(int width, int height);
void set_pixel(test_picture& picture, int x, int y, uint8_t value);

// A new bitmap holding pixels (width x height bytes, rows top first).
pixel_bitmap* make_bitmap(int width, int height, const std::vector<uint8_t>& pixels);

// Runs body, expecting it to end the program through Shutdown; returns the
// console text (empty and a test failure when it returned normally).
std::string expect_shutdown(const std::function<void()>& body);
