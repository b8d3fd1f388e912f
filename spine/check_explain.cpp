/*
 * Turns one script line into plain words about its first mistake. check_explain_line reads up to
 * sixteen words, finds the command in the kind's table and splits that command's argument string
 * at spaces into one spec per word. Each spec is split at '|' into lowercase keywords and
 * capitalised vocabularies; explain_argument tries the keywords first, then each vocabulary in
 * turn: a model name, panel letters, an animation, or a file looked up in the open pack. Names are
 * compared without case, and a miss is followed by suggest_nearest's closest candidate when it
 * finds one.
 */
#include "spine/check_explain.h"

#include <cctype>
#include <cstring>

#include "data/model.h"
#include "data/model_list.h"
#include "gfx/bitmap.h"
#include "gfx/image.h"
#include "pak/pack.h"
#include "spine/suggest.h"

namespace {

// check_explain_line reads this many words with script_arg whatever the line's length, and pairs
// at most WORDS_PER_LINE - 1 of them with argument specs, since word 0 is the command.
constexpr int WORDS_PER_LINE = 16;  // words of a line looked at: more than any command takes

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Leading, trailing or doubled separators give no empty parts: "a||b|" splits into "a" and "b".
// Every part therefore has a first character, which explain_argument relies on when it reads
// alternative[0].
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool same_name(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

bool contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (same_name(n, name)) return true;
    return false;
}

std::string did_you_mean(const std::string& word, const std::vector<std::string>& candidates) {
    std::string nearest = suggest_nearest(word, candidates);
    return nearest.empty() ? "" : "; did you mean '" + nearest + "'?";
}

// Opening the file under pack_name is the existence test: a negative handle means absent, and a
// valid one is closed straight away.
bool in_pack(const std::string& path) {
    int handle = pack_open(path.c_str(), pack_name);
    if (handle < 0) return false;
    pack_close(handle);
    return true;
}

// The pack's files, and for pictures also their names without an extension
// (a picture may be named either way).
std::vector<std::string> file_candidates(const check_knowledge& known, bool pictures) {
    std::vector<std::string> out = known.files;
    if (pictures) {
        for (const std::string& f : known.files) {
            std::size_t dot = f.rfind('.');
            std::size_t slash = f.find_last_of("/\\");
            // The dot must come after the last slash, so a dot in a folder name is not taken for
            // an extension; "art/sky.gif" adds "art/sky".
            if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                out.push_back(f.substr(0, dot));
        }
    }
    return out;
}

// The panel letters of an "order" line: panels are named a, b, c... in the
// order of the level's "panel" lines before it.
std::string explain_letters(const std::string& letters, int panels) {
    if (panels == 0) return "the panels must be loaded first: no \"panel\" line comes before this \"order\" line";
    if (letters.empty()) return "the \"order\" line names no panels";
    // This is the highest letter named in messages: three panels give 'c', and more than 26 panels
    // still stop at 'z'. panels is at least 1 here because 0 returned above.
    const char last = static_cast<char>('a' + (panels > 26 ? 25 : panels - 1));
    for (char c : letters) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Bytes above 127 are refused explicitly. Uppercase letters pass and are folded below, so
        // 'B' names the second panel.
        if (!std::isalpha(u) || u > 127) {
            return std::string("'") + c + "' is not a panel letter: the panels are named by the letters a to " + last +
                   " (a for the first \"panel\" line, b for the second...)";
        }
        const int index = std::tolower(u) - 'a';
        // With two panels, 'c' gives index 2, which is not below 2, so the message says it names
        // panel 3 but only 2 "panel" lines come before.
        if (index >= panels) {
            return std::string("'") + c + "' names panel " + std::to_string(index + 1) + ", but only " +
                   std::to_string(panels) + (panels == 1 ? " \"panel\" line comes" : " \"panel\" lines come") +
                   " before this line (letters a to " + last + ")";
        }
    }
    return "";
}

std::string explain_file(const std::string& vocabulary, const std::string& word, const check_knowledge& known) {
    if (vocabulary == "PICTURE") {
        if (word.empty()) return "the line names no picture";
        // The empty extension tries the word exactly as written first, and the || stops the search
        // at the first name that opens.
        static const char* const extensions[] = {"", ".GIF", ".PCX", ".BMP"};
        bool found = false;
        for (const char* ext : extensions) found = found || in_pack(word + ext);
        if (!found) {
            return "no picture '" + word + "' in the pack (as written, nor with .gif, .pcx or .bmp added)" +
                   did_you_mean(word, file_candidates(known, true));
        }
        // Being in the pack is not enough. The picture is decoded through the image reader to
        // prove the engine can read it, then freed at once.
        pixel_bitmap* picture = image_load_bitmap(word.c_str(), pack_name);
        if (!picture) {
            return "'" + word + "' is in the pack, but it is not a picture the engine reads: an 8-bit paletted GIF, "
                   "PCX or uncompressed BMP";
        }
        bitmap_free(picture);
        return "";
    }
    if (vocabulary == "GIF") {
        if (word.empty()) return "the line names no animated picture";
        if (!in_pack(word)) return "no picture '" + word + "' in the pack" + did_you_mean(word, known.files);
        int handle = pack_open(word.c_str(), pack_name);
        char head[3] = {};
        // Only the three-byte signature is tested. A file shorter than three bytes fails the read
        // and counts as not a GIF.
        const bool gif = pack_read(handle, head, 3) == 3 && std::memcmp(head, "GIF", 3) == 0;
        pack_close(handle);
        return gif ? "" : "'" + word + "' is not a GIF file: a scene plays animated GIFs only";
    }
    struct file_kind {
        const char* vocabulary;
        const char* what;
        bool needed;  // an empty word is a mistake
    };
    static const file_kind kinds[] = {
        {"SOUND", "sound", false},       {"MUSIC", "music file", false}, {"LEVEL", "level file", true},
        {"SCENE", "scene script", true}, {"PATH", "file", true},
    };
    for (const file_kind& k : kinds) {
        if (vocabulary != k.vocabulary) continue;
        // needed is false for sounds and music, so an empty word there passes silently; for a
        // level, scene or path it is an error.
        if (word.empty()) return k.needed ? std::string("the line names no ") + k.what : "";
        if (in_pack(word)) return "";
        return std::string("no ") + k.what + " '" + word + "' in the pack" + did_you_mean(word, known.files);
    }
    // A vocabulary matched by none of the branches above reports nothing.
    return "";
}

