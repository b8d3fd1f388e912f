/*
 * Splits script lines into words through one shared buffer, reads whole files from the pack, walks
 * their lines and dispatches each through a command table, and routes reported mistakes either to
 * a fatal shutdown or to an installed sink. script_arg rewrites its copy of the line at the same
 * offsets, so words already returned for that line stay valid. script_walk keeps an exit_reading
 * alive for the walk, and script_problem reads that place back to give the sink a file and line.
 */
#include "data/script.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/console.h"
#include "core/exit.h"
#include "pak/pack.h"

namespace {

struct script_state {
    // Holds the line at its original offsets, with each separator replaced by a NUL.
    char line[SCRIPT_LINE_SIZE];  // the splitter's copy of the line being split
    script_problem_fn problem_sink = nullptr;  // nullptr: every mistake is fatal
    void* problem_user = nullptr;
};

script_state script;

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

}  // namespace

const char* script_arg(const char* line, int n) {
    char* buffer = script.line;
    // Starts at -1 so the first word found is word 0.
    int count = -1;
    bool inside = false;
    int start = 0;
    // Example: "load  ninja ninja.txt" with n 1: word 0 starts at 0; word 1 starts at 6, the space
    // at 11 becomes a NUL, and buffer + 6 holds "ninja".
    for (int j = 0; j < SCRIPT_LINE_WINDOW; ++j) {
        char c = line[j];
        if (c == ' ' || c == '\t') {
            buffer[j] = '\0';
            if (inside && count == n) return buffer + start;
            inside = false;
        } else if (c == '\n' || c == '\r' || c == '#' || c == '\0') {
            buffer[j] = '\0';
            if (inside && count == n) return buffer + start;
            // buffer + j is the NUL just written, so a missing word reads as "".
            return buffer + j;
        } else {
            buffer[j] = c;
            if (!inside) {
                ++count;
                start = j;
                inside = true;
            }
        }
    }
    // A line longer than the window: its first 511 characters are the line.
    buffer[SCRIPT_LINE_WINDOW] = '\0';
    // A word still open at the window's end is cut at the 511th character.
    if (inside && count == n) return buffer + start;
    return buffer + SCRIPT_LINE_WINDOW;
}

int32_t script_number(const char* word) {
    // Read as long long so values beyond 32 bits can be clamped: "3000000000" gives INT32_MAX.
    long long value = std::strtoll(word, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t script_arg_number(const char* line, int n) { return script_number(script_arg(line, n)); }

bool script_word_is(const char* word, const char* keyword) {
    for (;; ++word, ++keyword) {
        unsigned char a = static_cast<unsigned char>(*word);
        unsigned char b = static_cast<unsigned char>(*keyword);
        // Only ASCII capitals are folded; other bytes must match exactly.
        if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
        if (a != b) return false;
        // a equals b here, so both words ended together.
        if (a == '\0') return true;
    }
}

void script_copy(char* out, int capacity, const char* word) {
    // With no room nothing is written, not even the NUL.
    if (capacity <= 0) return;
    int i = 0;
    for (; i < capacity - 1 && word[i] != '\0'; ++i) out[i] = word[i];
    out[i] = '\0';
}

script_read_result script_read_file(const char* path, const char* pack, script_text* out, int* size_out) {
    *size_out = 0;
    out->bytes.reset();
    out->size = 0;
    int handle = pack_open(path, pack);
    if (handle < 0) return SCRIPT_READ_NOT_FOUND;
    int size = pack_seek(handle, 0, 2);
    if (size < 0 || pack_seek(handle, 0, 0) != 0) {
        pack_close(handle);
        return SCRIPT_READ_SHORT;
    }
    *size_out = size;
    // One extra byte for the NUL terminator.
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[static_cast<std::size_t>(size) + 1]);
    if (!bytes) {
        pack_close(handle);
        return SCRIPT_READ_NO_MEMORY;
    }
    // An empty file skips the read; got 0 then equals size 0.
    int got = size > 0 ? pack_read(handle, bytes.get(), size) : 0;
    pack_close(handle);
    if (got != size) return SCRIPT_READ_SHORT;
    bytes[size] = '\0';
    out->bytes = std::move(bytes);
    out->size = size;
    return SCRIPT_READ_OK;
}

void script_walk(const char* file, const script_text& text, const std::function<void(const char* line)>& on_line) {
    const char* bytes = text.bytes.get();
    if (!bytes) return;
    // The walk's place (file and line counter) is what a fatal end names.
    int line = 1;
    // line is passed by pointer, so the increments below are what a fatal end reports.
    exit_reading where(file, &line);
    int p = 0;
    while (p < text.size && bytes[p] != '\0') {
        // Blank and comment-only lines have an empty word 0 and are passed over.
        if (script_arg(bytes + p, 0)[0] != '\0') on_line(bytes + p);
        while (p < text.size && bytes[p] != '\0' && !is_line_end(bytes[p])) ++p;
        while (p < text.size && is_line_end(bytes[p])) {
            // CR LF is one line end; LF alone and CR alone are one each.
            if (bytes[p] == '\r' && p + 1 < text.size && bytes[p + 1] == '\n') ++p;
            ++p;
            ++line;
        }
    }
}

const script_command* script_command_find(const script_kind& kind, const char* word) {
    for (int i = 0; i < kind.count; ++i)
        if (script_word_is(word, kind.commands[i].word)) return &kind.commands[i];
    return nullptr;
}

void script_dispatch(const script_kind& kind, void* reader, const char* line) {
    // When the kind's unknown is nullptr, an unknown line does nothing.
    const script_command* command = script_command_find(kind, script_arg(line, 0));
    if (command)
        command->run(reader, line);
    else if (kind.unknown)
        kind.unknown(reader, line);
}

void script_run(const char* file, const script_text& text, const script_kind& kind, void* reader) {
    // kind is captured by reference, which holds for the duration of the walk.
    script_walk(file, text, [&kind, reader](const char* line) { script_dispatch(kind, reader, line); });
}

int script_line_number(const script_text& text, const char* line) {
    const char* bytes = text.bytes.get();
    // line may equal bytes + size, the text's end.
    if (!bytes || line < bytes || line > bytes + text.size) return 0;
    int number = 1;
    for (const char* c = bytes; c < line; ++c) {
        // A CR counts only when no LF follows it, so CR LF adds one, matching script_walk.
        if (*c == '\n' || (*c == '\r' && !(c + 1 < bytes + text.size && c[1] == '\n'))) ++number;
    }
    return number;
}

void script_set_problem_sink(script_problem_fn sink, void* user) {
    script.problem_sink = sink;
    script.problem_user = user;
}

void script_problem(const char* format, ...) {
    char message[CONSOLE_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts messages longer than the buffer.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (!script.problem_sink) Shutdown("%s", message);
    char file[SCRIPT_FILE_NAME_SIZE];
    int line = 0;
    // The place is the innermost file and line being read; line stays 0 when none is known.
    exit_reading_where(file, sizeof file, &line);
    script.problem_sink(script.problem_user, file, line, message);
}
