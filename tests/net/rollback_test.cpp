#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/rollback.h"
#include "net_pair.h"
#include "toy_game.h"

namespace {

// Both sides of a level: the pair, their games and their sessions.
struct level_pair {
    std::unique_ptr<net_pair> pair;
    toy_game game[2];
    rollback_session session[2];
    rollback_status last[2] = {ROLLBACK_RAN, ROLLBACK_RAN};
    bool stopped[2] = {false, false};  // a side that stopped calling (a dead process)
};

std::unique_ptr<level_pair> start_level(const link_sim_config& link, int input_delay = -1) {
    auto level = std::make_unique<level_pair>();
    level->pair = make_pair(link);
    handshake_result hs = pair_handshake(level->pair.get());
    EXPECT_EQ(hs.status[0], NET_HANDSHAKE_DONE) << hs.message[0];
    EXPECT_EQ(hs.status[1], NET_HANDSHAKE_DONE) << hs.message[1];
    for (int side = 0; side < 2; ++side)
        rollback_start(&level->session[side], &level->pair->peer[side], toy_callbacks(&level->game[side]), side,
                       input_delay);
    return level;
}

// One displayed frame on both sides, each with its own scripted pad.
void step(level_pair* level) {
    for (int side = 0; side < 2; ++side) {
        if (level->stopped[side]) {
            // What a stopped side sent before it stopped is still on its way.
            link_sim_release(&level->pair->sim[side]);
            continue;
        }
        rollback_session& s = level->session[side];
        level->last[side] = rollback_frame(&s, toy_pad(side, s.frame));
    }
    pair_next_frame(level->pair.get());
}

// Steps until both sides have played `frames` frames with every input of
// them confirmed; false when that did not happen within max_steps.
bool play_until(level_pair* level, int frames, int max_steps) {
    for (int i = 0; i < max_steps; ++i) {
        bool done = true;
        for (int side = 0; side < 2; ++side)
            if (rollback_confirmed_frame(&level->session[side]) <= frames) done = false;
        if (done) return true;
        step(level);
    }
    return false;
}

link_sim_config bad_link() {
    link_sim_config c;
    c.latency_ms = 100;
    c.jitter_ms = 20;
    c.loss_percent = 5;
    c.seed = 11;
    return c;
}

TEST(Rollback, TwoSidesOverABadLinkEndInTheSameState) {
    auto level = start_level(bad_link());
    const int frames = 1200;  // 20 seconds
    ASSERT_TRUE(play_until(level.get(), frames, 3000));
    for (int side = 0; side < 2; ++side) {
        EXPECT_NE(level->last[side], ROLLBACK_DESYNC) << rollback_message(&level->session[side]);
        EXPECT_EQ(level->session[side].desync_frame, -1);
    }
    // Every final state of both sides, frame by frame, is the same.
    const toy_game& a = level->game[0];
    const toy_game& b = level->game[1];
    ASSERT_GT(a.sum_at.size(), static_cast<size_t>(frames));
    ASSERT_GT(b.sum_at.size(), static_cast<size_t>(frames));
    for (int f = 0; f <= frames; ++f) ASSERT_EQ(a.sum_at[f], b.sum_at[f]) << "frame " << f;

    // The guesses were wrong at times and mended by playing frames again,
    // never more than the window; checksums went both ways and agreed.
    for (int side = 0; side < 2; ++side) {
        rollback_figures fig = rollback_get_figures(&level->session[side]);
        EXPECT_GT(fig.rollbacks, 10) << side;
        EXPECT_EQ(fig.resimulated, level->game[side].played_again) << side;
        EXPECT_LE(fig.longest_rollback, ROLLBACK_MAX_FRAMES) << side;
        // 100 ms each way: 6 or 7 frames, of which the delay hides half.
        EXPECT_GE(fig.input_delay, 3) << side;
        EXPECT_LE(fig.input_delay, 4) << side;
        EXPECT_NEAR(fig.round_trip_ms, 215, 40) << side;
        EXPECT_GT(fig.bytes_per_second, 0) << side;
        EXPECT_GE(level->session[side].mine[0].frame, 0) << side;
    }
    EXPECT_EQ(level->pair->peer[0].rejected, 0);
    EXPECT_EQ(level->pair->peer[1].rejected, 0);
}

TEST(Rollback, NeverPlaysMoreThanTheWindowAheadOfTheLastHeardInput) {
    // The joiner never starts its level: the host plays the window, then waits.
    auto level = start_level(link_sim_config{}, 0);
    level->stopped[1] = true;
    int ran = 0, waited = 0;
    for (int i = 0; i < 30; ++i) {
        step(level.get());
        if (level->last[0] == ROLLBACK_RAN) ++ran;
        if (level->last[0] == ROLLBACK_WAIT) ++waited;
    }
    EXPECT_EQ(ran, ROLLBACK_MAX_FRAMES);
    EXPECT_EQ(waited, 30 - ROLLBACK_MAX_FRAMES);
    // Once the joiner plays, both go on and agree.
    level->stopped[1] = false;
    ASSERT_TRUE(play_until(level.get(), 300, 1000));
    for (int f = 0; f <= 300; ++f) ASSERT_EQ(level->game[0].sum_at[f], level->game[1].sum_at[f]) << f;
}

TEST(Rollback, ADesyncIsFoundAtTheNextChecksumOnBothSides) {
    auto level = start_level(bad_link());
    level->game[1].drift_from = 200;  // the joiner's game goes its own way at frame 200
    for (int i = 0; i < 1000 && (level->last[0] != ROLLBACK_DESYNC || level->last[1] != ROLLBACK_DESYNC); ++i)
        step(level.get());
    ASSERT_EQ(level->last[0], ROLLBACK_DESYNC);
    ASSERT_EQ(level->last[1], ROLLBACK_DESYNC);
    // The state at the start of frame 240 is the first checksummed one that differs.
    EXPECT_STREQ(rollback_message(&level->session[0]), "desync at frame 240");
    EXPECT_STREQ(rollback_message(&level->session[1]), "desync at frame 240");
    // Nothing more is played.
    long played = level->game[0].played;
    step(level.get());
    EXPECT_EQ(level->last[0], ROLLBACK_DESYNC);
    EXPECT_EQ(level->game[0].played, played);
}

TEST(Rollback, ASilentPeerIsReportedWithinFiveSecondsAndTheGameGoesOnAlone) {
    auto level = start_level(bad_link());
    ASSERT_TRUE(play_until(level.get(), 120, 600));
    level->stopped[1] = true;  // the joiner's process dies
    uint64_t died = level->pair->clock.now;
    uint64_t reported = 0;
    for (int i = 0; i < 600 && !reported; ++i) {
        step(level.get());
        if (level->last[0] == ROLLBACK_PEER_GONE) reported = level->pair->clock.now;
    }
    ASSERT_NE(reported, 0u) << "never reported";
    EXPECT_LE(reported - died, 5000u);
    EXPECT_GE(reported - died, 4000u);  // not before the peer was silent a good while
    EXPECT_STREQ(rollback_message(&level->session[0]), "lost the other player: it went silent");
    // Plays on alone, every frame, with the lost player's pad at 0.
    int frame = level->session[0].frame;
    for (int i = 0; i < 20; ++i) {
        step(level.get());
        EXPECT_EQ(level->last[0], ROLLBACK_RAN);
    }
    EXPECT_EQ(level->session[0].frame, frame + 20);
    EXPECT_EQ(level->session[0].remote_used[(frame + 19) % NET_INPUT_RING], 0);
}

TEST(Rollback, APeerThatLeavesIsReportedOnceAndTheOtherPlaysOn) {
    auto level = start_level(bad_link());
    ASSERT_TRUE(play_until(level.get(), 100, 600));
    rollback_end(&level->session[1]);
    net_peer_quit(&level->pair->peer[1], NET_QUIT_LEFT);
    level->stopped[1] = true;
    int gone = 0, ran = 0;
    for (int i = 0; i < 120; ++i) {
        step(level.get());
        if (level->last[0] == ROLLBACK_PEER_GONE) ++gone;
        if (level->last[0] == ROLLBACK_RAN) ++ran;
    }
    EXPECT_EQ(gone, 1);
    EXPECT_GT(ran, 100);
    EXPECT_STREQ(rollback_message(&level->session[0]), "the other player left");
}

TEST(Rollback, PauseStopsBothSidesAndEitherContinues) {
    auto level = start_level(bad_link());
    ASSERT_TRUE(play_until(level.get(), 60, 600));
    rollback_pause(&level->session[0], true);
    for (int i = 0; i < 60; ++i) step(level.get());
    ASSERT_EQ(level->last[0], ROLLBACK_PAUSED);
    ASSERT_EQ(level->last[1], ROLLBACK_PAUSED);
    int frame[2] = {level->session[0].frame, level->session[1].frame};
    for (int i = 0; i < 400; ++i) step(level.get());  // longer than the silence limit: pings go on
    EXPECT_EQ(level->session[0].frame, frame[0]);
    EXPECT_EQ(level->session[1].frame, frame[1]);
    EXPECT_EQ(level->last[0], ROLLBACK_PAUSED);

    // The joiner continues; then both press pause at once, and the host
    // continues: every press reaches both sides alike.
    rollback_pause(&level->session[1], false);
    for (int i = 0; i < 60; ++i) step(level.get());
    EXPECT_GT(level->session[0].frame, frame[0] + 30);
    EXPECT_GT(level->session[1].frame, frame[1] + 30);
    rollback_pause(&level->session[0], true);
    rollback_pause(&level->session[1], true);
    for (int i = 0; i < 60; ++i) step(level.get());
    EXPECT_EQ(level->last[0], ROLLBACK_PAUSED);
    EXPECT_EQ(level->last[1], ROLLBACK_PAUSED);
    rollback_pause(&level->session[0], false);
    ASSERT_TRUE(play_until(level.get(), frame[0] + 300, 1000));
    for (int f = 0; f <= frame[0] + 300; ++f) ASSERT_EQ(level->game[0].sum_at[f], level->game[1].sum_at[f]) << f;
}

TEST(Rollback, APausePressedBeforeThePeerReachedTheLevelReachesItThere) {
    auto pair = make_pair(bad_link());
    handshake_result hs = pair_handshake(pair.get());
    ASSERT_EQ(hs.status[0], NET_HANDSHAKE_DONE);
    ASSERT_EQ(hs.status[1], NET_HANDSHAKE_DONE);
    toy_game game[2];
    rollback_session session[2];
    rollback_start(&session[0], &pair->peer[0], toy_callbacks(&game[0]), 0, -1);
    rollback_pause(&session[0], true);
    // The joiner is still loading its level: it answers, but drops what
    // belongs to the level.
    std::string message;
    for (int i = 0; i < 60; ++i) {
        rollback_frame(&session[0], 0);
        net_peer_handshake(&pair->peer[1], &message);
        pair_next_frame(pair.get());
    }
    rollback_start(&session[1], &pair->peer[1], toy_callbacks(&game[1]), 1, -1);
    rollback_status joiner = ROLLBACK_RAN;
    for (int i = 0; i < 120; ++i) {
        rollback_frame(&session[0], 0);
        joiner = rollback_frame(&session[1], 0);
        pair_next_frame(pair.get());
    }
    EXPECT_EQ(joiner, ROLLBACK_PAUSED);
}

TEST(Rollback, RunsWithImpossibleFrameNumbersAreDroppedAndChangeNothing) {
    auto level = start_level(link_sim_config{}, 1);
    ASSERT_TRUE(play_until(level.get(), 30, 200));
    net_peer* joiner = &level->pair->peer[1];
    uint16_t session = level->session[1].session;
    auto send_run = [&](int first, int count, int ack, int sender) {
        net_message m{};
        m.type = NET_MSG_INPUT;
        m.input = {session, first, count, ack, sender, 0, {}};
        for (int i = 0; i < count; ++i) m.input.pads[i] = 0xFFFF;
        EXPECT_TRUE(net_peer_send(joiner, m, false));
    };
    int host_frame = level->session[0].frame;
    send_run(host_frame + 20, 4, -1, host_frame);       // a gap after what the host has
    send_run(host_frame - 5, 4, -1, host_frame + 200);  // a sender far past the host's frame
    send_run(0, 1, host_frame + 500, host_frame);       // acknowledging frames never sent
    net_message sum{};
    sum.type = NET_MSG_CHECKSUM;
    sum.sum = {session, 61, 1};                            // not a checksum frame
    net_peer_send(joiner, sum, true);
    step(level.get());
    step(level.get());
    EXPECT_EQ(level->pair->peer[0].rejected, 4);
    ASSERT_TRUE(play_until(level.get(), 400, 1000));
    EXPECT_EQ(level->session[0].desync_frame, -1);
    for (int f = 0; f <= 400; ++f) ASSERT_EQ(level->game[0].sum_at[f], level->game[1].sum_at[f]) << f;
}

TEST(Rollback, InputDelayFollowsTheRoundTrip) {
    struct delay_case {
        int round_trip_ms;
        int delay;
    };
    const delay_case cases[] = {{-1, 1}, {0, 1}, {30, 1}, {100, 2}, {170, 3}, {250, 4}, {600, ROLLBACK_INPUT_DELAY_MAX}};
    for (const delay_case& c : cases) EXPECT_EQ(rollback_choose_input_delay(c.round_trip_ms), c.delay) << c.round_trip_ms;
}

}  // namespace
