#pragma once
// Backdrops of the menus and the animated pictures of the scenes: the logo,
// the intro story, the controls, the story between stages and the ending.

#include "content.h"

void scenes_draw(content& c);
