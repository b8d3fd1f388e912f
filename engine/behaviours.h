#pragma once
// Every behaviour of the object engine in one table. An entity stores its
// state as functions (its think, its hit handler, its fighter family); this
// table gives each a number, a name and what an entity in it is doing. The
// autoplay reads what entities are doing from it, and the game state's
// checksum and the sync test name behaviours by it, the same way on every
// machine (a function's address differs from one process to the next).

#include <cstdint>

#include "engine/entity.h"

// What an entity in a state is doing, as another entity sees it.
enum entity_activity : int32_t {
    ACTIVITY_NONE = 0,   // no behaviour: a carried item, a thing that only animates
    ACTIVITY_STANDING,   // standing or walking of its own will, deciding what to do
    ACTIVITY_ENTERING,   // dropping into the level
    ACTIVITY_PREPARING,  // standing still before an attack
    ACTIVITY_ATTACKING,  // playing an attack (on the ground)
    ACTIVITY_RETREATING, // backing off after an attack
    ACTIVITY_JUMPING,    // in a jump or a jump attack
    ACTIVITY_GRABBING,   // holding someone, or striking the one held
    ACTIVITY_THROWING,   // throwing the one it held
    ACTIVITY_HELD,       // held by someone
    ACTIVITY_PAIN,       // reeling from a blow
    ACTIVITY_FALLING,    // knocked down or thrown, flying and landing
    ACTIVITY_LYING,      // on the floor after a fall
    ACTIVITY_RISING,     // getting up
    ACTIVITY_DEAD,       // a body about to vanish or lose its life
    ACTIVITY_RIDING,     // a biker riding through
    ACTIVITY_ROLLING,    // a riderless bike rolling off
    ACTIVITY_PASSING,    // a walker passing through
    ACTIVITY_FLYING,     // a knife, a shot, a star
    ACTIVITY_STEAMING,   // a steamer and its steam
    ACTIVITY_BROKEN,     // an obstacle broken in flight
    ACTIVITY_VANISHING,  // blinking until freed
};

struct behaviour_think {
    entity_think_fn think;
    const char* name;  // the function's name, e.g. "enemy_fall_think"
    entity_activity activity;
};

constexpr int BEHAVIOUR_THINKS = 34;
// Every think the engine's rules store, in a fixed order.
extern const behaviour_think behaviour_thinks[BEHAVIOUR_THINKS];

// The think's entry, or nullptr for nullptr and for a function outside the
// table.
const behaviour_think* behaviour_of(entity_think_fn think);
// What the entity is doing: its think's activity; ACTIVITY_NONE for nullptr,
// a free record or a think outside the table.
entity_activity entity_activity_of(const game_entity* entity);
// True for an entity on the floor after a fall, falling or rising (a lying
// enemy cannot be grabbed and hits pass it by until it stands).
bool entity_is_down(const game_entity* entity);

// Numbers that stand for a behaviour the same way on every machine: the
// think's index in behaviour_thinks, the hit handler's and the fighter
// family's in their own fixed lists, each with 0 for nullptr. -1 for a
// function or table outside the lists.
int behaviour_think_number(entity_think_fn think);
int behaviour_damage_number(entity_damage_fn handler);
int behaviour_family_number(const fighter_states* family);
// The name of a hit handler ("enemy_take_damage"), of a family
// ("players", "enemies"), "none" for nullptr, "?" outside the lists.
const char* behaviour_damage_name(entity_damage_fn handler);
const char* behaviour_family_name(const fighter_states* family);
