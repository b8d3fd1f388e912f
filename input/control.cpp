/*
 * Turns the pads latched at the last present into per-player game keys: mapped_keys tests each key
 * map slot's index against both pads packed into one 32-bit mask. control_update and
 * control_set_keys derive newkeys from the keys already stored, so a record's keys must keep the
 * previous frame's value between calls. control_scan_key keeps one flag across calls.
 */
#include "input/control.h"

#include <bit>

#include "core/console.h"
#include "core/settings.h"
#include "seam/platform.h"

control_map player_controls[CONTROL_PLAYERS];

namespace {

struct control_state {
    // control_scan_key: every button was seen released since the last report.
    bool all_released = false;
};

control_state control;

constexpr const char* KEY_NAMES[KEY_INDEX_NONE + 1] = {
    "...",
    "P1 L2", "P1 R2", "P1 L1", "P1 R1", "P1 Triangle", "P1 O", "P1 X", "P1 Square",
    "P1 Select", "P1 L3", "P1 R3", "P1 Start", "P1 Up", "P1 Right", "P1 Down", "P1 Left",
    "P2 L2", "P2 R2", "P2 L1", "P2 R1", "P2 Triangle", "P2 O", "P2 X", "P2 Square",
    "P2 Select", "P2 L3", "P2 R3", "P2 Start", "P2 Up", "P2 Right", "P2 Down", "P2 Left",
    "undefined",
};

// The game keys whose mapped button is held in the all-pads mask.
uint32_t mapped_keys(const control_map& map, uint32_t all_pads) {
    uint32_t keys = 0;
    for (int bit = 0; bit < CONTROL_KEYMAP_SIZE; ++bit) {
        int key = map.keymap[bit];
        // key - 1 turns an index back into its bit: index 13 (P1 Up) tests bit 12, and index 29
        // (P2 Up) tests bit 28. Indices 0 and 33 fail the range test and never count as held.
        if (key >= KEY_INDEX_FIRST && key <= KEY_INDEX_LAST && (all_pads >> (key - 1) & 1u)) keys |= 1u << bit;
    }
    return keys;
}

}  // namespace

void control_ps2init() { console_print("control_ps2init()\n"); }

void control_init(int) { console_print("control_init()\n"); }

uint16_t control_read_pad(int port) {
    if (port < 0 || port >= CONTROL_PORTS) return 0;
    return platform_input().pads[port];
}

uint32_t control_read_all() {
    return control_read_pad(0) | static_cast<uint32_t>(control_read_pad(1)) << 16;
}

void control_update(control_map* records, int count) {
    if (count <= 0) return;
    uint32_t all_pads = control_read_all();
    for (int i = 0; i < count; ++i) {
        control_map& map = records[i];
        uint32_t keys = mapped_keys(map, all_pads);
        map.newkeys = keys & ~map.keys;
        map.keys = keys;
    }
    // records[0] exists because of the count check above. While bit 0 of the map is unbound, back
    // lasts only this frame, since the next update rebuilds keys from the key maps.
    if (platform_input().events & FRAME_EVENT_BACK) {
        records[0].keys |= GAME_KEY_BACK;
        records[0].newkeys |= GAME_KEY_BACK;
    }
}

void control_update() { control_update(player_controls, CONTROL_PLAYERS); }

uint32_t control_keys_now(const control_map& map) { return mapped_keys(map, control_read_all()); }

void control_set_keys(const uint32_t keys[CONTROL_PLAYERS]) {
    for (int i = 0; i < CONTROL_PLAYERS; ++i) {
        control_map& map = player_controls[i];
        map.newkeys = keys[i] & ~map.keys;
        map.keys = keys[i];
    }
}

void control_setkey(control_map* map, uint32_t game_key, int key) {
    // GAME_KEY_ATTACK (0x040) gives bit 6; a zero mask has no lowest bit, so bit 31 takes the key
    // instead.
    int bit = game_key ? std::countr_zero(game_key) : CONTROL_KEYMAP_SIZE - 1;
    map->keymap[bit] = key;
    map->keys = 0;
    map->newkeys = 0;
}

int control_scan_key() {
    uint32_t all_pads = control_read_all();
    // The lowest held bit wins: P1 X (bit 6) held together with P2 Up (bit 28) gives index 7.
    int candidate = all_pads ? std::countr_zero(all_pads) + 1 : 0;
    if (control.all_released && candidate) {
        control.all_released = false;
        return candidate;
    }
    // Any held button clears the flag, so a button kept down is reported once, and the next report
    // needs a call that sees everything released.
    control.all_released = candidate == 0;
    return 0;
}

void control_scan_reset() { control = control_state{}; }

const char* control_key_name(int key) {
    if (key < 0 || key > KEY_INDEX_NONE) return KEY_NAMES[0];
    return KEY_NAMES[key];
}

namespace {

// The game key bound to each stored key slot, in slot order.
constexpr uint32_t SLOT_GAME_KEYS[SETTINGS_KEYS_PER_PLAYER] = {
    GAME_KEY_UP,     GAME_KEY_DOWN,   GAME_KEY_LEFT,  GAME_KEY_RIGHT, GAME_KEY_SPECIAL,
    GAME_KEY_ATTACK, GAME_KEY_JUMP,   GAME_KEY_START, GAME_KEY_NINTH};

}  // namespace

void settings_apply_keys() {
    for (int p = 0; p < 2; ++p) {
        control_map* map = &player_controls[p];
        // Binding back to no button first keeps bit 0 of the map from ever counting as held.
        control_setkey(map, GAME_KEY_BACK, KEY_INDEX_NONE);
        for (int slot = 0; slot < SETTINGS_KEYS_PER_PLAYER; ++slot)
            control_setkey(map, SLOT_GAME_KEYS[slot], game_settings.keys[p][slot]);
    }
}
