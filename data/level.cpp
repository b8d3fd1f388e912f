#include "data/level.h"
#include "pak/pack.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

#include "core/exit.h"
#include "data/model.h"
#include "data/script.h"
#include "gfx/background.h"
#include "gfx/palette.h"
#include "gfx/panels.h"
#include "sound/music.h"

namespace {

struct level_state {
    level_def* current = nullptr;
    spawn_entry staged = {};  // the entry being filled until its "at" line
};

level_state level;

// A reload's old level: the level itself and its wave table (its pictures
// are set aside by their own units).
struct level_aside_state {
    bool active = false;
    level_def* current = nullptr;
    int32_t waves[WAVE_TABLE_SIZE] = {};
};

level_aside_state aside;

// One level file being read.
struct level_reader {
    level_def* def;
    const char* path;

    void line(const char* line);
    void order(const char* letters);
};

void level_reader::order(const char* letters) {
    if (panel_count() <= 0) Shutdown("You must load the panels before entering the level layout!");
    for (const char* c = letters; *c; ++c) {
        if (def->order_count >= LEVEL_ORDER_CAPACITY) return;
        int index;
        if (*c >= 'A' && *c <= 'Z') {
            index = *c - 'A';
        } else if (*c >= 'a' && *c <= 'z') {
            index = *c - 'a';
        } else {
            Shutdown("Illegal character in panel order: '%c' (%02Xh)", *c, static_cast<unsigned char>(*c));
        }
        if (index >= panel_count())
            Shutdown("Illegal panel index: %i (only %i panels loaded)", index, panel_count());
        def->order[def->order_count++] = index;
    }
}

void level_reader::line(const char* line) {
    const char* command = script_arg(line, 0);
    auto number = [line](int n) { return script_number(script_arg(line, n)); };
    spawn_entry& staged = level.staged;

    if (script_word_is(command, "background")) {
        background_load(script_arg(line, 1), 1);
        shared_palette_load();
    } else if (script_word_is(command, "water")) {
        int32_t amplitude = number(2);
        water_load(script_arg(line, 1));
        level_fill_wave_table(amplitude);
    } else if (script_word_is(command, "direction")) {
        const char* word = script_arg(line, 1);
        if (script_word_is(word, "up")) def->direction = LEVEL_UP;
        else if (script_word_is(word, "down")) def->direction = LEVEL_DOWN;
        else if (script_word_is(word, "left")) def->direction = LEVEL_LEFT;
        else def->direction = LEVEL_RIGHT;
    } else if (script_word_is(command, "rock")) {
        def->rock = number(1);
    } else if (script_word_is(command, "mirror")) {
        def->mirror = number(1);
    } else if (script_word_is(command, "music")) {
        script_copy(def->music, LEVEL_MUSIC_PATH_SIZE, script_arg(line, 1));
        music_start(script_arg(line, 1), 1);
    } else if (script_word_is(command, "bossmusic")) {
        script_copy(def->bossmusic, LEVEL_MUSIC_PATH_SIZE, script_arg(line, 1));
    } else if (script_word_is(command, "frontpanel")) {
        const char* picture = script_arg(line, 1);
        if (!frontpanel_add(picture)) Shutdown("Unable to load '%s'!", picture);
    } else if (script_word_is(command, "panel")) {
        if (!panel_add(script_arg(line, 1), script_arg(line, 2), script_arg(line, 3)))
            Shutdown("Panel load error in '%s'!", path);
    } else if (script_word_is(command, "order")) {
        order(script_arg(line, 1));
    } else if (script_word_is(command, "hole")) {
        if (def->holes_count >= LEVEL_HOLE_CAPACITY) Shutdown("Too many holes in level (max %i)!", LEVEL_HOLE_CAPACITY);
        def->hole[def->holes_count++] = number(1);
    } else if (script_word_is(command, "blocked")) {
        def->blocked = number(1);
    } else if (script_word_is(command, "endhole")) {
        def->endhole = number(1);
    } else if (script_word_is(command, "wait")) {
        staged = {};
        staged.wait = 1;
    } else if (script_word_is(command, "group")) {
        staged = {};
        int32_t low = number(1), high = number(2);
        staged.group_min = low > 0 ? low : 100;
        staged.group_max = high > 0 ? high : 1;
    } else if (script_word_is(command, "spawn")) {
        staged = {};
        script_copy(staged.name, LEVEL_TEXT_SIZE, script_arg(line, 1));
        model_load(script_arg(line, 1));
    } else if (script_word_is(command, "alias")) {
        script_copy(staged.alias, LEVEL_TEXT_SIZE, script_arg(line, 1));
    } else if (script_word_is(command, "item")) {
        staged.item_2p = 0;
        script_copy(staged.item, LEVEL_TEXT_SIZE, script_arg(line, 1));
        model_load(script_arg(line, 1));
    } else if (script_word_is(command, "2pitem")) {
        // The item's model is not loaded here: it shows up only when the
        // model list or another line has loaded it.
        staged.item_2p = 1;
        script_copy(staged.item, LEVEL_TEXT_SIZE, script_arg(line, 1));
    } else if (script_word_is(command, "health")) {
        staged.health = number(1);
    } else if (script_word_is(command, "coords")) {
        staged.x = number(1);
        staged.z = number(2);
        staged.altitude = number(3);
    } else if (script_word_is(command, "map")) {
        staged.map = number(1);
    } else if (script_word_is(command, "boss")) {
        staged.boss = number(1);
    } else if (script_word_is(command, "flip")) {
        staged.flip = number(1);
    } else if (script_word_is(command, "at")) {
        staged.at = number(1);
        if (def->spawn_count >= LEVEL_SPAWN_CAPACITY)
            Shutdown("Level error: too many entries (max. %i)", LEVEL_SPAWN_CAPACITY);
        def->spawn[def->spawn_count++] = staged;
        staged = {};
    } else {
        Shutdown("Command '%s' not understood!", command);
    }
}

}  // namespace

void level_fill_wave_table(int32_t amplitude) {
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
    level_unload();
    level.staged = {};

    level_def* def = new (std::nothrow) level_def;
    if (!def) Shutdown("FATAL: Out of memory!");
    std::memset(def, 0, sizeof *def);
    level.current = def;

    script_text text;
    int size = 0;
    switch (script_read_file(path, pack_name, &text, &size)) {
    case SCRIPT_READ_OK: break;
    case SCRIPT_READ_NOT_FOUND: Shutdown("Unable to load level file '%s'", path);
    case SCRIPT_READ_NO_MEMORY: Shutdown("FATAL: out of memory!");
    case SCRIPT_READ_SHORT: Shutdown("FATAL: read error accessing file '%s'", path);
    }

    level_reader reader{def, path};
    script_walk(path, text, [&reader](const char* line) { reader.line(line); });
    text = {};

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
    level_drop_aside();
    aside.active = true;
    aside.current = level.current;
    std::memcpy(aside.waves, wave_table, sizeof aside.waves);
    level.current = nullptr;
    level.staged = {};
    background_set_aside();
    panels_set_aside();
}

void level_take_back() {
    if (!aside.active) return;
    level_unload();
    level.current = aside.current;
    std::memcpy(wave_table, aside.waves, sizeof aside.waves);
    background_take_back();
    panels_take_back();
    aside = level_aside_state{};
}

void level_drop_aside() {
    delete aside.current;
    aside = level_aside_state{};
    background_drop_aside();
    panels_drop_aside();
}
