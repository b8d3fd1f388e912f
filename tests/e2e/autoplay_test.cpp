// The autoplay fighter plays the first level of the demo headless to its end,
// and the run it recorded replays to the same picture; played through every
// level of the demo, it meets no knife, shot or star from outside the view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class Autoplay : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fresh_test_folder("vyk-autoplay");
    }
    void TearDown() override { fs::remove_all(dir); }

    run_result vyk(const std::string& args, const std::string& pack = VYK_BINARY_DIR "/vyk.pak") {
        return run_command("cd '" + dir.string() + "' && timeout 120 '" + tool_path("vyk") + "' --headless -pak '" +
                               pack + "' --save-dir '" + (dir / "save").string() + "' " + args,
                           dir);
    }

    // The level files of the demo's level order, in order.
    static std::vector<std::string> demo_levels() {
        std::ifstream in(VYK_SOURCE_DIR "/demo/data/levels.txt");
        std::vector<std::string> levels;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string command, path;
            if (words >> command >> path && command == "file") levels.push_back(path);
        }
        return levels;
    }

    // One level played by the autoplay fighter: whether it was won, and how
    // many missiles flew from an enemy outside the view (-1: no figures).
    struct missile_figures {
        bool complete;
        int unseen;
    };
    missile_figures play(const std::string& level, const std::string& pack = VYK_BINARY_DIR "/vyk.pak") {
        run_result r = vyk("--level " + level + " --autoplay --frames 30000", pack);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        static const std::regex figures("Autoplay: \\S+ (complete in|lost after|stopped after) .*, missiles [0-9]+ "
                                        "\\(([0-9]+) from outside the view\\)\n");
        std::smatch m;
        if (!std::regex_search(r.out, m, figures)) {
            ADD_FAILURE() << "no figures for " << level << ":\n" << r.out;
            return {false, -1};
        }
        return {m[1] == "complete in", std::stoi(m[2])};
    }

    // The frames of a replay file: its lines other than the header and comments.
    static long frames_of(const fs::path& replay) {
        std::ifstream in(replay);
        std::string line;
        long frames = 0;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#' && line.rfind("vyk-replay", 0) != 0) ++frames;
        return frames;
    }

    fs::path dir;
};

TEST_F(Autoplay, FinishesTheStreetAndItsRecordingReplaysToTheSamePicture) {
    const std::string level = "--level data/levels/street.txt ";
    run_result played = vyk(level + "--autoplay --record run.txt");
    ASSERT_EQ(played.status, 0) << played.out << played.err;
    EXPECT_NE(played.out.find(": level complete\n"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("Autoplay: data/levels/street.txt complete in "), std::string::npos) << played.out;

    // Stopped a little before its end (the boss lies beaten, the picture not
    // yet faded), the replay and the fighter itself show the same picture.
    const long frames = frames_of(dir / "run.txt");
    ASSERT_GT(frames, 200);
    const std::string stop = "--frames " + std::to_string(frames - 100) + " ";
    run_result replayed = vyk(level + "--replay run.txt " + stop + "--screenshot replayed.png");
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find(": level complete\n"), std::string::npos) << replayed.out;
    run_result again = vyk(level + "--autoplay " + stop + "--screenshot again.png");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    const std::string picture = slurp(dir / "replayed.png");
    EXPECT_FALSE(picture.empty());
    EXPECT_TRUE(picture == slurp(dir / "again.png")) << "the replayed picture differs";
}

TEST_F(Autoplay, OptionTakesOneOrTwoPlayersAndPlaysFromTheTitle) {
    // From the title it presses start now and then; a run of frames ends
    // normally with the hook installed.
    run_result title = vyk("--autoplay --frames 400");
    EXPECT_EQ(title.status, 0) << title.out << title.err;
    // Two fighters: both players are in the level and the figures are one line.
    run_result two = vyk("--level data/levels/harbour.txt --autoplay 2 --frames 600");
    EXPECT_EQ(two.status, 0) << two.out << two.err;
    EXPECT_NE(two.out.find("Autoplay: data/levels/harbour.txt stopped after "), std::string::npos) << two.out;
    run_result bad = vyk("--autoplay 3 --frames 10");
    EXPECT_EQ(bad.status, 1) << bad.out;
}

TEST_F(Autoplay, NoEnemyThrowsOrShootsFromOutsideTheViewInAnyDemoLevel) {
    const std::vector<std::string> levels = demo_levels();
    ASSERT_EQ(levels.size(), 5u);
    for (const std::string& level : levels) {
        const missile_figures f = play(level);
        EXPECT_TRUE(f.complete) << level;
        EXPECT_EQ(f.unseen, 0) << level;
    }

    // The street without its "keepinview" line: knives fly from outside.
    const fs::path files = dir / "files";
    ASSERT_EQ(run_tool("vykpak", "extract '" VYK_BINARY_DIR "/vyk.pak' '" + files.string() + "'", dir).status, 0);
    const fs::path street = files / "data/levels/street.txt";
    std::string text = slurp(street);
    const std::size_t at = text.find("\nkeepinview 1\n");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, std::string("\nkeepinview 1").size());
    std::ofstream(street, std::ios::binary) << text;
    const fs::path pack = dir / "off.pak";
    ASSERT_EQ(run_tool("vykpak", "build '" + files.string() + "' '" + pack.string() + "'", dir).status, 0);
    EXPECT_GT(play("data/levels/street.txt", pack.string()).unseen, 0);
}

}  // namespace
