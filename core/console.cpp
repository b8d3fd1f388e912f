/*
 * Routes all console text to one sink: the installed callback, or standard output flushed on every
 * write when none is set. console_print formats into a fixed stack buffer and hands the result to
 * console_write, so both paths reach the same sink.
 */
#include "core/console.h"

#include <cstdarg>
#include <cstdio>

namespace {

struct console_state {
    console_sink_fn sink = nullptr;
    void* user = nullptr;
};

console_state console;

}  // namespace

void console_set_sink(console_sink_fn sink, void* user) {
    console.sink = sink;
    console.user = user;
}

void console_write(const char* text, std::size_t length) {
    if (console.sink) {
        console.sink(console.user, text, length);
        return;
    }
    std::fwrite(text, 1, length, stdout);
    std::fflush(stdout);
}

void console_print(const char* format, ...) {
    char buffer[CONSOLE_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    std::size_t length = static_cast<std::size_t>(n);
    // vsnprintf returns the length the whole text would have had: 3,000 characters gives n = 3000,
    // cut here to the 2,047 actually written before the terminator.
    if (length >= sizeof buffer) length = sizeof buffer - 1;
    console_write(buffer, length);
}
