/*
 * Reads and writes replay files: a header line naming version 1 or 2, then one text line per frame
 * with two hex pad masks and decimal events and timer; version 2 puts setup lines between the
 * header and the frames. A reader holds one frame ahead in next, with ahead 1 for a frame, 0 for
 * the end and -1 for a malformed line whose message waits in next_error, so replay_more and
 * replay_peek answer without reading, and replay_read hands out the held frame and then reads the
 * one after. Blank and # lines are skipped wherever setup or frames are read. replay_apply_setup
 * then compares a version 2 file's setup with the one asked for.
 */
#include "seam/replay.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* REPLAY_HEADER_V1 = "vyk-replay 1";
constexpr const char* REPLAY_HEADER_V2 = "vyk-replay 2";
constexpr std::size_t REPLAY_LINE_MAX = 320;  // a setup line of REPLAY_SETUP_TEXT_MAX fits

std::string where(const replay_file* replay) {
    // line counts the lines read so far, so the message points at the line just read.
    return "replay file '" + replay->path + "' line " + std::to_string(replay->line);
}

// Reads one line into buffer (REPLAY_LINE_MAX bytes); false at the end.
// Overlong lines are malformed.
bool next_line(replay_file* replay, char* buffer, bool* too_long) {
    *too_long = false;
    if (!std::fgets(buffer, REPLAY_LINE_MAX, replay->file)) return false;
    ++replay->line;
    std::size_t n = std::strlen(buffer);
    // fgets stops after REPLAY_LINE_MAX - 1 bytes; a full buffer not ending in a newline means the
    // line was cut. Both \n and \r are then stripped, so files with CRLF endings read the same.
    if (n == REPLAY_LINE_MAX - 1 && buffer[n - 1] != '\n') *too_long = true;
    while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r')) buffer[--n] = '\0';
    return true;
}

// Blank lines and comments carry nothing.
bool ignored(const char* line) {
    while (*line == ' ' || *line == '\t') ++line;
    // Only leading blanks are skipped, so a # after other text does not make a comment.
    return *line == '\0' || *line == '#';
}

// Skips blanks, reads one number in base up to limit and requires it to end at a blank or the
// line's end. isxdigit turns away a sign, which strtoul would accept; a hex letter in base 10
// fails because strtoul then reads nothing.
bool parse_number(const char** p, int base, unsigned long limit, unsigned long* out) {
    while (**p == ' ' || **p == '\t') ++*p;
    if (!std::isxdigit(static_cast<unsigned char>(**p))) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(*p, &end, base);
    // Example: "00ff 0003" in base 16 gives 255 and leaves p at the blank before 0003; "12x" fails
    // because end stops at x.
    if (end == *p || v > limit || (*end != '\0' && *end != ' ' && *end != '\t')) return false;
    *p = end;
    *out = v;
    return true;
}

