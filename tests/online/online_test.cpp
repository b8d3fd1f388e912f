// Online play between two processes of the real program on this machine,
// over the loopback only: a level finished together over a simulated bad
// link with one picture on both sides (and in either side's recording
// played back), a peer killed mid-level reported within 5 seconds while the
// other side plays on, a join with another pack refused, and random bytes
// sent to the host's port changing nothing. Every wait is bounded.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_tool.h"
#include "tests/support/test_folder.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// One run of the program in the background, its output in a file.
struct process {
    pid_t pid = -1;
    fs::path log;

    // Starts vyk headless with args in dir; output to dir/name.log.
    void start(const fs::path& dir, const std::string& name, const std::vector<std::string>& args) {
        log = dir / (name + ".log");
        std::vector<std::string> words = {tool_path("vyk"), "--headless", "--save-dir", (dir / (name + "-save")).string()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const std::string cwd = dir.string();
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    int status = -1;  // once it has ended: its exit status (-1: it did not exit normally)

    // True while it runs; once it has ended, status holds how.
    bool running() {
        if (pid <= 0) return false;
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) != pid) return true;
        pid = -1;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return false;
    }
    // Waits up to limit for the end; the exit status, or -1 (then killed).
    int wait(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (!running()) return status;
            std::this_thread::sleep_for(20ms);
        }
        stop(SIGKILL);
        return -1;
    }
    void stop(int signal) {
        if (pid <= 0) return;
        kill(pid, signal);
        int raw = 0;
        waitpid(pid, &raw, 0);
        pid = -1;
    }
    std::string output() const { return slurp(log); }
    // Waits up to limit for text in the output; false when it did not come.
    bool wait_for(const std::string& text, std::chrono::milliseconds limit) const {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    ~process() { stop(SIGKILL); }
};

class Online : public ::testing::Test {
protected:
    void SetUp() override { dir = fresh_test_folder("vyk-online"); }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the host on any free port and returns the port it took.
    int start_host(process& host, std::vector<std::string> args, const std::string& pack = VYK_BINARY_DIR "/vyk.pak") {
        args.insert(args.begin(), {"-pak", pack, "--host", "0"});
        host.start(dir, "host", args);
        const std::string said = "waiting for a player on port ";
        EXPECT_TRUE(host.wait_for(said, 60s)) << host.output();
        const std::string out = host.output();
        const std::size_t at = out.find(said);
        return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + said.size());
    }

    fs::path dir;
};

// Datagrams that are not the game's: random bytes, and a game's message cut
// short, sent from a socket of its own to the host's port.
void send_noise(int port, int count) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::mt19937 random(1213);
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> bytes(1 + random() % 200);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        if (i % 3 == 0) bytes = {'V', 'N', static_cast<uint8_t>(1 + random() % 9), 1, 2};  // cut short
        sendto(s, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    close(s);
}

