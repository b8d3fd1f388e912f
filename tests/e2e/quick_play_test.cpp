// Quick play as a game maker uses it: one level of the pack played at once
// with "--level", driven headless by replays; the spawn list's trace on the
// console shows where the view was when each entry came in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "input/control.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class QuickPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fresh_test_folder("vyk-quick");
    }
    void TearDown() override { fs::remove_all(dir); }

    // A replay of `frames` presents at 60 a second with player 1's pad
    // holding `pad` throughout, and the frames' events where events_at says
    // (frame number, events).
    fs::path write_replay(const std::string& name, int frames, uint16_t pad,
                          const std::vector<std::pair<int, int>>& events_at = {}) {
        fs::path path = dir / name;
        std::ofstream out(path);
        out << "vyk-replay 1\n";
        for (int i = 0; i < frames; ++i) {
            int events = 0;
            for (const auto& [frame, e] : events_at)
                if (frame == i) events = e;
            char line[64];
            std::snprintf(line, sizeof line, "%04x 0000 %d %u\n", pad, events, replay_timer_at(i));
            out << line;
        }
        return path;
    }

    // A plain player of `frames` presents: it holds right all the way and
    // taps attack (held two presents) once every `every` presents.
    fs::path write_plain_player(const std::string& name, int frames, int every) {
        fs::path path = dir / name;
        std::ofstream out(path);
        out << "vyk-replay 1\n";
        for (int i = 0; i < frames; ++i) {
            const unsigned pad = PAD_BUTTON_RIGHT | (i % every < 2 ? PAD_BUTTON_SQUARE : 0);
            char line[64];
            std::snprintf(line, sizeof line, "%04x 0000 0 %u\n", pad, replay_timer_at(i));
            out << line;
        }
        return path;
    }

    // vyk headless on pack with args (the settings kept in the test folder).
    run_result vyk(const std::string& args, const std::string& pack = VYK_BINARY_DIR "/vyk.pak") {
        return run_command("cd '" + dir.string() + "' && timeout 120 '" + tool_path("vyk") + "' --headless -pak '" +
                               pack + "' --save-dir '" + (dir / "save").string() + "' " + args,
                           dir);
    }

    // The "View" lines of the trace, in order.
    static std::vector<std::string> trace(const std::string& out) {
        std::vector<std::string> lines;
        std::size_t at = 0;
        while ((at = out.find("View ", at)) != std::string::npos) {
            if (at == 0 || out[at - 1] == '\n') lines.push_back(out.substr(at, out.find('\n', at) - at));
            at += 5;
        }
        return lines;
    }

    fs::path dir;
};

TEST_F(QuickPlay, AVerticalLevelAdvancesByItselfSpawnsItsEntriesAndHoldsAtTheWait) {
    write_replay("idle.txt", 300, 0);
    run_result r = vyk("--level data/levels/shaft.txt --replay idle.txt --screenshot a.png");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> expected = {"View 40: spawn 'Dirk'", "View 60: spawn 'Hook'", "View 100: wait"};
    EXPECT_EQ(trace(r.out), expected) << r.out;
    EXPECT_NE(r.out.find("Shutdown() called: Vyk V1.0028"), std::string::npos);

    // The same replay draws the same last picture.
    run_result again = vyk("--level data/levels/shaft.txt --replay idle.txt --screenshot b.png");
    ASSERT_EQ(again.status, 0);
    const std::string a = slurp(dir / "a.png");
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == slurp(dir / "b.png")) << "the replayed picture differs";
}

TEST_F(QuickPlay, TheViewFollowsTheHeroWalkingRightAndRecordedRunsReplay) {
    // Bruno walks 0.8 pixels every 2 ticks: from x 20 he takes the view past
    // 60 (x 220) in about 150 frames; the first enemy only arrives later.
    write_replay("walk.txt", 170, PAD_BUTTON_RIGHT);
    run_result r = vyk("--level data/levels/street.txt --replay walk.txt --record again.txt --screenshot a.png");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> expected = {"View 0: spawn 'Cat'", "View 30: spawn 'Hook'",
                                               "View 60: spawn 'Hook'"};
    EXPECT_EQ(trace(r.out), expected) << r.out;

    run_result replayed = vyk("--level data/levels/street.txt --replay again.txt --screenshot b.png");
    ASSERT_EQ(replayed.status, 0);
    EXPECT_EQ(trace(replayed.out), expected);
    EXPECT_TRUE(slurp(dir / "a.png") == slurp(dir / "b.png")) << "the replayed picture differs";
}

