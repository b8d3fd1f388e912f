// Opening a pack file: the header pointer, the directory's size and every
// entry are checked before anything is read through them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "pak/pack.h"
#include "pak_test_util.h"
#include "tools/writers/pack_writer.h"

namespace {

// Writes v as four little-endian bytes; the cast to uint32_t first makes -1 come out as ff ff ff
// ff and keeps only the low 32 bits of any larger value.
void put32(std::vector<uint8_t>* out, int64_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// Appends a directory entry: length, offset, size, then the name's bytes as
// given (with or without its zero).
void put_entry(std::vector<uint8_t>* out, int32_t length, int32_t offset, int32_t size, const std::string& name) {
    // The length field counts the whole entry, its 12 bytes of fields plus the name, so "first"
    // with its zero takes 12 + 6 = 18.
    put32(out, length);
    put32(out, offset);
    put32(out, size);
    out->insert(out->end(), name.begin(), name.end());
}

// A pack: contents, then the directory bytes, then H = the contents' size.
std::vector<uint8_t> pack_of(const std::vector<uint8_t>& contents, const std::vector<uint8_t>& directory) {
    std::vector<uint8_t> out = contents;
    out.insert(out.end(), directory.begin(), directory.end());
    // The contents come first and the directory follows at once, so the pointer's value is also
    // where the directory starts.
    put32(&out, static_cast<int64_t>(contents.size()));
    return out;
}

// Closes after every attempt, so each case starts with no pack open; the result is the halt
// message, or "(opened)" when the open succeeds.
std::string open_error(const std::vector<uint8_t>& bytes) {
    std::string error;
    bool ok = pack_system_open_from(pack_file_from_memory(bytes), "bad.pak", "vyk.pak", &error);
    pack_system_close();
    return ok ? "(opened)" : error;
}

TEST(PackOpen, BrokenHeadersAreRefusedWithTheirMessages) {
    std::vector<uint8_t> ten = pattern(10, 0);

    // Ten bytes plus the four of the pointer make S = 14, so a pointer of 14 leaves no room for a
    // directory.
    std::vector<uint8_t> pointer_at_end = ten;  // H = S
    put32(&pointer_at_end, 14);
    std::vector<uint8_t> pointer_past_end = ten;  // H far past S
    put32(&pointer_past_end, 0x7fffffff);
    std::vector<uint8_t> pointer_negative = ten;  // read as 4,294,967,295
    put32(&pointer_negative, -1);

    // H = 0 in a file of 300,000 bytes: 147 sectors to copy, more than 128.
    std::vector<uint8_t> too_large(300000, 0);
    // H in the last 262,144 bytes, but its sector starts just before them.
    std::vector<uint8_t> one_sector_over(262144 + 2048 + 100, 0);
    int64_t h_over = 2047;  // copy = S - 0 rounded up: 264,192 + 2,048 bytes
    // Overwrites the file's last four zero bytes with H, least significant first.
    for (int i = 0; i < 4; ++i) one_sector_over[one_sector_over.size() - 4 + i] = static_cast<uint8_t>(h_over >> (8 * i));
    // H = 0 in a file of 262,144 bytes: exactly 128 sectors, one entry
    // spanning the whole directory.
    std::vector<uint8_t> at_limit;
    // 262,140 bytes of entry plus the 4-byte pointer come to 262,144 bytes, 128 sectors of 2,048,
    // with the single entry filling everything before the pointer.
    put_entry(&at_limit, 262140, 0, 0, "big");
    at_limit.resize(262140, 0);
    put32(&at_limit, 0);
    std::vector<uint8_t> pointer_in_tail = ten;  // H = S - 2: D = 2, nothing to cut, no entries
    put32(&pointer_in_tail, 12);
    // Fewer than the four bytes a pointer needs.
    std::vector<uint8_t> two_bytes = {1, 2};

    struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"no room for the pointer", two_bytes, "unable to read pak header pointer; halting\n"},
        {"empty file", {}, "unable to read pak header pointer; halting\n"},
        {"pointer at the end", pointer_at_end, "invalid pak header pointer; halting\n"},
        {"pointer past the end", pointer_past_end, "invalid pak header pointer; halting\n"},
        {"pointer with the top bit set", pointer_negative, "invalid pak header pointer; halting\n"},
        {"directory too large", too_large, "pak header is too large; halting\n"},
        {"directory one sector too large", one_sector_over, "pak header is too large; halting\n"},
        {"directory at the limit", at_limit, "(opened)"},
        {"pointer into the last four bytes", pointer_in_tail, "(opened)"},
    };
    // Each case is a whole pack on its own, opened from memory.
    for (const auto& c : cases) EXPECT_EQ(open_error(c.bytes), c.message) << c.what;
}

