// The pack reader over packs built in memory: lookups by the name rule,
// handles, seeks, reads at the end and across blocks, the whole-file read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "../support/fixture_folders.h"
#include "pak/pack.h"
#include "pak/pack_cache.h"
#include "pak_test_util.h"
#include "tools/writers/pack_writer.h"

namespace {

// Before each test, builds a pack of four files in memory and opens it as the pack answering to
// "vyk.pak", the last name given to pack_system_open_from. TearDown closes it again, so every test
// starts with no handles open.
class PackReader : public ::testing::Test {
  protected:
    // With 16,384-byte blocks the 40,000 bytes fill blocks 0 and 1 and 7,232 bytes of block 2.
    std::vector<uint8_t> font = pattern(40000, 1);  // spans three blocks
    std::vector<uint8_t> logo = pattern(100, 2);

    void SetUp() override {
        pack_writer w;
        w.add("data/sprites/font", font);
        w.add("data/bgs/logo.pcx", logo);
        w.add("data/empty.txt", std::vector<uint8_t>{});
        // This text is 8 + 21 = 29 bytes, the size the whole-file read test expects.
        w.add("data/levels.txt", std::string("set one\nfile data/level1.txt\n"));
        std::string error;
        std::vector<uint8_t> bytes = w.to_bytes(&error);
        ASSERT_FALSE(bytes.empty()) << error;
        ASSERT_TRUE(pack_system_open_from(pack_file_from_memory(bytes), "test.pak", "vyk.pak", &error)) << error;
    }
    void TearDown() override { pack_system_close(); }

    // Reads from the current position in pieces of chunk bytes until pack_read answers 0 or -1,
    // keeping only the n bytes each call reports; an error therefore shows up here as a short
    // result.
    std::vector<uint8_t> read_all(int handle, int chunk) {
        std::vector<uint8_t> out;
        std::vector<uint8_t> buffer(static_cast<std::size_t>(chunk));
        for (int n; (n = pack_read(handle, buffer.data(), chunk)) > 0;) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
        return out;
    }
};

// The name rule ignores letter case and treats backslash and slash alike, but the whole name must
// match. Each case either opens with the given size or, with size -1, must not open.
TEST_F(PackReader, NamesAreFoundByTheNameRule) {
    struct {
        const char* name;
        int size;
    } cases[] = {
        {"data/bgs/logo.pcx", 100},
        {"DATA\\BGS\\LOGO.PCX", 100},
        {"Data/Sprites/FONT", 40000},
        {"data\\empty.txt", 0},
        {"data/bgs/logo", -1},       // a prefix is not the name
        {"data/bgs/logo.pcx2", -1},  // nor is a longer name
        {"data/bgs/logo.pc_", -1},
    };
    for (const auto& c : cases) {
        int h = pack_open(c.name, "vyk.pak");
        if (c.size < 0) {
            EXPECT_EQ(h, -1) << c.name;
            continue;
        }
        ASSERT_GE(h, 0) << c.name;
        // Seeking 0 from the end (whence 2) returns the new position, which is the file's size.
        EXPECT_EQ(pack_seek(h, 0, 2), c.size) << c.name;
        pack_close(h);
    }
}

TEST_F(PackReader, ContentsComeBackWholeInAnyChunking) {
    // Pieces of 1 byte, exactly one block, one byte over a block, and more than the whole file, so
    // reads both align with and straddle block ends.
    for (int chunk : {1, 1000, 16384, 16385, 65536}) {
        int h = pack_open("data/sprites/font", "vyk.pak");
        ASSERT_GE(h, 0);
        EXPECT_EQ(read_all(h, chunk), font) << "chunk " << chunk;
        pack_close(h);
    }
}

TEST_F(PackReader, AReadAcrossABlockBoundaryReturnsEveryByte) {
    // The font starts at 0: bytes 16,000..17,000 straddle the first block's end.
    int h = pack_open("data/sprites/font", "vyk.pak");
    ASSERT_EQ(pack_seek(h, 16000, 0), 16000);
    std::vector<uint8_t> buffer(1000);
    ASSERT_EQ(pack_read(h, buffer.data(), 1000), 1000);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), font.begin() + 16000));
    // Seeking 0 from the current position (whence 1) only reports where the read stopped: 16,000 +
    // 1,000.
    EXPECT_EQ(pack_seek(h, 0, 1), 17000);
}

