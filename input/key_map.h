#pragma once
// The keyboard's share of the pads: which key presses which pad button, for
// player 1 and player 2, the same in every backend that has a keyboard. A
// backend names each key with a key_code of its own making; the table never
// sees a backend's key names.

#include <cstdint>

#include "input/control.h"

// A keyboard key: a printable key is its unshifted character, letters in
// lower case ('z', '7', ';', ' '); Enter, Tab, Backspace and Escape are their
// ASCII control characters; the arrow keys have codes of their own. 0 names
// no key.
using key_code = int32_t;
constexpr key_code KEY_NONE = 0;
constexpr key_code KEY_BACKSPACE = '\b';
constexpr key_code KEY_TAB = '\t';
constexpr key_code KEY_ENTER = '\r';
constexpr key_code KEY_ESCAPE = 0x1B;
constexpr key_code KEY_SPACE = ' ';
constexpr key_code KEY_UP = 0x101;
constexpr key_code KEY_DOWN = 0x102;
constexpr key_code KEY_LEFT = 0x103;
constexpr key_code KEY_RIGHT = 0x104;
constexpr key_code KEY_CODE_LIMIT = 0x105;  // every key_code is below it

struct key_binding {
    key_code key;
    uint16_t bit;  // PAD_BUTTON_*
};

// Keys bound on each pad, and the bindings: player 1 on the arrows with
// Z X C V A S Q W, Enter and Tab; player 2 on I J K L with U O P ; Y H 7 8,
// Space and Backspace. Neither block overlaps the other.
constexpr int KEY_MAP_KEYS = 14;
extern const key_binding KEY_MAP[CONTROL_PORTS][KEY_MAP_KEYS];

// The pad button bit key presses on port (0 or 1), or 0 (no binding, or a
// port outside 0..1).
uint16_t key_map_bit(int port, key_code key);
