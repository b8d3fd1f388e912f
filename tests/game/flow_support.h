#pragma once
// Test support for the screens of the game flow: a backend that plays a
// script of pads and events one present at a time (with the timer and the
// sound output moving by set amounts per present), a pack built in memory
// with the backdrops, scenes and music the screens load, and a fixture that
// brings up what a screen needs (main screen, timer, keys, settings folder).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/capture.h"
#include "core/game_clock.h"
#include "core/settings.h"
#include "core/timer.h"
#include "gfx/background.h"
#include "gfx/gifanim.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "gfx/video.h"
#include "input/control.h"
#include "pak/pack.h"
#include "pak/pack_file.h"
#include "seam/platform.h"
#include "seam/save_dir.h"
#include "sound/mixer.h"
#include "sound/music.h"
#include "tools/writers/gif_writer.h"
#include "tools/writers/music_writer.h"
#include "tools/writers/pack_writer.h"

// One present of the script: the pads and events latched after it.
struct flow_input {
    uint16_t pads[2];
    uint8_t events;
};

// A backend that plays a script of inputs, one per present. After the
// script it sends the back key every other present, so that every screen
// ends; past PRESENT_LIMIT presents it throws, so a screen that never ends
// fails its test instead of hanging it.
struct flow_backend {
    static constexpr int PRESENT_LIMIT = 200000;
    static inline std::vector<flow_input> script;
    static inline std::size_t next = 0;
    static inline int presents = 0;
    static inline double counts_per_present = 262.5;  // 60 presents a second
    static inline double clock = 0;
    static inline int mix_per_present = 0;            // output frames mixed at each present
    static inline platform_mixer_fn mixer = nullptr;
    static inline int tv_x = 0;                       // the offsets of the last present
    static inline int tv_y = 0;

    static const platform_backend* get() {
        static const platform_backend backend = {
            "flow",
            [](std::string*) { return true; },
            [] {},
            [](const uint8_t*, int, int, const uint8_t*, int x, int y) {
                if (++presents > PRESENT_LIMIT) throw std::runtime_error("the screen never ended");
                tv_x = x;
                tv_y = y;
                clock += counts_per_present;
                int16_t left[PLATFORM_MIX_BLOCK_MAX], right[PLATFORM_MIX_BLOCK_MAX];
                for (int left_to_mix = mix_per_present; mixer && left_to_mix > 0;) {
                    const int n = left_to_mix < PLATFORM_MIX_BLOCK_MAX ? left_to_mix : PLATFORM_MIX_BLOCK_MAX;
                    mixer(left, right, n);
                    left_to_mix -= n;
                }
            },
            [](frame_input* in) {
                flow_input f{};
                if (next < script.size()) f = script[next++];
                else f.events = (presents % 2) ? FRAME_EVENT_BACK : 0;
                in->pads[0] = f.pads[0];
                in->pads[1] = f.pads[1];
                in->events = f.events;
            },
            [] { return static_cast<uint16_t>(static_cast<long long>(clock)); },
            [](platform_mixer_fn m) { mixer = m; },
            [](float) {},
            [](int, int) {},
            []() -> const char* { return nullptr; },
        };
        return &backend;
    }
    static void reset() {
        script.clear();
        next = 0;
        presents = 0;
        counts_per_present = 262.5;
        clock = 0;
        mix_per_present = 0;
        mixer = nullptr;
        tv_x = tv_y = 0;
    }

    // Presents with nothing held.
    static void idle(int presents_count) {
        for (int i = 0; i < presents_count; ++i) script.push_back({});
    }
    // Buttons held for two presents (one new press even when a present in
    // between is a screen's "Loading..."), then two presents released.
    static void press(uint16_t pad0, uint16_t pad1 = 0) {
        script.push_back({{pad0, pad1}, 0});
        script.push_back({{pad0, pad1}, 0});
        idle(2);
    }
    // The back key (Escape) in one present, then one present without it.
    static void back() {
        script.push_back({{0, 0}, FRAME_EVENT_BACK});
        idle(1);
    }
    // Script presents not yet played.
    static std::size_t left() { return script.size() - next; }
};

// A 256-colour palette where entry i is (i, i, i).
inline std::vector<uint8_t> grey_palette() {
    std::vector<uint8_t> p(768);
    for (int i = 0; i < 768; ++i) p[i] = static_cast<uint8_t>(i / 3);
    return p;
}

// A 320x240 picture of one colour.
inline std::vector<uint8_t> solid_gif(uint8_t colour) {
    std::vector<uint8_t> pixels(320 * 240, colour);
    std::vector<uint8_t> palette = grey_palette();
    return gif_write(320, 240, pixels.data(), palette.data());
}

