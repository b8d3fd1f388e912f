/*
 * Tests the text replay file by recording frames and a setup, then reading them back through the
 * same module. replay_create writes the setup, replay_write adds one line per frame, and
 * replay_close finishes the file. On the other side, replay_open reads the version and setup, then
 * replay_more and replay_read walk the frames in order. replay_apply_setup weighs the command
 * line's level, hero and players against what the file recorded. Other tests feed hand-written
 * files to check version 1 input, refused names and the exact file-and-line error messages, and
 * one test runs a broken file through the headless platform.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/capture.h"
#include "core/exit.h"
#include "seam/replay.h"

namespace fs = std::filesystem;

namespace {

// Prefixes the file name with the running test's name, so tests using the same short name never
// share a file. For example, "run.txt" becomes
// "<temp>/RecordedFramesAndSetupReadBackExactly-run.txt"; cases inside one test reuse and
// overwrite that path.
std::string temp_file(const std::string& name) {
    return (fs::path(::testing::TempDir()) /
            (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + name))
        .string();
}

// The temporary stream is flushed and closed at the end of the statement, so the whole text is on
// disk before any replay_open reads it.
void write_text(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(Replay, RecordedFramesAndSetupReadBackExactly) {
    // Three setups: an empty one for a run from the title, a level with no hero and two players,
    // and a path with a space plus a hero, so a space inside a name must survive the round trip.
    const replay_setup setups[] = {{}, {"data/levels/harbour.txt", "", 2}, {"data/levels/a b.txt", "Kira", 1}};
    for (const replay_setup& setup : setups) {
        SCOPED_TRACE(setup.level);
        std::string path = temp_file("run.txt"), error;
        replay_file out;
        ASSERT_TRUE(replay_create(&out, path, setup, &error)) << error;
        // Every event bit alone and all at once.
        const frame_input frames[] = {{{0x0000, 0x0000}, 0, 0},
                                      {{0x1040, 0x8000}, FRAME_EVENT_BACK, 262},
                                      {{0xFFFF, 0x0001}, FRAME_EVENT_QUIT, 65535},
                                      {{0x0000, 0x0000}, FRAME_EVENT_DEBUG_BOXES, 1},
                                      {{0x0000, 0x0000}, FRAME_EVENT_SPAWN_LIST, 2},
                                      {{0x0000, 0x0000}, FRAME_EVENT_RELOAD, 3},
                                      {{0x0000, 0x0000}, FRAME_EVENT_NET_FIGURES, 4},
                                      {{0x0000, 0x0000}, FRAME_EVENT_ALL, 5}};
        // Writing and closing must finish before the file is reopened for reading.
        for (const auto& f : frames) replay_write(&out, f);
        replay_close(&out);

        replay_file in;
        ASSERT_TRUE(replay_open(&in, path, &error)) << error;
        EXPECT_EQ(in.version, 2);
        EXPECT_EQ(in.setup.level, setup.level);
        // A hero is expected back only when a level was recorded; with no level, the file gives an
        // empty hero.
        EXPECT_EQ(in.setup.hero, setup.level.empty() ? "" : setup.hero);
        if (!setup.level.empty()) {
            EXPECT_EQ(in.setup.players, setup.players);
        }
        for (const auto& f : frames) {
            // The last frame is known as the last once it is read.
            EXPECT_TRUE(replay_more(&in));
            frame_input got{};
            ASSERT_EQ(replay_read(&in, &got, &error), 1) << error;
            EXPECT_EQ(got.pads[0], f.pads[0]);
            EXPECT_EQ(got.pads[1], f.pads[1]);
            EXPECT_EQ(got.events, f.events);
            EXPECT_EQ(got.timer, f.timer);
        }
        // Once the last frame has been read, replay_more turns false and a further replay_read
        // returns 0.
        EXPECT_FALSE(replay_more(&in));
        frame_input end{};
        EXPECT_EQ(replay_read(&in, &end, &error), 0);
        replay_close(&in);
    }
}

TEST(Replay, AVersionOneFileStillPlaysWithTheCommandLinesSetup) {
    std::string path = temp_file("old.txt"), error;
    // A version 1 file holds frames only, as hex pads and decimal events and timer; the comment
    // line and the blank line are skipped, so exactly two frames come back.
    write_text(path, "vyk-replay 1\n# pad0 pad1 events timer\n0010 0000 0 262\n\n0000 0000 1 525\n");
    replay_file in;
    ASSERT_TRUE(replay_open(&in, path, &error)) << error;
    EXPECT_EQ(in.version, 1);
    frame_input got{};
    ASSERT_EQ(replay_read(&in, &got, &error), 1);
    EXPECT_EQ(got.pads[0], 0x0010);
    ASSERT_EQ(replay_read(&in, &got, &error), 1);
    EXPECT_EQ(got.events, 1);
    EXPECT_EQ(replay_read(&in, &got, &error), 0);
    // The file recorded no setup, so the asked setup is used unchanged, including the two players
    // given with players_asked true.
    const replay_setup asked{"data/levels/street.txt", "Kira", 2};
    replay_setup used;
    ASSERT_TRUE(replay_apply_setup(in, asked, true, &used, &error)) << error;
    EXPECT_EQ(used.level, asked.level);
    EXPECT_EQ(used.hero, asked.hero);
    EXPECT_EQ(used.players, 2);
    replay_close(&in);
}

// What the command line asks (level, hero, players given or not) against
// what the file recorded: taken from the file, or refused when it differs.
TEST(Replay, TheRecordedSetupIsUsedAndAnotherOneAskedForIsRefused) {
    std::string path = temp_file("setup.txt"), error;
    write_text(path, "vyk-replay 2\nlevel data/levels/harbour.txt\nhero Kira\nplayers 2\n0000 0000 0 0\n");
    replay_file in;
    ASSERT_TRUE(replay_open(&in, path, &error)) << error;
    struct setup_case {
        replay_setup asked;
        bool players_asked;
        const char* refusal;  // nullptr: the file's setup is used
    };
    // A players count not marked as asked (players_asked false) never conflicts, so the file's 2
    // wins over the default 1; only an explicit --players 1 is refused.
    const setup_case cases[] = {
        {{"", "", 1}, false, nullptr},
        {{"DATA/levels/HARBOUR.txt", "kira", 2}, true, nullptr},  // names compare without case
        {{"data/levels/harbour.txt", "", 1}, false, nullptr},     // one player only by default
        {{"data/levels/street.txt", "", 1}, false,
         "was recorded with --level data/levels/harbour.txt, not with --level data/levels/street.txt"},
        {{"data/levels/harbour.txt", "Bruno", 1}, false, "was recorded with --hero Kira, not with --hero Bruno"},
        {{"data/levels/harbour.txt", "", 1}, true, "was recorded with --players 2, not with --players 1"},
    };
    for (const setup_case& c : cases) {
        SCOPED_TRACE(c.asked.level + " " + c.asked.hero + " " + std::to_string(c.asked.players));
        replay_setup used;
        // Cleared each time so the exact comparison below sees only this call's refusal.
        error.clear();
        const bool ok = replay_apply_setup(in, c.asked, c.players_asked, &used, &error);
        if (!c.refusal) {
            EXPECT_TRUE(ok) << error;
            EXPECT_EQ(used.level, "data/levels/harbour.txt");
            EXPECT_EQ(used.hero, "Kira");
            EXPECT_EQ(used.players, 2);
        } else {
            EXPECT_FALSE(ok);
            // Every refusal is the fixed prefix naming the file, then the clause for the first
            // setting that differs.
            EXPECT_EQ(error, "replay file '" + path + "' " + c.refusal);
        }
    }
    replay_close(&in);

    // A run recorded from the title takes no level.
    write_text(path, "vyk-replay 2\n0000 0000 0 0\n");
    ASSERT_TRUE(replay_open(&in, path, &error)) << error;
    replay_setup used;
    EXPECT_FALSE(replay_apply_setup(in, {"data/levels/street.txt", "", 1}, false, &used, &error));
    EXPECT_NE(error.find("was recorded from the title, not with --level data/levels/street.txt"), std::string::npos);
    replay_close(&in);
}

TEST(Replay, ANameThatCannotBeKeptOnOneLineIsNotRecorded) {
    std::string path = temp_file("names.txt"), error;
    // Each name breaks the one-line rule: a newline in the level, a tab in the hero, or 256
    // characters.
    for (const replay_setup& setup : {replay_setup{"a\nb.txt", "", 1}, replay_setup{"a.txt", "K\tira", 1},
                                      replay_setup{std::string(256, 'x'), "", 1}}) {
        replay_file out;
        error.clear();
        EXPECT_FALSE(replay_create(&out, path, setup, &error));
        EXPECT_NE(error.find("cannot record into"), std::string::npos) << error;
        // A refused create leaves no file handle behind.
        EXPECT_EQ(out.file, nullptr);
    }
}

TEST(Replay, MalformedFilesNameTheFileAndLine) {
    struct bad_case {
        const char* text;
        const char* expect;  // part of the message
    };
    // Some faults surface at open, such as a bad first line, version 3 or a bad setup line; others
    // only at the read of the bad frame. For example, a timer of 70000 is refused while 65535
    // round-trips above, and event value 64 names no event.
    const bad_case cases[] = {
        {"not a replay\n", "line 1: not a replay"},
        {"", "line 1: not a replay"},
        {"vyk-replay 1\n0000 0000 0 0\n0000 zz 0 0\n", "line 3: expected"},
        {"vyk-replay 1\n# comment\n\n10000 0000 0 0\n", "line 4: expected"},
        {"vyk-replay 1\n0000 0000 64 0\n", "line 2: expected"},  // no such event
        {"vyk-replay 3\n", "line 1: not a replay"},
        {"vyk-replay 1\nlevel data/levels/a.txt\n0000 0000 0 0\n", "line 2: expected"},  // no setup in version 1
        {"vyk-replay 2\nlevel a.txt\nlevel b.txt\n", "line 3: \"level\" given twice"},
        {"vyk-replay 2\nlevel a.txt\nplayers 3\n", "line 3: expected \"players 1\" or \"players 2\""},
        {"vyk-replay 2\nhero\n", "line 2: expected \"hero\" and a name"},
        {"vyk-replay 2\n0000 0000 0 0\nlevel a.txt\n", "line 3: expected"},  // the setup comes first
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
        // Reads until a read fails or sets an error; an error left by open skips the loop
        // entirely.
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
    // Plays the file through the headless backend, where each video_present takes the next
    // recorded frame.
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
    // Stopped after the catch so the platform is torn down even though the run ended by exception.
    platform_stop();
    EXPECT_EQ(status, 1);
    EXPECT_NE(capture.text().find("line 3"), std::string::npos) << capture.text();
}

}  // namespace
