#include "seam/replay.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* REPLAY_HEADER = "vyk-replay 1";
constexpr std::size_t REPLAY_LINE_MAX = 256;

std::string where(const replay_file* replay) {
    return "replay file '" + replay->path + "' line " + std::to_string(replay->line);
}

// Reads one line into buffer; false at the end. Overlong lines are malformed.
bool next_line(replay_file* replay, char* buffer, bool* too_long) {
    *too_long = false;
    if (!std::fgets(buffer, REPLAY_LINE_MAX, replay->file)) return false;
    ++replay->line;
    std::size_t n = std::strlen(buffer);
    if (n == REPLAY_LINE_MAX - 1 && buffer[n - 1] != '\n') *too_long = true;
    while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r')) buffer[--n] = '\0';
    return true;
}

bool parse_number(const char** p, int base, unsigned long limit, unsigned long* out) {
    while (**p == ' ' || **p == '\t') ++*p;
    if (!std::isxdigit(static_cast<unsigned char>(**p))) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(*p, &end, base);
    if (end == *p || v > limit || (*end != '\0' && *end != ' ' && *end != '\t')) return false;
    *p = end;
    *out = v;
    return true;
}

}  // namespace

bool replay_create(replay_file* replay, const std::string& path, std::string* error) {
    replay->path = path;
    replay->line = 0;
    replay->file = std::fopen(path.c_str(), "w");
    if (!replay->file) {
        *error = "cannot write replay file '" + path + "'";
        return false;
    }
    std::fprintf(replay->file, "%s\n# pad0 pad1 events timer\n", REPLAY_HEADER);
    return true;
}

void replay_write(replay_file* replay, const frame_input& in) {
    if (!replay->file) return;
    std::fprintf(replay->file, "%04x %04x %u %u\n", in.pads[0], in.pads[1], in.events, in.timer);
}

bool replay_open(replay_file* replay, const std::string& path, std::string* error) {
    replay->path = path;
    replay->line = 0;
    replay->file = std::fopen(path.c_str(), "r");
    if (!replay->file) {
        *error = "cannot read replay file '" + path + "'";
        return false;
    }
    char buffer[REPLAY_LINE_MAX];
    bool too_long = false;
    if (!next_line(replay, buffer, &too_long) || too_long || std::strcmp(buffer, REPLAY_HEADER) != 0) {
        if (replay->line == 0) replay->line = 1;
        *error = where(replay) + ": not a replay (expected \"" + REPLAY_HEADER + "\")";
        replay_close(replay);
        return false;
    }
    return true;
}

int replay_read(replay_file* replay, frame_input* in, std::string* error) {
    if (!replay->file) return 0;
    char buffer[REPLAY_LINE_MAX];
    bool too_long = false;
    while (next_line(replay, buffer, &too_long)) {
        if (too_long) {
            *error = where(replay) + ": line too long";
            return -1;
        }
        const char* p = buffer;
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == '\0' || *p == '#') continue;
        unsigned long pad0, pad1, events, timer;
        if (!parse_number(&p, 16, 0xFFFF, &pad0) || !parse_number(&p, 16, 0xFFFF, &pad1) ||
            !parse_number(&p, 10, FRAME_EVENT_ALL, &events) || !parse_number(&p, 10, 0xFFFF, &timer)) {
            *error = where(replay) + ": expected \"<pad0 hex> <pad1 hex> <events 0-31> <timer 0-65535>\"";
            return -1;
        }
        while (*p == ' ' || *p == '\t') ++p;
        if (*p != '\0') {
            *error = where(replay) + ": unexpected text after the timer";
            return -1;
        }
        in->pads[0] = static_cast<uint16_t>(pad0);
        in->pads[1] = static_cast<uint16_t>(pad1);
        in->events = static_cast<uint8_t>(events);
        in->timer = static_cast<uint16_t>(timer);
        return 1;
    }
    return 0;
}

void replay_close(replay_file* replay) {
    if (replay->file) std::fclose(replay->file);
    replay->file = nullptr;
}
