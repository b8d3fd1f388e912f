// A folder of loose files played with "-pak DIR": the demo taken out of its
// pack plays a replay exactly as the pack vykpak builds from the same folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "input/control.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class PlayFolder : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override { dir = fresh_test_folder("vyk-play-folder"); }
    void TearDown() override { fs::remove_all(dir); }

    run_result vyk(const std::string& pack, const std::string& args) {
        return run_command("cd '" + dir.string() + "' && timeout 120 '" + tool_path("vyk") + "' --headless -pak '" +
                               pack + "' --save-dir save " + args,
                           dir);
    }
};

TEST_F(PlayFolder, AReplayOnTheFolderAndOnThePackBuiltFromItGivesTheSamePicture) {
    ASSERT_EQ(run_tool("vykpak", "extract '" VYK_BINARY_DIR "/vyk.pak' '" + (dir / "game").string() + "'", dir).status,
              0);
    ASSERT_EQ(run_tool("vykpak", "build '" + (dir / "game").string() + "' '" + (dir / "game.pak").string() + "'", dir)
                  .status,
              0);
    // Walk right through the street's first entries, punching now and then.
    std::ofstream replay(dir / "walk.txt");
    replay << "vyk-replay 1\n";
    for (int i = 0; i < 400; ++i) {
        unsigned pad = PAD_BUTTON_RIGHT | (i % 40 < 4 ? PAD_BUTTON_SQUARE : 0);
        char line[64];
        std::snprintf(line, sizeof line, "%04x 0000 0 %u\n", pad, replay_timer_at(i));
        replay << line;
    }
    replay.close();

    const std::string args = "--level data/levels/street.txt --replay walk.txt --screenshot ";
    run_result folder = vyk("game", args + "folder.png");
    run_result pack = vyk("game.pak", args + "pack.png");
    ASSERT_EQ(folder.status, 0) << folder.out << folder.err;
    ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
    EXPECT_NE(folder.out.find("View 30: spawn '"), std::string::npos) << folder.out;  // past the first entries
    EXPECT_EQ(folder.out, pack.out);
    const std::string a = slurp(dir / "folder.png");
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == slurp(dir / "pack.png")) << "the folder's picture differs from the pack's";
}

}  // namespace
