// The control setup's button names: a table of the sixteen pad buttons in
// the order of their bits.
#include "game/key_names.h"

#include <cstdio>

#include "input/control.h"

namespace {

constexpr int PAD_BUTTONS = 16;

struct button_name {
    const char* button;        // the pad button as the game calls it
    const char* keys[2];       // the keyboard key of player 1's and player 2's block, or nullptr
    const char* pad;           // the game pad's button
};

// Bits 0..15 of a pad's mask (see input/control.h).
constexpr button_name BUTTON_NAMES[PAD_BUTTONS] = {
    {"L2", {"Q", "7"}, "pad LT"},
    {"R2", {"W", "8"}, "pad RT"},
    {"L1", {"A", "Y"}, "pad LB"},
    {"R1", {"S", "H"}, "pad RB"},
    {"Triangle", {"C", "P"}, "pad Y"},
    {"Circle", {"V", ";"}, "pad B"},
    {"Cross", {"X", "O"}, "pad A"},
    {"Square", {"Z", "U"}, "pad X"},
    {"Select", {"Tab", "Bksp"}, "pad Back"},
    {"L3", {nullptr, nullptr}, "left stick"},
    {"R3", {nullptr, nullptr}, "right stick"},
    {"Start", {"Enter", "Space"}, "pad Start"},
    {"Up", {"Up", "I"}, "d-pad"},
    {"Right", {"Right", "L"}, "d-pad"},
    {"Down", {"Down", "K"}, "d-pad"},
    {"Left", {"Left", "J"}, "d-pad"},
};

bool is_button(int key) { return key >= KEY_INDEX_FIRST && key <= KEY_INDEX_LAST; }
int pad_of(int key) { return (key - KEY_INDEX_FIRST) / PAD_BUTTONS; }
const button_name& name_of(int key) { return BUTTON_NAMES[(key - KEY_INDEX_FIRST) % PAD_BUTTONS]; }

}  // namespace

const char* key_keyboard_name(int key) { return is_button(key) ? name_of(key).keys[pad_of(key)] : nullptr; }

void key_label(int key, int player, char* out) {
    if (!is_button(key)) {
        std::snprintf(out, KEY_LABEL_SIZE, "%s", key == KEY_INDEX_NONE ? control_key_name(KEY_INDEX_NONE) : "...");
        return;
    }
    const int pad = pad_of(key);
    const button_name& name = name_of(key);
    const char* keyboard = key_keyboard_name(key);
    if (pad != player) {
        // The other player's pad: which one, and its keyboard key.
        if (keyboard) std::snprintf(out, KEY_LABEL_SIZE, "P%d %s (%s)", pad + 1, name.button, keyboard);
        else std::snprintf(out, KEY_LABEL_SIZE, "P%d %s", pad + 1, name.button);
    } else if (keyboard) {
        std::snprintf(out, KEY_LABEL_SIZE, "%s (%s / %s)", name.button, keyboard, name.pad);
    } else {
        std::snprintf(out, KEY_LABEL_SIZE, "%s (%s)", name.button, name.pad);
    }
}
