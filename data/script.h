#pragma once
// Script text: the line format shared by every descriptive data file (the
// model list, model files, the level order, level files and scene scripts),
// the word splitter through which every loader reads it, the whole-file read
// and the line walk.
//
// A line ends at LF or CR (any run of them separates two lines); words are
// separated by spaces and tabs; '#' ends the useful part of a line. Only the
// first 511 characters of a line are examined.

#include <cstdint>
#include <functional>
#include <memory>

constexpr int SCRIPT_LINE_SIZE = 512;    // the splitter's private line buffer
constexpr int SCRIPT_LINE_WINDOW = 511;  // characters of a line examined
constexpr int SCRIPT_FILE_NAME_SIZE = 256; // file names handed to a problem sink

// Word n of the line that starts at line (0 = the command), NUL-terminated,
// or "" when the line has no word n. The result lives in the splitter's own
// buffer: it stays valid until the splitter is called for another line, and
// several words of one line may be held at once. A caller that keeps a word
// longer copies it. line must be NUL-terminated somewhere (a loaded text is);
// nothing past the line's end or its first 511 characters is read.
const char* script_arg(const char* line, int n);

// A number as base-10 strtol reads it (optional sign, digits, stop at the
// first non-digit; no digits = 0), clamped to the 32-bit range.
int32_t script_number(const char* word);

// Case-insensitive comparison of two words (ASCII letters only).
bool script_word_is(const char* word, const char* keyword);

// Copies at most capacity - 1 characters of word into out and terminates it.
void script_copy(char* out, int capacity, const char* word);

// A whole text file read from the pack file. bytes holds size bytes and a NUL
// after them; the text owns them and frees them when it goes away.
struct script_text {
    std::unique_ptr<char[]> bytes;
    int size = 0;
};

enum script_read_result {
    SCRIPT_READ_OK,
    SCRIPT_READ_NOT_FOUND,  // the file does not open
    SCRIPT_READ_NO_MEMORY,  // no buffer of size + 1 bytes; *size_out says how big
    SCRIPT_READ_SHORT,      // the read returned another count than the size
};

// Reads the file path of the pack file pack (pack_open, size by seeking to the
// end, one pack_read of the whole size, a NUL after it, pack_close). Each
// loader turns a failure into its own message. The handle is closed on every
// path. *size_out receives the file size when it is known, else 0.
script_read_result script_read_file(const char* path, const char* pack, script_text* out, int* size_out);

// Word n of line read as a number (script_number of script_arg).
int32_t script_arg_number(const char* line, int n);

// Walks the lines of text: for each line whose word 0 is not empty, calls
// on_line with the line's first character. A NUL inside the text ends it.
// The walk counts lines as a reader would (CR LF, LF and a lone CR each end
// one line) and tells the exit which file and line it is at (core/exit.h),
// so that a fatal end names them.
void script_walk(const char* file, const script_text& text, const std::function<void(const char* line)>& on_line);

// The 1-based line number of the line starting at line inside text, counted
// as script_walk counts; 0 when line is not inside the text.
int script_line_number(const script_text& text, const char* line);

// ---- Mistakes a reader can read on past
//
// A reader that meets a mistake it can pass over (an unknown command, a
// model the model list does not know, a bad panel letter...) reports it with
// script_problem. In the game every mistake in a data file is fatal; the
// pack check installs a sink instead, so that one run reports every mistake
// of a file with its place, and the reader goes on after the line.

// Receives a mistake: the file and 1-based line being read (0 = no line)
// and the engine's own message.
using script_problem_fn = void (*)(void* user, const char* file, int line, const char* message);
// Installs the sink (nullptr: mistakes are fatal again, as in the game).
void script_set_problem_sink(script_problem_fn sink, void* user);

// Reports a mistake in the line being carried out. Without a sink: the fatal
// shutdown with the message (never returns). With one: the sink gets it,
// with the innermost place being read, and script_problem returns; the
// caller then passes over the rest of its line.
void script_problem(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Command tables
//
// Every kind of script text is read through one table of its commands: the
// word that starts a line, the arguments it takes and what it does to the
// state of the reader that reads the file. The table is the one place that
// says which commands a kind has; code that lists them (the game makers'
// guide and its test, the pack check) reads the same table.
//
// Arguments are named with a small vocabulary, so that code can tell what a
// word stands for: MODEL is the name of a model of the model list, LETTERS
// the panel letters of a level, PATH, PICTURE, GIF, SOUND, MUSIC, LEVEL and
// SCENE name a file of the pack (GIF an animated one), N, X, Y and the like are
// numbers, a list such as "right|down|left|up" gives the keywords it
// accepts ("PICTURE|none": a picture or the word none), and any other word
// in capitals is a name or a number as the guide tells.

// One command of a kind. run gets the reader the dispatch was given and the
// line (script_arg reads its words); it may end the program through Shutdown.
struct script_command {
    const char* word;       // word 0 that selects it, compared without case
    const char* arguments;  // its arguments, space-separated; "" when it takes none
    void (*run)(void* reader, const char* line);
};

// A kind of script text and its table (a static array of count commands).
// unknown is called for a line whose word 0 is not in the table; nullptr
// passes such a line over.
struct script_kind {
    const char* name;  // what a game maker calls such a file: "model file"
    const script_command* commands;
    int count;
    void (*unknown)(void* reader, const char* line);
};

// The command of kind whose word is word (case ignored), or nullptr. The
// result points into the kind's static table.
const script_command* script_command_find(const script_kind& kind, const char* word);

// Carries out one line through kind's table on reader: the command named by
// its word 0, else kind.unknown.
void script_dispatch(const script_kind& kind, void* reader, const char* line);

// Walks the lines of text (as script_walk: file is the place a fatal end
// names) and carries out each through kind's table on reader.
void script_run(const char* file, const script_text& text, const script_kind& kind, void* reader);
