// STUB until the scene player lands: a scene ends at once.
#include "game/scene.h"

void scene_play(const char*) {}
