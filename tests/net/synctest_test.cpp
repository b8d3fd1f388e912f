/*
 * Runs the sync test session over the toy game, which replays recent frames from saved states and
 * compares the results, so that game state kept outside the save is caught. The tests cover the
 * replay counts for several distances, the mismatch frame and the message built with or without a
 * describer, and refusal of distances outside 1 to SYNCTEST_DISTANCE_MAX.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/synctest.h"
#include "toy_game.h"

namespace {

TEST(SyncTest, AGameThatSavesAllItsStatePlaysAlikeAgain) {
    for (int distance : {1, 4, SYNCTEST_DISTANCE_MAX}) {
        toy_game game;
        synctest_session test;
        std::string error;
        ASSERT_TRUE(synctest_start(&test, toy_callbacks(&game), distance, &error)) << error;
        for (int frame = 0; frame < 300; ++frame) {
            uint16_t pads[2] = {toy_pad(0, frame), toy_pad(1, frame)};
            ASSERT_EQ(synctest_frame(&test, pads), SYNCTEST_RAN) << synctest_message(&test);
        }
        EXPECT_EQ(game.state.frame, 300);
        EXPECT_EQ(game.played, 300);
        // Every frame after the first few was played `distance` more times.
        EXPECT_EQ(test.frames_checked, 300L * distance - distance * (distance - 1) / 2) << distance;
        // Each checked frame is one advance with resimulating set, so the two counts must agree.
        EXPECT_EQ(game.played_again, test.frames_checked);
    }
}

TEST(SyncTest, StateKeptOutsideTheSaveIsFoundWithTheFrameAndBothValues) {
    toy_game game;
    // The leaky counter also counts replayed advances, so the 50th advance of any kind changes the
    // score outside the saved state.
    game.leaky = true;  // a counter the save misses bumps the score now and then
    synctest_session test;
    std::string error;
    ASSERT_TRUE(synctest_start(&test, toy_callbacks(&game), 2, &error));
    synctest_status status = SYNCTEST_RAN;
    int frame = 0;
    for (; frame < 100 && status == SYNCTEST_RAN; ++frame) {
        uint16_t pads[2] = {0, 0};
        status = synctest_frame(&test, pads);
    }
    ASSERT_EQ(status, SYNCTEST_MISMATCH);
    // The game's 50th advance is frame 16 played again.
    EXPECT_EQ(test.mismatch_frame, 16);
    EXPECT_EQ(synctest_message(&test), "sync test: frame 16 differs when played again: score: 0 vs 1");
    uint16_t pads[2] = {0, 0};
    long played = game.played;
    // After a mismatch the session stays stopped: it returns MISMATCH again and the game advances
    // no further.
    EXPECT_EQ(synctest_frame(&test, pads), SYNCTEST_MISMATCH);
    EXPECT_EQ(game.played, played);
}

TEST(SyncTest, WithoutADescriberTheChecksumsAreShown) {
    toy_game game;
    game.leaky = true;
    net_game_callbacks callbacks = toy_callbacks(&game);
    // With no describer, the message falls back to showing the state checksums.
    callbacks.describe_difference = nullptr;
    synctest_session test;
    std::string error;
    ASSERT_TRUE(synctest_start(&test, callbacks, 1, &error));
    uint16_t pads[2] = {0, 0};
    synctest_status status = SYNCTEST_RAN;
    for (int i = 0; i < 100 && status == SYNCTEST_RAN; ++i) status = synctest_frame(&test, pads);
    ASSERT_EQ(status, SYNCTEST_MISMATCH);
    EXPECT_NE(synctest_message(&test).find("differs when played again: state checksum "), std::string::npos)
        << synctest_message(&test);
}

TEST(SyncTest, DistanceOutsideTheWindowIsRefused) {
    toy_game game;
    synctest_session test;
    std::string error;
    EXPECT_FALSE(synctest_start(&test, toy_callbacks(&game), 0, &error));
    EXPECT_FALSE(synctest_start(&test, toy_callbacks(&game), SYNCTEST_DISTANCE_MAX + 1, &error));
    // The error holds the message from the last refused call, naming the distance it was given and
    // the allowed range.
    EXPECT_EQ(error, "sync test distance 9 outside 1 to 8");
}

}  // namespace
