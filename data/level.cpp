// STUB until the game-data subsystem lands: there is never a level loaded.
#include "data/level.h"

void level_unload() {}