// A run of two autoplay fighters recorded for 300 frames: its replay ends
// on that frame's picture, with the options given again or taken from the
// file's header; options that differ from the header are refused.
TEST_F(QuickPlay, ARecordedRunReplaysToItsOwnLastPictureWithTheLevelHeroAndPlayersItRecorded) {
    run_result recorded =
        vyk("--level data/levels/harbour.txt --autoplay 2 --frames 300 --record run.txt --screenshot recorded.png");
    ASSERT_EQ(recorded.status, 0) << recorded.out << recorded.err;
    EXPECT_EQ(slurp(dir / "run.txt").rfind("vyk-replay 2\nlevel data/levels/harbour.txt\nplayers 2\n", 0), 0u);
    const std::string picture = slurp(dir / "recorded.png");
    ASSERT_FALSE(picture.empty());

    for (const char* args : {"--level data/levels/harbour.txt --players 2", ""}) {
        run_result replayed = vyk(std::string(args) + " --replay run.txt --screenshot replayed.png");
        ASSERT_EQ(replayed.status, 0) << args << "\n" << replayed.out << replayed.err;
        EXPECT_TRUE(slurp(dir / "replayed.png") == picture) << "the replayed picture differs with '" << args << "'";
        fs::remove(dir / "replayed.png");
    }

    struct mismatch {
        const char* args;
        const char* message;
    };
    const mismatch mismatches[] = {
        {"--level data/levels/street.txt", "was recorded with --level data/levels/harbour.txt, not with --level "
                                           "data/levels/street.txt"},
        {"--level data/levels/harbour.txt --players 1", "was recorded with --players 2, not with --players 1"},
        {"--level data/levels/harbour.txt --hero Kira", "was recorded with the first selectable hero, not with "
                                                        "--hero Kira"},
    };
    for (const mismatch& m : mismatches) {
        run_result refused = vyk(std::string(m.args) + " --replay run.txt");
        EXPECT_EQ(refused.status, 1) << m.args;
        EXPECT_NE(refused.err.find("replay file 'run.txt' " + std::string(m.message)), std::string::npos)
            << m.args << "\n" << refused.err;
    }
}

TEST_F(QuickPlay, TwoPlayersOrANamedHeroPlayTheLevel) {
    for (const char* args : {"--players 2", "--hero kira", "--hero Kira --players 2"}) {
        run_result r = vyk(std::string("--level data/levels/harbour.txt --frames 60 ") + args);
        EXPECT_EQ(r.status, 0) << args << "\n" << r.out;
    }
}