// An animated 320x240 picture: one full frame of each colour, each with the
// delay given (hundredths; -1: no control extension).
inline std::vector<uint8_t> anim_gif(const std::vector<uint8_t>& colours, int delay) {
    static std::vector<std::vector<uint8_t>> frames_pixels;
    static std::vector<uint8_t> palette = grey_palette();
    frames_pixels.clear();
    gif_picture picture;
    picture.width = 320;
    picture.height = 240;
    picture.palette = palette.data();
    for (uint8_t c : colours) frames_pixels.emplace_back(320 * 240, c);
    for (const std::vector<uint8_t>& pixels : frames_pixels) {
        gif_frame f;
        f.width = 320;
        f.height = 240;
        f.indices = pixels.data();
        f.delay = delay;
        picture.frames.push_back(f);
    }
    return gif_write_picture(picture);
}

// A short music file (a quarter second of a tone) with the given title.
inline std::vector<uint8_t> music_bytes(const char* title) {
    std::vector<int16_t> samples(11025 / 4);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 300 - 7500);
    return music_file_bytes(samples.data(), samples.size(), 11025, "Tester", title);
}

// Backdrop colours and music titles of the flow pack.
constexpr uint8_t TITLE_COLOUR = 11, MENU_COLOUR = 12, SELECT_COLOUR = 13;

// Screens of the game flow on a pack built in memory (named "vyk.pak") and
// a settings folder of their own, driven by flow_backend.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        flow_backend::reset();
        start_platform(flow_backend::get());
        save_folder = std::filesystem::path(::testing::TempDir()) /
                      ("vyk-flow-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                       "-" + std::to_string(getpid()));
        std::filesystem::remove_all(save_folder);
        save_dir_set(save_folder.string());
        settings_defaults();
        settings_apply_keys();
        control_scan_reset();
        main_screen = screen_alloc(320, 240);
        screen_clear(main_screen);
        timer_init();
        game_time = 0;
        all_newkeys = 0;
        files.alignment = 1;
        add("data/bgs/title", solid_gif(TITLE_COLOUR));
        add("data/bgs/titleb", solid_gif(MENU_COLOUR));
        add("data/bgs/select", solid_gif(SELECT_COLOUR));
        add("data/music/remix.vyk", music_bytes("Theme"));
        add("data/music/menu.vyk", music_bytes("Select"));
        add("data/music/complete.vyk", music_bytes("Tally"));
        add("data/music/gameover.vyk", music_bytes("Over"));
        open_pack();
    }
    void TearDown() override {
        gifanim_close();
        music_stop();
        sound_exit();
        background_free();
        screen_free(main_screen);
        main_screen = nullptr;
        platform_stop();
        pack_system_close();
        std::filesystem::remove_all(save_folder);
    }

    void add(const std::string& name, const std::vector<uint8_t>& bytes) {
        for (auto it = files.entries.begin(); it != files.entries.end(); ++it)
            if (it->name == name) {
                files.entries.erase(it);
                break;
            }
        files.add(name, bytes);
    }
    void add(const std::string& name, const std::string& text) { add(name, std::vector<uint8_t>(text.begin(), text.end())); }
    // Opens the pack with the files added so far.
    void open_pack() {
        std::string error;
        pack_system_close();
        pack_bytes = files.to_bytes(&error);
        ASSERT_FALSE(pack_bytes.empty()) << error;
        ASSERT_TRUE(pack_system_open_from(pack_file_from_memory(pack_bytes), "test.pak", "vyk.pak", &error)) << error;
    }

    // Starts the mixer as the start-up does; the backend mixes per_present
    // output frames at every present (800: 60 presents a second).
    void start_sound(int per_present = 800) {
        ASSERT_EQ(sound_init(6), 1);
        ASSERT_EQ(sound_start(8, 11025), 1);
        flow_backend::mix_per_present = per_present;
    }

    // The colour index of the middle of the last presented picture.
    static int shown_colour() {
        video_frame f = video_last_frame();
        if (!f.pixels || f.width <= 0) return -1;
        return f.pixels[(f.height / 2) * f.width + f.width / 2];
    }
    // The stored settings record ("" when there is none).
    std::string saved_record() {
        std::ifstream in(save_folder / "VYK" / "settings.sav", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static uint32_t word_at(const std::string& record, std::size_t offset) {
        uint32_t v = 0;
        if (record.size() >= offset + 4) std::memcpy(&v, record.data() + offset, 4);
        return v;
    }

    std::filesystem::path save_folder;
    pack_writer files;
    std::vector<uint8_t> pack_bytes;
};
