#pragma once
// The game sequence: difficulty, player select, the levels of a set and the
// stage ends between them.

#include <cstdint>

// The difficulty menu. Returns the chosen level set, or -1 when the player
// left it with "Back".
int difficulty_menu();
// Plays the level set `set` with the players who pressed a choose key
// (keys1, keys2: their new keys); returns at once when set is -1.
void game_sequence(uint32_t keys1, uint32_t keys2, int set);
