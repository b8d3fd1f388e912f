#pragma once
// What the menus of the game flow share: the keys they answer to, their
// sounds, the selection that wraps around, their fonts and the places of an
// option menu (the option menus' tables and loop: game/option_table.h).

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
