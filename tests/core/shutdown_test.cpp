/*
 * Checks the shutdown path end to end. Shutdown must print the release sequence and throw
 * program_exit with status 1. exit_attempt must catch only a fatal end, while shutdown_normal
 * still passes through. The GameMain fixture runs game_main against the demo pack and a scripted
 * backend with a frame limit. It checks the start-up order and the normal quit, a font that fails
 * to load, a usage error, and "-res".
 */
#include <gtest/gtest.h>

#include "../support/capture.h"
#include "core/exit.h"
#include "gfx/bitmap.h"
#include "gfx/picture_source.h"
#include "gfx/screen.h"
#include "pak/pack.h"
#include "seam/save_dir.h"
#include "spine/startup.h"

namespace {

// What the capture holds between "Shutdown() called" and the repeated message, beginning with
// gsvga_shutdown's own line.
const char* const RELEASE_SEQUENCE =
    "TODO: gsvga_shutdown()\n"
    "Release level data...\n"
    "Release graphics data...\n"
    "Release game data...\n"
    "Release timer...\n"
    "Release input hardware...\n"
    "Release sound system...\n"
    "Done.\n\n";

TEST(Shutdown, PrintsTheReleaseSequenceAndEndsWithStatusOne) {
    console_capture capture;
    int status = -1;
    try {
        // The message is formatted printf-style. Its trailing "\n" plus the release's own newline
        // after "called: ..." gives the blank line in the expected text.
        Shutdown("Unable to load font #%d!\n", 2);
    } catch (const program_exit& end) {
        status = end.status;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(capture.text(), std::string("Shutdown() called: Unable to load font #2!\n\n") + RELEASE_SEQUENCE +
                                  "Unable to load font #2!\nTODO: gsvga_shutdown()\n");
}

TEST(Shutdown, IsSafeForResourcesNeverCreatedAndFreesThoseThatWere) {
    // One screen exists and the other is null, so the release must free one and skip the other.
    main_screen = screen_alloc(320, 240);
    video_screen = nullptr;
    console_capture capture;
    EXPECT_THROW(Shutdown("x"), program_exit);
    EXPECT_EQ(main_screen, nullptr);
    EXPECT_THROW(Shutdown("again"), program_exit);  // twice in a row: nothing left to free
}

// A fatal end inside an attempt ends only the attempt: nothing is released,
// the message comes back; a normal quit still ends the program.
TEST(Shutdown, AnAttemptCatchesTheFatalEndOnly) {
    main_screen = screen_alloc(320, 240);
    console_capture capture;
    std::string message;
    // An empty body succeeds. A fatal end returns false with its message, minus the trailing
    // newline.
    EXPECT_TRUE(exit_attempt([] {}, &message));
    EXPECT_FALSE(exit_attempt([] { Shutdown("Command '%s' not understood!\n", "spwan"); }, &message));
    EXPECT_EQ(message, "Command 'spwan' not understood!");
    EXPECT_NE(main_screen, nullptr);  // no release sequence ran
    EXPECT_EQ(capture.text(), "");
    // Nested: the inner attempt ends, the outer goes on.
    bool inner = true;
    // The inner attempt absorbs its fatal end, so the outer one still returns true.
    EXPECT_TRUE(exit_attempt([&] { inner = exit_attempt([] { Shutdown("inner"); }, &message); }, &message));
    EXPECT_FALSE(inner);
    // A normal quit escapes the attempt as program_exit and runs the release, which frees
    // main_screen.
    EXPECT_THROW(exit_attempt([] { shutdown_normal("bye"); }, &message), program_exit);
    EXPECT_EQ(main_screen, nullptr);  // the normal quit released everything
    // Outside every attempt a fatal end ends the program again.
    EXPECT_THROW(Shutdown("x"), program_exit);
}

// A picture served in place of the pack's: 32 x 32 with one opaque pixel.
pixel_bitmap* any_bitmap(const char*, const char*) {
    // Only pixel 0 is set, every other pixel is 0.
    pixel_bitmap* b = bitmap_alloc(32, 32);
    for (int i = 0; i < 32 * 32; ++i) b->pixels[i] = i == 0;
    return b;
}
// Serves no screen picture at all. With any_bitmap, this makes the first font fail to load in the
// test below.
pixel_screen* no_screen(const char*, const char*, uint8_t*) { return nullptr; }

class GameMain : public ::testing::Test {
protected:
    // Every test gets a reset scripted backend at 262.5 counts per present, a save directory under
    // the test temp dir, and the built pack opened as the system pack.
    void SetUp() override {
        scripted_backend::reset();
        scripted_backend::counts_per_present = 262.5;
        save_dir_set(::testing::TempDir() + "/vyk-gamemain");
        // The demo pack the build makes: fonts, sprites, sounds, models, levels.
        pack_system_open(VYK_BINARY_DIR "/vyk.pak", "vyk.pak");
    }
    void TearDown() override {
        platform_stop();
        picture_source_set(nullptr, nullptr);
        pack_system_close();
    }

    // Starts the platform with the frame limit and runs game_main with a program name in front,
    // returning the status of the program_exit that ends it. -1 marks a return, which game_main
    // never makes.
    int run(std::vector<const char*> args, long frames = 3) {
        platform_options options;
        options.frames = frames;
        start_platform(scripted_backend::get(), options);
        args.insert(args.begin(), "vyk");
        try {
            game_main(static_cast<int>(args.size()), args.data());
        } catch (const program_exit& end) {
            return end.status;
        }
        return -1;
    }
};

TEST_F(GameMain, RunsTheStartUpInOrderThenQuitsNormally) {
    console_capture capture;
    // The limit of three frames ends the title screen's run, and the game quits normally with
    // status 0.
    EXPECT_EQ(run({"--frames", "3"}), 0);
    const char* const lines[] = {
        "Vyk V1.0028, compile date: Sep 17 2004\n\n",
        "Screen allocation...\n", "Loading font...\n", "Timer init...\n",
        "Object engine init...\n", "Loading sprites...\n", "Loading models...\n",
        "Loading level order...\n", "Input init...\n", "Video mode...\n",
        "Shutdown() called: Vyk V1.0028, compile date: Sep 17 2004\n",
        "Release level data...\n", "Release sound system...\n", "Done.\n\n",
    };
    // Each line must appear after the previous match, so an omitted or reordered step fails the
    // test.
    std::size_t at = 0;
    for (const char* line : lines) {
        std::size_t found = capture.text().find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << capture.text();
        at = found + 1;
    }
    EXPECT_EQ(main_screen, nullptr);
}

TEST_F(GameMain, AMissingFontStopsTheStartUpWithTheFullReleaseSequence) {
    picture_source_set(no_screen, any_bitmap);
    console_capture capture;
    EXPECT_EQ(run({}), 1);
    const std::string& text = capture.text();
    const std::size_t stop = text.find("Shutdown() called: Unable to load font #1!\n");
    ASSERT_NE(stop, std::string::npos) << text;
    EXPECT_LT(text.find("Loading font...\n"), stop);
    // The start-up stopped at the fonts, so the timer step never printed.
    EXPECT_EQ(text.find("Timer init...\n"), std::string::npos);
    EXPECT_NE(text.find("Release graphics data...\n", stop), std::string::npos);
    EXPECT_NE(text.find("Done.\n\n", stop), std::string::npos);
}

TEST_F(GameMain, AUsageErrorEndsWithStatusOne) {
    console_capture capture;
    EXPECT_EQ(run({"-res", "640"}), 1);
    EXPECT_EQ(capture.text().rfind("Option '-res' not recognized or improperly used.\n", 0), 0u);
    // A usage error ends before Shutdown, so nothing of the release sequence is printed.
    EXPECT_EQ(capture.text().find("Shutdown()"), std::string::npos);
}

TEST_F(GameMain, ResPresentsTheVideoScreenScaledFromTheMainScreen) {
    console_capture capture;
    // With "-res 640 480" the frames are presented at the video screen's size, not at the main
    // screen's.
    EXPECT_EQ(run({"-res", "640", "480"}, 4), 0);
    video_frame shown = video_last_frame();
    EXPECT_EQ(shown.width, 640);
    EXPECT_EQ(shown.height, 480);
}

}  // namespace
