// STUB until the game-data subsystem lands: an empty level order.
#include "data/level_order.h"

void level_order_load() {}
void level_order_clear() {}
