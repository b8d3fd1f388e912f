// F5 as a game maker uses it: the demo played from a folder, its level file
// edited while the game runs, then F5 pressed. The run is driven by a replay
// fed through a pipe, so the edit lands between two known frames: the game
// waits for each frame's line, and the test edits the file once the game
// has shown that the level is loaded.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "input/control.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int FRAMES_BEFORE = 60;  // enough for the start-up and the level's first frames
const char* const LEVEL = "data/levels/street.txt";

// The game, running headless on the folder, its replay fed frame by frame.
class fed_run {
  public:
    fed_run(const fs::path& dir, const std::string& game) {
        // A game that ended early must fail the test, not end it on a write.
        std::signal(SIGPIPE, SIG_IGN);
        fifo_ = dir / "replay.fifo";
        mkfifo(fifo_.c_str(), 0600);
        const std::string command = "cd '" + dir.string() + "' && timeout 120 '" + tool_path("vyk") +
                                    "' --headless -pak '" + game + "' --save-dir save --level " + LEVEL +
                                    " --replay replay.fifo 2>&1";
        out_ = popen(command.c_str(), "r");
        // The game opens the pipe once it has started; until then no reader is there.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int fd = -1;
        while (out_ && (fd = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK)) < 0 &&
               std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (fd >= 0) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            feed_ = fdopen(fd, "w");
            std::fputs("vyk-replay 1\n", feed_);
        }
    }
    ~fed_run() { finish(); }
    bool started() const { return feed_ != nullptr; }

    // The next frame's line: player 1's pad and the frame's events.
    void frame(uint16_t pad, int events = 0) {
        if (!feed_) return;
        std::fprintf(feed_, "%04x 0000 %d %u\n", pad, events, replay_timer_at(frames_++));
        std::fflush(feed_);
    }
    // Reads the game's console until a line starting with prefix (true) or
    // its end (false).
    bool wait_for(const std::string& prefix) {
        char line[4096];
        while (out_ && std::fgets(line, sizeof line, out_)) {
            text_ += line;
            if (std::string(line).rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    // Ends the replay and waits for the game: its exit status.
    int finish() {
        if (feed_) std::fclose(feed_);
        feed_ = nullptr;
        if (!out_) return status_;
        wait_for("\x01");  // everything up to the end
        int raw = pclose(out_);
        out_ = nullptr;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }
    const std::string& text() const { return text_; }

  private:
    fs::path fifo_;
    std::FILE* out_ = nullptr;
    std::FILE* feed_ = nullptr;
    int frames_ = 0;
    int status_ = -1;
    std::string text_;
};

class Reload : public ::testing::Test {
  protected:
    fs::path dir;
    std::string level_text;
    void SetUp() override {
        dir = fresh_test_folder("vyk-reload-e2e");
        ASSERT_EQ(run_tool("vykpak", "extract '" VYK_BINARY_DIR "/vyk.pak' '" + (dir / "game").string() + "'", dir)
                      .status,
                  0);
        level_text = slurp(dir / "game" / LEVEL);
        ASSERT_NE(level_text.find("spawn Cat\n"), std::string::npos);
        ASSERT_NE(level_text.find("spawn Hook\n"), std::string::npos);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays the street until its first entry came, replaces from with to in
    // its level file, presses F5 and walks right for frames frames.
    std::string edit_and_reload(const std::string& from, const std::string& to, int frames, int* status) {
        fed_run run(dir, (dir / "game").string());
        EXPECT_TRUE(run.started());
        for (int i = 0; i < FRAMES_BEFORE; ++i) run.frame(0);
        EXPECT_TRUE(run.wait_for("View 0: spawn 'Cat'")) << run.text();
        std::string edited = level_text;
        edited.replace(edited.find(from), from.size(), to);
        std::ofstream(dir / "game" / LEVEL, std::ios::binary) << edited;
        run.frame(0, 16);  // F5
        for (int i = 0; i < frames; ++i) run.frame(PAD_BUTTON_RIGHT);
        *status = run.finish();
        return run.text();
    }

    // The 1-based number of the line of the level file that holds text.
    int line_of(const std::string& text) const {
        const std::string before = level_text.substr(0, level_text.find(text));
        return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    }
};

TEST_F(Reload, AnEditedLevelIsPlayedFromItsStartAfterF5) {
    int status = -1;
    const std::string out = edit_and_reload("spawn Cat\n", "spawn Dirk\n", 30, &status);
    EXPECT_EQ(status, 0) << out;
    const std::size_t reloaded = out.find("Reloaded 'data/levels/street.txt'\n");
    ASSERT_NE(reloaded, std::string::npos) << out;
    // The level starts again with the edited list: Dirk where the cat was.
    EXPECT_NE(out.find("View 0: spawn 'Dirk'", reloaded), std::string::npos) << out;
    EXPECT_EQ(out.find("spawn 'Cat'", reloaded), std::string::npos) << out;
}

TEST_F(Reload, ABrokenEditIsNamedAndTheOldLevelPlaysOn) {
    int status = -1;
    const std::string out = edit_and_reload("spawn Hook\n", "spwan Hook\n", 400, &status);
    EXPECT_EQ(status, 0) << out;  // the game went on to the end of its replay
    const std::string says = "Not reloaded: data/levels/street.txt:" + std::to_string(line_of("spawn Hook\n")) +
                             ": Command 'spwan' not understood!\n";
    const std::size_t failed = out.find(says);
    ASSERT_NE(failed, std::string::npos) << out;
    // The level as it was loaded goes on where it was: Hook still comes.
    EXPECT_NE(out.find("View 60: spawn 'Hook'", failed), std::string::npos) << out;
    EXPECT_EQ(out.find("Shutdown() called: Command"), std::string::npos) << out;
}

}  // namespace
