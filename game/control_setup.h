#pragma once
// The control setup of one player: each of the eight actions with the
// button bound to it; choosing a row waits for the next button pressed.
// A button already bound to another action of the player swaps with it.
// "OK" binds and saves the keys; "Cancel" or the back key (when not
// waiting) brings back every setting as it was on entry.

constexpr int CONTROL_SETUP_ROWS = 8;  // key slots 0..7; the ninth key is not shown
constexpr int CONTROL_START_SLOT = 7;  // the key slot of Start

// What the setup prints: the heading (with the player's number) where the
// option menus print theirs, a row for each key slot from y 110 every 10
// pixels with its label at the menus' label x and the button's name at their
// value x, then "OK" and "Cancel".
constexpr const char* CONTROL_SETUP_HEADING = "Setup controls for player %i";
constexpr int CONTROL_SETUP_FIRST_ROW_Y = 110;
constexpr int CONTROL_SETUP_ROW_HEIGHT = 10;
constexpr const char* CONTROL_SETUP_OK = "OK";
constexpr const char* CONTROL_SETUP_CANCEL = "Cancel";
constexpr int CONTROL_SETUP_OK_Y = 210;
constexpr int CONTROL_SETUP_CANCEL_Y = 220;
inline constexpr const char* CONTROL_SETUP_LABELS[CONTROL_SETUP_ROWS] = {
    "Move up", "Move down", "Move left", "Move right", "Special", "Attack", "Jump", "Start",
};

// Runs the setup of player (0 or 1). On entry the settings are saved and a
// copy is kept in memory; Cancel restores that copy (also when the save
// failed, so nothing is lost without a writable settings folder).
void control_setup(int player);
