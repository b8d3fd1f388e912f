// The window backend without a sound device: it says why, and still runs the
// mixer at the output's rate from its presents, dropping the sound, so that
// everything timed by the sound clock goes on as with a device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/sdl/sdl_backend.h"

namespace {

long mixed_frames = 0;
void counting_mixer(int16_t*, int16_t*, int frames) { mixed_frames += frames; }

TEST(SilentSound, WithoutADeviceTheMixerRunsAtTheOutputRate) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const platform_backend* backend = sdl_backend();
    std::string error;
    ASSERT_TRUE(backend->open(&error)) << error;
    ASSERT_NE(backend->sound_problem(), nullptr);
    EXPECT_NE(std::string(backend->sound_problem()).find("no-such-driver"), std::string::npos)
        << backend->sound_problem();

    mixed_frames = 0;
    backend->set_mixer(counting_mixer);
    uint8_t pixels[320 * 240] = {};
    uint8_t palette[768] = {};
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i) backend->present(pixels, 320, 240, palette, 0, 0);  // paced at 60 a second
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    backend->set_mixer(nullptr);
    backend->close();

    // Every frame of the time that passed was mixed (within a present's worth).
    EXPECT_NEAR(static_cast<double>(mixed_frames), seconds * PLATFORM_OUTPUT_RATE, PLATFORM_OUTPUT_RATE / 20.0);
    EXPECT_GT(mixed_frames, 0);
}

}  // namespace
