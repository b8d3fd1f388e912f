/*
 * Finds which player slot holds an attacking entity, plays a model's dying sound, and turns damage
 * into score points capped at SCORE_MAX.
 */
#include "engine/hit_credit.h"

#include "engine/entity.h"

int hit_credit_player(const game_entity* entity) {
    if (!entity) return -1;
    for (int p = 0; p < PLAYER_COUNT; ++p)
        if (player_slots[p].entity == entity) return p;
    return -1;
}

void hit_play_diesound(const game_entity* entity) {
    if (entity && entity->model && entity->model->diesound >= 0) entity_play_sample(entity->model->diesound);
}

uint32_t hit_points(int damage, int per_point) {
    if (damage <= 0 || per_point <= 0) return 0;
    // Multiplying in 64 bits keeps the product from overflowing before the cap; 50 damage at 10
    // each gives 500.
    const uint64_t points = static_cast<uint64_t>(damage) * static_cast<uint64_t>(per_point);
    return points > SCORE_MAX ? SCORE_MAX : static_cast<uint32_t>(points);
}
