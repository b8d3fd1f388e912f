#pragma once
// Replay files: what the run was started with, then one line per presented
// frame with both pads, the events and the timer reading, so a recorded run
// plays back exactly.
//
//   vyk-replay 2
//   level PATH      the level played at once (--level); no line: the game from the title
//   hero NAME       its hero (--hero); no line: the first selectable one
//   players N       its players, 1 or 2 (written with a level)
//   online          an online game's frames (then: hero2 NAME, the joiner's
//                   hero; games N, the host's finished games; and each frame
//                   line holds both players' game keys, events 1 for a
//                   level's frame and 0 for a menu's, and the online clock)
//   <pad0 hex> <pad1 hex> <events> <timer>
//
// The setup lines come before the first frame, each at most once. A version
// 1 file ("vyk-replay 1") has frame lines only and plays with the options of
// the command line. Lines starting with '#' and empty lines are ignored.

#include <cstdio>
#include <string>

#include "seam/platform.h"

constexpr std::size_t REPLAY_SETUP_TEXT_MAX = 255;  // a level path or hero name, in bytes

// A replay file being written or read. Reading runs one frame ahead, so
// that the last frame is known as the last when it is read.
struct replay_file {
    std::FILE* file = nullptr;
    std::string path;
    long line = 0;
    int version = 0;      // of a file read: 1 or 2
    replay_setup setup;   // of a version 2 file read
    int ahead = 0;        // the next frame: 1 read, 0 none left, -1 malformed
    frame_input next{};   // when ahead is 1
    std::string next_error;  // when ahead is -1
};

// Opens path for writing and writes the version 2 header with setup; false
// with a message (also for a level or hero that holds a control character
// or is longer than REPLAY_SETUP_TEXT_MAX).
bool replay_create(replay_file* replay, const std::string& path, const replay_setup& setup, std::string* error);
void replay_write(replay_file* replay, const frame_input& input);

// Opens path for reading and checks the header (version 1 or 2, and the
// setup lines of version 2); false with a message that names the file and
// line.
bool replay_open(replay_file* replay, const std::string& path, std::string* error);
// The same on a stream already open for reading, named name in messages;
// the replay owns file from then on (also when it fails).
bool replay_open_stream(replay_file* replay, std::FILE* file, const std::string& name, std::string* error);
// Reads the next frame: 1 read, 0 at the end, -1 malformed (message set).
int replay_read(replay_file* replay, frame_input* input, std::string* error);
// True while a frame (or a malformed line) is still to be read.
bool replay_more(const replay_file* replay);
// The next frame without moving on: 1, 0 at the end, -1 malformed.
int replay_peek(const replay_file* replay, frame_input* in, std::string* error);

void replay_close(replay_file* replay);

// The setup a replayed run plays with: what the file records, where the
// command line asked for nothing else (asked: level and hero "" when not
// given; players_asked when --players was given). A version 1 file records
// nothing: asked is used. False with a message naming the file when the
// command line asks for another level, hero or number of players than the
// file was recorded with.
bool replay_apply_setup(const replay_file& replay, const replay_setup& asked, bool players_asked,
                        replay_setup* out, std::string* error);