TEST_F(Online, TwoSidesFinishALevelOverABadLinkWithOnePictureAndNoiseChangesNothing) {
    const std::string link = "latency=100,jitter=20,loss=5";
    process host, joiner;
    const int port = start_host(host, {"--level", "data/levels/street.txt", "--autoplay", "--net-sim", link + ",seed=3",
                                       "--record", "host.rec", "--screenshot", "host.png"});
    ASSERT_GT(port, 0);
    send_noise(port, 60);  // while it waits
    joiner.start(dir, "joiner", {"-pak", VYK_BINARY_DIR "/vyk.pak", "--join", "127.0.0.1:" + std::to_string(port),
                                 "--autoplay", "--net-sim", link + ",seed=4", "--screenshot", "joiner.png"});
    ASSERT_TRUE(joiner.wait_for("Online: connected", 30s)) << joiner.output();
    send_noise(port, 60);  // while they play
    const int joiner_status = joiner.wait(400s);
    const int host_status = host.wait(60s);
    ASSERT_EQ(host_status, 0) << host.output();
    ASSERT_EQ(joiner_status, 0) << joiner.output();
    for (const process* p : {&host, &joiner}) {
        const std::string out = p->output();
        EXPECT_NE(out.find("Autoplay: data/levels/street.txt complete"), std::string::npos) << out;
        EXPECT_EQ(out.find("desync"), std::string::npos) << out;
        // The figures of the link, for the record.
        const std::size_t at = out.find("Online: level played");
        if (at != std::string::npos) std::printf("%s\n", out.substr(at, out.find('\n', at) - at).c_str());
    }
    // One state at the end on both sides (and in the recording played back).
    auto end_line = [](const std::string& out) {
        const std::size_t at = out.find("Online: the level ends at");
        return at == std::string::npos ? std::string("none") : out.substr(at, out.find('\n', at) - at);
    };
    EXPECT_NE(end_line(host.output()), "none") << host.output();
    EXPECT_EQ(end_line(host.output()), end_line(joiner.output()));
    const std::string picture = slurp(dir / "host.png");
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(picture == slurp(dir / "joiner.png")) << "the two sides end on different pictures";

    // The host's recording plays back offline to the same picture.
    run_result replay = run_command("cd '" + dir.string() + "' && timeout 300 '" + tool_path("vyk") +
                                        "' --headless -pak '" VYK_BINARY_DIR "/vyk.pak' --save-dir replay-save "
                                        "--replay host.rec --screenshot replay.png",
                                    dir);
    ASSERT_EQ(replay.status, 0) << replay.out;
    EXPECT_EQ(end_line(replay.out), end_line(host.output()));
    EXPECT_TRUE(picture == slurp(dir / "replay.png")) << "the recording plays back to another picture";
}

TEST_F(Online, APeerKilledMidLevelIsReportedWithinFiveSecondsAndTheOtherSidePlaysOn) {
    process host, joiner;
    // A link of 100 ms each way holds both sides to about the pace of a
    // real game, so the level is still on when the joiner goes.
    const int port = start_host(host, {"--level", "data/levels/street.txt", "--autoplay", "--net-sim", "latency=100"});
    ASSERT_GT(port, 0);
    joiner.start(dir, "joiner", {"-pak", VYK_BINARY_DIR "/vyk.pak", "--join", "127.0.0.1:" + std::to_string(port),
                                 "--autoplay", "--net-sim", "latency=100"});
    ASSERT_TRUE(joiner.wait_for("Online: connected", 30s)) << joiner.output();
    std::this_thread::sleep_for(3s);  // well into the level
    joiner.stop(SIGKILL);             // silent from here on
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(host.wait_for("the other player", 8s)) << host.output();
    const auto told = std::chrono::steady_clock::now();
    EXPECT_LE(told - killed, 5s);
    EXPECT_NE(host.output().find("Online: lost the other player: it went silent"), std::string::npos) << host.output();
    // Alone, the host plays on (the joiner's player has left the game, so its
    // fighter holds the view back no more), and still quits normally.
    // Alone it may win the level at once (it plays unpaced headless) or play
    // on: either way it ends normally.
    std::this_thread::sleep_for(2s);
    if (host.running()) kill(host.pid, SIGTERM);
    EXPECT_EQ(host.wait(30s), 0) << host.output();
    // The level's figures, from a level still in play (or just won).
    EXPECT_NE(host.output().find("Autoplay: data/levels/street.txt"), std::string::npos) << host.output();
    EXPECT_EQ(host.output().find("desync"), std::string::npos) << host.output();
}

TEST_F(Online, AJoinWithAnotherPackIsRefusedOnBothSides) {
    // The demo pack with one letter of the level order changed: a valid game,
    // but another one.
    std::string bytes = slurp(VYK_BINARY_DIR "/vyk.pak");
    const std::size_t at = bytes.find("Night-shift");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'n';
    std::ofstream(dir / "other.pak", std::ios::binary) << bytes;

    process host, joiner;
    const int port = start_host(host, {});
    ASSERT_GT(port, 0);
    joiner.start(dir, "joiner", {"-pak", (dir / "other.pak").string(), "--join", "127.0.0.1:" + std::to_string(port)});
    EXPECT_EQ(joiner.wait(30s), 1) << joiner.output();
    EXPECT_EQ(host.wait(30s), 1) << host.output();
    for (const process* p : {&host, &joiner})
        EXPECT_NE(p->output().find("plays another pack"), std::string::npos) << p->output();
}

}  // namespace
