/*
 * Defines the game clock and the frame's newly pressed keys, both starting at zero.
 */
#include "core/game_clock.h"

uint32_t game_time = 0;
uint32_t all_newkeys = 0;
