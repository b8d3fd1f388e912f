// STUB until the graphics subsystem lands: fonts load "successfully" and hold nothing.
#include "gfx/font.h"

int font_load(int, const char*, const char*) { return 1; }
void font_free(int) {}