TEST_F(QuickPlay, AnUnknownLevelOrHeroIsNamedAndEndsWithStatusOne) {
    struct bad_case {
        const char* args;
        const char* message;
    };
    const bad_case cases[] = {
        {"--level data/levels/nowhere.txt", "Quick play: level 'data/levels/nowhere.txt' is not in the pack"},
        // The pack's levels that end alike are suggested, and the heroes listed.
        {"--level street.txt", "Quick play: level 'street.txt' is not in the pack; did you mean "
                               "'data/levels/street.txt'?"},
        {"--level data/levels/stret.txt", "did you mean 'data/levels/street.txt'?"},
        {"--level data/levels/street.txt --hero Nobody",
         "Quick play: unknown hero 'Nobody'; the heroes are Bruno and Kira"},
        {"--level data/levels/street.txt --hero Brno",
         "unknown hero 'Brno'; did you mean 'Bruno'? The heroes are Bruno and Kira"},
        {"--level data/levels/street.txt --hero Dirk", "Quick play: unknown hero 'Dirk'"},  // an enemy
    };
    for (const bad_case& c : cases) {
        run_result r = vyk(std::string(c.args) + " --frames 60");
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

// F4 shows the spawn list over the level and changes nothing else: shown
// and hidden again, the run ends on the picture of a run without it.
TEST_F(QuickPlay, TheSpawnListIsDrawnOverTheLevelAndChangesNothingElse) {
    const int F4 = 8;
    write_replay("plain.txt", 500, PAD_BUTTON_RIGHT);
    write_replay("shown.txt", 500, PAD_BUTTON_RIGHT, {{100, F4}});
    write_replay("hidden.txt", 500, PAD_BUTTON_RIGHT, {{100, F4}, {300, F4}});
    const std::string level = "--level data/levels/street.txt ";
    run_result plain = vyk(level + "--replay plain.txt --screenshot plain.png");
    run_result shown = vyk(level + "--replay shown.txt --screenshot shown.png");
    run_result hidden = vyk(level + "--replay hidden.txt --screenshot hidden.png");
    ASSERT_EQ(plain.status, 0) << plain.out;
    EXPECT_EQ(shown.out, plain.out);
    EXPECT_EQ(hidden.out, plain.out);
    EXPECT_GE(trace(plain.out).size(), 4u) << plain.out;
    const std::string picture = slurp(dir / "plain.png");
    EXPECT_FALSE(picture.empty());
    EXPECT_TRUE(slurp(dir / "hidden.png") == picture) << "hiding the list again left the picture changed";
    EXPECT_FALSE(slurp(dir / "shown.png") == picture) << "the list did not show";
}

TEST_F(QuickPlay, TheEndOfTheLevelEndsTheProgramNormally) {
    // The demo pack with one more level: a street without a spawn list,
    // complete at its first level tick.
    const fs::path files = dir / "files";
    ASSERT_EQ(run_tool("vykpak", "extract '" VYK_BINARY_DIR "/vyk.pak' '" + files.string() + "'", dir).status, 0);
    std::ofstream(files / "data/levels/empty.txt")
        << "panel data/levels/street/panela none none\norder aaaa\nmusic data/music/street.vyk\n";
    const fs::path pack = dir / "more.pak";
    ASSERT_EQ(run_tool("vykpak", "build '" + files.string() + "' '" + pack.string() + "'", dir).status, 0);

    run_result r = vyk("--level data/levels/empty.txt", pack.string());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> expected = {"View 0: level complete"};
    EXPECT_EQ(trace(r.out), expected);
    EXPECT_NE(r.out.find("Shutdown() called: Vyk V1.0028"), std::string::npos);
}

TEST_F(QuickPlay, APlainPlayerWhoOnlyWalksRightAndAttacksGetsPastTheStreetsMiddle) {
    // Six minutes of walking right and attacking six times a second, with
    // either hero: neither steps aside, jumps or turns round, yet each gets
    // the view's middle past the middle of the street before its lives run
    // out (the console tells the level's size and where the view was when it
    // was lost).
    write_plain_player("plain.txt", 6 * 60 * 60, 10);
    for (const char* hero : {"Bruno", "Kira"}) {
        SCOPED_TRACE(hero);
        run_result r = vyk(std::string("--level data/levels/street.txt --replay plain.txt --hero ") + hero);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        int panels = 0, width = 0;
        const std::size_t at = r.out.find("Level data/levels/street.txt: ");
        ASSERT_NE(at, std::string::npos) << r.out;
        ASSERT_EQ(std::sscanf(r.out.c_str() + at, "Level data/levels/street.txt: %d panels, %d pixels", &panels,
                              &width),
                  2);
        const std::vector<std::string> lines = trace(r.out);
        ASSERT_FALSE(lines.empty());
        int view = -1;
        ASSERT_EQ(std::sscanf(lines.back().c_str(), "View %d:", &view), 1) << lines.back();
        EXPECT_GE(view + 160, width / 2) << lines.back() << " of a street " << width << " pixels long";
    }
}

}  // namespace
