// Runs the real program as a player or a script would, and checks what it
// prints, its exit status and the pictures it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

struct run_result {
    int status;
    std::string output;
};

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fresh_test_folder("vyk-e2e");
        // The smallest pack: no files, its last four bytes point at an empty directory.
        std::ofstream(dir / "empty.pak", std::ios::binary).write("\0\0\0\0", 4);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs vyk in the test folder with the given arguments (and environment).
    run_result run(const std::string& args, const std::string& env = "") {
        fs::path out = dir / "out.txt";
        std::string command = "cd '" + dir.string() + "' && " + env + " '" + VYK_BINARY_DIR + "/vyk' " + args +
                              " --save-dir '" + (dir / "save").string() + "' > '" + out.string() + "' 2>&1";
        int raw = std::system(command.c_str());
        run_result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(out)};
        return r;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
    const std::string demo_pack = VYK_BINARY_DIR "/vyk.pak";
};

TEST_F(Program, HeadlessRunPrintsStartUpAndShutdownInOrder) {
    run_result r = run("--headless --frames 30 -pak '" + demo_pack + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    const char* const lines[] = {
        "Vyk V1.0028, compile date: Sep 17 2004\n\n", "Screen allocation...\n", "Loading font...\n",
        "Timer init...\n", "Loading sounds...\n", "Object engine init...\n", "Loading sprites...\n", "Loading models...\n",
        "Loading level order...\n", "Input init...\n", "Video mode...\n", "Shutdown() called: Vyk V1.0028",
        "Release level data...\n", "Release graphics data...\n", "Release game data...\n",
        "Release timer...\n", "Release input hardware...\n", "Release sound system...\n", "Done.\n\n",
    };
    std::size_t at = 0;
    for (const char* line : lines) {
        std::size_t found = r.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << r.output;
        at = found + 1;
    }
}

TEST_F(Program, UsageErrorsEndWithStatusOne) {
    for (const char* args : {"-res 640", "-pak", "--bogus", "--frames", "-res abc def", "-res 320 0", "-res 0 240",
                             "--frames 99999999999999999999"}) {
        run_result r = run(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.output.rfind("Option '", 0), 0u) << r.output;
        EXPECT_NE(r.output.find("Avaliable options:\n"), std::string::npos);
    }
}

// A "-res" width below 4 makes a screen with no pixels: the run still counts
// its frames and ends (it once presented nothing and never reached the limit).
TEST_F(Program, AScreenWithoutPixelsStillEndsAtTheFrameLimit) {
    run_result r = run("--headless --frames 30 -res 3 240 -pak '" + demo_pack + "'", "timeout 120");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Release sound system...\n"), std::string::npos) << r.output;
}

// A quit signal ends a run without a frame limit normally, from the title.
TEST_F(Program, SigtermEndsTheProgramNormally) {
    fs::path out = dir / "out.txt";
    std::string command = "cd '" + dir.string() + "' && ('" + VYK_BINARY_DIR + "/vyk' --headless -pak '" + demo_pack +
                          "' --save-dir save > '" + out.string() + "' 2>&1 & pid=$!; sleep 3; kill -TERM $pid; " +
                          "timeout 60 tail --pid=$pid -f /dev/null; wait $pid)";
    int raw = std::system(command.c_str());
    int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::string output = read(out);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Release sound system...\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Thanks for playing!"), std::string::npos) << output;
}

// A pack path longer than the console's 255 characters opens, and the
// pack's own names keep their rules.
TEST_F(Program, LongPathsOpen) {
    fs::path deep = dir;
    while (deep.string().size() < 300) deep /= "a-folder-with-a-rather-long-name";
    fs::create_directories(deep);
    fs::copy_file(demo_pack, deep / "game.pak");
    run_result r = run("--headless --frames 10 -pak '" + (deep / "game.pak").string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Loading level order...\n"), std::string::npos) << r.output;
}

// The pair would empty the replay before it is read: refused, nothing touched.
TEST_F(Program, RecordingIntoTheReplayBeingReadIsRefused) {
    std::ofstream(dir / "run.txt") << "vyk-replay 1\n0000 0000 0 0\n";
    run_result r = run("--headless -pak '" + demo_pack + "' --replay run.txt --record ./run.txt");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("--record and --replay name the same file"), std::string::npos) << r.output;
    EXPECT_EQ(read(dir / "run.txt"), "vyk-replay 1\n0000 0000 0 0\n");
}

// Things a person can get wrong on the command line: each ends with status 1
// and one line on standard error that says what and where.
TEST_F(Program, BadPathsEndWithOneLineOnStandardError) {
    // A folder is read as the pack built from it, by the same rules for names.
    fs::create_directories(dir / "folder.pak");
    std::ofstream(dir / "folder.pak/a.txt") << "a";
    std::ofstream(dir / "folder.pak/A.TXT") << "A";
    std::ofstream(dir / "bad.pak") << "not a pack, no pointer at its end that fits";
    fs::create_directories(dir / "empty folder");
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"--headless -pak folder.pak",
         "vyk: folder.pak: 'folder.pak': \"A.TXT\" and \"a.txt\" are the same name to the engine; only the first "
         "can be opened; halting"},
        {"--headless --bogus", "vyk: Option '--bogus' not recognized or improperly used."},
        {"--headless -pak bad.pak", "vyk: bad.pak: invalid pak header pointer; halting"},
        {"--headless -pak 'empty folder'", "vyk: data/sprites/font: Unable to load font #1!"},
        {"--headless --frames 3 -pak '" + demo_pack + "' --screenshot no/such/folder/s.png",
         "vyk: cannot write 'no/such/folder/s.png': no folder 'no/such/folder'"},
        {"--headless --frames 3 -pak '" + demo_pack + "' --screenshot .", "vyk: cannot write '.': it is a folder"},
    };
    for (const auto& c : cases) {
        fs::path err = dir / "err.txt";
        std::string command = "cd '" + dir.string() + "' && '" + VYK_BINARY_DIR + "/vyk' " + c.args +
                              " --save-dir save > /dev/null 2> '" + err.string() + "'";
        int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << c.args;
        std::string text = read(err);
        EXPECT_EQ(text, std::string(c.says) + "\n") << c.args;
    }
}

