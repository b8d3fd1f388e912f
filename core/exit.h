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
// *message. True when attempt returned. The place being read when it
// failed is kept for exit_fault_where (see below) as for any fatal end. A
// normal quit (shutdown_normal) and halt inside it end the program as always. Attempts may nest; the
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

// ---- Where a fatal end happened
//
// The readers of data files tell the exit what they are reading: a file and,
// where they count lines, the line being carried out, innermost reader last
// (a level line that loads a model whose file is then read). A fatal end
// (Shutdown) names the innermost place on standard error, with the places
// that led to it: "vyk: data/chars/rex.txt:5: MESSAGE (from
// data/levels/1.txt:12)", and keeps the innermost for exit_fault_where. The
// console log keeps the engine's own message unchanged.

constexpr int EXIT_PLACE_DEPTH = 16;        // nested places kept; deeper ones go unnamed
constexpr int EXIT_PLACE_FILE_SIZE = 256;   // a recorded place's file name: 255 characters

// Marks file as being read, at *line when line is not nullptr (read at the
// moment of a fatal end; 0 or nullptr: no line), until the matching
// exit_reading_leave. Both pointers must stay valid until then.
void exit_reading_enter(const char* file, const int* line);
void exit_reading_leave();

// The same, tied to a scope.
struct exit_reading {
    explicit exit_reading(const char* file, const int* line = nullptr) { exit_reading_enter(file, line); }
    ~exit_reading() { exit_reading_leave(); }
    exit_reading(const exit_reading&) = delete;
    exit_reading& operator=(const exit_reading&) = delete;
};

// The innermost place being read now: its file (cut to capacity - 1
// characters) and line (0 = none). False, with "" and 0, when nothing is.
bool exit_reading_where(char* file, int capacity, int* line);

// The innermost place of the last fatal end since exit_fault_clear: file and
// line as above. False when no fatal end happened while a file was read.
bool exit_fault_where(char* file, int capacity, int* line);
void exit_fault_clear();
