#pragma once
// The sync test: a session that checks the game can be rolled back. Every
// frame it plays the frame, then loads the state from `distance` frames
// before, plays those frames again with the same pads, and compares each
// state's checksum with the first time. A difference stops the test with
// the frame and, from the game's describer, the part of the state that
// differs and both values. Runs on one machine, with no peer.

#include <cstdint>
#include <string>

#include "net/game_callbacks.h"

// Farthest back the test goes: the states it compares take the other slots.
constexpr int SYNCTEST_DISTANCE_MAX = NET_STATE_SLOTS - 2;

enum synctest_status : uint8_t {
    SYNCTEST_RAN = 0,   // the frame was played and played again alike
    SYNCTEST_MISMATCH,  // a frame played again came out different: synctest_message says where
};

struct synctest_session {
    net_game_callbacks game;
    int distance;
    int frame;                         // the next frame to play
    uint16_t pads[NET_STATE_SLOTS][2]; // each frame's pads, at its ring slot
    uint64_t sums[NET_STATE_SLOTS];    // each frame's first checksum, at its ring slot
    bool failed;
    int mismatch_frame;                // -1 while all agree
    long frames_checked;               // frames played again and compared
    std::string message;
};

// Starts the test at frame 0 with the game's state as it stands (saved at
// once). False with *error when distance is outside 1..SYNCTEST_DISTANCE_MAX
// or a needed callback is missing (describe_difference may be nullptr).
bool synctest_start(synctest_session* session, const net_game_callbacks& game, int distance, std::string* error);

// Plays one frame with both players' pads, then checks it as above. After a
// mismatch, every call returns SYNCTEST_MISMATCH and plays nothing.
synctest_status synctest_frame(synctest_session* session, const uint16_t pads[2]);

// The mismatch in one line, for example "sync test: frame 412 differs when
// played again: entity 12 (Dirk) x: 103.5 vs 104.0"; "" before.
const std::string& synctest_message(const synctest_session* session);
