// STUB until the game-data subsystem lands: no models.
#include "data/model_list.h"

int model_list_load() { return 1; }
void model_free_all() {}
void model_cache_clear() {}
