#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/capture.h"
#include "core/exit.h"
#include "seam/replay.h"

namespace fs = std::filesystem;

namespace {

std::string temp_file(const std::string& name) {
    return (fs::path(::testing::TempDir()) /
            (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + name))
        .string();
}

void write_text(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(Replay, RecordedFramesReadBackExactly) {
    std::string path = temp_file("run.txt"), error;
    replay_file out;
    ASSERT_TRUE(replay_create(&out, path, &error)) << error;
    const frame_input frames[] = {{{0x0000, 0x0000}, 0, 0}, {{0x1040, 0x8000}, 1, 262}, {{0xFFFF, 0x0001}, 2, 65535},
                                  // F1's boxes, F4's spawn list and F5's reload, the last two at once
                                  {{0x0000, 0x0000}, FRAME_EVENT_DEBUG_BOXES, 1},
                                  {{0x0000, 0x0000}, FRAME_EVENT_SPAWN_LIST | FRAME_EVENT_RELOAD, 2}};
    for (const auto& f : frames) replay_write(&out, f);
    replay_close(&out);

    replay_file in;
    ASSERT_TRUE(replay_open(&in, path, &error)) << error;
    for (const auto& f : frames) {
        frame_input got{};
        ASSERT_EQ(replay_read(&in, &got, &error), 1) << error;
        EXPECT_EQ(got.pads[0], f.pads[0]);
        EXPECT_EQ(got.pads[1], f.pads[1]);
        EXPECT_EQ(got.events, f.events);
        EXPECT_EQ(got.timer, f.timer);
    }
    frame_input end{};
    EXPECT_EQ(replay_read(&in, &end, &error), 0);
    replay_close(&in);
}

TEST(Replay, MalformedFilesNameTheFileAndLine) {
    struct bad_case {
        const char* text;
        const char* expect;  // part of the message
    };
    const bad_case cases[] = {
        {"not a replay\n", "line 1: not a replay"},
        {"", "line 1: not a replay"},
        {"vyk-replay 1\n0000 0000 0 0\n0000 zz 0 0\n", "line 3: expected"},
        {"vyk-replay 1\n# comment\n\n10000 0000 0 0\n", "line 4: expected"},
        {"vyk-replay 1\n0000 0000 32 0\n", "line 2: expected"},  // no such event
        {"vyk-replay 1\n0000 0000 0 70000\n", "line 2: expected"},
        {"vyk-replay 1\n0000 0000 0 5 extra\n", "line 2: unexpected text"},
        {"vyk-replay 1\n0000 0000\n", "line 2: expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string path = temp_file("bad.txt"), error;
        write_text(path, c.text);
        replay_file in;
        frame_input f{};
        bool opened = replay_open(&in, path, &error);
        while (opened && error.empty() && replay_read(&in, &f, &error) == 1) {}
        replay_close(&in);
        EXPECT_NE(error.find("replay file '" + path + "' " + c.expect), std::string::npos) << error;
    }
}

TEST(Replay, AMalformedLineDuringPlayEndsWithStatusOne) {
    std::string path = temp_file("broken.txt");
    write_text(path, "vyk-replay 1\n0000 0000 0 0\nbroken\n");
    platform_options options;
    options.replay_path = path;
    start_platform(headless_backend(), options);
    console_capture capture;
    uint8_t pixels[320 * 240] = {};
    video_present(pixels);
    int status = -1;
    try {
        video_present(pixels);
    } catch (const program_exit& end) {
        status = end.status;
    }
    platform_stop();
    EXPECT_EQ(status, 1);
    EXPECT_NE(capture.text().find("line 3"), std::string::npos) << capture.text();
}

}  // namespace
