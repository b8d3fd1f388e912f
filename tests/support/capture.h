#pragma once
// Test support: console capture and a headless platform with a test-driven
// backend (pads and timer set by the test).

#include <string>

#include "core/console.h"
#include "gfx/video.h"
#include "platform/headless/headless.h"
#include "seam/platform.h"

// Collects console text while alive.
class console_capture {
public:
    console_capture() { console_set_sink(&console_capture::collect, this); }
    ~console_capture() { console_set_sink(nullptr, nullptr); }
    const std::string& text() const { return text_; }
    void clear() { text_.clear(); }

private:
    static void collect(void* user, const char* text, std::size_t length) {
        static_cast<console_capture*>(user)->text_.append(text, length);
    }
    std::string text_;
};

// A backend whose timer and pads the test sets; counts presents.
struct scripted_backend {
    static inline uint16_t timer = 0;
    static inline uint16_t pads[2] = {0, 0};
    static inline uint8_t events = 0;
    static inline int presents = 0;
    // Counts added to the timer at every present (0: the test moves it).
    static inline double counts_per_present = 0;
    static inline double clock = 0;
    // Run at every present, after the count (nullptr: nothing): a test acts
    // on the game from inside a frame.
    static inline void (*on_present)() = nullptr;

    static const platform_backend* get() {
        static const platform_backend backend = {
            "scripted",
            [](std::string*) { return true; },
            [] {},
            [](const uint8_t*, int, int, const uint8_t*, int, int) {
                ++presents;
                clock += counts_per_present;
                timer = static_cast<uint16_t>(static_cast<long long>(clock));
                if (on_present) on_present();
            },
            [](frame_input* in) {
                in->pads[0] = pads[0];
                in->pads[1] = pads[1];
                in->events = events;
            },
            [] { return timer; },
            [](platform_mixer_fn) {},
            [](float) {},
            [](int, int) {},
            []() -> const char* { return nullptr; },
        };
        return &backend;
    }
    static void reset() {
        timer = 0;
        pads[0] = pads[1] = 0;
        events = 0;
        presents = 0;
        counts_per_present = 0;
        clock = 0;
        on_present = nullptr;
    }
};

// Starts the given backend with options (fails the test on error).
inline void start_platform(const platform_backend* backend, platform_options options = {}) {
    std::string error;
    video_init();
    if (!platform_start(backend, options, &error)) throw std::runtime_error(error);
}
