// STUB until the items and projectiles land: every call does nothing.
#include "engine/items.h"

void entity_vanish_think() {}
void walker_think() {}
void knife_throw(int, float, float) {}
void knife_think() {}
void shot_fire(int, float, float) {}
void shot_think() {}
void stars_throw(int, float, float, float) {}
void star_think() {}
void steamer_think() {}
void steam_spawn(float, float, float) {}
void steam_think() {}
void obstacle_take_damage(game_entity*, int, int, int) {}
void obstacle_broken_think() {}
