#pragma once
// The engine's pseudo-random numbers: one 32-bit linear congruential state,
// 1234567890 at program start, never reseeded by the game.

#include <cstdint>

// The next number; bounded values are taken modulo their range.
int32_t game_random();
// Puts the state back to its program-start value (tests).
void game_random_reset();
// The current state, and setting it (the game state's save and restore).
uint32_t game_random_state();
void game_random_set_state(uint32_t state);
