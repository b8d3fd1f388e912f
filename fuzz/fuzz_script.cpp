// The script splitter and line walk on arbitrary text: every line's words and
// numbers are taken, several words of one line held at once.
#include <cstdint>
#include <cstring>
#include <memory>

#include "data/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return 0;
    script_text text;
    text.bytes.reset(new char[size + 1]);
    std::memcpy(text.bytes.get(), data, size);
    text.bytes[size] = '\0';
    text.size = static_cast<int>(size);
    volatile uint64_t sink = 0;
    script_walk("fuzz.txt", text, [&](const char* line) {
        const char* words[8];
        for (int n = 0; n < 8; ++n) words[n] = script_arg(line, n);
        for (int n = 0; n < 8; ++n) {
            sink = sink + std::strlen(words[n]) + static_cast<uint32_t>(script_number(words[n]));
            sink = sink + script_word_is(words[n], words[0]);
        }
        sink = sink + static_cast<uint64_t>(script_line_number(text, line));
    });
    return 0;
}
