#include <gtest/gtest.h>

#include "../support/capture.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "gfx/picture_source.h"
#include "gfx/screen.h"
#include "pak/pack.h"
#include "platform/save_dir.h"

namespace {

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
        Shutdown("Unable to load font #%d!\n", 2);
    } catch (const program_exit& end) {
        status = end.status;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(capture.text(), std::string("Shutdown() called: Unable to load font #2!\n\n") + RELEASE_SEQUENCE +
                                  "Unable to load font #2!\nTODO: gsvga_shutdown()\n");
}

TEST(Shutdown, IsSafeForResourcesNeverCreatedAndFreesThoseThatWere) {
    main_screen = screen_alloc(320, 240);
    video_screen = nullptr;
    console_capture capture;
    EXPECT_THROW(Shutdown("x"), program_exit);
    EXPECT_EQ(main_screen, nullptr);
    EXPECT_THROW(Shutdown("again"), program_exit);  // twice in a row: nothing left to free
}

// No picture can be loaded.
pixel_screen* no_screen(const char*, const char*, uint8_t*) { return nullptr; }

// The start-up over the demo pack, which holds everything it loads.
class GameMain : public ::testing::Test {
protected:
    void SetUp() override {
        scripted_backend::reset();
        scripted_backend::counts_per_present = 262.5;
        save_dir_set(::testing::TempDir() + "/vyk-gamemain");
        pack_file file;
        int error = 0;
        std::string message;
        const std::string demo = std::string(VYK_BINARY_DIR) + "/vyk.pak";
        ASSERT_TRUE(pack_file_open_path(demo.c_str(), &file, &error)) << demo;
        ASSERT_TRUE(pack_system_open_from(file, demo.c_str(), pack_name, &message)) << message;
    }
    void TearDown() override {
        platform_stop();
        pack_system_close();
        picture_source_set(nullptr, nullptr);
    }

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
    EXPECT_EQ(run({"--frames", "3"}), 0);
    const char* const lines[] = {
        "Vyk V1.0028, compile date: Sep 17 2004\n\n",
        "Screen allocation...\n", "Loading font...\n", "Timer init...\n",
        "Object engine init...\n", "Loading sprites...\n", "Loading models...\n",
        "Loading level order...\n", "Input init...\n", "Video mode...\n",
        "Shutdown() called: Vyk V1.0028, compile date: Sep 17 2004\n",
        "Release level data...\n", "Release sound system...\n", "Done.\n\n",
    };
    std::size_t at = 0;
    for (const char* line : lines) {
        std::size_t found = capture.text().find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << capture.text();
        at = found + 1;
    }
    EXPECT_EQ(main_screen, nullptr);
}

TEST_F(GameMain, AMissingFontStopsTheStartUpWithTheFullReleaseSequence) {
    picture_source_set(no_screen, nullptr);
    console_capture capture;
    EXPECT_EQ(run({}), 1);
    const std::string& text = capture.text();
    const std::size_t stop = text.find("Shutdown() called: Unable to load font #1!\n");
    ASSERT_NE(stop, std::string::npos) << text;
    EXPECT_LT(text.find("Loading font...\n"), stop);
    EXPECT_EQ(text.find("Timer init...\n"), std::string::npos);
    EXPECT_NE(text.find("Release graphics data...\n", stop), std::string::npos);
    EXPECT_NE(text.find("Done.\n\n", stop), std::string::npos);
}

TEST_F(GameMain, AUsageErrorEndsWithStatusOne) {
    console_capture capture;
    EXPECT_EQ(run({"-res", "640"}), 1);
    EXPECT_EQ(capture.text().rfind("Option '-res' not recognized or improperly used.\n", 0), 0u);
    EXPECT_EQ(capture.text().find("Shutdown()"), std::string::npos);
}

TEST_F(GameMain, ResPresentsTheVideoScreenScaledFromTheMainScreen) {
    console_capture capture;
    EXPECT_EQ(run({"-res", "640", "480"}, 4), 0);
    video_frame shown = video_last_frame();
    EXPECT_EQ(shown.width, 640);
    EXPECT_EQ(shown.height, 480);
}

}  // namespace
