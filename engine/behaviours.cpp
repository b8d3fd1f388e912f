/*
 * Gives each engine behaviour function a fixed position in a constant list, so that numbers and
 * names stay the same from one process to the next. behaviour_thinks pairs each think with its
 * name and activity, and two private lists do the same for hit handlers and fighter families.
 * Every lookup is a linear scan by pointer equality. The number functions return index + 1, 0 for
 * nullptr and -1 when the pointer is absent; the name functions turn that into the stored name,
 * "none" or "?".
 */
#include "engine/behaviours.h"

#include "engine/enemy.h"
#include "engine/items.h"
#include "engine/player.h"

// The order is part of the numbering: a think's number is its index + 1, so inserting or moving an
// entry changes every later number the checksum and sync test rely on. The entries fill all 34
// slots (11 player, 13 enemy, 2 biker, 8 other). Several thinks share an activity, e.g. both grab
// thinks report ACTIVITY_GRABBING.
const behaviour_think behaviour_thinks[BEHAVIOUR_THINKS] = {
    // The players' fighters.
    {player_think, "player_think", ACTIVITY_STANDING},
    {player_jump_think, "player_jump_think", ACTIVITY_JUMPING},
    {player_grab_think, "player_grab_think", ACTIVITY_GRABBING},
    {player_grab_attack_think, "player_grab_attack_think", ACTIVITY_GRABBING},
    {player_throw_think, "player_throw_think", ACTIVITY_THROWING},
    {player_held_think, "player_held_think", ACTIVITY_HELD},
    {player_pain_think, "player_pain_think", ACTIVITY_PAIN},
    {player_fall_think, "player_fall_think", ACTIVITY_FALLING},
    {player_land_think, "player_land_think", ACTIVITY_LYING},
    {player_rise_think, "player_rise_think", ACTIVITY_RISING},
    {player_dead_think, "player_dead_think", ACTIVITY_DEAD},
    // Enemies on foot.
    {enemy_enter_think, "enemy_enter_think", ACTIVITY_ENTERING},
    {enemy_think, "enemy_think", ACTIVITY_STANDING},
    {enemy_prepare_think, "enemy_prepare_think", ACTIVITY_PREPARING},
    {enemy_attack_think, "enemy_attack_think", ACTIVITY_ATTACKING},
    {enemy_retreat_think, "enemy_retreat_think", ACTIVITY_RETREATING},
    {enemy_jump_attack_think, "enemy_jump_attack_think", ACTIVITY_JUMPING},
    {enemy_throw_think, "enemy_throw_think", ACTIVITY_THROWING},
    {enemy_grab_think, "enemy_grab_think", ACTIVITY_GRABBING},
    {enemy_held_think, "enemy_held_think", ACTIVITY_HELD},
    {enemy_pain_think, "enemy_pain_think", ACTIVITY_PAIN},
    {enemy_fall_think, "enemy_fall_think", ACTIVITY_FALLING},
    {enemy_down_think, "enemy_down_think", ACTIVITY_LYING},
    {enemy_rise_think, "enemy_rise_think", ACTIVITY_RISING},
    // Bikers.
    {biker_think, "biker_think", ACTIVITY_RIDING},
    {bike_think, "bike_think", ACTIVITY_ROLLING},
    // Items, obstacles, missiles, steam, walkers.
    {entity_vanish_think, "entity_vanish_think", ACTIVITY_VANISHING},
    {walker_think, "walker_think", ACTIVITY_PASSING},
    {knife_think, "knife_think", ACTIVITY_FLYING},
    {shot_think, "shot_think", ACTIVITY_FLYING},
    {star_think, "star_think", ACTIVITY_FLYING},
    {steamer_think, "steamer_think", ACTIVITY_STEAMING},
    {steam_think, "steam_think", ACTIVITY_STEAMING},
    {obstacle_broken_think, "obstacle_broken_think", ACTIVITY_BROKEN},
};

namespace {

struct named_damage {
    entity_damage_fn handler;
    const char* name;
};
// The order fixes behaviour_damage_number in the same way: enemy_take_damage is 2.
constexpr named_damage DAMAGE_HANDLERS[] = {
    {player_take_damage, "player_take_damage"},
    {enemy_take_damage, "enemy_take_damage"},
    {biker_take_damage, "biker_take_damage"},
    {obstacle_take_damage, "obstacle_take_damage"},
};

struct named_family {
    const fighter_states* family;
    const char* name;
};
const named_family FAMILIES[] = {
    {&player_fighter_states, "players"},
    {&enemy_fighter_states, "enemies"},
};

}  // namespace

// Returns a pointer into the constant table, so it stays valid for the whole run.
const behaviour_think* behaviour_of(entity_think_fn think) {
    if (!think) return nullptr;
    for (const behaviour_think& b : behaviour_thinks)
        if (b.think == think) return &b;
    return nullptr;
}

// A record with exists cleared reads ACTIVITY_NONE even if its think is still set.
entity_activity entity_activity_of(const game_entity* entity) {
    if (!entity || !entity->exists) return ACTIVITY_NONE;
    const behaviour_think* b = behaviour_of(entity->think);
    return b ? b->activity : ACTIVITY_NONE;
}

bool entity_is_down(const game_entity* entity) {
    const entity_activity a = entity_activity_of(entity);
    return a == ACTIVITY_FALLING || a == ACTIVITY_LYING || a == ACTIVITY_RISING;
}

// Worked example: player_think is index 0 and gives 1; enemy_think is index 12 and gives 13.
int behaviour_think_number(entity_think_fn think) {
    if (!think) return 0;
    for (int i = 0; i < BEHAVIOUR_THINKS; ++i)
        if (behaviour_thinks[i].think == think) return i + 1;
    return -1;
}

int behaviour_damage_number(entity_damage_fn handler) {
    if (!handler) return 0;
    for (int i = 0; i < static_cast<int>(sizeof DAMAGE_HANDLERS / sizeof DAMAGE_HANDLERS[0]); ++i)
        if (DAMAGE_HANDLERS[i].handler == handler) return i + 1;
    return -1;
}

int behaviour_family_number(const fighter_states* family) {
    if (!family) return 0;
    for (int i = 0; i < static_cast<int>(sizeof FAMILIES / sizeof FAMILIES[0]); ++i)
        if (FAMILIES[i].family == family) return i + 1;
    return -1;
}

const char* behaviour_damage_name(entity_damage_fn handler) {
    const int n = behaviour_damage_number(handler);
    // n - 1 is only used when n > 0, which means a match was found, so the index is in range.
    return n == 0 ? "none" : n < 0 ? "?" : DAMAGE_HANDLERS[n - 1].name;
}

const char* behaviour_family_name(const fighter_states* family) {
    const int n = behaviour_family_number(family);
    return n == 0 ? "none" : n < 0 ? "?" : FAMILIES[n - 1].name;
}