TEST(PackOpen, MalformedDirectoriesAreRefusedNamingFileAndEntry) {
    std::vector<uint8_t> contents = pattern(100, 0);
    std::vector<uint8_t> good;
    // The size 6 keeps the name's zero byte, so the entry is exactly 18 bytes.
    put_entry(&good, 12 + 6, 0, 10, std::string("first", 6));

    std::vector<uint8_t> zero_length = good;
    // The entry after the broken one shows the check stops at entry 2 and names it.
    put_entry(&zero_length, 0, 10, 10, std::string("second", 7));
    put_entry(&zero_length, 12 + 6, 20, 10, std::string("third", 6));
    std::vector<uint8_t> negative_length = good;
    put_entry(&negative_length, -18, 10, 10, std::string("second", 7));
    std::vector<uint8_t> runs_past_end = good;  // its name needs the zero the reader supplies
    // It claims 20 bytes, but only 12 + 6 = 18 follow before the directory ends, and it is not the
    // last entry.
    put_entry(&runs_past_end, 12 + 7 + 1, 10, 10, std::string("second", 6));
    std::vector<uint8_t> padded_last = good;  // a packer's padding: the name ends inside
    // It claims 59 bytes where 19 remain, but it is the last entry and its zero lies inside them,
    // so the open accepts it.
    put_entry(&padded_last, 12 + 7 + 40, 10, 10, std::string("second", 7));
    std::vector<uint8_t> contents_past_file = good;
    // It runs to byte 190, while the whole pack is 100 + 18 + 19 + 4 = 141 bytes.
    put_entry(&contents_past_file, 12 + 7, 90, 100, std::string("second", 7));
    std::vector<uint8_t> negative_size = good;
    put_entry(&negative_size, 12 + 7, 10, -1, std::string("second", 7));
    std::vector<uint8_t> negative_offset = good;
    put_entry(&negative_offset, 12 + 7, -5, 1, std::string("second", 7));

    struct {
        const char* what;
        std::vector<uint8_t> directory;
        const char* message;
    } cases[] = {
        {"zero length", zero_length, "malformed pak directory in bad.pak: entry 2 (second) has length 0; halting\n"},
        {"negative length", negative_length,
         "malformed pak directory in bad.pak: entry 2 (second) has length -18; halting\n"},
        {"runs past the end", runs_past_end,
         "malformed pak directory in bad.pak: entry 2 (second) runs past the directory's end; halting\n"},
        {"contents past the file", contents_past_file,
         "malformed pak directory in bad.pak: entry 2 (second) lies outside the file (offset 90, size 100); halting\n"},
        {"negative size", negative_size,
         "malformed pak directory in bad.pak: entry 2 (second) lies outside the file (offset 10, size -1); halting\n"},
        {"negative offset", negative_offset,
         "malformed pak directory in bad.pak: entry 2 (second) lies outside the file (offset -5, size 1); halting\n"},
        {"good", good, "(opened)"},
        {"last entry overstating its length", padded_last, "(opened)"},
    };
    // Every directory goes after the same 100 content bytes, so H is 100 in each case.
    for (const auto& c : cases) EXPECT_EQ(open_error(pack_of(contents, c.directory)), c.message) << c.what;
}

TEST(PackOpen, ALastEntryThatOverstatesItsLengthIsFound) {
    std::vector<uint8_t> contents = pattern(30, 0);
    std::vector<uint8_t> directory;
    put_entry(&directory, 12 + 6, 0, 10, std::string("first", 6));
    // It states 2,065 bytes where only 17 remain in the directory.
    put_entry(&directory, 12 + 5 + 2048, 10, 20, std::string("last", 5));
    std::string error;
    ASSERT_TRUE(pack_system_open_from(pack_file_from_memory(pack_of(contents, directory)), "t.pak", "vyk.pak", &error))
        << error;
    int h = pack_open("last", "vyk.pak");
    ASSERT_GE(h, 0);
    // Seeking 0 from the end gives the entry's size, 20, so the entry's fields were read correctly
    // despite the overstated length.
    EXPECT_EQ(pack_seek(h, 0, 2), 20);
    // A name absent from the directory gives -1 rather than a handle.
    EXPECT_EQ(pack_open("other", "vyk.pak"), -1);
    pack_system_close();
}

