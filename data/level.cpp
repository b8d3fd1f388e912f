/*
 * Reads a level file into a newly allocated level_def, with the script reader passing each line to
 * level_commands. Layout lines fill the definition directly and load pictures, music and models as
 * they go. Spawn-list lines fill one staged entry, which the "at" line appends. level_load
 * releases the previous level first. The aside functions hold one earlier level and its wave table
 * during a reload, while the background and panel units keep their own pictures aside.
 */
#include "data/level.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>
#include <numbers>

#include "core/exit.h"
#include "data/model.h"
#include "data/script.h"
#include "gfx/background.h"
#include "gfx/palette.h"
#include "gfx/panels.h"
#include "pak/pack.h"
#include "sound/music.h"

namespace {

struct level_state {
    // Owned here: it is deleted by level_unload or moved to the aside slot.
    level_def* current = nullptr;
    spawn_entry staged = {};  // the entry being filled until its "at" line
};

level_state level;

// A reload's old level: the level itself and its wave table (its pictures
// are set aside by their own units).
struct level_aside_state {
    // level_take_back restores only while this is set; otherwise it returns without touching the
    // current level.
    bool active = false;
    level_def* current = nullptr;
    int32_t waves[WAVE_TABLE_SIZE] = {};
};

level_aside_state aside;

// One level file being read.
struct level_reader {
    level_def* def;
    const char* path;

