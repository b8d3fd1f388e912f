// The controls menu and the control setup of one player.
#include "game/control_setup.h"

#include <cstdio>

#include "core/game_clock.h"
#include "core/settings.h"
#include "game/frame.h"
#include "game/key_names.h"
#include "game/menu.h"
#include "game/option_table.h"
#include "game/options_menu.h"
#include "gfx/font.h"
#include "input/control.h"
#include "sound/mixer.h"

namespace {

constexpr int WAIT_BACK_SPEED = 50;  // beep2 a fifth lower: the old key is back

enum setup_item { ITEM_OK = CONTROL_SETUP_ROWS, ITEM_CANCEL, ITEM_COUNT };

struct setup_state {
    int player = 0;
    int selected = 0;
    bool waiting = false;
    int remembered = 0;  // the waiting row's key before the wait
    settings_record saved{};  // the settings on entry, for Cancel
};

int item_font(const setup_state& state, int item) { return item == state.selected ? MENU_FONT_SELECTED : MENU_FONT; }

void print_setup(const setup_state& state) {
    font_print(MENU_HEADING_X, MENU_HEADING_Y, MENU_HEADING_FONT, CONTROL_SETUP_HEADING, state.player + 1);
    const int32_t* keys = game_settings.keys[state.player];
    for (int row = 0; row < CONTROL_SETUP_ROWS; ++row) {
        const int y = CONTROL_SETUP_FIRST_ROW_Y + CONTROL_SETUP_ROW_HEIGHT * row;
        char name[KEY_LABEL_SIZE];
        key_label(keys[row], state.player, name);
        font_print(MENU_LABEL_X, y, item_font(state, row), "%s", CONTROL_SETUP_LABELS[row]);
        font_print(MENU_VALUE_X, y, item_font(state, row), "%s", name);
    }
    font_print(MENU_LABEL_X, CONTROL_SETUP_OK_Y, item_font(state, ITEM_OK), "%s", CONTROL_SETUP_OK);
    font_print(MENU_LABEL_X, CONTROL_SETUP_CANCEL_Y, item_font(state, ITEM_CANCEL), "%s", CONTROL_SETUP_CANCEL);
}

// One frame of waiting for a key: the back key puts the old key back; a
// button pressed takes the row, and the actions that had it get the old key.
void wait_step(setup_state& state, int scanned) {
    int32_t* keys = game_settings.keys[state.player];
    if (all_newkeys & GAME_KEY_BACK) {
        keys[state.selected] = state.remembered;
        menu_sample(global_samples.beep2, WAIT_BACK_SPEED);
        state.waiting = false;
    } else if (scanned) {
        for (int slot = 0; slot < SETTINGS_KEYS_PER_PLAYER; ++slot)
            if (keys[slot] == scanned) keys[slot] = state.remembered;
        keys[state.selected] = scanned;
        menu_sample(global_samples.beep2);
        state.waiting = false;
        all_newkeys = 0;
    }
}

enum class setup_end { none, ok, cancel };

setup_end menu_step_keys(setup_state& state) {
    if (all_newkeys & GAME_KEY_BACK) return setup_end::cancel;
    state.selected = menu_move(state.selected, ITEM_COUNT, all_newkeys);
    if (!(all_newkeys & MENU_CHOOSE_KEYS)) return setup_end::none;
    menu_sample(global_samples.beep2);
    if (state.selected == ITEM_OK) return setup_end::ok;
    if (state.selected == ITEM_CANCEL) return setup_end::cancel;
    int32_t& key = game_settings.keys[state.player][state.selected];
    state.remembered = key;
    key = 0;  // shows as "..." while waiting
    state.waiting = true;
    return setup_end::none;
}

// The controls menu: a player's setup, or back (with a choose key only).
void setup_player_1() { control_setup(0); }
void setup_player_2() { control_setup(1); }

constexpr option_item CONTROLS_ITEMS[] = {
    option_open("Setup controls P1...", 120, setup_player_1),
    option_open("Setup controls P2...", 130, setup_player_2),
    option_back("Back", 210, MENU_CHOOSE_KEYS),
};
constexpr int CONTROLS_ITEM_COUNT = sizeof CONTROLS_ITEMS / sizeof CONTROLS_ITEMS[0];
static_assert(option_items_valid(CONTROLS_ITEMS, CONTROLS_ITEM_COUNT));

}  // namespace

const option_menu CONTROLS_MENU = {"Options", CONTROLS_ITEMS, CONTROLS_ITEM_COUNT};

void control_setup(int player) {
    settings_save();
    setup_state state;
    state.player = player;
    state.saved = game_settings;
    all_newkeys = 0;
    // A button held on entry (the one that opened the setup) is not a new key.
    control_scan_reset();
    setup_end end = setup_end::none;
    while (end == setup_end::none) {
        print_setup(state);
        frame_update(0, 0);
        // Read every frame, so that a button counts only when pressed after
        // a moment with every button released.
        const int scanned = control_scan_key();
        if (state.waiting) wait_step(state, scanned);
        else end = menu_step_keys(state);
    }
    if (end == setup_end::ok) {
        settings_apply_keys();
        settings_save();
    } else {
        game_settings = state.saved;
    }
    frame_update(0, 0);
    all_newkeys = 0;
}

void controls_menu() { option_menu_run(CONTROLS_MENU); }
