// STUB until the graphics subsystem lands: every load succeeds with slot 0.
#include "gfx/sprite_table.h"

int sprite_load(const char*, int, int) { return 0; }
void sprite_free_all() {}
