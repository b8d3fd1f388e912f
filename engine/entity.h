#pragma once
// The entity pool and the two player slots.

#include <cstdint>

struct player_slot {
    uint32_t keys;     // game keys held this frame
    uint32_t newkeys;  // game keys newly pressed this frame
    uint32_t presses;  // pressed since last used and still held
};

extern player_slot player_slots[2];

// Allocates the 150 entity records; 1, or 0 when memory runs out.
int entity_pool_create();
// Frees the pool; safe when it was never created.
void entity_pool_free();
// Queues the sprites of all live entities with their shadows.
void entity_draw_all();
// One tick of the object engine for all entities.
void entity_tick_all();
