// STUB until the object engine lands: an empty pool that ticks and draws nothing.
#include "engine/entity.h"

player_slot player_slots[2];

int entity_pool_create() { return 1; }
void entity_pool_free() {}
void entity_draw_all() {}
void entity_tick_all() {}
