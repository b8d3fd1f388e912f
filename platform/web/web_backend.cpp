#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <cstring>
#include <vector>

#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"
#include "platform/web/web_pads.h"
#include "platform/web/web_sound.h"
#include "platform/web/web_storage.h"

namespace {

constexpr double TIMER_COUNTS_PER_MS = 15.75;  // the 15,750 Hz timer
constexpr double YIELD_EVERY_MS = 10;  // without display waits: the browser's turn at least this often

struct web_state {
    bool open = false;
    bool fixed_clock = false;      // 1/60 s a present (headless, replays)
    bool wait_for_display = true;  // each present waits for the display's next frame
    uint64_t presents = 0;
    double clock_origin_ms = 0;
    double last_yield_ms = 0;
    // The last presented picture, kept for the canvas and for the page to read.
    std::vector<uint8_t> indices;
    std::vector<uint32_t> rgba;
    int width = 0, height = 0, tv_x = 0, tv_y = 0;
    uint8_t palette[768] = {};
    bool rgba_current = false;  // rgba holds the kept picture
};

web_state web;

// The kept picture as RGBA bytes (R first), for the canvas and the page.
void convert_picture() {
    if (web.rgba_current) return;
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = 0xFF000000u | static_cast<uint32_t>(web.palette[i * 3 + 2]) << 16 |
                     static_cast<uint32_t>(web.palette[i * 3 + 1]) << 8 | web.palette[i * 3];
    web.rgba.resize(web.indices.size());
    for (std::size_t i = 0; i < web.indices.size(); ++i) web.rgba[i] = colours[web.indices[i]];
    web.rgba_current = true;
}

void draw() {
    if (web.indices.empty()) return;
    convert_picture();
    vyk_web_draw(web.rgba.data(), web.width, web.height, web.tv_x, web.tv_y);
}

bool open_backend(std::string*) {
    const platform_options& options = platform_get_options();
    web = web_state{};
    web.fixed_clock = options.headless || !options.replay_path.empty();
    web.wait_for_display = !options.headless;
    web.clock_origin_ms = emscripten_get_now();
    web.last_yield_ms = web.clock_origin_ms;
    web_sound_open(web.fixed_clock, !options.headless);
    web_keys_open();
    web_pads_open();
    web_storage_open();
    web.open = true;
    return true;
}

void close_backend() {
    if (!web.open) return;
    web.open = false;
    web_storage_close();
    web_keys_close();
    web_sound_close();
    draw();
    vyk_web_closed();
}

void present(const uint8_t* pixels, int width, int height, const uint8_t* palette, int tv_x, int tv_y) {
    ++web.presents;
    web.indices.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    std::memcpy(web.palette, palette, sizeof web.palette);
    web.width = width, web.height = height, web.tv_x = tv_x, web.tv_y = tv_y;
    web.rgba_current = false;
    web_sound_present();
    if (web.wait_for_display) {
        draw();
        vyk_web_wait_frame();
        return;
    }
    const double now = emscripten_get_now();
    if (now - web.last_yield_ms >= YIELD_EVERY_MS) {
        draw();
        vyk_web_yield();
        web.last_yield_ms = emscripten_get_now();
    }
}

void poll(frame_input* input) {
    web_keys_pads(input->pads);
    web_pads_poll(input->pads);
    input->events = web_keys_events();
}

uint16_t timer_now() {
    // 15,750 counts a second at 60 presents a second: 262.5 counts per present.
    if (web.fixed_clock) return static_cast<uint16_t>(web.presents * 525 / 2);
    const double counts = (emscripten_get_now() - web.clock_origin_ms) * TIMER_COUNTS_PER_MS;
    return static_cast<uint16_t>(static_cast<uint64_t>(counts));
}

// The canvas takes the size of each picture; the page scales it.
void set_mode(int, int) {}

const platform_backend backend = {
    "web", open_backend, close_backend, present, poll, timer_now, web_sound_set_mixer, web_sound_set_gain, set_mode,
    web_sound_problem,
};

}  // namespace

const platform_backend* web_backend() { return &backend; }

// What the page reads from the game (page.js: vyk.picture(), vyk.pads()).
extern "C" {

// The last presented picture as width x height RGBA bytes, or null before
// the first present. The buffer is the backend's and changes at the next
// present.
EMSCRIPTEN_KEEPALIVE const uint32_t* web_picture_rgba() {
    if (web.indices.empty()) return nullptr;
    convert_picture();
    return web.rgba.data();
}
EMSCRIPTEN_KEEPALIVE int web_picture_width() { return web.width; }
EMSCRIPTEN_KEEPALIVE int web_picture_height() { return web.height; }

// The pads latched at the last present: pad 1's mask in the low 16 bits,
// pad 2's in the high 16 bits.
EMSCRIPTEN_KEEPALIVE uint32_t web_latched_pads() {
    const frame_input& input = platform_input();
    return input.pads[0] | static_cast<uint32_t>(input.pads[1]) << 16;
}

}  // extern "C"
