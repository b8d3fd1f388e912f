// The block cache over a file layer that counts its reads: which block each
// step reads, which slot it reuses, and when a waiting read copies.
#include <gtest/gtest.h>

#include "pak/pack_cache.h"
#include "pak_test_util.h"

namespace {

constexpr int B = PACK_BLOCK_SIZE;

class PackCache : public ::testing::Test {
  protected:
    counting_file f;

    // A file of blocks whole blocks and a cache of slots slots over it.
    void start(int blocks, int slots) {
        f.bytes = pattern(static_cast<std::size_t>(blocks) * B, 9);
        ASSERT_TRUE(pack_cache_init(f.file(), blocks, B, slots, PACK_CACHE_READERS));
    }
    void TearDown() override { pack_cache_free(); }

    // The blocks read from the file so far, in order.
    std::vector<int64_t> blocks_read() const {
        std::vector<int64_t> out;
        for (int64_t offset : f.reads) out.push_back(offset / B);
        return out;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) pack_cache_step();
    }
};

TEST_F(PackCache, AWaitingReadRunsTwoStepsBeforeItCopies) {
    start(10, PACK_CACHE_SLOTS);
    uint8_t buffer[100];
    EXPECT_EQ(pack_cache_copy(buffer, 3, 50, 100, 1), 100);
    EXPECT_EQ(f.ready_calls, 2);  // one step reads the block, the next enters it
    EXPECT_EQ(blocks_read(), std::vector<int64_t>{3});
    EXPECT_TRUE(std::equal(buffer, buffer + 100, f.bytes.begin() + 3 * B + 50));

    // A file layer still busy holds the steps back; the copy waits it out.
    f.busy_steps = 3;
    EXPECT_EQ(pack_cache_copy(buffer, 7, 0, 100, 1), 100);
    EXPECT_EQ(f.ready_calls, 2 + 3 + 2);
    EXPECT_EQ(blocks_read(), (std::vector<int64_t>{3, 7}));
}

TEST_F(PackCache, ACopyStaysInsideItsBlock) {
    start(4, PACK_CACHE_SLOTS);
    uint8_t buffer[B];
    struct {
        int block, offset, length, wait, expected;
    } cases[] = {
        {1, B - 10, 100, 1, 10},  // cut at the block's end
        {1, 0, B + 5, 1, B},
        {-1, 0, 10, 1, 0},        {4, 0, 10, 1, 0},  {1, -1, 10, 1, 0},
        {1, B, 10, 1, 0},         {1, 0, -1, 1, 0},  {2, 0, 10, 0, 0},  // not cached, no waiting
    };
    for (const auto& c : cases)
        EXPECT_EQ(pack_cache_copy(buffer, c.block, c.offset, c.length, c.wait), c.expected)
            << c.block << " " << c.offset << " " << c.length;
    EXPECT_EQ(blocks_read(), std::vector<int64_t>{1});  // the refused and the non-waiting copies read nothing
}

