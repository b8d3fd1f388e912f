#pragma once
// Level pictures: for each place of the game a palette (the shared character
// colours below, the place's own above), a background, floor panels with
// their neon and screen layers, front panels and water.

#include "content.h"

void backgrounds_draw(content& c);
