#pragma once
// The pack check's plain words: what is wrong with one line of a script
// text, told from its words and the command table of its kind (data/script.h:
// the arguments' names say which word is a model, the panel letters, a
// picture, a keyword...), with the name that was probably meant.

#include <string>
#include <vector>

#include "data/script.h"

// What the check knows of the pack while it explains.
struct check_knowledge {
    std::vector<std::string> models;  // the names the model list gives, in its order
    std::vector<std::string> files;   // every file of the open pack (pack_file_names)
};

// Plain words about the line that starts at line inside text, a file of
// kind: the first thing its words show wrong, with the name that was
// probably meant ("no model 'Rexx' in data/models.txt; did you mean
// 'Rex'?"); "" when its words show nothing wrong. Files are looked up in the
// open pack (pack_name).
std::string check_explain_line(const script_kind& kind, const script_text& text, const char* line,
                               const check_knowledge& known);

// The line of text whose 1-based number is number (counted as script_walk
// counts), or nullptr when no line with words has that number.
const char* check_line_at(const script_text& text, int number);