    void order(const char* letters);
};

void level_reader::order(const char* letters) {
    // Letters index panels that are already loaded, so an order line that comes before any panel
    // line is reported and adds nothing.
    if (panel_count() <= 0) return script_problem("You must load the panels before entering the level layout!");
    for (const char* c = letters; *c; ++c) {
        // Letters beyond the capacity are dropped without a report.
        if (def->order_count >= LEVEL_ORDER_CAPACITY) return;
        int index;
        // Case does not matter: 'C' and 'c' both give panel 2.
        if (*c >= 'A' && *c <= 'Z') {
            index = *c - 'A';
        } else if (*c >= 'a' && *c <= 'z') {
            index = *c - 'a';
        } else {
            return script_problem("Illegal character in panel order: '%c' (%02Xh)", *c, static_cast<unsigned char>(*c));
        }
        // For example, with 3 panels loaded, 'D' (index 3) is reported and the rest of the string
        // is skipped; letters already added stay.
        if (index >= panel_count())
            return script_problem("Illegal panel index: %i (only %i panels loaded)", index, panel_count());
        def->order[def->order_count++] = index;
    }
}

level_reader& as_level(void* reader) { return *static_cast<level_reader*>(reader); }

// The spawn list entry being filled until its "at" line.
spawn_entry& staged() { return level.staged; }

// The commands of a level file: its pictures and layout, then the spawn list,
// where "spawn", "wait" and "group" start an entry, the lines after them fill
// it in and "at" puts it on the list.
const script_command level_commands[] = {
    // Pictures, layout and sound.
    {"background", "PICTURE",
     [](void*, const char* line) {
         background_load(script_arg(line, 1), 1);
         shared_palette_load();
     }},
    {"water", "PICTURE N",
     [](void*, const char* line) {
         int32_t amplitude = script_arg_number(line, 2);
         water_load(script_arg(line, 1));
         level_fill_wave_table(amplitude);
     }},
    {"direction", "right|down|left|up",
     [](void* r, const char* line) {
         const char* word = script_arg(line, 1);
         level_def* def = as_level(r).def;
         // Any other word gives LEVEL_RIGHT.
         if (script_word_is(word, "up")) def->direction = LEVEL_UP;
         else if (script_word_is(word, "down")) def->direction = LEVEL_DOWN;
         else if (script_word_is(word, "left")) def->direction = LEVEL_LEFT;
         else def->direction = LEVEL_RIGHT;
     }},
    {"rock", "N", [](void* r, const char* line) { as_level(r).def->rock = script_arg_number(line, 1); }},
    {"mirror", "N", [](void* r, const char* line) { as_level(r).def->mirror = script_arg_number(line, 1); }},
    {"music", "MUSIC",
     [](void* r, const char* line) {
         script_copy(as_level(r).def->music, LEVEL_MUSIC_PATH_SIZE, script_arg(line, 1));
         // The music starts as soon as the line is read, and the path is also kept in the level.
         music_start(script_arg(line, 1), 1);
     }},
    {"bossmusic", "MUSIC",
     [](void* r, const char* line) {
         // Only stored; nothing here starts the boss music.
         script_copy(as_level(r).def->bossmusic, LEVEL_MUSIC_PATH_SIZE, script_arg(line, 1));
     }},
    {"frontpanel", "PICTURE",
     [](void*, const char* line) {
         const char* picture = script_arg(line, 1);
         if (!frontpanel_add(picture)) script_problem("Unable to load '%s'!", picture);
     }},
    {"panel", "PICTURE|none PICTURE|none PICTURE|none",
     [](void* r, const char* line) {
         if (!panel_add(script_arg(line, 1), script_arg(line, 2), script_arg(line, 3)))
             script_problem("Panel load error in '%s'!", as_level(r).path);
     }},
    {"order", "LETTERS", [](void* r, const char* line) { as_level(r).order(script_arg(line, 1)); }},
    {"hole", "X",
     [](void* r, const char* line) {
         level_def* def = as_level(r).def;
         // Unlike extra order letters, holes beyond the capacity end the program.
         if (def->holes_count >= LEVEL_HOLE_CAPACITY)
             Shutdown("Too many holes in level (max %i)!", LEVEL_HOLE_CAPACITY);
         def->hole[def->holes_count++] = script_arg_number(line, 1);
     }},
    {"blocked", "N", [](void* r, const char* line) { as_level(r).def->blocked = script_arg_number(line, 1); }},
    {"endhole", "N", [](void* r, const char* line) { as_level(r).def->endhole = script_arg_number(line, 1); }},
    {"keepinview", "N",
     [](void* r, const char* line) { as_level(r).def->keep_in_view = script_arg_number(line, 1); }},
    // The spawn list.
    {"wait", "",
     [](void*, const char*) {
         // Each wait, group and spawn line clears the staged entry, so fields set before it are
         // lost.
         staged() = {};
         staged().wait = 1;
     }},
    {"group", "MIN MAX",
     [](void*, const char* line) {
         staged() = {};
         int32_t low = script_arg_number(line, 1), high = script_arg_number(line, 2);
         // Non-positive arguments fall back: a min of 0 gives 100, and a max of 0 gives 1.
         staged().group_min = low > 0 ? low : 100;
         staged().group_max = high > 0 ? high : 1;
     }},
    {"spawn", "MODEL",
     [](void*, const char* line) {
         staged() = {};
         script_copy(staged().name, LEVEL_TEXT_SIZE, script_arg(line, 1));
         // The model is loaded while the file is read, not when the entry later spawns.
         model_load(script_arg(line, 1));
     }},
    {"alias", "NAME",
     [](void*, const char* line) { script_copy(staged().alias, LEVEL_TEXT_SIZE, script_arg(line, 1)); }},
    {"item", "MODEL",
     [](void*, const char* line) {
         // Clears the two-player flag that an earlier 2pitem line in the same entry set.
         staged().item_2p = 0;
         script_copy(staged().item, LEVEL_TEXT_SIZE, script_arg(line, 1));
         model_load(script_arg(line, 1));
     }},
    {"2pitem", "MODEL",
     [](void*, const char* line) {
         // The item's model is not loaded here: it shows up only when the
         // model list or another line has loaded it.
         staged().item_2p = 1;
         script_copy(staged().item, LEVEL_TEXT_SIZE, script_arg(line, 1));
     }},
    {"health", "N", [](void*, const char* line) { staged().health = script_arg_number(line, 1); }},
    {"coords", "X Z ALTITUDE",
     [](void*, const char* line) {
         staged().x = script_arg_number(line, 1);
         staged().z = script_arg_number(line, 2);
         staged().altitude = script_arg_number(line, 3);
     }},
    {"map", "N", [](void*, const char* line) { staged().map = script_arg_number(line, 1); }},
    {"boss", "N", [](void*, const char* line) { staged().boss = script_arg_number(line, 1); }},
    {"flip", "N", [](void*, const char* line) { staged().flip = script_arg_number(line, 1); }},
    {"at", "POSITION",
     [](void* r, const char* line) {
         level_def* def = as_level(r).def;
         staged().at = script_arg_number(line, 1);
         // A full list ends the program. Otherwise the entry is copied onto the list and the
         // staging is cleared, so the next entry starts empty.
         if (def->spawn_count >= LEVEL_SPAWN_CAPACITY)
             Shutdown("Level error: too many entries (max. %i)", LEVEL_SPAWN_CAPACITY);
         def->spawn[def->spawn_count++] = staged();
         staged() = {};
     }},
};

// Reports an unknown command by its first word.
void level_unknown(void*, const char* line) { script_problem("Command '%s' not understood!", script_arg(line, 0)); }

}  // namespace

