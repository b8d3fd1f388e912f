#include "core/exit.h"

#include <cstdarg>
#include <cstdio>

#include "core/console.h"

namespace {

struct exit_state {
    exit_release_fn release = nullptr;
    bool releasing = false;
};

exit_state exit_hooks;

// A release sequence that itself ends the program (it never should) ends
// it at once instead of running again.
[[noreturn]] void end_with(int status, const char* message) {
    exit_release_fn release = exit_hooks.release;
    if (exit_hooks.releasing) throw program_exit{status};
    exit_hooks.releasing = true;
    if (release) release(message);
    else console_print("%s", message);
    exit_hooks.releasing = false;
    throw program_exit{status};
}

}  // namespace

void exit_set_release(exit_release_fn release) { exit_hooks.release = release; }

void Shutdown(const char* format, ...) {
    char message[CONSOLE_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    end_with(1, message);
}

void shutdown_normal(const char* format, ...) {
    char message[CONSOLE_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    end_with(0, message);
}

void halt(const char* format, ...) {
    char message[CONSOLE_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    console_print("%s", message);
    throw program_exit{1};
}
