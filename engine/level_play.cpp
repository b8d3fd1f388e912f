// STUB until the object engine lands: no level is ever played.
#include "engine/level_play.h"

#include "data/level.h"

int level_complete = 0;
int level_time = 0;
int game_paused = 0;

void level_play_reset(const level_def*) {
    level_time = LEVEL_START_TIME;
    level_complete = 0;
    game_paused = 0;
}

void level_tick() {}
void level_time_over() {}
void level_draw() {}
void hud_draw_panel() {}
void hud_draw_bars() {}
