#pragma once
// The single way out of the program. Shutdown and shutdown_normal format
// their message, hand it to the release sequence that the start-up installs
// (it prints the closing lines and releases every subsystem in a fixed
// order), and end the program by throwing program_exit, which main catches;
// tests catch it too and read the messages from the console sink. Without an
// installed release sequence the message alone is printed.

#include <functional>
#include <string>

// Thrown to end the program; status is the process exit status.
struct program_exit {
    int status;
};

// The release sequence: prints and releases, given the formatted message;
// must not throw. nullptr uninstalls it.
using exit_release_fn = void (*)(const char* message);
void exit_set_release(exit_release_fn release);

// Fatal end: the release sequence with the message, then program_exit{1}.
// Never returns.
[[noreturn]] void Shutdown(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Normal quit (title left, window closed, a signal, --frames reached): the
// same sequence, ending with program_exit{0}.
[[noreturn]] void shutdown_normal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Runs attempt as a try: a fatal Shutdown inside it ends the attempt, not
// the program. No release sequence runs and nothing goes to standard error;
// the result is false with the message (its trailing line ends cut) in
// *message. True when attempt returned. A normal quit (shutdown_normal) and
// halt inside it end the program as always. Attempts may nest; the
// innermost one ends. What the attempt made before it failed is the
// caller's to release.
bool exit_attempt(const std::function<void()>& attempt, std::string* message);

// Failure before the start-up sequence: prints the message and ends with
// status 1 without releasing anything (nothing further runs).
[[noreturn]] void halt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a failure that concerns a file: standard error names it.
[[noreturn]] void halt_file(const char* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Every fatal end (status 1) also writes its message to standard error, as
// one line "vyk: MESSAGE" (or "vyk: FILE: MESSAGE"), so a person running the
// game from a terminal sees why it stopped even when the console log goes
// elsewhere; the console log itself is unchanged.
void exit_report(const char* file, const char* message);