const script_kind level_file_kind = {"level file", level_commands, static_cast<int>(std::size(level_commands)),
                                     level_unknown};

void level_fill_wave_table(int32_t amplitude) {
    // Amplitudes below 2 are raised to 2. One sine period spans 256 entries, and values run from
    // n*(sin+1) rounded. For example, with n=10, i=0 gives 10, i=64 gives 20, and i=192 gives 0.
    double n = amplitude < 2 ? 2.0 : static_cast<double>(amplitude);
    for (int i = 0; i < WAVE_TABLE_SIZE; ++i) {
        double v = n * (std::sin(i * std::numbers::pi / 128.0) + 1.0) + 0.5;
        // Twice a large amplitude leaves the int range; the table keeps the limit.
        wave_table[i] = v >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(v);
    }
}

void level_load(const char* requested) {
    char path[SCRIPT_LINE_SIZE];
    script_copy(path, sizeof path, requested);
    // Declared before the unload, so any fatal end during the unload, the read or the parse names
    // this level file; the place is left when the function returns.
    exit_reading reading(path);  // a fatal end names the level file
    // The old level and its pictures are released before anything new loads.
    level_unload();
    level.staged = {};

    level_def* def = new (std::nothrow) level_def;
    if (!def) Shutdown("FATAL: Out of memory!");
    // Every count and field starts at zero before the file sets any of them.
    std::memset(def, 0, sizeof *def);
    level.current = def;

    script_text text;
    int size = 0;
    // Each failure case ends the program, so none of them needs a break.
    switch (script_read_file(path, pack_name, &text, &size)) {
    case SCRIPT_READ_OK: break;
    case SCRIPT_READ_NOT_FOUND: Shutdown("Unable to load level file '%s'", path);
    case SCRIPT_READ_NO_MEMORY: Shutdown("FATAL: out of memory!");
    case SCRIPT_READ_SHORT: Shutdown("FATAL: read error accessing file '%s'", path);
    }

    level_reader reader{def, path};
    script_run(path, text, level_file_kind, &reader);
    text = {};

    // Width is the number of order entries times the widest panel, computed in 64 bits and capped.
    // For example, 4 entries with a widest panel of 320 give 1280, and a product past INT32_MAX
    // gives INT32_MAX.
    def->width = static_cast<int32_t>(std::min<int64_t>(int64_t{def->order_count} * panel_max_width(), INT32_MAX));
    if (def->order_count == 0) Shutdown("Level error: level has no panels");
}

void level_unload() {
    background_free();
    water_free();
    panels_free();
    delete level.current;
    level.current = nullptr;
    level.staged = {};
}

const level_def* level_current() { return level.current; }

void level_set_aside() {
    // Only one old level is held, so an earlier one still aside is deleted first.
    level_drop_aside();
    aside.active = true;
    aside.current = level.current;
    std::memcpy(aside.waves, wave_table, sizeof aside.waves);
    // Emptying the current slot means the next level_load's level_unload does not delete the level
    // now aside.
    level.current = nullptr;
    level.staged = {};
    background_set_aside();
    panels_set_aside();
}

void level_take_back() {
    if (!aside.active) return;
    // The level loaded since the set-aside, with its pictures, is released before the old one
    // returns.
    level_unload();
    level.current = aside.current;
    std::memcpy(wave_table, aside.waves, sizeof aside.waves);
    background_take_back();
    panels_take_back();
    // Reset without deleting, since the old level now belongs to the current slot again.
    aside = level_aside_state{};
}

void level_drop_aside() {
    // With nothing aside, current is null and the delete does nothing.
    delete aside.current;
    aside = level_aside_state{};
    background_drop_aside();
    panels_drop_aside();
}
