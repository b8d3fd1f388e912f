/*
 * Runs two lockstep sessions over a simulated host and joiner, stepping each side once per
 * simulated frame and recording the pad pairs of every frame that came back ready. start_menu sets
 * up the pair and must finish the handshake before either session starts. step hands in the next
 * scripted pad and records the result, and pair_next_frame moves the shared clock. The tests check
 * three things: both sides play identical pads over a lossy link, ending a session still delivers
 * its last pads, and a departing peer is reported exactly once.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "net/lockstep.h"
#include "net_pair.h"
#include "toy_game.h"

namespace {

struct menu_pair {
    std::unique_ptr<net_pair> pair;
    lockstep_session session[2];
    std::vector<std::array<uint16_t, 2>> played[2];  // the pads of every frame each side played
    // Counts every call to step on that side, ready or not, so it is also the frame number passed
    // to toy_pad, and given minus played.size() is the number of frames spent waiting.
    int given[2] = {0, 0};                           // pads handed in so far
};

std::unique_ptr<menu_pair> start_menu(const link_sim_config& link) {
    auto menu = std::make_unique<menu_pair>();
    menu->pair = make_pair(link);
    handshake_result hs = pair_handshake(menu->pair.get());
    EXPECT_EQ(hs.status[0], NET_HANDSHAKE_DONE);
    EXPECT_EQ(hs.status[1], NET_HANDSHAKE_DONE);
    for (int side = 0; side < 2; ++side) lockstep_start(&menu->session[side], &menu->pair->peer[side], side, -1);
    return menu;
}

lockstep_status step(menu_pair* menu, int side) {
    // Prefilled with a nonzero pattern, so a zero pad seen in a ready frame must have been written
    // by the session.
    uint16_t pads[2] = {0xAAAA, 0xAAAA};
    lockstep_status status = lockstep_frame(&menu->session[side], toy_pad(side, menu->given[side]++, 5), pads);
    // Only ready frames are recorded, so played[side][f] is the f-th frame that side actually
    // played.
    if (status == LOCKSTEP_READY) menu->played[side].push_back({pads[0], pads[1]});
    return status;
}

TEST(Lockstep, BothSidesPlayTheSamePadsFrameByFrame) {
    link_sim_config link;
    link.latency_ms = 60;
    link.jitter_ms = 10;
    link.loss_percent = 10;
    link.duplicate_percent = 5;
    link.reorder_percent = 5;
    auto menu = start_menu(link);
    // Stops when both sides have 600 frames, or after 3000 steps if the link stalls them.
    for (int i = 0; i < 3000 && (menu->played[0].size() < 600 || menu->played[1].size() < 600); ++i) {
        step(menu.get(), 0);
        step(menu.get(), 1);
        pair_next_frame(menu->pair.get());
    }
    ASSERT_GE(menu->played[0].size(), 600u);
    ASSERT_GE(menu->played[1].size(), 600u);
    for (size_t f = 0; f < 600; ++f) ASSERT_EQ(menu->played[0][f], menu->played[1][f]) << "frame " << f;
    // Each side's pads arrive `delay` frames late, with none before.
    int delay = menu->session[0].delay;
    EXPECT_EQ(delay, lockstep_choose_delay(net_peer_round_trip(&menu->pair->peer[0])));
    EXPECT_EQ(menu->played[0][0][0], 0);
    bool host_pads_seen = false;
    // Scanning from the delay on shows that the host's real pads do get through; zero pads alone
    // would also pass the check on frame 0.
    for (size_t f = delay; f < 600; ++f) host_pads_seen |= menu->played[0][f][0] != 0;
    EXPECT_TRUE(host_pads_seen);
    // A steady link keeps the menus moving: few frames waited.
    EXPECT_LT(menu->given[0], 700);
}

TEST(Lockstep, EndingSendsTheLastPadsSoTheSlowerSideFinishes) {
    link_sim_config link;
    link.latency_ms = 30;
    auto menu = start_menu(link);
    for (int i = 0; i < 60; ++i) {
        step(menu.get(), 0);
        step(menu.get(), 1);
        pair_next_frame(menu->pair.get());
    }
    // Now every datagram the host sends unreliably is lost: the joiner falls
    // behind by what it never heard, and the host ends its menu.
    menu->pair->sim[0].config.loss_percent = 100;
    for (int i = 0; i < 60; ++i) {
        step(menu.get(), 0);
        step(menu.get(), 1);
        pair_next_frame(menu->pair.get());
    }
    size_t host_played = menu->played[0].size();
    // The lag must exist before the end, otherwise this test would not exercise catching up.
    ASSERT_LT(menu->played[1].size(), host_played);
    lockstep_end(&menu->session[0]);
    for (int i = 0; i < 60; ++i) {
        // The host no longer steps, but its simulator is still released each frame. Its loss stays
        // at 100 percent, so the joiner catches up only if what lockstep_end sends gets through
        // anyway.
        link_sim_release(&menu->pair->sim[0]);
        step(menu.get(), 1);
        pair_next_frame(menu->pair.get());
    }
    ASSERT_GE(menu->played[1].size(), host_played);
    for (size_t f = 0; f < host_played; ++f) ASSERT_EQ(menu->played[0][f], menu->played[1][f]) << "frame " << f;
}

TEST(Lockstep, APeerThatLeavesIsReportedThenTheMenuGoesOnAlone) {
    auto menu = start_menu(link_sim_config{});
    for (int i = 0; i < 30; ++i) {
        step(menu.get(), 0);
        step(menu.get(), 1);
        pair_next_frame(menu->pair.get());
    }
    net_peer_quit(&menu->pair->peer[1], NET_QUIT_LEFT);
    link_sim_release(&menu->pair->sim[1]);
    std::vector<lockstep_status> seen;
    for (int i = 0; i < 20; ++i) {
        seen.push_back(step(menu.get(), 0));
        pair_next_frame(menu->pair.get());
    }
    int gone = 0;
    // Counts PEER_GONE returns over all 20 host frames; the report must come exactly once, not on
    // every frame.
    for (lockstep_status s : seen) gone += s == LOCKSTEP_PEER_GONE;
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(seen.back(), LOCKSTEP_READY);
    EXPECT_STREQ(lockstep_message(&menu->session[0]), "the other player left");
    // Going on alone, the host plays the departed joiner's pad as 0.
    EXPECT_EQ(menu->played[0].back()[1], 0);
}

}  // namespace
