// STUB until the engine tick lands: every call does nothing.
#include "engine/tick.h"

hit_point_xyz hit_point = {};

void entity_tick_all() {}
void entity_do_attack(game_entity*) {}
int hit_test_body(const game_entity*, const game_entity*) { return 0; }
int hit_test_attack(const game_entity*, const game_entity*) { return 0; }
int level_hole_at(int, int) { return 0; }
int entity_in_air(const game_entity*) { return 0; }
void entity_toss(game_entity*, float) {}
uint32_t attack_counter_value() { return 0; }
void entity_tick_reset() {}
