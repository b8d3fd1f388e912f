// The script text: word splitting, numbers and the line walk.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/exit.h"
#include "data/script.h"
#include "tests/data/fatal.h"
#include "tests/support/stderr_capture.h"

namespace {

script_text text_of(const std::string& s) {
    script_text t;
    t.bytes.reset(new char[s.size() + 1]);
    std::memcpy(t.bytes.get(), s.data(), s.size());
    t.bytes[s.size()] = '\0';
    t.size = static_cast<int>(s.size());
    return t;
}

// Every line the walk hands over, as its words 0..3 joined by '|'.
std::vector<std::string> walk_words(const std::string& s) {
    script_text t = text_of(s);
    std::vector<std::string> lines;
    script_walk("test.txt", t, [&](const char* line) {
        std::string words;
        for (int n = 0; n < 4; ++n) words += std::string(n ? "|" : "") + script_arg(line, n);
        lines.push_back(words);
    });
    return lines;
}

struct split_case {
    const char* line;
    int n;
    const char* word;
};

TEST(ScriptArg, SplitsWordsTheWayEveryLoaderReadsThem) {
    const split_case cases[] = {
        {"anim idle", 0, "anim"},
        {"anim idle", 1, "idle"},
        {"anim idle", 2, ""},
        {"   anim \t\t  idle  ", 0, "anim"},        // leading blanks, spaces and tabs between
        {"   anim \t\t  idle  ", 1, "idle"},
        {"frame data/chars/a1 # first frame", 1, "data/chars/a1"},  // a comment after the path
        {"frame data/chars/a1 # first frame", 2, ""},
        {"frame data/chars/a1#x", 1, "data/chars/a1"},             // '#' right after a word
        {"# only a comment", 0, ""},
        {"\tname Bob\r\nnext line", 1, "Bob"},      // CR ends the line
        {"name Bob\nhealth 5", 2, ""},              // nothing of the next line
        {"", 0, ""},
        {"attack 1 2 3 4 5 6", 6, "6"},
        {"a b", -1, ""},
    };
    for (const split_case& c : cases) EXPECT_STREQ(script_arg(c.line, c.n), c.word) << c.line << " word " << c.n;
}

TEST(ScriptArg, WordsOfOneLineStayWhileOthersAreTaken) {
    const char* line = "remap data/chars/base data/chars/red";
    const char* first = script_arg(line, 1);
    const char* second = script_arg(line, 2);
    const char* command = script_arg(line, 0);
    EXPECT_STREQ(first, "data/chars/base");
    EXPECT_STREQ(second, "data/chars/red");
    EXPECT_STREQ(command, "remap");
}

TEST(ScriptArg, ALongLineIsCutAt511CharactersAndNothingBeyondIsRead) {
    // 600 characters, one word after another, no line end.
    std::string line;
    for (int i = 0; i < 60; ++i) line += "abcdefghi ";
    // Word 51 starts at 510: only its first character lies in the window.
    EXPECT_STREQ(script_arg(line.c_str(), 50), "abcdefghi");
    EXPECT_STREQ(script_arg(line.c_str(), 51), "a");
    EXPECT_STREQ(script_arg(line.c_str(), 52), "");
    // One word longer than the window: its first 511 characters.
    std::string one(700, 'x');
    EXPECT_EQ(std::strlen(script_arg(one.c_str(), 0)), 511u);
}

TEST(ScriptNumber, ReadsLikeBase10Strtol) {
    const struct {
        const char* word;
        int32_t value;
    } cases[] = {
        {"42", 42},       {"-17", -17},    {"+8", 8},       {"12abc", 12},   {"abc", 0},
        {"", 0},          {"-", 0},        {"007", 7},      {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},         {"-2147483649", INT32_MIN},      {"99999999999999999999999", INT32_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(script_number(c.word), c.value) << c.word;
}

TEST(ScriptWordIs, IgnoresAsciiCase) {
    EXPECT_TRUE(script_word_is("LOAD", "load"));
    EXPECT_TRUE(script_word_is("LoAd", "load"));
    EXPECT_FALSE(script_word_is("loads", "load"));
    EXPECT_FALSE(script_word_is("loa", "load"));
}

TEST(ScriptCopy, CutsToTheField) {
    char field[5];
    script_copy(field, sizeof field, "abcdefgh");
    EXPECT_STREQ(field, "abcd");
    script_copy(field, sizeof field, "ab");
    EXPECT_STREQ(field, "ab");
}

TEST(ScriptWalk, SkipsEmptyLinesAndReadsTheLastLineWithoutAnEnd) {
    const std::vector<std::string> expected = {"set|Easy||", "file|a.txt||", "next|||"};
    EXPECT_EQ(walk_words("set Easy\n\n   \n# note\nfile a.txt\nnext"), expected);
    EXPECT_EQ(walk_words("set Easy\r\n\r\nfile a.txt\r\nnext\r\n"), expected);  // CR LF reads the same
    EXPECT_EQ(walk_words("set Easy\rfile a.txt\rnext\r"), expected);
}

TEST(ScriptWalk, ANulInsideTheTextEndsIt) {
    std::string s = "set Easy\nfile a.txt";
    s += '\0';
    s += "\nfile b.txt\n";
    const std::vector<std::string> expected = {"set|Easy||", "file|a.txt||"};
    EXPECT_EQ(walk_words(s), expected);
    std::string at_line_start = "set Easy\n";
    at_line_start += '\0';
    at_line_start += "next\n";
    EXPECT_EQ(walk_words(at_line_start).size(), 1u);
}

// A fatal end while walks are under way names the innermost file and line:
// kept for the check, and on standard error with the places that led there.
TEST(ScriptWalk, AFatalEndNamesTheFileAndLineBeingRead) {
    script_text outer = text_of("one\r\n\r\ntwo\nthree\n");
    script_text inner = text_of("\n\nbad\n");
    exit_fault_clear();
    char file[64];
    int line = 0;
    EXPECT_FALSE(exit_fault_where(file, sizeof file, &line));
    std::string error;
    {
        stderr_capture capture;
        fatal_text([&] {
            script_walk("outer.txt", outer, [&](const char* l) {
                if (std::strcmp(script_arg(l, 0), "three") == 0)
                    script_walk("inner.txt", inner, [](const char* l) { Shutdown("Bad '%s'", script_arg(l, 0)); });
            });
        });
        error = capture.text();
    }
    ASSERT_TRUE(exit_fault_where(file, sizeof file, &line));
    EXPECT_STREQ(file, "inner.txt");
    EXPECT_EQ(line, 3);
    EXPECT_EQ(error, "vyk: inner.txt:3: Bad 'bad' (from outer.txt:4)\n");  // CR LF, an empty line, "two", "three"

    // Inside an attempt (a reload's try) the place is kept all the same, but
    // standard error stays quiet and no place is left behind.
    exit_fault_clear();
    std::string message;
    {
        stderr_capture capture;
        EXPECT_FALSE(exit_attempt(
            [&] { script_walk("outer.txt", outer, [](const char*) { Shutdown("Tried"); }); }, &message));
        error = capture.text();
    }
    EXPECT_EQ(message, "Tried");
    EXPECT_EQ(error, "");
    ASSERT_TRUE(exit_fault_where(file, sizeof file, &line));
    EXPECT_STREQ(file, "outer.txt");
    EXPECT_EQ(line, 1);
    EXPECT_FALSE(exit_reading_where(file, sizeof file, &line));

    // Outside every walk a fatal end names no place.
    exit_fault_clear();
    fatal_text([] { Shutdown("Elsewhere"); });
    EXPECT_FALSE(exit_fault_where(file, sizeof file, &line));
    EXPECT_EQ(script_line_number(outer, outer.bytes.get() + 11), 4);
}

// With a problem sink installed a mistake that a reader can pass over is
// handed to it with its place, and the reader goes on; without one it is
// fatal with the same message.
TEST(ScriptProblem, GoesToTheSinkWithItsPlaceOrEndsTheProgram) {
    script_text text = text_of("ok\nbad one\nok\nbad two\n");
    auto read = [&text] {
        script_walk("level.txt", text, [](const char* l) {
            if (std::strcmp(script_arg(l, 0), "bad") == 0) script_problem("Bad '%s'", script_arg(l, 1));
        });
    };
    std::vector<std::string> seen;
    script_set_problem_sink(
        [](void* user, const char* file, int line, const char* message) {
            static_cast<std::vector<std::string>*>(user)->push_back(std::string(file) + ":" + std::to_string(line) +
                                                                     ": " + message);
        },
        &seen);
    read();
    script_set_problem_sink(nullptr, nullptr);
    const std::vector<std::string> expected = {"level.txt:2: Bad 'one'", "level.txt:4: Bad 'two'"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(fatal_message(read), "Bad 'one'");
}

// A kind of two commands that write what they saw into the reader, a log.
std::string& log_of(void* reader) { return *static_cast<std::string*>(reader); }
const script_command log_commands[] = {
    {"set", "NAME", [](void* r, const char* line) { log_of(r) += std::string("set ") + script_arg(line, 1) + ";"; }},
    {"next", "", [](void* r, const char*) { log_of(r) += "next;"; }},
};
void log_unknown(void* r, const char* line) { log_of(r) += std::string("? ") + script_arg(line, 0) + ";"; }

TEST(ScriptRun, CarriesOutEachLineThroughTheTableOfItsKind) {
    const script_kind strict = {"test file", log_commands, 2, log_unknown};
    const script_kind lenient = {"test file", log_commands, 2, nullptr};
    script_text text = text_of("SET Easy\n  nExt # done\nfile a.txt\nSet\n");
    std::string log;
    script_run("test.txt", text, strict, &log);
    EXPECT_EQ(log, "set Easy;next;? file;set ;");
    log.clear();
    script_run("test.txt", text, lenient, &log);  // no unknown handler: the line is passed over
    EXPECT_EQ(log, "set Easy;next;set ;");
    EXPECT_EQ(script_command_find(strict, "NEXT"), &log_commands[1]);
    EXPECT_EQ(script_command_find(strict, "nex"), nullptr);
}

}  // namespace
