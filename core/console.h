#pragma once
// Console output: every progress and diagnostic line of the engine goes
// through console_print, which writes to one sink (standard output unless a
// test or tool installs its own).

#include <cstddef>

// Formats printf-style into a 2,048-character buffer (longer text is cut) and
// hands the result to the sink. Main thread only.
void console_print(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes text as it is (no formatting) to the sink.
void console_write(const char* text, std::size_t length);

// The sink receives every piece of console text. nullptr restores standard
// output. The user pointer is handed back on every call.
using console_sink_fn = void (*)(void* user, const char* text, std::size_t length);
void console_set_sink(console_sink_fn sink, void* user);

constexpr std::size_t CONSOLE_BUFFER_SIZE = 2048;
