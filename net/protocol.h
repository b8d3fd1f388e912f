#pragma once
// The messages two sides of an online game exchange, and their bytes.
//
// Every datagram starts with the two bytes 'V' 'N' and a type byte; the body
// that follows has one fixed layout per type (numbers little-endian), and a
// datagram must be exactly as long as its type says. The decoder checks
// every size, frame number and count before anything is used, and names the
// reason when it refuses a datagram.
//
//   HELLO     u16 protocol, u16 engine major, u16 engine minor, u32 pack checksum
//   INPUT     u16 session, i32 first frame, u8 count (1..NET_INPUT_RUN_MAX),
//             i32 ack frame (-1..), i32 sender's frame, i8 sender's advantage,
//             count x u16 pad masks
//   LOCKSTEP  the same layout as INPUT, for the frames of menus and scenes
//   CHECKSUM  u16 session, i32 frame, u64 state checksum
//   PAUSE     u16 session, u32 version, u8 paused (0 or 1)
//   QUIT      u8 reason (a net_quit_reason), i32 frame (where the games came
//             apart, for NET_QUIT_DESYNC; else -1)
//   PING      u32 stamp (the sender's clock in milliseconds, wrapping)
//   PONG      u32 stamp (the stamp of the ping it answers)
//   SETUP     u32 games finished, NET_SETUP_LEVEL_SIZE bytes of level path,
//             NET_SETUP_NAME_SIZE bytes of hero name (each a text of
//             printable characters ended by a NUL, zeros after it)
//
// HELLO keeps its layout in every protocol version, so that two different
// versions can still tell each other which one they speak.

#include <cstdint>

constexpr uint16_t NET_PROTOCOL_VERSION = 1;
// Most frames of pad masks one input message carries.
constexpr int NET_INPUT_RUN_MAX = 64;
// Highest frame number a message may name (about 200 days at 60 frames a
// second); larger numbers are refused, so frame arithmetic never overflows.
constexpr int32_t NET_FRAME_MAX = 1 << 30;
// Bytes of the largest message (an INPUT run of NET_INPUT_RUN_MAX frames).
constexpr int NET_MESSAGE_MAX = 3 + 16 + 2 * NET_INPUT_RUN_MAX;
// The texts of a SETUP, their NUL included.
constexpr int NET_SETUP_LEVEL_SIZE = 96;
constexpr int NET_SETUP_NAME_SIZE = 24;

enum net_message_type : uint8_t {
    NET_MSG_HELLO = 1,
    NET_MSG_INPUT = 2,
    NET_MSG_LOCKSTEP = 3,
    NET_MSG_CHECKSUM = 4,
    NET_MSG_PAUSE = 5,
    NET_MSG_QUIT = 6,
    NET_MSG_PING = 7,
    NET_MSG_PONG = 8,
    NET_MSG_SETUP = 9,
};

enum net_quit_reason : uint8_t {
    NET_QUIT_LEFT = 1,     // the player left the online game
    NET_QUIT_DESYNC = 2,   // the sender found the two games apart
    NET_QUIT_REFUSED = 3,  // the sender refused the handshake
};

// Who a side is: the handshake compares these.
struct net_hello {
    uint16_t protocol;
    uint16_t engine_major;
    uint16_t engine_minor;
    uint32_t pack_checksum;
};

// A run of one side's pad masks: frames first_frame .. first_frame+count-1,
// with what the sender has of the receiver's frames (ack_frame: every frame
// up to it; -1: none yet), the sender's current frame and how many frames it
// reckons it runs ahead of the receiver (negative: behind).
struct net_input_run {
    uint16_t session;
    int32_t first_frame;
    int count;
    int32_t ack_frame;
    int32_t sender_frame;
    int8_t advantage;
    uint16_t pads[NET_INPUT_RUN_MAX];
};

// The checksum of the game state at the start of frame (every input before
// it confirmed on the sender's side).
struct net_checksum_report {
    uint16_t session;
    int32_t frame;
    uint64_t checksum;
};

// The pause switch: the higher version wins, so two sides that press at
// once agree on one outcome.
struct net_pause {
    uint16_t session;
    uint32_t version;
    bool paused;
};

// A side leaves: why, and for a desync the frame it was found at.
struct net_quit {
    net_quit_reason reason;
    int32_t frame;  // -1 .. NET_FRAME_MAX
};

// What each side brings to an online game, said once after the handshake:
// the host the level of a game of one level (empty: the whole game) and the
// games it has finished (which sets are open), each side the hero it plays
// such a level with (empty: the first).
struct net_setup {
    uint32_t games_finished;
    char level[NET_SETUP_LEVEL_SIZE];
    char hero[NET_SETUP_NAME_SIZE];
};

// One decoded message: type says which of the members holds it.
struct net_message {
    net_message_type type;
    net_hello hello;            // HELLO
    net_input_run input;        // INPUT, LOCKSTEP
    net_checksum_report sum;    // CHECKSUM
    net_pause pause;            // PAUSE
    net_quit quit;              // QUIT
    uint32_t stamp;             // PING, PONG
    net_setup setup;            // SETUP
};

// Writes the message into out (capacity bytes); the number of bytes
// written, or -1 when the message breaks its own rules (a count or frame
// out of range, an unknown type) or does not fit.
int net_encode(const net_message& message, uint8_t* out, int capacity);

// Reads one datagram of size bytes into *out. False when it is not a
// well-formed message of this protocol, with *reason (a static text) saying
// why; nothing past data + size is ever read.
bool net_decode(const uint8_t* data, int size, net_message* out, const char** reason);