TEST(PackOpen, TheLastNameNeedsNoZero) {
    std::vector<uint8_t> contents = pattern(30, 0);
    std::vector<uint8_t> directory;
    put_entry(&directory, 12 + 6, 0, 10, std::string("first", 6));
    put_entry(&directory, 12 + 4, 10, 20, "last");  // no zero: the reader supplies it
    std::string error;
    ASSERT_TRUE(pack_system_open_from(pack_file_from_memory(pack_of(contents, directory)), "t.pak", "vyk.pak", &error))
        << error;
    // Found in capitals, so names are matched without regard to case.
    int h = pack_open("LAST", "vyk.pak");
    ASSERT_GE(h, 0);
    EXPECT_EQ(pack_seek(h, 0, 2), 20);
    // The supplied zero ends the name at "last", so the pointer bytes after it never become part
    // of the name.
    EXPECT_EQ(pack_open("lastx", "vyk.pak"), -1);
    pack_system_close();
}

// A layer whose every read fails: the pointer cannot be read.
TEST(PackOpen, FailedReadsAreReported) {
    counting_file f;
    // 5,000 content bytes, an empty directory and the pointer at byte 5,000, inside the pair of
    // sectors that begins at 4,096.
    f.bytes = pack_of(pattern(5000, 0), {});
    f.fail_offset = 4096;  // the sector pair holding the pointer
    std::string error;
    EXPECT_FALSE(pack_system_open_from(f.file(), "t.pak", "vyk.pak", &error));
    EXPECT_EQ(error, "unable to read pak header pointer; halting\n");

    // H = 1,000: the directory copy starts at sector 0; let only that read fail.
    counting_file g;
    // No directory bytes are written here: H = 1,000 points into the pattern itself.
    g.bytes = pattern(5000, 0);
    put32(&g.bytes, 1000);
    // Only the read starting at offset 0 fails, so the pointer is still read and the failure comes
    // when the directory is copied.
    g.fail_offset = 0;
    EXPECT_FALSE(pack_system_open_from(g.file(), "t.pak", "vyk.pak", &error));
    EXPECT_EQ(error, "unable to read pak header; halting\n");
}

class PackOpenFromDisk : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The process id and the test's name keep each test's folder apart from other runs and
        // tests.
        dir = std::filesystem::temp_directory_path() /
              ("vyk_pak_open_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The pack is closed before its folder is removed.
        pack_system_close();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(PackOpenFromDisk, AMissingFileHaltsNamingIt) {
    std::string path = (dir / "none.pak").string();
    console_capture console;
    // The halt ends the call with exit status 1 rather than returning.
    EXPECT_EQ(exit_status_of([&] { pack_system_open(path.c_str(), "vyk.pak"); }), 1);
    EXPECT_EQ(console.text, "error opening " + path + " (-2); halting\n");
}

TEST_F(PackOpenFromDisk, AnInvalidPointerHalts) {
    std::string path = (dir / "vyk.pak").string();
    std::vector<uint8_t> bytes = pattern(100, 0);
    // A pointer equal to the file's size, 104, as in the "pointer at the end" case but read from
    // disk.
    put32(&bytes, 104);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    console_capture console;
    EXPECT_EQ(exit_status_of([&] { pack_system_open(path.c_str(), "vyk.pak"); }), 1);
    EXPECT_EQ(console.text, "invalid pak header pointer; halting\n");
}

TEST_F(PackOpenFromDisk, AWrittenPackOpensAndReads) {
    std::string path = (dir / "vyk.pak").string();
    pack_writer w;
    w.add("data/a.txt", std::string("alpha"));
    w.add("data/b.bin", pattern(20000, 5));
    std::string error;
    ASSERT_TRUE(w.write(path, &error)) << error;
    pack_system_open(path.c_str(), "vyk.pak");
    int h = pack_open("data/b.bin", "vyk.pak");
    std::vector<uint8_t> got(20000);
    // The whole 20,000 bytes come back through the handle in one read.
    EXPECT_EQ(pack_read(h, got.data(), 20000), 20000);
    EXPECT_EQ(got, pattern(20000, 5));
    // The write leaves no file under the temporary name beside the pack.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

}  // namespace
