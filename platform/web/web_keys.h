#pragma once
// The keyboard in the browser: DOM key events mapped onto the two pads
// through the shared key map (input/key_map.h), with Escape as the back key
// and F1 as the box view, as in the window.

#include <cstdint>

#include "input/key_map.h"

// The key_code of a DOM key event, from its key and code texts (for example
// "ArrowUp"/"ArrowUp", "Z"/"KeyZ", "&"/"Digit7"), or KEY_NONE. As in the
// window, a key counts as what it types on the player's layout, unshifted:
// letters in lower case, the digit row as its digits whatever the shift, a
// shifted semicolon as ';'. A key that types no ASCII character (another
// alphabet) counts as the letter, digit or ';' at its place on the keyboard.
key_code web_key_code(const char* key, const char* code);

// Starts listening to the window's key events; forgets every key held.
void web_keys_open();
void web_keys_close();
// The keyboard's share of the pads: every bound key held now, and every one
// pressed since the last call even when it was let go (a tap shorter than a
// frame is not lost).
void web_keys_pads(uint16_t pads[2]);
// FRAME_EVENT_* bits of the keys pressed since the last call (Escape, F1).
uint8_t web_keys_events();
