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
#include "game/screen_texts.h"
#include "game/text_layout.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "gfx/sprite_table.h"
#include "gfx/video.h"
#include "pak/pack.h"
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

struct check_state {
    console_sink_fn report = nullptr;
    void* user = nullptr;
    std::string captured;  // console text of the load being checked
    int problems = 0;
    std::set<std::string> reported;  // file, line and message of each problem, once
    bool fonts_loaded = false;
    std::vector<listed_model> models;
    int known_up_to = INT32_MAX;  // lines of the model list known after a shutdown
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

// One problem: "FILE:LINE: message", and the plain words of detail, when
// given, on an indented line below it.
void report_problem(const std::string& file, int line, const std::string& message, const std::string& detail = "") {
    std::string key = file + '\n' + std::to_string(line) + '\n' + message;
    if (!check.reported.insert(key).second) return;
    ++check.problems;
    if (line > 0)
        console_print("%s:%d: %s\n", file.c_str(), line, message.c_str());
    else
        console_print("%s: %s\n", file.c_str(), message.c_str());
    if (!detail.empty()) console_print("    %s\n", detail.c_str());
}

// The pictures the last load used that will not show as their maker meant.
void report_picture_cautions() {
    std::vector<picture_problem> cautions;
    check_pictures_cautions(&cautions);
    for (const picture_problem& p : cautions) report_problem(p.file, p.line, p.text);
}

bool pack_has(const char* path) {
    int handle = pack_open(path, pack_name);
    if (handle < 0) return false;
    pack_close(handle);
    return true;
}

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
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

// Runs one load with its console text held back. A fatal error is reported
// where it was raised: the innermost script line being read, else file and
// line as given. Returns true when the load went through.
bool run(const std::string& file, int line, const std::function<void()>& load) {
    prepare();
    check.captured.clear();
    console_set_sink(capture, &check.captured);
    script_fault_clear();
    check_pictures_mark();
    bool ok = true;
    try {
        load();
    } catch (const program_exit&) {
        ok = false;
    }
    console_set_sink(check.report, check.user);
    report_picture_cautions();
    if (ok) return true;
    std::string message = shutdown_message(check.captured);
    // A picture that could not be loaded: what the file is, in plain words.
    const std::string why = check_pictures_failure();
    char fault_file[SCRIPT_FILE_NAME_SIZE];
    int fault_line = 0;
    if (script_fault_where(fault_file, sizeof fault_file, &fault_line))
        report_problem(fault_file, fault_line, message, why);
    else
        report_problem(file, line, message, why);
    // The shutdown released every subsystem: the models the list knows are
    // known again, the rest is made again before the next load.
    check.fonts_loaded = false;
    restore_cache(check.known_up_to);
    return false;
}

// Reads a list file of the pack without any fatal end; false when it cannot.
bool read_quietly(const char* path, script_text* text) {
    int size = 0;
    return script_read_file(path, pack_name, text, &size) == SCRIPT_READ_OK;
}

void check_model_list() {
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
    // The background as the level drew it, measured before the level goes.
    int width = 0, height = 0;
    bool across = true;
    if (!run(exists ? entry.path : LEVEL_ORDER_FILE, exists ? 0 : entry.line, [&] {
            level_load(path);
            if (background_screen) {
                width = background_screen->width;
                height = background_screen->height;
            }
            const level_def* level = level_current();
            across = !level || level->direction == LEVEL_RIGHT || level->direction == LEVEL_LEFT;
            level_unload();
        }))
        return;
    script_text text;
    if (!read_quietly(path, &text)) return;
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

// A scene is optional to the game, which skips it silently when it cannot
// be read; the check reports it, and every picture and music file it names.
void check_scene(const listed_entry& entry) {
    const char* path = entry.path.c_str();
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
}

void check_level_order() {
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
