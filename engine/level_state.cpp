/*
 * Holds the single level-play state; quake_start only ever raises the shake, capped at QUAKE_MAX.
 */
#include "engine/level_state.h"

level_play_state level_play;

void quake_start(int amount) {
    if (amount > QUAKE_MAX) amount = QUAKE_MAX;
    if (amount > level_play.quake) level_play.quake = amount;
}
