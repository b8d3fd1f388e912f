#pragma once
// Control mapping: pad buttons to game keys, one control record per player.

#include <cstdint>

struct control_map {
    int keymap[32];  // key index per game_keys bit; 0 or 33 = unassigned
    uint32_t keys;     // game keys held at the last update
    uint32_t newkeys;  // game keys that went from released to held
};

extern control_map player_controls[2];

// Starts the pads (console entry).
void control_ps2init();
// Prepares the control records with the settings' control option.
void control_init(int option);
// Reads both pads and updates both control records.
void control_update();
// Binds key index to the lowest set bit of game_key in the record.
void control_setkey(control_map* map, uint32_t game_key, int key);
