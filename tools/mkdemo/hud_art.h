#pragma once
// Shared sprites loaded at start-up: shadows 1 to 6, the "go on" arrow and
// the floor hole; all drawn in the shared colours so they suit any level.

#include "content.h"

void hud_art_draw(content& c);
