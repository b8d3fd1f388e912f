#pragma once
// The level order ("data/levels.txt"): up to 5 sets of 50 entries.

// Clears the level order and reads "data/levels.txt". Fatal on errors.
void level_order_load();
// Frees all entries; no sets remain.
void level_order_clear();
