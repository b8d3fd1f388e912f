#pragma once
// The player select: each player joins (a credit each, three lives) and
// picks a hero among the selectable player models with left and right,
// then readies with a choose key. Joining happens by any key, or at once for
// a player whose join flag is set (the choose key that picked the
// difficulty).

#include <cstdint>

constexpr int PLAYER_SELECT_CREDITS = 4;
constexpr int PLAYER_SELECT_FREE_CREDITS = 99;  // while free_play is set
constexpr int PLAYER_SELECT_LIVES = 3;

// Runs the screen on the "data/bgs/select" backdrop (with its colour
// tables) to the "data/music/menu.vyk" music. Clears both player slots and
// sets credits to 4 (99 with free_play; joining then takes none). join1 and
// join2 not 0: that player joins on the first frame. Returns 1 once at least
// one player joined and every player who joined is ready (each ready slot
// has its model and remap = its player index; lives 3), 0 when the back key
// cancelled. Removes every entity and stops the music before returning.
// Fatal (Shutdown "Failed to create player selection object!") when a
// joining hero cannot be spawned.
int player_select(uint32_t join1, uint32_t join2);
