/*
 * Checks the link simulator that sits in front of one end of an in-memory pipe and delays, drops,
 * duplicates and reorders what is sent through it under a manual clock. A test builds one
 * direction with make_one_way, then run sends one numbered datagram per 16 ms frame, calls
 * link_sim_release to let due datagrams through, and collects what reaches the far end with its
 * arrival time. The tests check latency and jitter bounds, the rough loss, duplicate and reorder
 * rates, sameness for a given seed, reliable delivery, and the parsing and range checks of the
 * settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/link_sim.h"
#include "net/pipe.h"

namespace {

// One direction through a simulator: end 0 sends through it, end 1 polls
// the pipe directly.
struct one_way {
    net_manual_clock clock;
    net_pipe pipe;
    link_sim sim;
    net_channel in;   // the simulator's channel (sending side)
    net_channel out;  // the receiving end
};

std::unique_ptr<one_way> make_one_way(const link_sim_config& config) {
    auto w = std::make_unique<one_way>();
    net_pipe_reset(&w->pipe);
    std::string error;
    // The simulator sends through pipe end 0 and reads time from the manual clock, so only the
    // test's clock steps move datagrams along.
    EXPECT_TRUE(link_sim_start(&w->sim, config, net_pipe_end(&w->pipe, 0), net_clock_manual(&w->clock), &error))
        << error;
    w->in = link_sim_channel(&w->sim);
    w->out = net_pipe_end(&w->pipe, 1);
    net_event e;
    // Taking the connected event here leaves only datagrams for run to collect.
    EXPECT_TRUE(w->out.poll(w->out.self, &e));  // the pipe says connected first
    return w;
}

struct arrival {
    int number;
    uint64_t at_ms;
};

// Sends one numbered datagram each frame for `count` frames, then lets a
// second pass by; returns what arrived, in order, with the time.
std::vector<arrival> run(one_way* w, int count, bool reliable) {
    std::vector<arrival> got;
    // Sixty extra frames, 960 ms at 16 ms each, give late and resent datagrams time to arrive
    // after the last send.
    for (int frame = 0; frame < count + 60; ++frame) {
        if (frame < count) {
            uint8_t bytes[2] = {static_cast<uint8_t>(frame), static_cast<uint8_t>(frame >> 8)};
            EXPECT_TRUE(w->in.send(w->in.self, bytes, 2, reliable));
        }
        // Releasing before polling delivers everything due at this frame's time, so arrival times
        // fall on 16 ms steps.
        link_sim_release(&w->sim);
        net_event e;
        while (w->out.poll(w->out.self, &e))
            if (e.kind == NET_EVENT_DATAGRAM) got.push_back({e.data[0] | (e.data[1] << 8), w->clock.now});
        w->clock.now += 16;
    }
    return got;
}

TEST(LinkSim, DelaysByTheLatencyWithinTheJitter) {
    link_sim_config config;
    config.latency_ms = 100;
    config.jitter_ms = 20;
    auto w = make_one_way(config);
    std::vector<arrival> got = run(w.get(), 200, false);
    ASSERT_EQ(got.size(), 200u);
    for (const arrival& a : got) {
        // Frame n is sent at n * 16 ms, so number 10 sent at 160 must arrive within [240, 296):
        // 100 - 20 at the earliest, and 100 + 20 plus up to one frame at the latest.
        uint64_t sent = static_cast<uint64_t>(a.number) * 16;
        // Released at the first frame at or after it is due.
        EXPECT_GE(a.at_ms, sent + 80) << a.number;
        EXPECT_LT(a.at_ms, sent + 120 + 16) << a.number;
    }
}

TEST(LinkSim, LosesDoublesAndReordersAboutAsAskedTheSameEveryRun) {
    link_sim_config config;
    config.latency_ms = 50;
    config.loss_percent = 10;
    config.duplicate_percent = 5;
    config.reorder_percent = 5;
    config.seed = 42;
    auto first = make_one_way(config);
    std::vector<arrival> got = run(first.get(), 2000, false);
    const link_sim_counts& c = first->sim.counts;
    EXPECT_EQ(c.sent, 2000);
    EXPECT_NEAR(c.lost, 200, 60);
    EXPECT_NEAR(c.duplicated, 90, 40);
    EXPECT_NEAR(c.reordered, 90, 40);
    // Every datagram not lost arrives, plus one extra for each duplicate, so 2000 sent with 200
    // lost and 90 duplicated would give 1890 arrivals.
    EXPECT_EQ(static_cast<long>(got.size()), c.sent - c.lost + c.duplicated);
    int out_of_order = 0;
    for (size_t i = 1; i < got.size(); ++i)
        if (got[i].number < got[i - 1].number) ++out_of_order;
    EXPECT_GT(out_of_order, 0);

    // A second simulator with the same seed must deliver the same numbers in the same order.
    auto second = make_one_way(config);
    std::vector<arrival> again = run(second.get(), 2000, false);
    ASSERT_EQ(again.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(again[i].number, got[i].number);
}

TEST(LinkSim, ReliableDatagramsAllArriveOnceAndInOrder) {
    link_sim_config config;
    config.latency_ms = 80;
    config.jitter_ms = 40;
    config.loss_percent = 10;
    config.duplicate_percent = 10;
    config.reorder_percent = 10;
    auto w = make_one_way(config);
    std::vector<arrival> got = run(w.get(), 300, true);
    ASSERT_EQ(got.size(), 300u);
    // Despite loss, duplicates and reordering, reliable datagrams must arrive as exactly 0..299,
    // each once.
    for (int i = 0; i < 300; ++i) EXPECT_EQ(got[i].number, i);
    EXPECT_GT(w->sim.counts.lost, 0);  // some were "sent again", late
}

TEST(LinkSim, SettingsAreReadAndCheckedByName) {
    link_sim_config c;
    std::string error;
    ASSERT_TRUE(link_sim_parse("latency=100,jitter=20,loss=5", &c, &error)) << error;
    EXPECT_EQ(c.latency_ms, 100);
    EXPECT_EQ(c.jitter_ms, 20);
    EXPECT_EQ(c.loss_percent, 5);
    EXPECT_EQ(c.duplicate_percent, 0);
    // A second parse starts from defaults: latency, not named this time, is back to 0.
    ASSERT_TRUE(link_sim_parse("seed=7,reorder=2,dup=3", &c, &error)) << error;
    EXPECT_EQ(c.seed, 7u);
    EXPECT_EQ(c.reorder_percent, 2);
    EXPECT_EQ(c.duplicate_percent, 3);
    EXPECT_EQ(c.latency_ms, 0);

    struct bad_case {
        const char* text;
        const char* expect;
    };
    // The ranges checked are latency 0..150, jitter 0..100 and loss 0..10; a missing value,
    // trailing letters, an unknown name and a repeated name are refused too.
    const bad_case cases[] = {
        {"latency=151", "latency is a whole number from 0 to 150"},
        {"loss=11", "loss is a whole number from 0 to 10"},
        {"jitter=-1", "jitter is a whole number from 0 to 100"},
        {"latency=1x", "latency is a whole number"},
        {"latency=", "latency is a whole number"},
        {"speed=3", "unknown link setting 'speed=3'"},
        {"loss=1,loss=2", "'loss' given twice"},
        {"seed=99999999999", "the seed is a whole number"},
    };
    for (const bad_case& b : cases) {
        error.clear();
        EXPECT_FALSE(link_sim_parse(b.text, &c, &error)) << b.text;
        EXPECT_NE(error.find(b.expect), std::string::npos) << b.text << ": " << error;
    }

    link_sim_config out_of_range;
    out_of_range.loss_percent = 50;
    auto w = std::make_unique<one_way>();
    net_pipe_reset(&w->pipe);
    // link_sim_start checks the settings itself, so a config built in code with loss 50 is refused
    // without going through link_sim_parse.
    EXPECT_FALSE(link_sim_start(&w->sim, out_of_range, net_pipe_end(&w->pipe, 0), net_clock_manual(&w->clock), &error));
    EXPECT_NE(error.find("loss 50 outside 0 to 10"), std::string::npos) << error;
}

}  // namespace