TEST_F(PackReader, NinthOpenFailsUntilAHandleIsClosed) {
    int handles[PACK_HANDLE_COUNT];
    for (int i = 0; i < PACK_HANDLE_COUNT; ++i) {
        handles[i] = pack_open("data/bgs/logo.pcx", "vyk.pak");
        // Handles come out as 0, 1, 2 and on in order.
        EXPECT_EQ(handles[i], i);
    }
    // With every slot taken the next open answers -1 instead of reusing one.
    EXPECT_EQ(pack_open("data/bgs/logo.pcx", "vyk.pak"), -1);
    EXPECT_EQ(pack_close(handles[3]), 0);
    EXPECT_EQ(pack_open("data/sprites/font", "vyk.pak"), 3);  // the lowest free handle
}

// The cases run in order on one handle, so each relative seek starts where the last left off: from
// 40, +5 gives 45, then -50 would give -5 and clamps to 0. From the end, -1 gives 99 and +1 clamps
// to 100. The two extreme offsets clamp to 0 and 100, and whence 3 or -1 answers -1.
TEST_F(PackReader, SeeksClampToTheFile) {
    int h = pack_open("data/bgs/logo.pcx", "vyk.pak");
    struct {
        int offset, whence, expected;
    } cases[] = {
        {0, 2, 100},   {-10, 0, 0},  {500, 0, 100},  {40, 0, 40},      {5, 1, 45},
        {-50, 1, 0},   {-1, 2, 99},  {1, 2, 100},    {-2147483647, 1, 0}, {2147483647, 1, 100},
        {0, 3, -1},    {0, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pack_seek(h, c.offset, c.whence), c.expected) << c.offset << " from " << c.whence;
}

TEST_F(PackReader, ReadingTheLastBytesThenTheEnd) {
    int h = pack_open("data/bgs/logo.pcx", "vyk.pak");
    uint8_t buffer[64];
    // Ten before the end of 100 bytes is 90, and eof stays 0 while bytes remain.
    ASSERT_EQ(pack_seek(h, -10, 2), 90);
    EXPECT_EQ(pack_eof(h), 0);
    // Asking for 64 bytes with 10 left returns only those 10.
    EXPECT_EQ(pack_read(h, buffer, 64), 10);
    EXPECT_TRUE(std::equal(buffer, buffer + 10, logo.begin() + 90));
    EXPECT_EQ(pack_seek(h, 0, 1), 100);
    EXPECT_EQ(pack_read(h, buffer, 64), 0);
    EXPECT_EQ(pack_eof(h), 1);
    // A negative length reads nothing and answers 0, not -1.
    EXPECT_EQ(pack_read(h, buffer, -5), 0);
    int empty = pack_open("data/empty.txt", "vyk.pak");
    // An empty file is at its end as soon as it is opened, before any read.
    EXPECT_EQ(pack_eof(empty), 1);
    EXPECT_EQ(pack_read(empty, buffer, 64), 0);
}

// The handles -1 and one past the last slot, and a handle already closed, answer -1 from every
// call. The handle still open reads normally afterwards.
TEST_F(PackReader, BadHandlesAnswerMinusOne) {
    int open = pack_open("data/bgs/logo.pcx", "vyk.pak");
    int closed = pack_open("data/bgs/logo.pcx", "vyk.pak");
    pack_close(closed);
    uint8_t buffer[4];
    for (int h : {-1, PACK_HANDLE_COUNT, closed}) {
        EXPECT_EQ(pack_read(h, buffer, 4), -1) << h;
        EXPECT_EQ(pack_read_available(h, buffer, 4), -1) << h;
        EXPECT_EQ(pack_seek(h, 0, 0), -1) << h;
        EXPECT_EQ(pack_eof(h), -1) << h;
        EXPECT_EQ(pack_close(h), -1) << h;
    }
    EXPECT_EQ(pack_read(open, buffer, 4), 4);
}

TEST_F(PackReader, WholeFileReadEndsWithAZero) {
    int size = -1;
    // The name rule holds here too: the upper-case name finds "data/levels.txt".
    char* text = pack_read_whole_file("DATA/LEVELS.TXT", "vyk.pak", &size);
    ASSERT_NE(text, nullptr);
    // The size leaves out the added zero; the buffer is released with std::free.
    EXPECT_EQ(size, 29);
    EXPECT_STREQ(text, "set one\nfile data/level1.txt\n");
    std::free(text);
    char* empty = pack_read_whole_file("data/empty.txt", "vyk.pak", &size);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(size, 0);
    // An empty file still gets a buffer holding just the terminating zero.
    EXPECT_EQ(empty[0], '\0');
    std::free(empty);
    EXPECT_EQ(pack_read_whole_file("data/missing.txt", "vyk.pak", &size), nullptr);
    // Every handle it took is free again.
    for (int i = 0; i < PACK_HANDLE_COUNT; ++i) EXPECT_EQ(pack_open("data/empty.txt", "vyk.pak"), i);
}

// An unknown pack name does not just fail: it ends the program with status 1, caught here as
// program_exit, after printing one line that names the pack.
TEST_F(PackReader, ThePackNameFollowsTheNameRule) {
    int h = pack_open("data/bgs/logo.pcx", "VYK.PAK");
    EXPECT_GE(h, 0);
    console_capture console;
    EXPECT_EQ(exit_status_of([] { pack_open("data/bgs/logo.pcx", "custom.pak"); }), 1);
    EXPECT_EQ(console.text, "tried to open from unknown pack file (custom.pak)\n");
}

// Without the fixture this test opens its own pack as "games/custom.pak". That name then matches
// with backslashes and capitals, and "vyk.pak" becomes the unknown one.
TEST(PackReaderNames, APackOpenedUnderItsOwnNameAnswersToThatName) {
    pack_writer w;
    w.add("a", std::string("x"));
    std::string error;
    ASSERT_TRUE(pack_system_open_from(pack_file_from_memory(w.to_bytes()), "custom.pak", "games/custom.pak", &error));
    EXPECT_EQ(pack_open("a", "GAMES\\CUSTOM.PAK"), 0);
    console_capture console;
    EXPECT_EQ(exit_status_of([] { pack_open("a", "vyk.pak"); }), 1);
    EXPECT_EQ(console.text, "tried to open from unknown pack file (vyk.pak)\n");
    pack_system_close();
    EXPECT_EQ(pack_open("a", "games/custom.pak"), -1);  // no pack open: nothing to find
}

// A pack laid out unusually but legally, built by other hands: each name
// opens to the bytes at its offset; a size of -1 means the name is not there.
struct fixture_entry {
    const char* name;
    // The offset is a byte position in the pack file itself, compared with the raw bytes read from
    // disk.
    int offset, size;
};

struct fixture_pack {
    const char* file;
    std::vector<fixture_entry> entries;
};

// The own set's pack holds entries that share bytes (two start at 39, two at 344), a zero-size
// entry, and two names that only shorten or extend stored names, which must not open. Any other
// set gets "packs/odd.pak" with three entries.
fixture_pack pack_of(fixture_set set) {
    if (set == fixture_set::own)
        return {"packs/sectors.pak",
                {{"data/levels/ab", 39, 300},
                 {"Data/Levels/A", 339, 5},  // a prefix of the entry before it
                 {"data/music/zero.vyk", 344, 0},
                 {"DATA/SPRITES/SHARED", 39, 100},
                 {"data\\bgs\\big", 344, 3700},
                 {"data/last", 4044, 9},  // its name ends at the directory's end
                 {"data/levels", 0, -1},
                 {"data/levels/abc", 0, -1}}};
    return {"packs/odd.pak", {{"data/readme.txt", 34, 6}, {"DATA/SPRITES/FONT", 43, 17920}, {"data/sounds/x.wav", 17966, 4}}};
}

// For each fixture folder the pack is read raw and also opened through the reader. Each entry is
// read asking 10 bytes past its size, so the read must stop at the entry's end, and its bytes must
// equal the raw file at the listed offset.
TEST(PackReaderFixture, AnOddlyLaidOutPackFromAnotherProgram) {
    for (const fixture_folder& folder : fixture_folders()) {
        SCOPED_TRACE(folder.label());
        fixture_pack pack = pack_of(folder.set);
        std::string path = (folder.path / pack.file).string();
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << path;
        pack_system_open(path.c_str(), "vyk.pak");
        for (const fixture_entry& c : pack.entries) {
            SCOPED_TRACE(c.name);
            int h = pack_open(c.name, "vyk.pak");
            if (c.size < 0) {
                EXPECT_EQ(h, -1);
                continue;
            }
            ASSERT_GE(h, 0);
            // Keeps the comparison below inside the raw file.
            ASSERT_LE(static_cast<std::size_t>(c.offset) + c.size, bytes.size());
            std::vector<uint8_t> got(static_cast<std::size_t>(c.size) + 10);
            EXPECT_EQ(pack_read(h, got.data(), c.size + 10), c.size);
            EXPECT_TRUE(std::equal(got.begin(), got.begin() + c.size, bytes.begin() + c.offset));
            pack_close(h);
        }
        pack_system_close();
    }
}

// A read that does not wait copies only what the cache holds.
TEST(PackReaderCache, ReadAvailableNeverWaits) {
    counting_file f;
    pack_writer w;
    w.add("music", pattern(50000, 3));
    f.bytes = w.to_bytes();
    std::string error;
    ASSERT_TRUE(pack_system_open_from(f.file(), "test.pak", "vyk.pak", &error)) << error;
    // Reads made while opening the directory are counted here, so the checks below see only reads
    // caused by the stream.
    std::size_t directory_reads = f.reads.size();
    int h = pack_open_stream("music", "vyk.pak", 1572864, 0);
    uint8_t buffer[100];
    // A read that does not wait answers 0 rather than -1 when nothing is cached, and the position
    // stays at 0.
    EXPECT_EQ(pack_read_available(h, buffer, 100), 0);
    EXPECT_EQ(f.reads.size(), directory_reads);  // nothing read from the file
    EXPECT_EQ(pack_seek(h, 0, 1), 0);
    pack_cache_step();  // reads block 0
    // After one step block 0 has been read but not entered, so nothing is available yet.
    EXPECT_EQ(pack_read_available(h, buffer, 100), 0);
    pack_cache_step();  // enters block 0, reads block 1
    EXPECT_EQ(pack_read_available(h, buffer, 100), 100);
    // Up to the end of block 0 only: block 1 is read but not yet entered.
    std::vector<uint8_t> rest(20000);
    // The earlier 100 bytes plus these 16,284 reach the end of block 0 at 16,384.
    EXPECT_EQ(pack_read_available(h, rest.data(), 20000), 16384 - 100);
    // Position 16,384 of 50,000 is not the end.
    EXPECT_EQ(pack_eof(h), 0);
    pack_system_close();
}

// A prefetching open returns with its first blocks already cached.
TEST(PackReaderCache, PrefetchFillsTheFirstBlocks) {
    counting_file f;
    pack_writer w;
    w.add("anim.gif", pattern(200000, 4));
    f.bytes = w.to_bytes();
    std::string error;
    ASSERT_TRUE(pack_system_open_from(f.file(), "test.pak", "vyk.pak", &error)) << error;
    int h = pack_open_stream("anim.gif", "vyk.pak", 1048576, 65536);
    // Four blocks of 16,384 bytes make 65,536 bytes, so the read that follows is served in full
    // without any cache step.
    EXPECT_EQ(pack_cache_available(h), 4);
    std::vector<uint8_t> buffer(65536);
    EXPECT_EQ(pack_read_available(h, buffer.data(), 65536), 65536);
    pack_system_close();
}

}  // namespace
