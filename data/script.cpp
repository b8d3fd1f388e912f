#include "data/script.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "pak/pack.h"

namespace {

struct walk_position;

struct script_state {
    char line[SCRIPT_LINE_SIZE];  // the splitter's copy of the line being split
    bool fault_recorded = false;
    char fault_file[SCRIPT_FILE_NAME_SIZE];
    int fault_line = 0;
    const walk_position* innermost = nullptr;  // the walk in progress, for script_where
};

script_state script;

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

// Keeps the file and line of one walk in progress and records them as the
// fault position when an exception unwinds through the walk.
struct walk_position {
    const char* file;
    int line = 1;
    int exceptions_at_start = std::uncaught_exceptions();
    const walk_position* outer = script.innermost;

    explicit walk_position(const char* f) : file(f) { script.innermost = this; }
    walk_position(const walk_position&) = delete;
    walk_position& operator=(const walk_position&) = delete;
    ~walk_position() {
        script.innermost = outer;
        if (std::uncaught_exceptions() > exceptions_at_start && !script.fault_recorded) {
            script_copy(script.fault_file, SCRIPT_FILE_NAME_SIZE, file ? file : "");
            script.fault_line = line;
            script.fault_recorded = true;
        }
    }
};

}  // namespace

const char* script_arg(const char* line, int n) {
    char* buffer = script.line;
    int count = -1;
    bool inside = false;
    int start = 0;
    for (int j = 0; j < SCRIPT_LINE_WINDOW; ++j) {
        char c = line[j];
        if (c == ' ' || c == '\t') {
            buffer[j] = '\0';
            if (inside && count == n) return buffer + start;
            inside = false;
        } else if (c == '\n' || c == '\r' || c == '#' || c == '\0') {
            buffer[j] = '\0';
            if (inside && count == n) return buffer + start;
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
    if (inside && count == n) return buffer + start;
    return buffer + SCRIPT_LINE_WINDOW;
}

int32_t script_number(const char* word) {
    long long value = std::strtoll(word, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool script_word_is(const char* word, const char* keyword) {
    for (;; ++word, ++keyword) {
        unsigned char a = static_cast<unsigned char>(*word);
        unsigned char b = static_cast<unsigned char>(*keyword);
        if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
        if (a != b) return false;
        if (a == '\0') return true;
    }
}

void script_copy(char* out, int capacity, const char* word) {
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
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[static_cast<std::size_t>(size) + 1]);
    if (!bytes) {
        pack_close(handle);
        return SCRIPT_READ_NO_MEMORY;
    }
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
    walk_position where(file);
    int p = 0;
    while (p < text.size && bytes[p] != '\0') {
        if (script_arg(bytes + p, 0)[0] != '\0') on_line(bytes + p);
        while (p < text.size && bytes[p] != '\0' && !is_line_end(bytes[p])) ++p;
        while (p < text.size && is_line_end(bytes[p])) {
            // CR LF is one line end; LF alone and CR alone are one each.
            if (bytes[p] == '\r' && p + 1 < text.size && bytes[p + 1] == '\n') ++p;
            ++p;
            ++where.line;
        }
    }
}

int script_line_number(const script_text& text, const char* line) {
    const char* bytes = text.bytes.get();
    if (!bytes || line < bytes || line > bytes + text.size) return 0;
    int number = 1;
    for (const char* c = bytes; c < line; ++c) {
        if (*c == '\n' || (*c == '\r' && !(c + 1 < bytes + text.size && c[1] == '\n'))) ++number;
    }
    return number;
}

bool script_fault_where(char* file, int capacity, int* line) {
    if (!script.fault_recorded) return false;
    script_copy(file, capacity, script.fault_file);
    *line = script.fault_line;
    return true;
}

bool script_where(char* file, int capacity, int* line) {
    if (!script.innermost) return false;
    script_copy(file, capacity, script.innermost->file ? script.innermost->file : "");
    *line = script.innermost->line;
    return true;
}

void script_fault_clear() {
    script.fault_recorded = false;
    script.fault_file[0] = '\0';
    script.fault_line = 0;
}
