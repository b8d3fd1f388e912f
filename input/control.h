#pragma once
// Control mapping: the two pads' buttons become game keys through one key map
// per player. Menus and the object engine only ever see game keys.

#include <cstdint>

// Buttons of one pad in its 16-bit mask (bit set = held).
constexpr uint16_t PAD_BUTTON_L2 = 1u << 0;
constexpr uint16_t PAD_BUTTON_R2 = 1u << 1;
constexpr uint16_t PAD_BUTTON_L1 = 1u << 2;
constexpr uint16_t PAD_BUTTON_R1 = 1u << 3;
constexpr uint16_t PAD_BUTTON_TRIANGLE = 1u << 4;
constexpr uint16_t PAD_BUTTON_CIRCLE = 1u << 5;
constexpr uint16_t PAD_BUTTON_CROSS = 1u << 6;
constexpr uint16_t PAD_BUTTON_SQUARE = 1u << 7;
constexpr uint16_t PAD_BUTTON_SELECT = 1u << 8;
constexpr uint16_t PAD_BUTTON_L3 = 1u << 9;
constexpr uint16_t PAD_BUTTON_R3 = 1u << 10;
constexpr uint16_t PAD_BUTTON_START = 1u << 11;
constexpr uint16_t PAD_BUTTON_UP = 1u << 12;
constexpr uint16_t PAD_BUTTON_RIGHT = 1u << 13;
constexpr uint16_t PAD_BUTTON_DOWN = 1u << 14;
constexpr uint16_t PAD_BUTTON_LEFT = 1u << 15;

// Game keys (the game_keys bit mask).
constexpr uint32_t GAME_KEY_BACK = 0x001;     // menus leave on it; no pad button gives it
constexpr uint32_t GAME_KEY_START = 0x002;
constexpr uint32_t GAME_KEY_LEFT = 0x004;
constexpr uint32_t GAME_KEY_RIGHT = 0x008;
constexpr uint32_t GAME_KEY_UP = 0x010;
constexpr uint32_t GAME_KEY_DOWN = 0x020;
constexpr uint32_t GAME_KEY_ATTACK = 0x040;
constexpr uint32_t GAME_KEY_JUMP = 0x080;
constexpr uint32_t GAME_KEY_SPECIAL = 0x100;
constexpr uint32_t GAME_KEY_NINTH = 0x200;    // bound from the settings, read by no action

constexpr int CONTROL_PORTS = 2;          // pads, ports 0 and 1
constexpr int CONTROL_PLAYERS = 2;        // control records
constexpr int CONTROL_KEYMAP_SIZE = 32;   // one key map entry per game key bit
// Key index: a button's bit in the all-pads mask plus 1. Pad 1 gives 1..16,
// pad 2 gives 17..32; KEY_INDEX_NONE names no button and never counts as held.
constexpr int KEY_INDEX_FIRST = 1;
constexpr int KEY_INDEX_LAST = 32;
constexpr int KEY_INDEX_NONE = 33;

struct control_map {
    int keymap[CONTROL_KEYMAP_SIZE];  // key index per game_keys bit; 0 or 33 = unassigned
    uint32_t keys;     // game keys held at the last update
    uint32_t newkeys;  // game keys that went from released to held
};

// Player 1's record is [0], player 2's is [1]; they live for the whole run.
extern control_map player_controls[CONTROL_PLAYERS];

// Brings the pads up (console entry). Prints "control_ps2init()". On the PC
// the pads are the platform's, already open when this is called.
void control_ps2init();
// Prints "control_init()" and changes nothing else; the option is ignored.
void control_init(int option);

// The 16-bit button mask of the pad in port (0 or 1) as latched at the last
// present; 0 for any other port or when nothing was latched.
uint16_t control_read_pad(int port);
// Both pads at once: port 0 in bits 0..15, port 1 in bits 16..31.
uint32_t control_read_all();

// Reads both pads once and updates count records: keys = the game keys whose
// mapped button is held, newkeys = those of them not held at the previous
// update. The back key (Escape on the PC) arrives as a frame event, outside
// every key map: it adds GAME_KEY_BACK to records[0]'s keys and newkeys for
// the frame it was pressed in. A count of 0 or less does nothing.
void control_update(control_map* records, int count);
// The frame's update: both players' records.
void control_update();
// The game keys map's buttons hold in the latched pads (the back key
// excepted): what control_update would give map, without changing it.
uint32_t control_keys_now(const control_map& map);
// Both records as if their buttons gave exactly these keys (online play
// hands both sides' keys): keys, and newkeys those not held at the update
// before.
void control_set_keys(const uint32_t keys[CONTROL_PLAYERS]);

// Binds key index key to the lowest bit set in game_key (bit 31 when the mask
// is 0) in the record, and clears its keys and newkeys, so a button already
// held reports as a new press at the next update. The index is stored as
// given; one outside 1..32 leaves the key unassigned.
void control_setkey(control_map* map, uint32_t game_key, int key);

// Binds both players' keys from the settings: the back key to no button,
// then the nine stored keys in their order (up, down, left, right, special,
// attack, jump, start, the ninth key).
void settings_apply_keys();

// For assigning a key: the key index (1..32) of a button pressed after a
// moment with every button released, or 0. Reports each press once; of two
// buttons pressed together, the lower index. Reads the latched pads.
int control_scan_key();
// Forgets that every button was seen released, as at start (tests).
void control_scan_reset();

// The button's name for the control setup ("P1 X", "P2 Up", "undefined" for
// 33, "..." for 0 and every other index). Static text, never nullptr.
const char* control_key_name(int key);
