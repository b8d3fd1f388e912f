#pragma once
// The control setup of one player: each of the eight actions with the
// button bound to it; choosing a row waits for the next button pressed.
// A button already bound to another action of the player swaps with it.
// "OK" binds and saves the keys; "Cancel" or the back key (when not
// waiting) brings back every setting as it was on entry.

constexpr int CONTROL_SETUP_ROWS = 8;  // key slots 0..7; the ninth key is not shown

// Runs the setup of player (0 or 1). On entry the settings are saved and a
// copy is kept in memory; Cancel restores that copy (also when the save
// failed, so nothing is lost without a writable settings folder).
void control_setup(int player);
