// STUB until the level play lands: every level ends at once, as if won.
#include "game/play_level.h"

#include "engine/entity.h"

int play_level(const char*) {
    for (const player_slot& slot : player_slots)
        if (slot.lives > 0) return 1;
    return 0;
}
