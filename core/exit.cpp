#include "core/exit.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/console.h"

namespace {

struct exit_state {
    exit_release_fn release = nullptr;
    bool releasing = false;
    int attempts = 0;  // exit_attempt calls under way
};

// Ends an attempt (exit_attempt) with the fatal message.
struct attempt_failed {
    std::string message;
};

exit_state exit_hooks;

// A release sequence that itself ends the program (it never should) ends
// it at once instead of running again.
[[noreturn]] void end_with(int status, const char* message) {
    if (status != 0 && exit_hooks.attempts > 0) throw attempt_failed{message};
    exit_release_fn release = exit_hooks.release;
    if (exit_hooks.releasing) throw program_exit{status};
    exit_hooks.releasing = true;
    if (release) release(message);
    else console_print("%s", message);
    exit_hooks.releasing = false;
    if (status != 0) exit_report(nullptr, message);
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

bool exit_attempt(const std::function<void()>& attempt, std::string* message) {
    ++exit_hooks.attempts;
    try {
        attempt();
    } catch (const attempt_failed& failed) {
        --exit_hooks.attempts;
        *message = failed.message;
        while (!message->empty() && (message->back() == '\n' || message->back() == '\r')) message->pop_back();
        return false;
    } catch (...) {
        --exit_hooks.attempts;
        throw;
    }
    --exit_hooks.attempts;
    return true;
}

void halt(const char* format, ...) {
    char message[CONSOLE_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    console_print("%s", message);
    exit_report(nullptr, message);
    throw program_exit{1};
}

void halt_file(const char* file, const char* format, ...) {
    char message[CONSOLE_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    console_print("%s", message);
    exit_report(file, message);
    throw program_exit{1};
}

void exit_report(const char* file, const char* message) {
    std::string line = "vyk: ";
    if (file && *file) line += std::string(file) + ": ";
    // One line: inner line ends become spaces, trailing ones go.
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    line += text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
