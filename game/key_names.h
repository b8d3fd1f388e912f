#pragma once
// The names the control setup shows for the buttons on the PC: each pad
// button with the keyboard key that presses it and the game pad's own
// button, for example "Square (Z / pad X)". The keyboard keys are those of
// the window's key map (player 1 on the arrows with Z X C V A S Q W, Enter
// and Tab; player 2 on I J K L with U O P ; Y H 7 8, Space and Backspace).

constexpr int KEY_LABEL_SIZE = 48;  // a label, its NUL included

// The name of key index key (1..32: pad 1's buttons, then pad 2's) as the
// control setup of player (0 or 1) shows it, into out (KEY_LABEL_SIZE
// bytes): "Square (Z / pad X)" for a button of the player's own pad, "P2
// Square (U)" for one of the other pad; "..." for 0 (waiting for a key) and
// every index outside 0..33; "undefined" for 33 (no button).
void key_label(int key, int player, char* out);

// The keyboard key that presses key index key (1..32) in the window, as the
// label shows it ("Z", "Enter", "Bksp", "Up"), or nullptr when no key
// presses it (the stick buttons) or the index names no button.
const char* key_keyboard_name(int key);
