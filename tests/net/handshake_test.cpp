/*
 * Runs the peer handshake between two simulated ends built by the pair helpers and checks its
 * outcomes. Agreeing sides finish over a slow, lossy link with a measured round trip; sides whose
 * hellos differ in engine version, pack checksum or protocol both fail, each with one line from
 * its own point of view; a joiner whose connection never comes gives up after the connect timeout.
 */
#include <gtest/gtest.h>

#include <string>

#include "net_pair.h"

namespace {

TEST(Handshake, SidesThatAgreeFinishWithARoundTripMeasured) {
    link_sim_config link;
    link.latency_ms = 40;
    link.loss_percent = 10;
    auto pair = make_pair(link);
    handshake_result r = pair_handshake(pair.get());
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(r.status[side], NET_HANDSHAKE_DONE) << r.message[side];
        EXPECT_GE(pair->peer[side].round_trip_count, NET_HANDSHAKE_ROUND_TRIPS);
        // With 40 ms each way the round trip cannot be under 80 ms; the 120 ms upper bound leaves
        // room for delays seen only at frame steps.
        EXPECT_GE(net_peer_round_trip(&pair->peer[side]), 80);  // 40 ms each way, seen at frame steps
        EXPECT_LE(net_peer_round_trip(&pair->peer[side]), 120);
    }
}

TEST(Handshake, EachSideSaysWhatDiffersInOneLine) {
    struct mismatch_case {
        net_hello host, joiner;
        const char* host_says;
        const char* joiner_says;
    };
    net_hello base = test_hello(0x1234ABCD);
    net_hello newer_engine = base;
    // Only engine_minor differs from base, so the engine version is all either side can report.
    newer_engine.engine_minor = 0x29;
    net_hello other_pack = test_hello(0x0BADF00D);
    // The messages mirror each other: each side puts the other's value first and its own second.
    const mismatch_case cases[] = {
        {base, newer_engine, "the other side runs engine V1.0029, this side V1.0028",
         "the other side runs engine V1.0028, this side V1.0029"},
        {base, other_pack, "the other side plays another pack (checksum 0badf00d there, 1234abcd here)",
         "the other side plays another pack (checksum 1234abcd there, 0badf00d here)"},
    };
    for (const mismatch_case& c : cases) {
        auto pair = make_pair(link_sim_config{}, c.host, c.joiner);
        handshake_result r = pair_handshake(pair.get());
        EXPECT_EQ(r.status[0], NET_HANDSHAKE_FAILED);
        EXPECT_EQ(r.status[1], NET_HANDSHAKE_FAILED);
        EXPECT_EQ(r.message[0], c.host_says);
        EXPECT_EQ(r.message[1], c.joiner_says);
    }
}

TEST(Handshake, AnotherProtocolVersionIsNamed) {
    auto pair = make_pair(link_sim_config{});
    // The joiner speaks a later protocol: its hello says so, in the layout
    // every version keeps.
    pair->peer[1].mine.protocol = NET_PROTOCOL_VERSION + 1;
    handshake_result r = pair_handshake(pair.get());
    EXPECT_EQ(r.status[0], NET_HANDSHAKE_FAILED);
    EXPECT_EQ(r.message[0], "the other side speaks network protocol " + std::to_string(NET_PROTOCOL_VERSION + 1) +
                                ", this side " + std::to_string(NET_PROTOCOL_VERSION));
    EXPECT_EQ(r.status[1], NET_HANDSHAKE_FAILED);
}

TEST(Handshake, AJoinerWithNoHostGivesUp) {
    auto pair = make_pair(link_sim_config{});
    pair->pipe.told_connected[1] = true;  // the connection never comes
    std::string message;
    net_handshake_status status = NET_HANDSHAKE_WAITING;
    uint64_t started = pair->clock.now;
    // The 2000-frame bound ends the loop even if the peer never gives up; the time it did give up
    // must be within 50 ms of NET_CONNECT_TIMEOUT_MS.
    for (int i = 0; i < 2000 && status == NET_HANDSHAKE_WAITING; ++i) {
        status = net_peer_handshake(&pair->peer[1], &message);
        pair_next_frame(pair.get());
    }
    EXPECT_EQ(status, NET_HANDSHAKE_FAILED);
    EXPECT_EQ(message, "no answer from the host");
    EXPECT_NEAR(static_cast<double>(pair->clock.now - started), NET_CONNECT_TIMEOUT_MS, 50);
}

}  // namespace
