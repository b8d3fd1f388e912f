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
constexpr int SCRIPT_FILE_NAME_SIZE = 256; // file names kept for the fault position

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

// Walks the lines of text: for each line whose word 0 is not empty, calls
// on_line with the line's first character. A NUL inside the text ends it.
// The walk counts lines as a reader would (CR LF, LF and a lone CR each end
// one line). When an exception (the fatal shutdown) leaves on_line, the
// innermost walk records its file and line as the fault position, so that a
// checker can say where a fatal error was raised.
void script_walk(const char* file, const script_text& text, const std::function<void(const char* line)>& on_line);

// The 1-based line number of the line starting at line inside text, counted
// as script_walk counts; 0 when line is not inside the text.
int script_line_number(const script_text& text, const char* line);

// The fault position recorded since the last script_fault_clear: the file
// (cut to capacity - 1 characters) and its 1-based line. Returns false when no
// fatal error has left a walk since then.
bool script_fault_where(char* file, int capacity, int* line);
// Forgets the recorded fault position.
void script_fault_clear();
// The file and 1-based line of the innermost walk in progress (the line
// whose command is being carried out); false when no walk is.
bool script_where(char* file, int capacity, int* line);
