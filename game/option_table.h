#pragma once
// An option menu as a table. Each item says what it is (a number setting
// with its range and step, an on/off setting with its two words, a menu or
// screen it opens, "Back"), which field of game_settings it reads and
// writes, and what must follow when it is acted on (the palette applied,
// the music started or stopped, the TV position set). One loop serves every
// option menu: it shows the values, steps and clamps the numbers, turns the
// on/off settings over, opens what an item opens and saves on leaving. The
// menus' own files hold only their tables and those follow-up functions.

#include <cstdint>

#include "core/settings.h"
#include "game/menu.h"

enum class option_kind : uint8_t {
    number,  // a field stepped by left and right, kept within a range; shown as "%i"
    toggle,  // a field that is 0 or 1, turned over by acting; shown as one of two words
    open,    // runs another menu or screen and comes back here
    back,    // leaves the menu
};

// A field of the settings record an item reads and writes.
using option_setting = int32_t settings_record::*;

constexpr int OPTION_VALUE_SIZE = 64;  // a value's text, its NUL included

struct option_item {
    const char* label;  // printed at MENU_LABEL_X on row y
    int y;
    option_kind kind;
    uint32_t act_keys;       // the new keys that act on it (MENU_ACT_KEYS, MENU_TURN_KEYS, MENU_CHOOSE_KEYS)
    option_setting setting;  // number, toggle: its field of game_settings; nullptr for the other kinds
    int32_t lo, hi;          // number: the range the field is kept in
    int32_t step;            // number: what one press of right adds (left takes it away)
    const char* off_word;    // toggle: shown while the field is 0
    const char* on_word;     // toggle: shown while it is not 0
    void (*open)();          // open: the menu or screen it runs; returns when that one is left
    void (*after)();         // runs after every act on the item, also one that changed nothing; may be nullptr
};

// The four kinds of item, as the tables write them.
constexpr option_item option_number(const char* label, int y, option_setting setting, int32_t lo, int32_t hi,
                                    int32_t step, void (*after)() = nullptr) {
    return {label, y, option_kind::number, MENU_ACT_KEYS, setting, lo, hi, step, nullptr, nullptr, nullptr, after};
}
constexpr option_item option_toggle(const char* label, int y, option_setting setting, const char* off_word,
                                    const char* on_word, uint32_t act_keys, void (*after)() = nullptr) {
    return {label, y, option_kind::toggle, act_keys, setting, 0, 1, 0, off_word, on_word, nullptr, after};
}
constexpr option_item option_open(const char* label, int y, void (*open)(), uint32_t act_keys = MENU_ACT_KEYS) {
    return {label, y, option_kind::open, act_keys, nullptr, 0, 0, 0, nullptr, nullptr, open, nullptr};
}
constexpr option_item option_back(const char* label, int y, uint32_t act_keys = MENU_ACT_KEYS,
                                  void (*after)() = nullptr) {
    return {label, y, option_kind::back, act_keys, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, after};
}

struct option_menu {
    const char* heading;  // printed with MENU_HEADING_FONT at (MENU_HEADING_X, MENU_HEADING_Y)
    const option_item* items;
    int count;
};

// True when every item of a table has what its kind needs: a field, a range
// with lo <= hi and a step above 0 for a number; a field and both words for
// a toggle; something to run for open; keys to act on for all. The menus'
// files check their tables with it when they are compiled.
constexpr bool option_items_valid(const option_item* items, int count) {
    if (count < 1) return false;
    for (int i = 0; i < count; ++i) {
        const option_item& item = items[i];
        if (!item.label || !item.act_keys) return false;
        switch (item.kind) {
        case option_kind::number:
            if (!item.setting || item.lo > item.hi || item.step <= 0) return false;
            break;
        case option_kind::toggle:
            if (!item.setting || !item.off_word || !item.on_word) return false;
            break;
        case option_kind::open:
            if (!item.open) return false;
            break;
        case option_kind::back: break;
        }
    }
    return true;
}

// True when the item shows a value beside its label (numbers and toggles).
bool option_item_has_value(const option_item& item);
// The text the item shows for value, into out (OPTION_VALUE_SIZE bytes): a
// number as "%i", a toggle's word for 0 or not 0; "" for the other kinds.
void option_item_text(const option_item& item, int32_t value, char* out);

// Acts on item with step (menu_step of the acting keys: -1, 0 or +1): a
// number moves by step times its step and is kept within its range (a field
// out of range comes back into it even with step 0); a toggle turns over to
// 1 or 0; open runs what it opens; then after runs. Returns true when the
// item leaves the menu (back).
bool option_item_act(const option_item& item, int step);

// Prints the heading and the items of menu, each value as game_settings
// holds it, with selected highlighted.
void option_menu_print(const option_menu& menu, int selected);

// Runs the menu until the back key or a back item leaves it, one
// frame_update (not in a level) a frame: print, frame, then the keys (back,
// up and down, then acting on the selected item, after beep2). Leaving saves
// the settings (settings_save) and clears all_newkeys. The selection starts
// on the first item.
void option_menu_run(const option_menu& menu);
