#pragma once
// What the menus of the game flow share: the keys they answer to, their
// sounds, the selection that wraps around, and the option menus' loop
// (heading, items with their values, acting on an item with a step, saving
// on leaving).

#include <cstdint>

constexpr uint32_t MENU_CHOOSE_KEYS = 0x1c2;  // start, attack, jump, special
constexpr uint32_t MENU_SKIP_KEYS = 0x1c3;    // back and the choose keys: end a logo, a scene, a tally
constexpr uint32_t MENU_ACT_KEYS = 0x1ce;     // the choose keys, left and right: act on an option item
constexpr uint32_t MENU_TURN_KEYS = 0x00c;    // left and right only

// Plays a menu sample (global_samples.beep, beep2, one_up) with priority 0,
// the effects volume on both sides and speed percent (100 = natural).
void menu_sample(int sample, int speed = 100);

// The selection after the up (0x10) and down (0x20) keys among newkeys in a
// menu of count items: up goes one back, from the first to the last; down
// one on, from the last to the first; each plays beep. count must be >= 1.
int menu_move(int selected, int count, uint32_t newkeys);

// The step an option item is acted on with: -1 for left, +1 for right (left
// wins when both are new), 0 for the other keys.
int menu_step(uint32_t keys);

// Clamps value to lo..hi.
int menu_clamp(int value, int lo, int hi);

// Fonts of the menus: items in font 0, the selected one in font 1,
// headings in font 2.
constexpr int MENU_FONT = 0;
constexpr int MENU_FONT_SELECTED = 1;
constexpr int MENU_HEADING_FONT = 2;

// An option menu: the heading at (60, 90); each item's label at x 60 and its
// value at x 160 on the item's row. The control setup prints on the same
// places.
constexpr int MENU_HEADING_X = 60;
constexpr int MENU_HEADING_Y = 90;
constexpr int MENU_LABEL_X = 60;
constexpr int MENU_VALUE_X = 160;
constexpr int MENU_VALUE_SIZE = 64;  // a value's text, its NUL included
struct option_item {
    const char* label;
    int y;
    uint32_t act_keys;  // the new keys that act on it (MENU_ACT_KEYS, MENU_TURN_KEYS, MENU_CHOOSE_KEYS)
};
struct option_menu {
    const char* heading;
    const option_item* items;
    int count;
    // The value shown beside item (into out, MENU_VALUE_SIZE bytes; "" for
    // none); nullptr when no item has one.
    void (*value)(int item, char* out);
    // Acts on item with step (menu_step of the acting keys), after beep2
    // played. Returns true to leave the menu.
    bool (*act)(int item, int step);
};

// Runs the menu until the back key or an act leaves it, one frame_update
// (not in a level) a frame: print, frame, then the keys (back, up and down,
// then acting on the selected item). Leaving saves the settings
// (settings_save) and clears all_newkeys. The selection starts on the
// first item.
void option_menu_run(const option_menu& menu);

// Prints the heading and the items of menu with selected highlighted.
void option_menu_print(const option_menu& menu, int selected);
