// The sync test as CI runs it: a demo level whose every frame is played
// again from 8 frames back and compared whole, under the autoplay fighters
// and under random presses of both players; and its usage errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "input/control.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class SyncTest : public ::testing::Test {
protected:
    void SetUp() override { dir = fresh_test_folder("vyk-synctest"); }
    void TearDown() override { fs::remove_all(dir); }

    run_result vyk(const std::string& args) {
        return run_command("cd '" + dir.string() + "' && timeout 300 '" + tool_path("vyk") +
                               "' --headless -pak '" VYK_BINARY_DIR "/vyk.pak' --save-dir '" +
                               (dir / "save").string() + "' " + args,
                           dir);
    }

    fs::path dir;
};

TEST_F(SyncTest, TwoAutoplayFightersFinishTheStreetWithEveryFramePlayedAgainAlike) {
    run_result r = vyk("--level data/levels/street.txt --autoplay 2 --synctest 8");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Autoplay: data/levels/street.txt complete in"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("sync test:"), std::string::npos) << r.out;
}

TEST_F(SyncTest, RandomPressesOfBothPlayersPlayAgainAlike) {
    // Both pads hold a random choice of the fight's buttons, changed every
    // few frames, for a minute of the street.
    std::mt19937 random(20261213);
    const uint16_t buttons[] = {PAD_BUTTON_LEFT,  PAD_BUTTON_RIGHT,  PAD_BUTTON_UP,     PAD_BUTTON_DOWN,
                                PAD_BUTTON_SQUARE, PAD_BUTTON_CROSS, PAD_BUTTON_TRIANGLE, PAD_BUTTON_START};
    std::ofstream out(dir / "random.txt");
    out << "vyk-replay 1\n";
    uint16_t pads[2] = {0, 0};
    for (int frame = 0; frame < 3600; ++frame) {
        for (uint16_t& pad : pads) {
            if (random() % 6 != 0) continue;
            pad = 0;
            for (uint16_t b : buttons)
                if (random() % 4 == 0 && (b != PAD_BUTTON_START || random() % 8 == 0)) pad |= b;
        }
        char line[64];
        std::snprintf(line, sizeof line, "%04x %04x 0 %u\n", pads[0], pads[1], replay_timer_at(frame));
        out << line;
    }
    out.close();
    run_result r = vyk("--level data/levels/street.txt --players 2 --replay random.txt --synctest 8");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("sync test:"), std::string::npos) << r.out;
}

TEST_F(SyncTest, ADistanceOutsideOneToEightIsAUsageError) {
    for (const char* distance : {"0", "9", "x"}) {
        run_result r = vyk(std::string("--synctest ") + distance + " --frames 1");
        EXPECT_EQ(r.status, 1) << distance;
        EXPECT_NE(r.out.find("Option '--synctest' not recognized or improperly used."), std::string::npos)
            << distance << r.out;
    }
}

}  // namespace
