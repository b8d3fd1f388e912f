#include "core/exit.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/console.h"

namespace {

// A place being read: the file's name and the reader's line counter.
struct exit_place {
    const char* file;
    const int* line;
};

struct exit_state {
    exit_release_fn release = nullptr;
    bool releasing = false;
    exit_place places[EXIT_PLACE_DEPTH] = {};
    int depth = 0;  // places entered; those beyond EXIT_PLACE_DEPTH are counted, not kept
    bool fault_recorded = false;
    char fault_file[EXIT_PLACE_FILE_SIZE] = {};
    int fault_line = 0;
    int attempts = 0;  // exit_attempt calls under way
};

// Ends an attempt (exit_attempt) with the fatal message.
struct attempt_failed {
    std::string message;
};

exit_state exit_hooks;

void copy_cut(char* out, int capacity, const char* text) {
    if (capacity <= 0) return;
    int i = 0;
    for (; text && text[i] && i < capacity - 1; ++i) out[i] = text[i];
    out[i] = '\0';
}

// Places kept: the first EXIT_PLACE_DEPTH of those entered.
int places_kept() { return exit_hooks.depth < EXIT_PLACE_DEPTH ? exit_hooks.depth : EXIT_PLACE_DEPTH; }

int line_of(const exit_place& place) { return place.line ? *place.line : 0; }

std::string place_text(const exit_place& place) {
    std::string text = place.file ? place.file : "";
    if (line_of(place) > 0) text += ":" + std::to_string(line_of(place));
    return text;
}

// The places being read, innermost first: "FILE:LINE" and the message's
// tail naming those that led there; "" when nothing is being read.
std::string fault_place(std::string* from) {
    const int kept = places_kept();
    if (kept == 0) return "";
    for (int i = kept - 2; i >= 0; --i) {
        // A file whose reader also names it as a whole (a level, whose
        // checks at the end concern no line) is named once.
        const char* outer = exit_hooks.places[i].file;
        const char* inner = exit_hooks.places[i + 1].file;
        if (outer && inner && std::strcmp(outer, inner) == 0) continue;
        *from += (from->empty() ? " (from " : ", from ") + place_text(exit_hooks.places[i]);
    }
    if (!from->empty()) *from += ")";
    return place_text(exit_hooks.places[kept - 1]);
}

// A release sequence that itself ends the program (it never should) ends
// it at once instead of running again.
[[noreturn]] void end_with(int status, const char* message) {
    exit_release_fn release = exit_hooks.release;
    if (exit_hooks.releasing) throw program_exit{status};
    if (status != 0) {
        exit_hooks.fault_recorded = false;
        if (places_kept() > 0) {
            const exit_place& innermost = exit_hooks.places[places_kept() - 1];
            copy_cut(exit_hooks.fault_file, EXIT_PLACE_FILE_SIZE, innermost.file);
            exit_hooks.fault_line = line_of(innermost);
            exit_hooks.fault_recorded = true;
        }
        // Inside an attempt only the attempt ends; its place stays for
        // exit_fault_where.
        if (exit_hooks.attempts > 0) throw attempt_failed{message};
    }
    exit_hooks.releasing = true;
    if (release) release(message);
    else console_print("%s", message);
    exit_hooks.releasing = false;
    if (status != 0) {
        std::string from;
        std::string place = fault_place(&from);
        exit_report(place.c_str(), (std::string(message) + from).c_str());
    }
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

void exit_reading_enter(const char* file, const int* line) {
    if (exit_hooks.depth < EXIT_PLACE_DEPTH) exit_hooks.places[exit_hooks.depth] = {file, line};
    ++exit_hooks.depth;
}

void exit_reading_leave() {
    if (exit_hooks.depth > 0) --exit_hooks.depth;
}

bool exit_reading_where(char* file, int capacity, int* line) {
    *line = 0;
    copy_cut(file, capacity, "");
    if (places_kept() == 0) return false;
    const exit_place& place = exit_hooks.places[places_kept() - 1];
    copy_cut(file, capacity, place.file);
    *line = line_of(place);
    return true;
}

bool exit_fault_where(char* file, int capacity, int* line) {
    if (!exit_hooks.fault_recorded) return false;
    copy_cut(file, capacity, exit_hooks.fault_file);
    *line = exit_hooks.fault_line;
    return true;
}

void exit_fault_clear() {
    exit_hooks.fault_recorded = false;
    exit_hooks.fault_file[0] = '\0';
    exit_hooks.fault_line = 0;
}
