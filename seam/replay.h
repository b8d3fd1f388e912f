#pragma once
// Replay files: one line per presented frame with both pads, the events and
// the timer reading, so a recorded run plays back exactly.
//
//   vyk-replay 1
//   <pad0 hex> <pad1 hex> <events> <timer>
//
// Lines starting with '#' and empty lines are ignored.

#include <cstdio>
#include <string>

#include "seam/platform.h"

struct replay_file {
    std::FILE* file = nullptr;
    std::string path;
    long line = 0;
};

// Opens path for writing and writes the header; false with a message.
bool replay_create(replay_file* replay, const std::string& path, std::string* error);
void replay_write(replay_file* replay, const frame_input& input);

// Opens path for reading and checks the header; false with a message that
// names the file and line.
bool replay_open(replay_file* replay, const std::string& path, std::string* error);
// Reads the next frame: 1 read, 0 at the end, -1 malformed (message set).
int replay_read(replay_file* replay, frame_input* input, std::string* error);

void replay_close(replay_file* replay);