TEST_F(Program, APackWithoutFontsStopsWithTheFullReleaseSequence) {
    run_result r = run("--headless --frames 5 -pak empty.pak");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("Shutdown() called: Unable to load font #1!\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Release sound system...\nDone.\n\nUnable to load font #1!\n"), std::string::npos)
        << r.output;
}

TEST_F(Program, AMissingPackNamesThePathTried) {
    run_result named = run("--headless --frames 5 -pak nowhere.pak");
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(named.output.find("nowhere.pak"), std::string::npos) << named.output;
}

TEST_F(Program, ARunRecordedInTheWindowReplaysHeadlessToTheSamePicture) {
    run_result window = run("-pak '" + demo_pack + "' --frames 40 --record run.txt --screenshot window.png",
                            // The system's graphics libraries keep allocations of
                            // their own past exit; leak checking stays on for our
                            // code in every other run.
                            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(window.status, 0) << window.output;
    run_result replay = run("--headless -pak '" + demo_pack + "' --replay run.txt --screenshot replay.png --record again.txt");
    ASSERT_EQ(replay.status, 0) << replay.output;
    std::string a = read(dir / "window.png"), b = read(dir / "replay.png");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the replayed picture differs";
    // The replayed run met exactly the recorded pads and timer readings.
    EXPECT_TRUE(read(dir / "run.txt") == read(dir / "again.txt"));
}

TEST_F(Program, AMalformedReplayIsRefusedNamingFileAndLine) {
    std::ofstream(dir / "bad.txt") << "vyk-replay 1\n0000 0000 0 12\n0000 0000 x 13\n";
    run_result r = run("--headless -pak empty.pak --replay bad.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("replay file 'bad.txt' line 3"), std::string::npos) << r.output;
}

TEST_F(Program, HeadlessScreenshotIsWritten) {
    run_result r = run("--headless -pak '" + demo_pack + "' --frames 3 --screenshot shot.png");
    EXPECT_EQ(r.status, 0) << r.output;
    std::string png = read(dir / "shot.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(Program, CheckPassesTheDemoPackAndRefusesAnEmptyOne) {
    run_result good = run("--check -pak '" + demo_pack + "'");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("No problems found."), std::string::npos) << good.output;
    run_result bad = run("--check -pak empty.pak");
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("data/models.txt"), std::string::npos) << bad.output;
}

}  // namespace
