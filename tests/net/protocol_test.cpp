/*
 * Tests the datagram format by writing every message type and reading it back, checking the exact
 * byte layout of an input run, and checking that malformed, truncated or foreign datagrams are
 * refused with a specific reason. It also covers the rules for setup texts, confirms that the
 * decoder never reads past a shortened buffer, and checks that the encoder refuses the same values
 * the decoder would. input_message builds a run whose pads differ per slot, and encode wraps
 * net_encode into a vector cut to the written size, which is empty when encoding fails.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <vector>

#include "net/protocol.h"

namespace {

// Fixed session 3 and advantage -2 make the layout test see a signed byte; the pads come out as
// 0x1000, 0x1101, 0x1202 and so on, so a pad written into the wrong slot shows up.
net_message input_message(net_message_type type, int first, int count, int ack, int sender) {
    net_message m{};
    m.type = type;
    m.input.session = 3;
    m.input.first_frame = first;
    m.input.count = count;
    m.input.ack_frame = ack;
    m.input.sender_frame = sender;
    m.input.advantage = -2;
    for (int i = 0; i < count; ++i) m.input.pads[i] = static_cast<uint16_t>(0x1000 + i * 0x0101);
    return m;
}

// Sized to NET_MESSAGE_MAX so that any valid message fits; a negative return from net_encode means
// it was refused, and the result is then an empty vector.
std::vector<uint8_t> encode(const net_message& m) {
    std::vector<uint8_t> bytes(NET_MESSAGE_MAX);
    int size = net_encode(m, bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(size < 0 ? 0 : static_cast<size_t>(size));
    return bytes;
}

// Covers boundary values: a run of 1 and of NET_INPUT_RUN_MAX, ack -1, ack and sender frames equal
// to NET_FRAME_MAX, a run whose last frame is NET_FRAME_MAX - 1, an all-ones pause value and a
// checksum with its top bit set.
TEST(NetProtocol, EveryMessageReadsBackAsWritten) {
    std::vector<net_message> messages;
    net_message m{};
    m.type = NET_MSG_HELLO;
    m.hello = {NET_PROTOCOL_VERSION, 1, 0x28, 0xDEADBEEF};
    messages.push_back(m);
    messages.push_back(input_message(NET_MSG_INPUT, 0, 1, -1, 0));
    messages.push_back(input_message(NET_MSG_INPUT, 1000, NET_INPUT_RUN_MAX, 990, 1003));
    messages.push_back(input_message(NET_MSG_LOCKSTEP, NET_FRAME_MAX - 5, 5, NET_FRAME_MAX, NET_FRAME_MAX));
    m = {};
    m.type = NET_MSG_CHECKSUM;
    m.sum = {7, 120, 0xFEDCBA9876543210ULL};
    messages.push_back(m);
    m = {};
    m.type = NET_MSG_PAUSE;
    m.pause = {7, 0xFFFFFFFFu, true};
    messages.push_back(m);
    m = {};
    m.type = NET_MSG_QUIT;
    m.quit = {NET_QUIT_DESYNC, 240};
    messages.push_back(m);
    m = {};
    m.type = NET_MSG_PONG;
    m.stamp = 0x89ABCDEF;
    messages.push_back(m);
    m = {};
    m.type = NET_MSG_SETUP;
    m.setup.games_finished = 3;
    std::strcpy(m.setup.level, "data/levels/street.txt");
    std::strcpy(m.setup.hero, "Kira");
    messages.push_back(m);

    for (const net_message& sent : messages) {
        std::vector<uint8_t> bytes = encode(sent);
        ASSERT_FALSE(bytes.empty()) << "type " << int(sent.type);
        net_message got;
        const char* reason = nullptr;
        ASSERT_TRUE(net_decode(bytes.data(), static_cast<int>(bytes.size()), &got, &reason))
            << "type " << int(sent.type) << ": " << reason;
        // Comparing re-encoded bytes rather than structs keeps union members and padding that a
        // type doesn't use out of the comparison.
        EXPECT_EQ(encode(got), bytes) << "type " << int(sent.type);
    }
}

TEST(NetProtocol, FieldsLandWhereTheLayoutSays) {
    // Each byte of the first and sender frames differs, so the expected bytes prove little-endian
    // order: 0x01020304 goes out as 04 03 02 01.
    net_message m = input_message(NET_MSG_INPUT, 0x01020304, 2, -1, 0x0A0B0C0D);
    m.input.pads[0] = 0xBEEF;
    m.input.pads[1] = 0x1234;
    const uint8_t expected[] = {
        'V', 'N', 2,             // magic, type INPUT
        3, 0,                    // session 3
        0x04, 0x03, 0x02, 0x01,  // first frame
        2,                       // count
        0xFF, 0xFF, 0xFF, 0xFF,  // ack frame -1
        0x0D, 0x0C, 0x0B, 0x0A,  // sender's frame
        0xFE,                    // advantage -2
        0xEF, 0xBE, 0x34, 0x12,  // two pad masks
    };
    std::vector<uint8_t> bytes = encode(m);
    // The size is checked first so memcmp never reads past a shorter encoding; 3 + 2 + 4 + 1 + 4 +
    // 4 + 1 + 2 * 2 gives 23 bytes.
    ASSERT_EQ(bytes.size(), sizeof expected);
    EXPECT_EQ(0, std::memcmp(bytes.data(), expected, sizeof expected));
}

TEST(NetProtocol, MalformedTruncatedAndForeignDatagramsAreRefusedWithAReason) {
    const uint8_t hello[] = {'V', 'N', 1, 1, 0, 1, 0, 0x28, 0, 0xCD, 0xAB, 0x34, 0x12};
    // A good input run of three frames, to cut and bend below.
    const uint8_t run[] = {'V', 'N', 2, 1, 0, 0, 0, 0, 0, 3, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 1, 0, 2, 0, 3, 0};
    struct bad_case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Each bent copy differs from the good run in one byte only, so the reason must come from that
    // field.
    auto bend = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b(run, run + sizeof run);
        b[at] = value;
        return b;
    };
    // The order of checks shows in these cases: fewer than three bytes gives the same reason as a
    // wrong magic, a type of 0 or 99 is refused before any length check, and a count is
    // range-checked before its pads are measured, so a count of 4 with only 3 pads gives "cut
    // short".
    const bad_case cases[] = {
        {"empty", {}, "not a message of this game"},
        {"two bytes", {'V', 'N'}, "not a message of this game"},
        {"foreign", {'G', 'E', 'T', ' ', '/'}, "not a message of this game"},
        {"unknown type", {'V', 'N', 99, 0, 0, 0, 0}, "unknown message type"},
        {"type zero", {'V', 'N', 0}, "unknown message type"},
        {"hello cut", std::vector<uint8_t>(hello, hello + sizeof hello - 1), "message cut short"},
        {"hello too long", [&] { std::vector<uint8_t> b(hello, hello + sizeof hello); b.push_back(0); return b; }(),
         "message longer than its type"},
        {"run cut before its count", std::vector<uint8_t>(run, run + 9), "message cut short"},
        {"run cut in its pads", std::vector<uint8_t>(run, run + sizeof run - 1), "message cut short"},
        {"run count zero", bend(9, 0), "input run count out of range"},
        {"run count above the most", bend(9, NET_INPUT_RUN_MAX + 1), "input run count out of range"},
        {"run count larger than the pads", bend(9, 4), "message cut short"},
        {"negative first frame", bend(8, 0x80), "input frame out of range"},
        {"frame past the last", bend(8, 0x7F), "input frame out of range"},
        {"ack below -1", bend(10, 0xFE), "input ack frame out of range"},
        {"negative sender frame", bend(17, 0xFF), "sender frame out of range"},
        {"checksum of a negative frame", {'V', 'N', 4, 0, 0, 0, 0, 0, 0x80, 1, 2, 3, 4, 5, 6, 7, 8},
         "checksum frame out of range"},
        {"pause neither on nor off", {'V', 'N', 5, 0, 0, 1, 0, 0, 0, 2}, "pause switch neither on nor off"},
        {"unknown quit reason", {'V', 'N', 6, 9, 0xFF, 0xFF, 0xFF, 0xFF}, "unknown quit reason"},
        {"quit frame below -1", {'V', 'N', 6, 2, 0xFE, 0xFF, 0xFF, 0xFF}, "quit frame out of range"},
        {"quit of an older layout", {'V', 'N', 6, 1}, "message cut short"},
        {"ping cut", {'V', 'N', 7, 1, 2, 3}, "message cut short"},
    };
    // EXPECT rather than ASSERT, so every case is reported even after one fails.
    for (const bad_case& c : cases) {
        net_message got;
        const char* reason = nullptr;
        EXPECT_FALSE(net_decode(c.bytes.data(), static_cast<int>(c.bytes.size()), &got, &reason)) << c.what;
        EXPECT_STREQ(reason, c.reason) << c.what;
    }
    // The good run itself reads.
    net_message got;
    const char* reason = nullptr;
    EXPECT_TRUE(net_decode(run, sizeof run, &got, &reason)) << reason;
    EXPECT_EQ(got.input.count, 3);
    // Pad bytes 3, 0 read little-endian give 3.
    EXPECT_EQ(got.input.pads[2], 3);
}

TEST(NetProtocol, ASetupsTextsArePrintableAndEndWithinTheirFields) {
    net_message good{};
    good.type = NET_MSG_SETUP;
    std::strcpy(good.setup.level, "data/levels/street.txt");
    const std::vector<uint8_t> bytes = encode(good);
    ASSERT_FALSE(bytes.empty());
    // The level field starts 4 bytes after the 3-byte header, and the hero field follows it
    // directly.
    constexpr std::size_t LEVEL_AT = 3 + 4, HERO_AT = LEVEL_AT + NET_SETUP_LEVEL_SIZE;
    const struct {
        const char* what;
        std::size_t at;
        uint8_t value;
    } cases[] = {
        {"a control character in the level", LEVEL_AT + 2, '\n'},
        {"a byte above the printable ones", HERO_AT, 0xC3},
        {"bytes after the level's end", LEVEL_AT + 40, 'x'},
        {"a level without its end", 0, 0},  // filled below
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bad = bytes;
        // An offset of 0 marks the last case, because byte 0 is the magic and never text; that
        // case fills the whole level field so it has no terminator.
        if (c.at) bad[c.at] = c.value;
        else std::fill(bad.begin() + LEVEL_AT, bad.begin() + HERO_AT, 'a');
        net_message got;
        const char* reason = nullptr;
        EXPECT_FALSE(net_decode(bad.data(), static_cast<int>(bad.size()), &got, &reason)) << c.what;
        // A null reason is turned into an empty string, so a decoder that gives no reason fails
        // the check instead of crashing it.
        EXPECT_NE(std::string(reason ? reason : "").find("setup text"), std::string::npos) << c.what;
    }
    // The writer refuses what the reader would.
    net_message unended = good;
    std::memset(unended.setup.hero, 'x', NET_SETUP_NAME_SIZE);
    uint8_t out[NET_MESSAGE_MAX];
    EXPECT_EQ(net_encode(unended, out, sizeof out), -1);
}

TEST(NetProtocol, TheDecoderNeverReadsPastTheEnd) {
    // Every prefix of every good message lies at the end of its own
    // allocation, so a read past it is caught by the sanitizer builds.
    net_message m = input_message(NET_MSG_INPUT, 5, NET_INPUT_RUN_MAX, 4, 9);
    std::vector<uint8_t> bytes = encode(m);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        // A cut of 0 gives an empty vector whose data() may be null, so the decoder must also
        // refuse a zero length.
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        part.shrink_to_fit();
        net_message got;
        const char* reason = nullptr;
        EXPECT_FALSE(net_decode(part.data(), static_cast<int>(part.size()), &got, &reason)) << cut;
    }
}

TEST(NetProtocol, TheWriterRefusesWhatTheReaderWould) {
    uint8_t out[NET_MESSAGE_MAX];
    EXPECT_EQ(net_encode(input_message(NET_MSG_INPUT, 0, 0, -1, 0), out, sizeof out), -1);
    EXPECT_EQ(net_encode(input_message(NET_MSG_INPUT, -1, 1, -1, 0), out, sizeof out), -1);
    EXPECT_EQ(net_encode(input_message(NET_MSG_INPUT, 0, 1, -2, 0), out, sizeof out), -1);
    // Four pads make a 27-byte run, which cannot fit in 10 bytes.
    EXPECT_EQ(net_encode(input_message(NET_MSG_INPUT, 0, 4, -1, 0), out, 10), -1);  // no room
    net_message quit{};
    quit.type = NET_MSG_QUIT;
    quit.quit = {static_cast<net_quit_reason>(0), -1};
    EXPECT_EQ(net_encode(quit, out, sizeof out), -1);
    quit.quit = {NET_QUIT_LEFT, -2};
    EXPECT_EQ(net_encode(quit, out, sizeof out), -1);
}

}  // namespace
