#include "spine/check.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/exit.h"
#include "core/settings.h"
#include "data/level.h"
#include "data/level_order.h"
#include "data/model.h"
#include "data/model_list.h"
#include "data/script.h"
#include "engine/anim_needs.h"
#include "game/scene.h"
#include "game/screen_texts.h"
#include "game/text_layout.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "gfx/sprite_table.h"
#include "gfx/video.h"
#include "pak/pack.h"
#include "spine/check_explain.h"
#include "spine/check_pictures.h"
#include "spine/startup.h"

namespace {

// A "know" or "load" line of the model list.
struct listed_model {
    std::string name;
    std::string path;
    int line;
};

// A "file" or "scene" line of the level order.
struct listed_entry {
    std::string path;
    int line;
    bool scene;
};

// A mistake a reader read on past while a load was checked.
struct read_on_problem {
    std::string file;
    int line;
    std::string message;
    std::string picture;  // why a picture named on its line could not be loaded; "" when none
};

// A file of the pack the check reads, and which kind of script text it is.
struct checked_file {
    std::string path;
    const script_kind* kind;
};

struct check_state {
    console_sink_fn report = nullptr;
    void* user = nullptr;
    std::string captured;  // console text of the load being checked
    int problems = 0;
    std::set<std::string> reported;  // file, line and message of each problem, once
    std::set<std::string> lines_reported;  // file and line of each problem: the plain-words pass skips them
    bool fonts_loaded = false;
    std::vector<listed_model> models;
    int known_up_to = INT32_MAX;  // lines of the model list known after a shutdown
    std::vector<read_on_problem> read_on;  // of the load being checked
    std::vector<checked_file> kinds;
    check_knowledge known;
};

check_state check;

// The four fonts' pictures, as the start-up loads them.
const char* const FONT_FILES[4] = {"data/sprites/font", "data/sprites/font2", "data/sprites/font3",
                                   "data/sprites/font4"};

void capture(void* user, const char* text, std::size_t length) {
    static_cast<std::string*>(user)->append(text, length);
}

// The message a fatal shutdown printed: it appears after "Shutdown() called: "
// and again, alone, after the release sequence's "Done.\n\n"; the common part
// of the two is the message itself.
std::string shutdown_message(const std::string& text) {
    static const std::string head = "Shutdown() called: ";
    static const std::string tail = "Done.\n\n";
    std::size_t h = text.find(head);
    std::size_t t = text.rfind(tail);
    std::string message;
    if (h != std::string::npos && t != std::string::npos && t > h) {
        std::size_t a = h + head.size(), b = t + tail.size();
        while (a < text.size() && b < text.size() && text[a] == text[b]) {
            message += text[a];
            ++a;
            ++b;
        }
    } else {
        message = text;  // an end without the release sequence: keep all it said
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string line_key(const std::string& file, int line) { return lower(file) + '\n' + std::to_string(line); }

// The kind of script text file is, or nullptr when the check does not read it as one.
const script_kind* kind_of(const std::string& file) {
    for (const checked_file& f : check.kinds)
        if (lower(f.path) == lower(file)) return f.kind;
    return nullptr;
}

void note_kind(const std::string& path, const script_kind& kind) {
    if (!kind_of(path)) check.kinds.push_back({path, &kind});
}

// Reads a file of the pack without any fatal end; false when it cannot.
bool read_quietly(const char* path, script_text* text) {
    int size = 0;
    return script_read_file(path, pack_name, text, &size) == SCRIPT_READ_OK;
}

// Plain words about line of file, from its words and its kind's table; ""
// when the file is not a script text the check knows or nothing shows.
std::string explain(const std::string& file, int line) {
    const script_kind* kind = kind_of(file);
    script_text text;
    if (!kind || line <= 0 || !read_quietly(file.c_str(), &text)) return "";
    const char* at = check_line_at(text, line);
    return at ? check_explain_line(*kind, text, at, check.known) : "";
}

void print_problem(const std::string& file, int line, const std::string& message) {
    if (line > 0)
        console_print("%s:%d: %s\n", file.c_str(), line, message.c_str());
    else
        console_print("%s: %s\n", file.c_str(), message.c_str());
}

// A problem with the engine's own message, and below it, each on an
// indented line, the plain words of picture (why a picture it names was
// refused), when given, and what is wrong in plain words where the line's
// words show it.
void report_problem(const std::string& file, int line, const std::string& message,
                    const std::string& picture = "") {
    std::string key = file + '\n' + std::to_string(line) + '\n' + message;
    if (!check.reported.insert(key).second) return;
    ++check.problems;
    print_problem(file, line, message);
    check.lines_reported.insert(line_key(file, line));
    if (!picture.empty()) console_print("    %s\n", picture.c_str());
    std::string plain = explain(file, line);
    if (!plain.empty()) console_print("    %s\n", plain.c_str());
}

// The pictures the last load used that will not show as their maker meant.
void report_picture_cautions() {
    std::vector<picture_problem> cautions;
    check_pictures_cautions(&cautions);
    for (const picture_problem& p : cautions) report_problem(p.file, p.line, p.text);
}

// The plain-words pass over a whole file: a line whose words show a mistake
// (one the game passes over silently, or one past the place where a load
// stopped) is reported in plain words, unless a problem of that line was
// reported already.
void check_words(const std::string& path) {
    const script_kind* kind = kind_of(path);
    script_text text;
    if (!kind || !read_quietly(path.c_str(), &text)) return;
    script_walk(path.c_str(), text, [&](const char* line) {
        const int number = script_line_number(text, line);
        if (check.lines_reported.count(line_key(path, number))) return;
        std::string plain = check_explain_line(*kind, text, line, check.known);
        if (plain.empty()) return;
        ++check.problems;
        check.lines_reported.insert(line_key(path, number));
        print_problem(path, number, plain);
    });
}

bool pack_has(const char* path) {
    int handle = pack_open(path, pack_name);
    if (handle < 0) return false;
    pack_close(handle);
    return true;
}

// What the loaders draw on: the main screen and the fonts of the loading
// screen. A fatal shutdown releases both, so they are made again as needed.
void prepare() {
    if (!main_screen) {
        main_screen = screen_alloc(VIDEO_WIDTH, VIDEO_HEIGHT);
        screen_clear(main_screen);
    }
    if (!check.fonts_loaded) {
        for (int i = 0; i < 4; ++i) font_load(i, FONT_FILES[i], pack_name);
        check.fonts_loaded = true;
    }
}

// After a shutdown the model cache is empty and no model is loaded: the
// listed models up to the given line are known again.
void restore_cache(int up_to_line) {
    check.captured.clear();
    console_set_sink(capture, &check.captured);
    for (const listed_model& m : check.models) {
        if (m.line > up_to_line || model_cache_count() >= MODEL_CACHE_CAPACITY) break;
        if (!model_find(m.name.c_str()) && !model_cache_path(m.name.c_str()))
            model_cache_add(m.name.c_str(), m.path.c_str());
    }
    console_set_sink(check.report, check.user);
}

void collect_read_on(void*, const char* file, int line, const char* message) {
    check.read_on.push_back({file, line, message, check_pictures_failure_at(file, line)});
}

// Runs one load with its console text held back. The mistakes the readers
// read on past are reported at their lines; a fatal error where it was
// raised: the innermost script line being read, else the line given, else
// the file being read or the file given. Returns true when the load went
// through without a fatal error.
bool run(const std::string& file, int line, const std::function<void()>& load) {
    prepare();
    check.captured.clear();
    check.read_on.clear();
    console_set_sink(capture, &check.captured);
    script_set_problem_sink(collect_read_on, nullptr);
    exit_fault_clear();
    check_pictures_mark();
    bool ok = true;
    try {
        load();
    } catch (const program_exit&) {
        ok = false;
    }
    script_set_problem_sink(nullptr, nullptr);
    console_set_sink(check.report, check.user);
    // A mistake met outside every file being read belongs to the load's own place.
    for (const read_on_problem& p : check.read_on)
        report_problem(p.file.empty() ? file : p.file, p.file.empty() ? line : p.line, p.message, p.picture);
    report_picture_cautions();
    if (ok) return true;
    std::string message = shutdown_message(check.captured);
    // A picture that could not be loaded: what the file is, in plain words.
    const std::string why = check_pictures_failure();
    char fault_file[EXIT_PLACE_FILE_SIZE];
    int fault_line = 0;
    const bool placed = exit_fault_where(fault_file, sizeof fault_file, &fault_line);
    if (placed && fault_line > 0)
        report_problem(fault_file, fault_line, message, why);
    else if (line > 0 || !placed)
        report_problem(file, line, message, why);
    else
        report_problem(fault_file, 0, message, why);
    // The shutdown released every subsystem: the models the list knows are
    // known again, the rest is made again before the next load.
    check.fonts_loaded = false;
    restore_cache(check.known_up_to);
    return false;
}

void check_model_list() {
    note_kind(MODEL_LIST_FILE, model_list_kind);
    script_text text;
    if (!read_quietly(MODEL_LIST_FILE, &text)) {
        run(MODEL_LIST_FILE, 0, [] { model_list_load(); });
        return;
    }
    script_walk(MODEL_LIST_FILE, text, [&text](const char* line) {
        const char* command = script_arg(line, 0);
        if (!script_word_is(command, "know") && !script_word_is(command, "load")) return;
        char name[MODEL_LIST_WORD_SIZE], path[MODEL_LIST_WORD_SIZE];
        script_copy(name, sizeof name, script_arg(line, 1));
        script_copy(path, sizeof path, script_arg(line, 2));
        check.models.push_back({name, path, script_line_number(text, line)});
        check.known.models.emplace_back(name);
        note_kind(path, model_file_kind);
    });
    // The list line by line, so that every broken line is reported.
    script_walk(MODEL_LIST_FILE, text, [&text](const char* line) {
        int number = script_line_number(text, line);
        check.known_up_to = number;
        run(MODEL_LIST_FILE, number, [line] { model_list_line(line); });
    });
    check.known_up_to = INT32_MAX;
    // Every model the list knows, each on its own.
    for (const listed_model& m : check.models) {
        if (model_find(m.name.c_str()) || !model_cache_path(m.name.c_str())) continue;
        bool exists = pack_has(m.path.c_str());
        const char* name = m.name.c_str();
        run(exists ? m.path : MODEL_LIST_FILE, exists ? 0 : m.line, [name] { model_load(name); });
    }
    check_words(MODEL_LIST_FILE);
    std::set<std::string> read;
    for (const listed_model& m : check.models)
        if (read.insert(lower(m.path)).second) check_words(m.path);
    // A model that lacks an animation its kind's behaviour sets would stop
    // the game the first time that state is reached: reported at its line
    // of the model list, with the message the game would stop with.
    for (int i = 0; i < model_count(); ++i) {
        const model_def* model = model_at(i);
        int slot = model_missing_anim(model);
        if (slot < 0) continue;
        int line = 0;
        for (const listed_model& m : check.models)
            if (lower(m.name) == lower(model->name)) line = m.line;
        char message[CONSOLE_BUFFER_SIZE];
        std::snprintf(message, sizeof message,
                      "FATAL: tried to set animation with invalid address (%s, %i): the model has no '%s' "
                      "animation, which its behaviour needs",
                      model->name, slot, anim_slot_name(slot));
        report_problem(MODEL_LIST_FILE, line, message);
    }
    // A model whose file names it otherwise is loaded, but cannot be found
    // by its listed name: the first level that asks for it would stop.
    for (const listed_model& m : check.models) {
        if (!model_find(m.name.c_str()) && !model_cache_path(m.name.c_str()))
            report_problem(MODEL_LIST_FILE, m.line,
                           "Model '" + m.name + "' not found after loading '" + m.path +
                               "': the name line of the file must match the model list");
    }
}

// Music files are optional to the game, which plays nothing when one is
// missing; the check reports them all the same.
void check_music(const std::string& file, const script_text& text, const char* line, int word) {
    const char* path = script_arg(line, word);
    if (path[0] && !pack_has(path))
        report_problem(file, script_line_number(text, line), std::string("Unable to open music file '") + path + "'");
}

void check_level(const listed_entry& entry) {
    const char* path = entry.path.c_str();
    bool exists = pack_has(path);
    note_kind(entry.path, level_file_kind);
    // The background as the level drew it, measured before the level goes.
    int width = 0, height = 0;
    bool across = true;
    const bool loaded = run(exists ? entry.path : LEVEL_ORDER_FILE, exists ? 0 : entry.line, [&] {
        level_load(path);
        if (background_screen) {
            width = background_screen->width;
            height = background_screen->height;
        }
        const level_def* level = level_current();
        across = !level || level->direction == LEVEL_RIGHT || level->direction == LEVEL_LEFT;
        level_unload();
    });
    script_text text;
    if (!read_quietly(path, &text)) return;
    if (loaded) {
        script_walk(path, text, [&](const char* line) {
            const char* command = script_arg(line, 0);
            if (script_word_is(command, "music") || script_word_is(command, "bossmusic"))
                check_music(entry.path, text, line, 1);
            if (script_word_is(command, "background")) {
                const std::string size = check_background_size(script_arg(line, 1), width, height, across);
                if (!size.empty()) report_problem(entry.path, script_line_number(text, line), size);
            }
        });
    }
    check_words(entry.path);
}

// A scene is optional to the game, which skips it silently when it cannot
// be read; the check reports it, and every picture and music file it names.
void check_scene(const listed_entry& entry) {
    const char* path = entry.path.c_str();
    note_kind(entry.path, scene_kind);
    script_text text;
    int size = 0;
    switch (script_read_file(path, pack_name, &text, &size)) {
    case SCRIPT_READ_OK: break;
    case SCRIPT_READ_NOT_FOUND:
        report_problem(LEVEL_ORDER_FILE, entry.line, std::string("Unable to open scene file '") + path + "'");
        return;
    case SCRIPT_READ_NO_MEMORY:
    case SCRIPT_READ_SHORT:
        report_problem(entry.path, 0, std::string("Read error accessing scene file '") + path + "'");
        return;
    }
    script_walk(path, text, [&](const char* line) {
        const char* command = script_arg(line, 0);
        if (script_word_is(command, "music")) {
            check_music(entry.path, text, line, 1);
        } else if (script_word_is(command, "animation")) {
            const char* picture = script_arg(line, 1);
            int handle = pack_open(picture, pack_name);
            char header[13] = {};
            bool ok = handle >= 0 && pack_read(handle, header, 13) == 13 && std::memcmp(header, "GIF", 3) == 0;
            if (handle >= 0) pack_close(handle);
            if (!ok)
                report_problem(entry.path, script_line_number(text, line),
                               std::string("Unable to open animation '") + picture + "'");
        }
    });
    check_words(entry.path);
}

void check_level_order() {
    note_kind(LEVEL_ORDER_FILE, level_order_kind);
    run(LEVEL_ORDER_FILE, 0, [] { level_order_load(); });
    script_text text;
    if (!read_quietly(LEVEL_ORDER_FILE, &text)) return;
    std::vector<listed_entry> entries;
    script_walk(LEVEL_ORDER_FILE, text, [&](const char* line) {
        const char* command = script_arg(line, 0);
        bool scene = script_word_is(command, "scene");
        if (!scene && !script_word_is(command, "file")) return;
        char path[LEVEL_ENTRY_PATH_SIZE];
        script_copy(path, sizeof path, script_arg(line, 1));
        entries.push_back({path, script_line_number(text, line), scene});
    });
    std::set<std::string> done;
    for (const listed_entry& e : entries) {
        if (!done.insert(lower(e.path)).second) continue;
        if (e.scene)
            check_scene(e);
        else
            check_level(e);
    }
    check_words(LEVEL_ORDER_FILE);
}

// The screens' texts (menus, the difficulty lines with the set names, the
// HUD) measured with the pack's own fonts: each text that runs past an
// edge of the screen, once per place, named with its screen.
void check_screen_texts() {
    prepare();
    screen_names names;
    screen_names_gather(&names, pack_name);
    auto page = std::make_unique<screen_page>();
    for (int index = 0; index < screen_page_count(); ++index) {
        screen_page_list(index, names, page.get());
        std::set<int> reported_slots;
        for (int i = 0; i < page->text_count; ++i) {
            const screen_text& t = page->texts[i];
            const screen_box box = layout_text_box(t);
            if (box.width <= 0 || box.height <= 0 || reported_slots.count(t.slot)) continue;
            const struct {
                int by;
                const char* edge;
            } overs[] = {
                {box.x + box.width - VIDEO_WIDTH, "right"},
                {-box.x, "left"},
                {box.y + box.height - VIDEO_HEIGHT, "bottom"},
                {-box.y, "top"},
            };
            for (const auto& over : overs) {
                if (over.by <= 0) continue;
                char text[SCREEN_TEXT_SIZE + 160];
                std::snprintf(text, sizeof text, "\"%s\" in the font %s runs %d pixel%s past the screen's %s edge",
                              t.text, FONT_FILES[t.font & 3], over.by, over.by == 1 ? "" : "s", over.edge);
                report_problem(page->name, 0, text);
                reported_slots.insert(t.slot);
                break;
            }
        }
    }
}

// Everything the check loaded goes, as the shutdown would release it.
void release_all() {
    check.captured.clear();
    console_set_sink(capture, &check.captured);
    data_release_loaded();
    console_set_sink(check.report, check.user);
}

}  // namespace

void data_release_loaded() {
    level_unload();
    level_order_clear();
    model_free_all();
    model_cache_clear();
    sprite_free_all();
    for (int font = 0; font < 4; ++font) font_free(font);
    screen_free(main_screen);
    main_screen = nullptr;
}

int data_check_pack(const char* pack, console_sink_fn report, void* user) {
    check = check_state{};
    check.report = report;
    check.user = user;
    console_set_sink(report, user);
    script_copy(pack_name, PACK_NAME_SIZE, pack);
    settings_defaults();
    game_settings.music_enabled = 0;  // a level's music line starts nothing while checking

    console_print("Checking pack '%s'...\n", pack_name);
    check.known.files = pack_file_names();
    check_pictures_watch();
    check_model_list();
    check_level_order();
    check_screen_texts();
    release_all();
    check_pictures_stop();

    if (check.problems == 0)
        console_print("No problems found.\n");
    else
        console_print("%d problem%s found.\n", check.problems, check.problems == 1 ? "" : "s");
    return check.problems == 0 ? 0 : 1;
}
