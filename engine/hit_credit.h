#pragma once
// Who a hit is credited to: the hit handlers of enemies, bikers and
// obstacles show their victim on the hitting player's HUD line and score
// for that player only when the attacker is a player's fighter (not a knife,
// not the victim itself, not another enemy).

#include <cstdint>

struct game_entity;

// 0 or 1 when entity is the fighter of that player's slot; -1 for nullptr
// and for anything else.
int hit_credit_player(const game_entity* entity);

// Plays the dying sound of entity's model (nothing for a negative id).
void hit_play_diesound(const game_entity* entity);

// Points for damage dealt at per_point each: 0 for no damage (or negative),
// at most the score's cap.
uint32_t hit_points(int damage, int per_point);