std::vector<std::string> animation_names() {
    std::vector<std::string> names;
    // Slots with an empty name are skipped, so the candidate list holds only named animations.
    for (int slot = 0; slot < MODEL_ANIM_COUNT; ++slot)
        if (anim_slot_name(slot)[0]) names.emplace_back(anim_slot_name(slot));
    return names;
}

// "panel" lines of a level text before the line at stop.
int panel_lines_before(const script_text& text, const char* stop) {
    int panels = 0;
    // Lines are compared by address, so the walk must run over the very buffer that holds stop.
    // Only lines starting before it are counted.
    script_walk("", text, [&](const char* line) {
        if (line < stop && script_word_is(script_arg(line, 0), "panel")) ++panels;
    });
    return panels;
}

// One argument's word against its name in the table.
std::string explain_argument(const std::string& command, const std::string& spec, const std::string& word,
                             const script_text& text, const char* line, const check_knowledge& known) {
    std::vector<std::string> keywords, vocabularies;
    for (const std::string& alternative : split(spec, '|')) {
        // A capitalised alternative names a vocabulary (MODEL, PICTURE...), and a lowercase one is
        // a literal keyword; "PICTURE|none" gives one of each.
        if (std::isupper(static_cast<unsigned char>(alternative[0])))
            vocabularies.push_back(alternative);
        else
            keywords.push_back(alternative);
    }
    if (!keywords.empty()) {
        if (contains(keywords, word)) return "";
        // A word that may be a keyword or a file ("PICTURE|none"): empty
        // means the keyword.
        if (!vocabularies.empty()) {
            // When a vocabulary is also allowed, a word that is not a keyword falls through to the
            // vocabulary checks below.
            if (word.empty()) return "";
        } else {
            const std::string takes = "\"" + command + "\" takes " + suggest_list(keywords, "or");
            if (word.empty()) return takes + ", and the line gives none";
            return takes + ", not '" + word + "'" + did_you_mean(word, keywords);
        }
    }
    for (const std::string& vocabulary : vocabularies) {
        if (vocabulary == "MODEL") {
            if (word.empty()) return "the line names no model";
            if (contains(known.models, word)) return "";
            std::string nearest = suggest_nearest(word, known.models);
            if (!nearest.empty())
                return "no model '" + word + "' in " + MODEL_LIST_FILE + "; did you mean '" + nearest + "'?";
            return "no model '" + word + "' in " + MODEL_LIST_FILE + ": list it there with a \"know\" line";
        }
        // Only panels declared above this "order" line count; panels declared after it do not.
        if (vocabulary == "LETTERS") return explain_letters(word, panel_lines_before(text, line));
        if (vocabulary == "ANIMATION") {
            if (contains(animation_names(), word)) return "";
            if (word.empty()) return "the line names no animation";
            std::string meant = did_you_mean(word, animation_names());
            // When no name is close enough, the whole list of animations is given instead of a
            // guess.
            if (meant.empty()) meant = "; the animations are " + suggest_list(animation_names());
            return "no animation '" + word + "'" + meant;
        }
        // Any other vocabulary is a file kind. The first vocabulary that objects decides the
        // message.
        std::string about_file = explain_file(vocabulary, word, known);
        if (!about_file.empty()) return about_file;
    }
    return "";
}

}  // namespace

std::string check_explain_line(const script_kind& kind, const script_text& text, const char* line,
                               const check_knowledge& known) {
    std::vector<std::string> words;
    for (int n = 0; n < WORDS_PER_LINE; ++n) words.emplace_back(script_arg(line, n));
    const script_command* command = script_command_find(kind, words[0].c_str());
    if (!command) {
        std::vector<std::string> commands;
        for (int i = 0; i < kind.count; ++i) commands.emplace_back(kind.commands[i].word);
        return std::string("a ") + kind.name + " has no command '" + words[0] + "'" + did_you_mean(words[0], commands);
    }
    std::vector<std::string> specs = split(command->arguments, ' ');
    // specs[i] pairs with words[i + 1] because word 0 is the command. Words past the table's specs
    // are not examined, and the first argument with a complaint ends the search.
    for (std::size_t i = 0; i < specs.size() && i + 1 < words.size(); ++i) {
        std::string about = explain_argument(command->word, specs[i], words[i + 1], text, line, known);
        if (!about.empty()) return about;
    }
    return "";
}

const char* check_line_at(const script_text& text, int number) {
    const char* found = nullptr;
    script_walk("", text, [&](const char* line) {
        // The !found test keeps the first line with that number, although the walk still runs to
        // the end of the text.
        if (!found && script_line_number(text, line) == number) found = line;
    });
    return found;
}
