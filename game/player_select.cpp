// The player select: joining, the hero walk and readying.
#include "game/player_select.h"

#include <cstdio>
#include <cstring>

#include "core/exit.h"
#include "core/game_clock.h"
#include "core/settings.h"
#include "data/model.h"
#include "data/model_list.h"
#include "engine/entity.h"
#include "engine/level_state.h"
#include "game/control_setup.h"
#include "game/frame.h"
#include "game/key_names.h"
#include "game/menu.h"
#include "game/online.h"
#include "gfx/background.h"
#include "gfx/font.h"
#include "input/control.h"
#include "sound/mixer.h"
#include "sound/music.h"

namespace {

// The backdrop is loaded with its colour tables (second argument 1).
constexpr const char* SELECT_BACKDROP = "data/bgs/select";
constexpr const char* SELECT_MUSIC = "data/music/menu.vyk";
// The depth every hero is spawned at; both players share it.
constexpr float HERO_Z = 230;

// ready[p] is set once player p presses a choose key and is never cleared while the screen runs.
struct select_state {
    bool ready[PLAYER_COUNT] = {};
};

// Takes a credit unless free_play is set. Spawns the first selectable player model
// (model_next_player of nullptr) at the player's x: 83 for player 0 and 83 + 155 = 238 for player
// 1. Player 0's hero gets facing 1 and player 1's facing 0. The hero's remap is the player's
// index.
void join(int p) {
    player_slot& slot = player_slots[p];
    if (!level_play.free_play) --level_play.credits;
    slot.lives = PLAYER_SELECT_LIVES;
    const float x = static_cast<float>(SELECT_HERO_X + SELECT_HERO_X_STEP * p);
    game_entity* hero = entity_spawn(model_next_player(nullptr)->name, x, HERO_Z, 0);
    if (!hero) Shutdown("Failed to create player selection object!");
    hero->facing = p == 0 ? 1 : 0;
    entity_set_remap(hero, p);
    slot.entity = hero;
    menu_sample(global_samples.beep);
}

// Puts another hero on the player's entity.
void show_hero(int p, const model_def* hero) {
    game_entity* e = player_slots[p].entity;
    entity_set_model(e, hero->name);
    entity_set_remap(e, p);
}

void print_caption(int p) {
    char caption[SELECT_CAPTION_SIZE];
    player_select_caption(p, caption);
    const int middle = SELECT_HERO_X + SELECT_HERO_X_STEP * p;
    font_print(middle - font_text_width(SELECT_FONT, caption) / 2, SELECT_CAPTION_Y, SELECT_FONT, "%s", caption);
}

// Checks three states in order. A ready player only gets the ready text. A joined player (lives >
// 0) walks the heroes and readies. A player not yet joined joins on any new key or on its join
// flag. Left and right in one frame show the previous hero, then the next. A choose key in that
// same frame readies the hero just put on show.
void player_step(select_state& state, int p, uint32_t join_flag) {
    player_slot& slot = player_slots[p];
    if (state.ready[p]) {
        font_print(SELECT_READY_X + SELECT_READY_X_STEP * p, SELECT_READY_Y, SELECT_FONT, SELECT_READY_TEXT, p + 1);
    } else if (slot.lives > 0) {
        // A fighter removed under the screen (it should not be) has nothing
        // to change.
        if (!slot.entity) return;
        if (slot.newkeys & GAME_KEY_LEFT) {
            menu_sample(global_samples.beep);
            show_hero(p, model_prev_player(slot.entity->model));
        }
        if (slot.newkeys & GAME_KEY_RIGHT) {
            menu_sample(global_samples.beep);
            show_hero(p, model_next_player(slot.entity->model));
        }
        if (slot.newkeys & MENU_CHOOSE_KEYS) {
            menu_sample(global_samples.beep2);
            state.ready[p] = true;
            // The slot keeps the model on show at the moment of readying; later changes to the
            // entity do not reach it.
            slot.model = slot.entity->model;
            slot.remap = p;
        }
    } else if (slot.newkeys || join_flag) {
        join(p);
    }
}

// False while nobody has joined, so an empty screen keeps running instead of returning 1.
bool all_ready(const select_state& state) {
    bool joined = false;
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        if (player_slots[p].lives <= 0) continue;
        joined = true;
        if (!state.ready[p]) return false;
    }
    return joined;
}

// entity_free_all frees the heroes, so the slots' pointers are nulled to keep them from dangling.
void remove_heroes() {
    entity_free_all();
    for (player_slot& slot : player_slots) slot.entity = nullptr;
}

}  // namespace

void player_select_caption(int p, char* out) {
    const player_slot& slot = player_slots[p];
    if (slot.lives > 0 && slot.entity && slot.entity->model) {
        std::snprintf(out, SELECT_CAPTION_SIZE, "%s", slot.entity->model->name);
        return;
    }
    player_select_join_text(p, out);
}

void player_select_join_text(int p, char* out) {
    // Online each side plays with its own player-1 keys, and the other
    // side's player joins over there.
    const int local = online_local_player();
    if (local >= 0 && p != local) {
        std::snprintf(out, SELECT_CAPTION_SIZE, "%s", SELECT_OTHER_SIDE_TEXT);
        return;
    }
    // Online, the local side always reads player 1's key settings (index 0).
    const char* key = key_keyboard_name(game_settings.keys[local >= 0 ? 0 : p][CONTROL_START_SLOT]);
    std::snprintf(out, SELECT_CAPTION_SIZE, SELECT_JOIN_TEXT, key ? key : "Start");
}

int player_select(uint32_t join1, uint32_t join2) {
    background_load(SELECT_BACKDROP, 1);
    remove_heroes();
    music_start(SELECT_MUSIC, 1);
    // Runs after remove_heroes and zeroes lives, so every player starts unjoined.
    std::memset(player_slots, 0, sizeof player_slots);
    level_play.credits = level_play.free_play ? PLAYER_SELECT_FREE_CREDITS : PLAYER_SELECT_CREDITS;
    const uint32_t join_flags[PLAYER_COUNT] = {join1, join2};
    select_state state;
    bool done = false;
    for (;;) {
        for (int p = 0; p < PLAYER_COUNT; ++p) {
            player_step(state, p, join_flags[p]);
            print_caption(p);
        }
        // Checked before frame_update, so the frame that made everyone ready is not presented.
        if (all_ready(state)) {
            done = true;
            break;
        }
        frame_update(0, 0);
        // all_newkeys is the one frame_update just refreshed. Back cancels even after players have
        // joined; the screen then returns 0.
        if (all_newkeys & GAME_KEY_BACK) break;
    }
    remove_heroes();
    music_stop();
    return done ? 1 : 0;
}
