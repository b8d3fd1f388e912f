// F5: the level and its models loaded again as a try, kept or given back.
#include "game/level_reload.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/console.h"
#include "core/exit.h"
#include "core/settings.h"
#include "data/level.h"
#include "data/model.h"
#include "data/model_list.h"
#include "data/script.h"
#include "engine/anim_needs.h"
#include "engine/entity.h"
#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "gfx/sprite_table.h"
#include "pak/pack.h"
#include "sound/music.h"

namespace {

constexpr int MESSAGE_FONT = 0;
constexpr int HEADING_FONT = 1;
constexpr int MESSAGE_LINES = 6;   // lines of the band at most; a longer message is cut
constexpr int LINE_HEIGHT = 9;
constexpr int MARGIN = 4;
constexpr int LINE_CHARS = 96;     // a wrapped line's characters at most

struct reload_state {
    char message[LEVEL_RELOAD_MESSAGE_SIZE] = {};
    int frames_left = 0;
};

reload_state reload;

void show(const std::string& text) {
    console_print("%s\n", text.c_str());
    script_copy(reload.message, sizeof reload.message, text.c_str());
    reload.frames_left = LEVEL_RELOAD_MESSAGE_FRAMES;
}

// The loads of the try. Every failure ends it through Shutdown.
void load_all(const char* path, const level_reload_heroes& heroes, const level_reload_heroes& playing) {
    model_list_load();
    level_load(path);
    for (const level_reload_heroes* names : {&heroes, &playing}) {
        for (const char* hero : names->name) {
            if (!hero[0]) continue;
            model_load(hero);
            const model_def* model = model_find(hero);
            if (!model || model->type != MODEL_TYPE_PLAYER) Shutdown("Hero '%s' is no longer a player model", hero);
        }
    }
    // What the game would stop on later, it stops on now.
    for (int i = 0; i < model_count(); ++i) {
        const model_def* model = model_at(i);
        const int slot = model_missing_anim(model);
        if (slot >= 0)
            Shutdown("FATAL: tried to set animation with invalid address (%s, %i): the model has no '%s' animation, "
                     "which its behaviour needs",
                     model->name, slot, anim_slot_name(slot));
    }
}

// Splits text into the band's lines: at its line ends, and where a line
// would run past width pixels in the message font.
int wrap(const char* text, int width, char lines[][LINE_CHARS], int capacity) {
    int count = 0;
    const char* p = text;
    while (*p && count < capacity) {
        char* out = lines[count++];
        int length = 0, pixels = 0, last_space = -1;
        const char* space_at = nullptr;
        while (*p && *p != '\n' && length < LINE_CHARS - 1) {
            const char c = *p == '\t' ? ' ' : *p;
            const int advance = font_advance(MESSAGE_FONT, static_cast<unsigned char>(c));
            if (pixels + advance > width && length > 0) break;
            if (c == ' ') {
                last_space = length;
                space_at = p;
            }
            out[length++] = c;
            pixels += advance;
            ++p;
        }
        // A line cut inside a word goes back to its last space.
        if (*p && *p != '\n' && space_at && last_space > 0) {
            length = last_space;
            p = space_at + 1;
        }
        out[length] = '\0';
        if (*p == '\n') ++p;
    }
    return count;
}

}  // namespace

bool level_reload(const char* requested, const level_reload_heroes& heroes) {
    char path[SCRIPT_LINE_SIZE];
    script_copy(path, sizeof path, requested);
    console_print("Reloading '%s'...\n", path);
    reload.frames_left = 0;

    level_reload_heroes playing{};
    for (int p = 0; p < PLAYER_COUNT; ++p)
        if (player_slots[p].model) script_copy(playing.name[p], MODEL_NAME_SIZE, player_slots[p].model->name);
    char old_music[LEVEL_MUSIC_PATH_SIZE] = {};
    if (const level_def* old = level_current()) script_copy(old_music, sizeof old_music, old->music);

    // The pack is read afresh with no file open: the music stream closes.
    music_stop();
    std::string error;
    if (!pack_system_refresh(&error)) {
        show("Not reloaded: " + error);
        if (old_music[0]) music_start(old_music, 1);
        return false;
    }

    // The new beside the old: the old models' sprites are set aside from the
    // first of them on (the shared sprites of the start-up stay below).
    const int lowest = model_lowest_sprite();
    level_set_aside();
    model_set_aside();
    sprite_table_set_aside(lowest >= 0 ? lowest : sprite_table_count());
    // The new level's music line starts nothing while it is only a try.
    const int32_t music_enabled = game_settings.music_enabled;
    game_settings.music_enabled = 0;
    exit_fault_clear();
    std::string message;
    const bool loaded = exit_attempt([&] { load_all(path, heroes, playing); }, &message);
    game_settings.music_enabled = music_enabled;

    if (!loaded) {
        // The place being read when the try failed: "FILE:LINE: ", or
        // "FILE: " for a file as a whole (a level's checks at its end).
        char file[EXIT_PLACE_FILE_SIZE];
        int line = 0;
        std::string where;
        if (exit_fault_where(file, sizeof file, &line) && file[0])
            where = std::string(file) + (line > 0 ? ":" + std::to_string(line) : "") + ": ";
        level_take_back();
        model_take_back();
        sprite_table_take_back();
        show("Not reloaded: " + where + message);
        if (old_music[0]) music_start(old_music, 1);
        return false;
    }

    // Kept: the entities go first, they point into the old models.
    entity_free_all();
    level_drop_aside();
    model_drop_aside();
    sprite_table_drop_aside();
    for (int p = 0; p < PLAYER_COUNT; ++p)
        player_slots[p].model = playing.name[p][0] ? model_find(playing.name[p]) : nullptr;
    if (const level_def* level = level_current(); level && level->music[0]) music_start(level->music, 1);
    console_print("Reloaded '%s'\n", path);
    return true;
}

void level_reload_draw_message(pixel_screen* screen) {
    if (reload.frames_left <= 0 || !screen) return;
    --reload.frames_left;
    char lines[MESSAGE_LINES][LINE_CHARS];
    const int count = wrap(reload.message, screen->width - 2 * MARGIN, lines, MESSAGE_LINES);
    const int height = count * LINE_HEIGHT + 2 * MARGIN;
    const int top = screen->height - height;
    if (multiply_table)
        draw_table_box(0, top, screen->width, height, palette_nearest(game_palette, 64, 64, 64), screen,
                       multiply_table);
    else
        draw_box(0, top, screen->width, height, hud_colours.hud_black, screen);
    for (int i = 0; i < count; ++i)
        font_print(MARGIN, top + MARGIN + i * LINE_HEIGHT, i == 0 ? HEADING_FONT : MESSAGE_FONT, "%s", lines[i]);
}

const char* level_reload_message() { return reload.frames_left > 0 ? reload.message : ""; }

void level_reload_forget_message() {
    reload.frames_left = 0;
    reload.message[0] = '\0';
}
