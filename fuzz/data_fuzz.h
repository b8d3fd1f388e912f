#pragma once
// Shared by the game-data fuzz targets: a pack built in memory around the
// fuzzed text, with a few pictures and model files it may name, and the
// clean-up after each input. A fatal data error ends an input through the
// shutdown (program_exit), which the targets catch.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/exit.h"
#include "core/settings.h"
#include "data/level.h"
#include "data/level_order.h"
#include "data/model.h"
#include "data/model_list.h"
#include "data/script.h"
#include "gfx/font.h"
#include "gfx/screen.h"
#include "gfx/sprite_table.h"
#include "pak/pack.h"
#include "spine/check.h"
#include "spine/startup.h"
#include "tools/writers/gif_writer.h"
#include "tools/writers/pack_writer.h"

// An 8 x 8 picture with an opaque block in the middle, in the given colour.
inline std::vector<uint8_t> fuzz_picture(int width, int height, uint8_t colour) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
    for (int y = 2; y < height - 2; ++y)
        for (int x = 2; x < width - 2; ++x) pixels[static_cast<std::size_t>(y) * width + x] = colour;
    std::vector<uint8_t> palette(768, 0);
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i / 3);
    return gif_write(width, height, pixels.data(), palette.data());
}

// An animated picture of three 16 x 8 frames shown 3 hundredths each, the
// second one placed off the canvas's edge.
inline std::vector<uint8_t> fuzz_animation() {
    std::vector<uint8_t> pixels(16 * 8, 0);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 7);
    std::vector<uint8_t> palette(768, 0);
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i / 3);
    gif_picture picture;
    picture.width = 32;
    picture.height = 16;
    picture.palette = palette.data();
    for (int f = 0; f < 3; ++f) {
        gif_frame frame;
        frame.left = f == 1 ? 24 : 4 * f;
        frame.top = f == 1 ? 12 : 0;
        frame.width = 16;
        frame.height = 8;
        frame.indices = pixels.data();
        frame.delay = 3;
        picture.frames.push_back(frame);
    }
    return gif_write_picture(picture);
}

// Opens a pack of the support files plus the fuzzed bytes as file `name`:
// the still pictures "a" and "b", the animated picture "c" and the models
// Hero and Thug. Console output is dropped; the loaders start from nothing
// loaded.
inline void fuzz_open_pack(const char* name, const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> pic_a = fuzz_picture(8, 8, 5);
    static const std::vector<uint8_t> pic_b = fuzz_picture(16, 8, 9);
    static const std::vector<uint8_t> pic_c = fuzz_animation();
    console_set_sink([](void*, const char*, std::size_t) {}, nullptr);
    settings_defaults();
    game_settings.music_enabled = 0;
    pack_writer w;
    w.alignment = 1;
    w.add(name, std::vector<uint8_t>(data, data + size));
    w.add("a", pic_a);
    w.add("b", pic_b);
    w.add("c", pic_c);
    w.add("data/models.txt", std::string("know Hero data/hero.txt\nknow Thug data/thug.txt\n"));
    w.add("data/hero.txt", std::string("name Hero\ntype player\nanim idle\nframe a\n"));
    w.add("data/thug.txt", std::string("name Thug\ntype enemy\nload Hero\n"));
    std::string error;
    pack_system_open_from(pack_file_from_memory(w.to_bytes()), "fuzz.pak", "vyk.pak", &error);
    std::strcpy(pack_name, "vyk.pak");
    if (!main_screen) main_screen = screen_alloc(320, 240);
}

// Releases what the loaders left, as the shutdown does, and closes the pack.
inline void fuzz_release() {
    data_release_loaded();
    pack_system_close();
}

// Runs one loader on the input twice: as the game reads it, where a fatal
// data error ends it cleanly, and as the pack check reads it, passing over
// every mistake a reader can read on past (the state it reads on with must
// hold up as well).
template <typename F>
void fuzz_run(F&& load) {
    try {
        load();
    } catch (const program_exit&) {
    }
    data_release_loaded();
    main_screen = screen_alloc(320, 240);
    script_set_problem_sink([](void*, const char*, int, const char*) {}, nullptr);
    try {
        load();
    } catch (const program_exit&) {
    }
    script_set_problem_sink(nullptr, nullptr);
    fuzz_release();
}
