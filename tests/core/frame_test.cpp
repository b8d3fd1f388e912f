/*
 * Checks how frame_update advances the game clock. A scripted backend moves the hardware timer a
 * set number of counts per present. The tests cover a slow frame being capped, a pause holding the
 * clock without catching up afterwards, and a completed level running at half speed. A second
 * group checks fade_step's values and that screen_fade_out takes about 160 presents and leaves the
 * palette restored. game_time and the level_play flags are reset around every test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "../support/capture.h"
#include "core/exit.h"
#include "core/game_clock.h"
#include "core/settings.h"
#include "core/timer.h"
#include "engine/level_play.h"
#include "game/fade.h"
#include "game/frame.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "spine/startup.h"

namespace {

class FrameLoop : public ::testing::Test {
protected:
    // Each test starts from a fresh scripted backend, default settings, a cleared 320 by 240 main
    // screen, game time 0, and an unpaused, uncompleted level with 1000 of level time.
    void SetUp() override {
        scripted_backend::reset();
        start_platform(scripted_backend::get());
        settings_defaults();
        main_screen = screen_alloc(320, 240);
        screen_clear(main_screen);
        timer_init();
        game_time = 0;
        level_play.game_paused = 0;
        level_play.level_complete = 0;
        level_play.level_time = 1000;
    }
    void TearDown() override {
        platform_stop();
        screen_free(main_screen);
        main_screen = nullptr;
        level_play.game_paused = 0;
        level_play.level_complete = 0;
    }
    // One frame after `counts` of the hardware timer.
    void frame(double counts, int in_level = 0) {
        // Sets how far the hardware timer moves by the time this frame presents.
        scripted_backend::counts_per_present = counts;
        frame_update(in_level, 0);
    }
};

TEST_F(FrameLoop, ASlowFrameRunsAtMostOneHundredTicks) {
    frame(2 * TIMER_COUNTS_PER_SECOND);  // this frame's present comes 2 seconds late
    EXPECT_EQ(game_time, 100u);          // 404 ticks due, 100 run
}

TEST_F(FrameLoop, PauseHoldsTheClockWithoutPilingUpTime) {
    // 60 frames of 262.5 counts run about 202 ticks, roughly 3.4 a frame.
    for (int i = 0; i < 60; ++i) frame(262.5);
    uint32_t before = game_time;
    EXPECT_NEAR(before, 202, 4);
    level_play.game_paused = 1;
    for (int i = 0; i < 120; ++i) frame(262.5);
    // 120 paused frames add no ticks.
    EXPECT_EQ(game_time, before);
    level_play.game_paused = 0;
    frame(262.5);
    // Unpausing runs about one frame's worth of ticks, not the time spent paused.
    EXPECT_LE(game_time - before, 4u);
}

TEST_F(FrameLoop, ACompletedLevelRunsAtHalfSpeed) {
    level_play.level_complete = 1;
    // 120 frames would run about 404 ticks at full speed; here they run about 200, and level_time
    // counts down by the same amount.
    for (int i = 0; i < 120; ++i) frame(262.5, 1);
    EXPECT_NEAR(game_time, 200, 4);
    EXPECT_NEAR(level_play.level_time, 1000 - 200, 4);
}

TEST(Fade, StepValuesFollowTheTable) {
    fade_step_values first = fade_step(0, 0, 0);
    EXPECT_EQ(first.gamma_red, 0);
    EXPECT_EQ(first.bright_red, 0);
    fade_step_values last = fade_step(63, 0, 0);
    EXPECT_EQ(last.gamma_red, 252);
    EXPECT_EQ(last.gamma_green, 0);
    EXPECT_EQ(last.bright_blue, -252);
    fade_step_values mid = fade_step(32, 40, -24);
    // At step 32 of 64, red gamma is 256 - 148 = 108 and blue keeps its 40; green brightness is
    // 116 - 256 = -140.
    EXPECT_EQ(mid.gamma_red, 256 - (296 * 32) / 64);
    EXPECT_EQ(mid.gamma_blue, 40);
    EXPECT_EQ(mid.bright_green, (232 * 32) / 64 - 256);
}

TEST_F(FrameLoop, FadeLastsAboutTwoPointSevenSecondsAndRestoresThePalette) {
    scripted_backend::counts_per_present = 262.5;
    for (int i = 0; i < 768; ++i) game_palette[i] = static_cast<uint8_t>(i * 7);
    game_settings.brightness = 16;
    screen_fade_out();
    // 64 steps at 24 a second is 2.67 s: about 160 presents at 60 Hz.
    EXPECT_NEAR(scripted_backend::presents, 160, 6);
    video_frame shown = video_last_frame();
    // Every 997th pixel is checked black after the fade. The palette shown afterwards is
    // game_palette at the set brightness of 16, sampled every 31st entry.
    for (int i = 0; i < 240 * 320; i += 997) EXPECT_EQ(shown.pixels[i], 0);
    for (int i = 0; i < 768; i += 31)
        EXPECT_EQ(shown.palette[i], palette_adjust_channel(game_palette[i], 0, 16)) << i;
}

}  // namespace
