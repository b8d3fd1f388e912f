#include <gtest/gtest.h>

#include "core/timer.h"

namespace {

// Ticks over `seconds` with presents at `hz` (counter sampled per present).
int ticks_over(double hz, int seconds, int rate, int* min_step, int* max_step) {
    uint16_t start = 0;
    int total = 0;
    *min_step = 1 << 30, *max_step = 0;
    const int presents = static_cast<int>(hz * seconds);
    for (int i = 1; i <= presents; ++i) {
        uint16_t now = static_cast<uint16_t>(static_cast<long long>(i * TIMER_COUNTS_PER_SECOND / hz));
        int t = timer_interval_from(now, &start, rate);
        total += t;
        if (i > 1) *min_step = std::min(*min_step, t), *max_step = std::max(*max_step, t);
    }
    return total;
}

TEST(Timer, AboutTwoHundredTwoTicksASecondAtAnyDisplayRate) {
    for (double hz : {60.0, 144.0, 240.0}) {
        SCOPED_TRACE(hz);
        int lo, hi;
        int total = ticks_over(hz, 10, 200, &lo, &hi);
        EXPECT_NEAR(total / 10.0, 201.9, 1.0);
        EXPECT_LE(hi, 4);  // never a burst
    }
}

TEST(Timer, SixtyHertzGivesStepsOfThreeOrFour) {
    int lo, hi;
    ticks_over(60, 5, 200, &lo, &hi);
    EXPECT_EQ(lo, 3);
    EXPECT_EQ(hi, 4);
}

TEST(Timer, HalfRateInACompletedLevel) {
    int lo, hi;
    int total = ticks_over(60, 10, 100, &lo, &hi);
    EXPECT_NEAR(total / 10.0, 100.3, 1.0);  // per tick 157, rest 50
}

TEST(Timer, ArithmeticKeepsTheRemainder) {
    uint16_t start = 0;
    // 100 counts + rest 150 = 250 -> 3 ticks of 78; start moves by 234.
    EXPECT_EQ(timer_interval_from(100, &start, 200), 3);
    EXPECT_EQ(start, 234);
    // The counter is behind the starting point: no time passed.
    EXPECT_EQ(timer_interval_from(200, &start, 200), 0);
    EXPECT_EQ(start, 234);
    // Across the 16-bit wrap.
    start = 65500;
    EXPECT_EQ(timer_interval_from(40, &start, 200), (76 + 150) / 78);
}

TEST(Timer, ALongStallStillCountsForward) {
    uint16_t start = 0;
    // 3 seconds: the frame loop caps what this does.
    EXPECT_EQ(timer_interval_from(47250, &start, 200), (47250 + 150) / 78);
}

}  // namespace
