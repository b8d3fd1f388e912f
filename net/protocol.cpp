/*
 * Turns net_message values into datagrams and back: each datagram is a two-byte mark, a type byte
 * and a body with one little-endian layout per type. net_encode checks a message's counts, frames
 * and texts with the same helpers the decoder uses, checks it fits, then writes it through
 * byte_writer. net_decode checks the mark, the type and the exact length before reading the body
 * through byte_reader, then applies the range checks to the decoded values. body_size ties both
 * directions to one table of lengths.
 */
#include "net/protocol.h"

#include <cstddef>

namespace {

constexpr uint8_t MAGIC_0 = 'V';
constexpr uint8_t MAGIC_1 = 'N';
// Two mark bytes plus one type byte.
constexpr int HEADER_SIZE = 3;

// Body sizes of the fixed-size types (INPUT and LOCKSTEP add two bytes a
// frame to INPUT_FIXED).
constexpr int HELLO_BODY = 10;
// 16 = u16 session + i32 first frame + u8 count + i32 ack + i32 sender frame + i8 advantage; a
// full run of 64 frames gives 3 + 16 + 128 = 147 bytes, which is NET_MESSAGE_MAX.
constexpr int INPUT_FIXED = 16;
constexpr int CHECKSUM_BODY = 14;
constexpr int PAUSE_BODY = 7;
constexpr int QUIT_BODY = 5;
constexpr int STAMP_BODY = 4;
// 4 bytes of games finished plus both text fields: 4 + 96 + 24 = 124, so 127 bytes with the
// header.
constexpr int SETUP_BODY = 4 + NET_SETUP_LEVEL_SIZE + NET_SETUP_NAME_SIZE;
static_assert(HEADER_SIZE + SETUP_BODY <= NET_MESSAGE_MAX, "a setup fits the largest message");

// Writes little-endian numbers into a buffer whose room was checked first.
struct byte_writer {
    uint8_t* at;
    // No bounds check here: net_encode compares header plus body size to capacity before making
    // the writer.
    void u8(uint8_t v) { *at++ = v; }
    void u16(uint16_t v) {
        u8(static_cast<uint8_t>(v));
        u8(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        u16(static_cast<uint16_t>(v));
        u16(static_cast<uint16_t>(v >> 16));
    }
    void u64(uint64_t v) {
        u32(static_cast<uint32_t>(v));
        u32(static_cast<uint32_t>(v >> 32));
    }
};

// Reads little-endian numbers from a body whose exact size was checked
// against its type before the first read.
struct byte_reader {
    const uint8_t* at;
    uint8_t u8() { return *at++; }
    uint16_t u16() {
        // The low byte is read in its own statement so that the two reads happen in stream order.
        uint16_t lo = u8();
        return static_cast<uint16_t>(lo | (u8() << 8));
    }
    uint32_t u32() {
        uint32_t lo = u16();
        return lo | (static_cast<uint32_t>(u16()) << 16);
    }
    // The bits are kept, so four 0xFF bytes come back as -1, which is how an ack frame of -1
    // travels.
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint64_t u64() {
        uint64_t lo = u32();
        return lo | (static_cast<uint64_t>(u32()) << 32);
    }
};

bool input_type(net_message_type type) { return type == NET_MSG_INPUT || type == NET_MSG_LOCKSTEP; }

// Body size of a message of this type; -1 for an unknown type or an input
// run whose count is out of range.
int body_size(net_message_type type, int input_count) {
    switch (type) {
        case NET_MSG_HELLO: return HELLO_BODY;
        case NET_MSG_INPUT:
        case NET_MSG_LOCKSTEP:
            // The count must be known to size the body: 3 frames give 16 + 6 = 22 bytes.
            if (input_count < 1 || input_count > NET_INPUT_RUN_MAX) return -1;
            return INPUT_FIXED + 2 * input_count;
        case NET_MSG_CHECKSUM: return CHECKSUM_BODY;
        case NET_MSG_PAUSE: return PAUSE_BODY;
        case NET_MSG_QUIT: return QUIT_BODY;
        case NET_MSG_PING:
        case NET_MSG_PONG: return STAMP_BODY;
        case NET_MSG_SETUP: return SETUP_BODY;
    }
    // Reached for a type byte that matches no enumerator, as net_decode can pass any byte value.
    return -1;
}

bool known_quit(uint8_t reason) {
    return reason == NET_QUIT_LEFT || reason == NET_QUIT_DESYNC || reason == NET_QUIT_REFUSED;
}

// The rules of an input run's numbers, shared by the writer and the reader.
const char* check_run(const net_input_run& run) {
    if (run.count < 1 || run.count > NET_INPUT_RUN_MAX) return "input run count out of range";
    // Written as a subtraction so that first_frame + count cannot overflow; first_frame + count
    // must stay at or below NET_FRAME_MAX.
    if (run.first_frame < 0 || run.first_frame > NET_FRAME_MAX - run.count) return "input frame out of range";
    if (run.ack_frame < -1 || run.ack_frame > NET_FRAME_MAX) return "input ack frame out of range";
    if (run.sender_frame < 0 || run.sender_frame > NET_FRAME_MAX) return "sender frame out of range";
    return nullptr;
}

// A SETUP text: printable characters ended by a NUL within its field, and
// nothing but zeros after it. nullptr when it keeps the rule.
const char* check_text(const char* text, int size) {
    int end = 0;
    // Stops at the first NUL; a field filled to its last byte without one is refused next.
    while (end < size && text[end] != '\0') {
        const unsigned char c = static_cast<unsigned char>(text[end]);
        if (c < 0x20 || c > 0x7e) return "setup text with a character that is not printable";
        ++end;
    }
    if (end == size) return "setup text without its end";
    // Zeros after the end make the bytes of equal texts equal.
    for (int i = end; i < size; ++i)
        if (text[i] != '\0') return "setup text with bytes after its end";
    return nullptr;
}

const char* check_setup(const net_setup& setup) {
    if (const char* why = check_text(setup.level, NET_SETUP_LEVEL_SIZE)) return why;
    return check_text(setup.hero, NET_SETUP_NAME_SIZE);
}

}  // namespace

int net_encode(const net_message& message, uint8_t* out, int capacity) {
    // Types other than INPUT and LOCKSTEP ignore the count, so 0 is passed.
    int count = input_type(message.type) ? message.input.count : 0;
    int body = body_size(message.type, count);
    // Every check runs before the first byte is written, so on -1 nothing has been written to out.
    if (body < 0 || HEADER_SIZE + body > capacity) return -1;
    if (input_type(message.type) && check_run(message.input)) return -1;
    if (message.type == NET_MSG_CHECKSUM && (message.sum.frame < 0 || message.sum.frame > NET_FRAME_MAX)) return -1;
    if (message.type == NET_MSG_QUIT &&
        (!known_quit(message.quit.reason) || message.quit.frame < -1 || message.quit.frame > NET_FRAME_MAX))
        return -1;
    if (message.type == NET_MSG_SETUP && check_setup(message.setup)) return -1;

    byte_writer w{out};
    w.u8(MAGIC_0);
    w.u8(MAGIC_1);
    w.u8(message.type);
    switch (message.type) {
        case NET_MSG_HELLO:
            w.u16(message.hello.protocol);
            w.u16(message.hello.engine_major);
            w.u16(message.hello.engine_minor);
            w.u32(message.hello.pack_checksum);
            break;
        case NET_MSG_INPUT:
        case NET_MSG_LOCKSTEP:
            w.u16(message.input.session);
            // Negative frames travel as their bit pattern; byte_reader::i32 turns them back.
            w.u32(static_cast<uint32_t>(message.input.first_frame));
            w.u8(static_cast<uint8_t>(message.input.count));
            w.u32(static_cast<uint32_t>(message.input.ack_frame));
            w.u32(static_cast<uint32_t>(message.input.sender_frame));
            w.u8(static_cast<uint8_t>(message.input.advantage));
            // Exactly count masks, matching the 2 * count that body_size added.
            for (int i = 0; i < message.input.count; ++i) w.u16(message.input.pads[i]);
            break;
        case NET_MSG_CHECKSUM:
            w.u16(message.sum.session);
            w.u32(static_cast<uint32_t>(message.sum.frame));
            w.u64(message.sum.checksum);
            break;
        case NET_MSG_PAUSE:
            w.u16(message.pause.session);
            w.u32(message.pause.version);
            w.u8(message.pause.paused ? 1 : 0);
            break;
        case NET_MSG_QUIT:
            w.u8(message.quit.reason);
            w.u32(static_cast<uint32_t>(message.quit.frame));
            break;
        case NET_MSG_PING:
        case NET_MSG_PONG:
            w.u32(message.stamp);
            break;
        case NET_MSG_SETUP:
            w.u32(message.setup.games_finished);
            // The whole field goes out, NUL and zero padding included, so the body length never
            // depends on the text.
            for (char c : message.setup.level) w.u8(static_cast<uint8_t>(c));
            for (char c : message.setup.hero) w.u8(static_cast<uint8_t>(c));
            break;
    }
    return HEADER_SIZE + body;
}

bool net_decode(const uint8_t* data, int size, net_message* out, const char** reason) {
    auto refuse = [&](const char* why) {
        *reason = why;
        return false;
    };
    // The size is checked before data[0], data[1] and data[2] are read.
    if (!data || size < HEADER_SIZE || data[0] != MAGIC_0 || data[1] != MAGIC_1)
        return refuse("not a message of this game");
    auto type = static_cast<net_message_type>(data[2]);
    int count = 0;
    if (input_type(type)) {
        // The count sits at a fixed place in the body: read it only when the
        // datagram reaches that far.
        constexpr int COUNT_AT = HEADER_SIZE + 6;
        // The count is at offset 9: 3 header bytes, 2 of session, 4 of first frame; a datagram of
        // 9 bytes or fewer does not contain it.
        if (size <= COUNT_AT) return refuse("message cut short");
        count = data[COUNT_AT];
        // Checked here, not left to body_size, so that a bad count is reported as such rather than
        // as an unknown type.
        if (count < 1 || count > NET_INPUT_RUN_MAX) return refuse("input run count out of range");
    }
    int body = body_size(type, count);
    if (body < 0) return refuse("unknown message type");
    if (size < HEADER_SIZE + body) return refuse("message cut short");
    // An exact length is required, so trailing bytes are refused too.
    if (size > HEADER_SIZE + body) return refuse("message longer than its type");

    *out = net_message{};
    out->type = type;
    byte_reader r{data + HEADER_SIZE};
    switch (type) {
        case NET_MSG_HELLO:
            out->hello.protocol = r.u16();
            out->hello.engine_major = r.u16();
            out->hello.engine_minor = r.u16();
            out->hello.pack_checksum = r.u32();
            break;
        case NET_MSG_INPUT:
        case NET_MSG_LOCKSTEP: {
            net_input_run& run = out->input;
            run.session = r.u16();
            run.first_frame = r.i32();
            // This is the same byte read as count above, so at most NET_INPUT_RUN_MAX masks are
            // read into pads.
            run.count = r.u8();
            run.ack_frame = r.i32();
            run.sender_frame = r.i32();
            run.advantage = static_cast<int8_t>(r.u8());
            for (int i = 0; i < run.count; ++i) run.pads[i] = r.u16();
            // The range checks run after the fields are read; on refusal *out is left partly
            // filled.
            if (const char* why = check_run(run)) return refuse(why);
            break;
        }
        case NET_MSG_CHECKSUM:
            out->sum.session = r.u16();
            out->sum.frame = r.i32();
            out->sum.checksum = r.u64();
            if (out->sum.frame < 0 || out->sum.frame > NET_FRAME_MAX) return refuse("checksum frame out of range");
            break;
        case NET_MSG_PAUSE: {
            out->pause.session = r.u16();
            out->pause.version = r.u32();
            uint8_t paused = r.u8();
            // Only 0 and 1 are accepted, the two values net_encode writes.
            if (paused > 1) return refuse("pause switch neither on nor off");
            out->pause.paused = paused == 1;
            break;
        }
        case NET_MSG_QUIT: {
            uint8_t why = r.u8();
            if (!known_quit(why)) return refuse("unknown quit reason");
            // The cast happens only after known_quit accepted the byte.
            out->quit.reason = static_cast<net_quit_reason>(why);
            out->quit.frame = r.i32();
            if (out->quit.frame < -1 || out->quit.frame > NET_FRAME_MAX) return refuse("quit frame out of range");
            break;
        }
        case NET_MSG_PING:
        case NET_MSG_PONG:
            out->stamp = r.u32();
            break;
        case NET_MSG_SETUP:
            out->setup.games_finished = r.u32();
            for (char& c : out->setup.level) c = static_cast<char>(r.u8());
            for (char& c : out->setup.hero) c = static_cast<char>(r.u8());
            // The texts are checked after they are copied, with the same rule net_encode applies.
            if (const char* why = check_setup(out->setup)) return refuse(why);
            break;
    }
    return true;
}