// One frame line into *in; -1 with the message when it is malformed.
int parse_frame(const replay_file* replay, const char* line, frame_input* in, std::string* error) {
    const char* p = line;
    unsigned long pad0, pad1, events, timer;
    // Example: "0010 0000 2 1234" gives pad0 16, pad1 0, the quit event and timer 1234; an events
    // value with a bit outside FRAME_EVENT_ALL is refused.
    if (!parse_number(&p, 16, 0xFFFF, &pad0) || !parse_number(&p, 16, 0xFFFF, &pad1) ||
        !parse_number(&p, 10, FRAME_EVENT_ALL, &events) || (events & ~static_cast<unsigned long>(FRAME_EVENT_ALL)) != 0 ||
        !parse_number(&p, 10, 0xFFFF, &timer)) {
        *error = where(replay) + ": expected \"<pad0 hex> <pad1 hex> <events 0-" + std::to_string(FRAME_EVENT_ALL) +
                 "> <timer 0-65535>\"";
        return -1;
    }
    while (*p == ' ' || *p == '\t') ++p;
    // Text after the fourth number makes the line malformed, not ignored.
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

// The line read last (line) as the frame ahead.
void take_ahead(replay_file* replay, const char* line) {
    // A malformed line sets ahead to -1, and its message waits in next_error until a read or peek
    // hands it out.
    replay->ahead = parse_frame(replay, line, &replay->next, &replay->next_error);
}

// Reads the frame after the one handed out, or notes the end or the fault.
void read_ahead(replay_file* replay) {
    if (replay->ahead < 0) return;  // a malformed line stops the file
    char buffer[REPLAY_LINE_MAX];
    bool too_long = false;
    // A file that is not open reads as the end.
    while (replay->file && next_line(replay, buffer, &too_long)) {
        if (too_long) {
            replay->ahead = -1;
            replay->next_error = where(replay) + ": line too long";
            return;
        }
        if (ignored(buffer)) continue;
        take_ahead(replay, buffer);
        return;
    }
    // End of file: ahead 0, so replay_read returns 0 and replay_more turns false.
    replay->ahead = 0;
}

// The word of a setup line and where its value starts; false when line is
// not a setup line.
bool setup_word(const char* line, const char* word, const char** value) {
    const std::size_t n = std::strlen(word);
    // The word must be followed by a blank or the line's end, so "hero2 x" does not match "hero"
    // and "levels" does not match "level".
    if (std::strncmp(line, word, n) != 0 || (line[n] != ' ' && line[n] != '\t' && line[n] != '\0')) return false;
    const char* v = line + n;
    while (*v == ' ' || *v == '\t') ++v;
    *value = v;
    return true;
}

// A level path or hero name: printable, not empty, not too long.
bool setup_text_fits(const std::string& text) {
    // Control bytes and DEL are refused, so a name always stays on its one line; bytes above 0x7F
    // pass.
    if (text.empty() || text.size() > REPLAY_SETUP_TEXT_MAX) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// The version 2 setup lines up to the first frame line, which is read as
// the frame ahead. False with the message for a malformed setup line.
bool read_setup(replay_file* replay, std::string* error) {
    // One flag per word lets each word appear at most once, in any order; words not given keep the
    // setup's defaults.
    bool seen_level = false, seen_hero = false, seen_players = false, seen_online = false, seen_hero2 = false,
         seen_games = false;
    char buffer[REPLAY_LINE_MAX];
    bool too_long = false;
    while (next_line(replay, buffer, &too_long)) {
        if (too_long) {
            *error = where(replay) + ": line too long";
            return false;
        }
        if (ignored(buffer)) continue;
        // Trailing blanks belong to no name.
        std::size_t n = std::strlen(buffer);
        while (n > 0 && (buffer[n - 1] == ' ' || buffer[n - 1] == '\t')) buffer[--n] = '\0';
        const char* value = nullptr;
        bool* seen = nullptr;
        std::string* text = nullptr;
        const char* word = nullptr;
        if (setup_word(buffer, "level", &value)) {
            seen = &seen_level, text = &replay->setup.level, word = "level";
        } else if (setup_word(buffer, "hero", &value)) {
            seen = &seen_hero, text = &replay->setup.hero, word = "hero";
        } else if (setup_word(buffer, "players", &value)) {
            seen = &seen_players, word = "players";
        } else if (setup_word(buffer, "online", &value)) {
            seen = &seen_online, word = "online";
        } else if (setup_word(buffer, "hero2", &value)) {
            seen = &seen_hero2, text = &replay->setup.hero2, word = "hero2";
        } else if (setup_word(buffer, "games", &value)) {
            seen = &seen_games, word = "games";
        } else {
            // The first line that is no setup word is the first frame: it becomes the frame ahead,
            // malformed or not, and its fault shows at the first read.
            take_ahead(replay, buffer);
            return true;
        }
        if (*seen) {
            *error = where(replay) + ": \"" + word + "\" given twice";
            return false;
        }
        *seen = true;
        // level, hero and hero2 take the rest of the line, inner blanks included.
        if (text) {
            *text = value;
            if (!setup_text_fits(*text)) {
                *error = where(replay) + ": expected \"" + word + "\" and a name of 1 to " +
                         std::to_string(REPLAY_SETUP_TEXT_MAX) + " printable characters";
                return false;
            }
        } else if (seen == &seen_online) {
            // value is empty only when nothing but blanks followed the word.
            if (*value) {
                *error = where(replay) + ": expected \"online\" alone";
                return false;
            }
            replay->setup.online = true;
        } else if (seen == &seen_games) {
            const char* p = value;
            unsigned long games = 0;
            // games takes a decimal count up to 4294967295; a larger count or text after it is
            // refused.
            if (!parse_number(&p, 10, 0xFFFFFFFFul, &games) || *p) {
                *error = where(replay) + ": expected \"games\" and a count";
                return false;
            }
            replay->setup.games = static_cast<unsigned>(games);
        } else if (std::strcmp(value, "1") == 0 || std::strcmp(value, "2") == 0) {
            replay->setup.players = value[0] - '0';
        } else {
            *error = where(replay) + ": expected \"players 1\" or \"players 2\"";
            return false;
        }
    }
    // Setup lines with no frame after them leave a replay with no frames: ahead 0.
    replay->ahead = 0;
    return true;
}

// Level and hero names compare without regard to case.
bool same_name(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

bool replay_create(replay_file* replay, const std::string& path, const replay_setup& setup, std::string* error) {
    replay->path = path;
    replay->line = 0;
    // A name the file cannot hold on one line would make it unreadable.
    if ((!setup.level.empty() && !setup_text_fits(setup.level)) ||
        (!setup.hero.empty() && !setup_text_fits(setup.hero)) || (!setup.hero2.empty() && !setup_text_fits(setup.hero2))) {
        *error = "cannot record into '" + path + "': the level or hero name holds a control character or is over " +
                 std::to_string(REPLAY_SETUP_TEXT_MAX) + " bytes long";
        return false;
    }
    // Opening with "w" empties any file already at path.
    replay->file = std::fopen(path.c_str(), "w");
    if (!replay->file) {
        *error = "cannot write replay file '" + path + "'";
        return false;
    }
    std::fprintf(replay->file, "%s\n", REPLAY_HEADER_V2);
    // level, hero and players are written only for a run started on a level; a run from the title
    // writes none, and its reader keeps level empty and the default players.
    if (!setup.level.empty()) {
        std::fprintf(replay->file, "level %s\n", setup.level.c_str());
        if (!setup.hero.empty()) std::fprintf(replay->file, "hero %s\n", setup.hero.c_str());
        std::fprintf(replay->file, "players %d\n", setup.players);
    }
    if (setup.online) {
        std::fprintf(replay->file, "online\n");
        // Online from the title writes hero here, so the hero is kept even without a level line.
        if (setup.level.empty() && !setup.hero.empty()) std::fprintf(replay->file, "hero %s\n", setup.hero.c_str());
        if (!setup.hero2.empty()) std::fprintf(replay->file, "hero2 %s\n", setup.hero2.c_str());
        std::fprintf(replay->file, "games %u\n", setup.games);
    }
    // Readers skip this column line as a comment.
    std::fprintf(replay->file, "# pad0 pad1 events timer\n");
    return true;
}

void replay_write(replay_file* replay, const frame_input& in) {
    if (!replay->file) return;
    // Pads as four hex digits, events and timer in decimal: pads 0x10 and 0, event 2 and timer
    // 1234 give "0010 0000 2 1234".
    std::fprintf(replay->file, "%04x %04x %u %u\n", in.pads[0], in.pads[1], in.events, in.timer);
}

bool replay_open(replay_file* replay, const std::string& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        replay->path = path;
        *error = "cannot read replay file '" + path + "'";
        return false;
    }
    return replay_open_stream(replay, file, path, error);
}

// Any earlier state is dropped first; the header decides the version: 1 goes straight to its
// frames, 2 reads setup lines first.
bool replay_open_stream(replay_file* replay, std::FILE* file, const std::string& name, std::string* error) {
    *replay = replay_file{};
    replay->path = name;
    replay->file = file;
    char buffer[REPLAY_LINE_MAX];
    bool too_long = false;
    // A missing or overlong header line is taken as not a replay.
    const bool read = file && next_line(replay, buffer, &too_long) && !too_long;
    if (read && std::strcmp(buffer, REPLAY_HEADER_V1) == 0) {
        replay->version = 1;
        read_ahead(replay);
        return true;
    }
    if (read && std::strcmp(buffer, REPLAY_HEADER_V2) == 0) {
        replay->version = 2;
        if (read_setup(replay, error)) return true;
        // Closing on failure sets the file to null and ahead to 0, so a later read returns 0.
        replay_close(replay);
        return false;
    }
    if (replay->line == 0) replay->line = 1;
    *error = where(replay) + ": not a replay (expected \"" + REPLAY_HEADER_V2 + "\" or \"" + REPLAY_HEADER_V1 + "\")";
    replay_close(replay);
    return false;
}

int replay_read(replay_file* replay, frame_input* in, std::string* error) {
    // The fault stays: read_ahead does nothing once ahead is negative, so every later read and
    // peek return -1 with the same message.
    if (replay->ahead < 0) {
        *error = replay->next_error;
        return -1;
    }
    if (replay->ahead == 0) return 0;
    *in = replay->next;
    read_ahead(replay);
    return 1;
}

// True also when ahead is -1, so a malformed line is reported by the next read instead of ending
// the replay quietly.
bool replay_more(const replay_file* replay) { return replay->ahead != 0; }

// Like replay_read but leaves the frame held, so repeated peeks give the same frame.
int replay_peek(const replay_file* replay, frame_input* in, std::string* error) {
    if (replay->ahead < 0) {
        *error = replay->next_error;
        return -1;
    }
    if (replay->ahead == 0) return 0;
    *in = replay->next;
    return 1;
}

void replay_close(replay_file* replay) {
    if (replay->file) std::fclose(replay->file);
    replay->file = nullptr;
    // ahead 0 makes a closed replay read as ended.
    replay->ahead = 0;
}

bool replay_apply_setup(const replay_file& replay, const replay_setup& asked, bool players_asked, replay_setup* out,
                        std::string* error) {
    // A version 1 file records no setup, so the asked one stands unchecked.
    if (replay.version < 2) {
        *out = asked;
        return true;
    }
    const replay_setup& recorded = replay.setup;
    const std::string file = "replay file '" + replay.path + "'";
    // Only what was asked is checked: an empty level or hero, or players not given, takes the
    // recorded value. Example: --hero X passes on a file recorded with hero x.
    if (!asked.level.empty() && !same_name(asked.level, recorded.level)) {
        *error = file + (recorded.level.empty() ? " was recorded from the title"
                                                : " was recorded with --level " + recorded.level) +
                 ", not with --level " + asked.level;
        return false;
    }
    if (!asked.hero.empty() && !same_name(asked.hero, recorded.hero)) {
        *error = file + (recorded.hero.empty() ? " was recorded with the first selectable hero"
                                               : " was recorded with --hero " + recorded.hero) +
                 ", not with --hero " + asked.hero;
        return false;
    }
    if (players_asked && asked.players != recorded.players) {
        *error = file + " was recorded with --players " + std::to_string(recorded.players) + ", not with --players " +
                 std::to_string(asked.players);
        return false;
    }
    *out = recorded;
    return true;
}
