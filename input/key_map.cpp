/*
 * Looks up which pad button a keyboard key presses, using one fixed table row per port.
 */
#include "input/key_map.h"

// Row 0 is player 1 and row 1 is player 2; both rows fill all KEY_MAP_KEYS entries.
const key_binding KEY_MAP[CONTROL_PORTS][KEY_MAP_KEYS] = {
    {
        {KEY_UP, PAD_BUTTON_UP},       {KEY_DOWN, PAD_BUTTON_DOWN},    {KEY_LEFT, PAD_BUTTON_LEFT},
        {KEY_RIGHT, PAD_BUTTON_RIGHT}, {'z', PAD_BUTTON_SQUARE},       {'x', PAD_BUTTON_CROSS},
        {'c', PAD_BUTTON_TRIANGLE},    {'v', PAD_BUTTON_CIRCLE},       {'a', PAD_BUTTON_L1},
        {'s', PAD_BUTTON_R1},          {'q', PAD_BUTTON_L2},           {'w', PAD_BUTTON_R2},
        {KEY_ENTER, PAD_BUTTON_START}, {KEY_TAB, PAD_BUTTON_SELECT},
    },
    {
        {'i', PAD_BUTTON_UP},          {'k', PAD_BUTTON_DOWN},         {'j', PAD_BUTTON_LEFT},
        {'l', PAD_BUTTON_RIGHT},       {'u', PAD_BUTTON_SQUARE},       {'o', PAD_BUTTON_CROSS},
        {'p', PAD_BUTTON_TRIANGLE},    {';', PAD_BUTTON_CIRCLE},       {'y', PAD_BUTTON_L1},
        {'h', PAD_BUTTON_R1},          {'7', PAD_BUTTON_L2},           {'8', PAD_BUTTON_R2},
        {KEY_SPACE, PAD_BUTTON_START}, {KEY_BACKSPACE, PAD_BUTTON_SELECT},
    },
};

// A linear scan of the port's row, where the first match wins. A port outside 0..1 returns 0
// before the table is indexed, and KEY_NONE returns 0 without a scan.
uint16_t key_map_bit(int port, key_code key) {
    if (port < 0 || port >= CONTROL_PORTS || key == KEY_NONE) return 0;
    for (const key_binding& binding : KEY_MAP[port])
        if (binding.key == key) return binding.bit;
    return 0;
}
