#pragma once
// Helpers shared by the pack tests: console capture, a file layer that counts
// and delays block reads, and packs built in memory.

#include <cstdint>
#include <string>
#include <vector>

#include "pak/pack_file.h"

// Captures everything printed to the console while alive.
struct console_capture {
    std::string text;
    console_capture();
    ~console_capture();
};

// A pack file in memory whose reads are counted and can be delayed or made
// to fail. The test keeps it alive for as long as the pack is open.
struct counting_file {
    std::vector<uint8_t> bytes;
    std::vector<int64_t> reads;  // offset of every read, in order
    int ready_calls = 0;         // one per cache step that got past "active"
    int busy_steps = 0;          // ready() answers 0 this many more times
    int64_t fail_offset = -1;    // a read at this offset fails

    pack_file file();  // a layer over this object (nothing to close)
};

// Bytes whose value at i is a function of i and seed, so misplaced copies show.
std::vector<uint8_t> pattern(std::size_t size, unsigned seed);

// Runs f, which must end the program (program_exit); returns its status, or
// -1 when f returned.
template <typename F>
int exit_status_of(F f);

#include "core/exit.h"
template <typename F>
int exit_status_of(F f) {
    try {
        f();
    } catch (const program_exit& e) {
        return e.status;
    }
    return -1;
}
