// STUB until the game sequence lands: the difficulty menu is left at once
// with "Back", so no game starts.
#include "game/game_sequence.h"

int difficulty_menu() { return -1; }

void game_sequence(uint32_t, uint32_t, int) {}
