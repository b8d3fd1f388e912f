// STUB until the entity pool lands: the pool exists and stays empty.
#include "engine/entity.h"

game_entity entity_pool[ENTITY_POOL_CAPACITY];
player_slot player_slots[PLAYER_COUNT];
game_entity* entity_self = nullptr;

int entity_pool_create() { return 1; }
void entity_pool_free() {}
game_entity* entity_spawn(const char*, float, float, float) { return nullptr; }
void entity_free(game_entity*) {}
void entity_free_all() {}
void entity_set_anim(game_entity*, int) {}
void entity_restart_anim(game_entity*, int) {}
void entity_set_model(game_entity*, const char*) {}
void entity_set_remap(game_entity*, int) {}
void entity_link(game_entity*, game_entity*) {}
void entity_unlink(game_entity*) {}
game_entity* entity_find_type(int32_t) { return nullptr; }
int entity_count_type(int32_t) { return 0; }
game_entity* entity_find_near(const game_entity*, int32_t, float, float) { return nullptr; }
float float_distance(float a, float b) { return a > b ? a - b : b - a; }
float random_fraction(float) { return 0; }
void player_add_score(int, uint32_t) {}
void entity_play_sample(int, int) {}
