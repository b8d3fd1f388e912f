#pragma once
// The single way out of the program. Shutdown releases every subsystem in a
// fixed order (each release accepts what was never created) and then ends
// the program by throwing program_exit, which main catches; tests catch it
// too and read the messages from the console sink.

// Thrown to end the program; status is the process exit status.
struct program_exit {
    int status;
};

// Fatal end: prints "Shutdown() called: ...", runs the release sequence and
// the closing message, then throws program_exit{1}. Never returns.
[[noreturn]] void Shutdown(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Normal quit (title left, window closed, --frames reached): the same
// sequence, ending with program_exit{0}.
[[noreturn]] void shutdown_normal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Failure before the start-up sequence: prints the message and ends with
// status 1 without releasing anything (nothing further runs).
[[noreturn]] void halt(const char* format, ...) __attribute__((format(printf, 1, 2)));