TEST_F(PackCache, AReaderGetsItsReadAheadAndThenNothingMore) {
    start(40, PACK_CACHE_SLOTS);
    pack_cache_set_demand(0, 5, 8);
    steps(20);
    EXPECT_EQ(blocks_read(), (std::vector<int64_t>{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(pack_cache_available(0), 8);
    pack_cache_set_demand(0, 6, 8);  // the reader moves on by one block
    steps(5);
    EXPECT_EQ(blocks_read().back(), 13);
    EXPECT_EQ(blocks_read().size(), 9u);
}

TEST_F(PackCache, AWaitingReadComesAfterTwoBlocksPerReaderAndBeforeTheWindows) {
    start(40, PACK_CACHE_SLOTS);
    pack_cache_set_demand(0, 0, 8);
    uint8_t byte;
    EXPECT_EQ(pack_cache_copy(&byte, 20, 0, 1, 1), 1);
    // The step that enters block 20 goes on filling the window with block 2.
    EXPECT_EQ(blocks_read(), (std::vector<int64_t>{0, 1, 20, 2}));
    EXPECT_EQ(byte, f.bytes[20 * B]);
}

TEST_F(PackCache, ANonWaitingCopyOfAnUncachedBlockChangesNothing) {
    start(10, PACK_CACHE_SLOTS);
    uint8_t buffer[10];
    EXPECT_EQ(pack_cache_copy(buffer, 4, 0, 10, 0), 0);
    steps(3);  // no reader, no urgent block: nothing to read
    EXPECT_TRUE(f.reads.empty());
    EXPECT_EQ(pack_cache_slot_of(4), -1);
}

// Four slots; reader 0 at block 4 and reader 1 at block 0, two blocks each.
class PackCacheFull : public PackCache {
  protected:
    void SetUp() override {
        start(16, 4);
        pack_cache_set_demand(0, 4, 2);
        pack_cache_set_demand(1, 0, 2);
        steps(5);  // the last step enters the fourth block
        // Furthest behind first, lowest reader on a tie: 4, 0, 5, 1 in slots 0..3.
        EXPECT_EQ(blocks_read(), (std::vector<int64_t>{4, 0, 5, 1}));
        f.reads.clear();
    }
};

TEST_F(PackCacheFull, BlocksBehindEveryReaderAreReusedFirst) {
    pack_cache_set_demand(1, 2, 2);  // reader 1 moves past blocks 0 and 1
    steps(3);
    EXPECT_EQ(blocks_read(), (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(pack_cache_slot_of(2), 1);  // where block 0 was, though slot 0 came first in the search
    EXPECT_EQ(pack_cache_slot_of(3), 3);  // where block 1 was
    EXPECT_EQ(pack_cache_slot_of(4), 0);  // inside reader 0's window: kept
    EXPECT_EQ(pack_cache_slot_of(5), 2);
}

TEST_F(PackCacheFull, ClosingAReaderMakesItsBlocksReusable) {
    pack_cache_set_demand(1, -1, 0);  // reader 1's handle closes
    pack_cache_set_demand(0, 4, 4);   // reader 0 wants two blocks more
    steps(3);
    EXPECT_EQ(blocks_read(), (std::vector<int64_t>{6, 7}));
    EXPECT_EQ(pack_cache_slot_of(0), -1);
    EXPECT_EQ(pack_cache_slot_of(1), -1);
    EXPECT_EQ(pack_cache_available(0), 4);
}

TEST_F(PackCache, TheBlockFurthestPastTheWindowsIsReusedFirst) {
    start(16, 3);
    pack_cache_set_demand(0, 0, 1);
    pack_cache_set_demand(1, 3, 1);
    pack_cache_set_demand(2, 6, 1);
    steps(4);  // blocks 0, 3, 6 in slots 0, 1, 2
    pack_cache_set_demand(1, -1, 0);
    pack_cache_set_demand(2, -1, 0);
    pack_cache_set_demand(0, 0, 2);  // block 3 lies 1 past the window, block 6 lies 4 past
    f.reads.clear();
    steps(2);
    EXPECT_EQ(blocks_read(), std::vector<int64_t>{1});
    EXPECT_EQ(pack_cache_slot_of(1), 2);
    EXPECT_EQ(pack_cache_slot_of(6), -1);
    EXPECT_EQ(pack_cache_slot_of(3), 1);
}

// A block whose read fails is never taken for data: copies of it give
// nothing, and it is not read again.
TEST_F(PackCache, AFailedBlockReadIsNotEntered) {
    start(6, PACK_CACHE_SLOTS);
    f.fail_offset = 2 * B;
    pack_cache_set_demand(0, 2, 8);
    uint8_t buffer[10];
    EXPECT_EQ(pack_cache_copy(buffer, 2, 0, 10, 1), 0);
    EXPECT_EQ(pack_cache_slot_of(2), -1);
    steps(5);
    EXPECT_EQ(pack_cache_copy(buffer, 2, 0, 10, 1), 0);
    EXPECT_EQ(blocks_read(), std::vector<int64_t>{2});
    EXPECT_EQ(pack_cache_copy(buffer, 3, 0, 10, 1), 10);  // its neighbours read as usual
    pack_cache_prefetch(0, 4);                             // returns: the block it needs cannot come
}

}  // namespace
