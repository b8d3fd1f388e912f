// STUB until the level play lands: the state resets and nothing is spawned.
#include "engine/level_play.h"

#include "data/level.h"

level_play_state level_play;
int32_t credits = 0;
bool free_play = false;

void level_play_reset(const level_def* loaded) {
    level_play = level_play_state{};
    level_play.level_time = LEVEL_START_TIME;
    level_play.spawn_group_min = 100;
    level_play.spawn_group_max = 100;
    if (loaded && loaded->direction == LEVEL_LEFT) level_play.scroll_x = static_cast<float>(loaded->width - VIEW_WIDTH);
}

void level_tick() {}
void level_time_over() {}
game_entity* level_spawn_entry(const spawn_entry*) { return nullptr; }
void player_spawn(int) {}
void quake_start(int) {}
