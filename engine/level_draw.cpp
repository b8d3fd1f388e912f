// STUB until the level drawing lands: every call does nothing.
#include "engine/level_draw.h"

int32_t play_y = 0;
const int32_t rock_offset[ROCK_OFFSET_COUNT] = {2, 2, 3, 4, 5, 6, 7, 7, 8, 8, 9, 9, 9, 9, 8, 8,
                                                7, 7, 6, 5, 4, 3, 2, 2, 1, 1, 0, 0, 0, 0, 1, 1};

void level_draw() {}
void level_draw_reset() {}
