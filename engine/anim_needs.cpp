#include "engine/anim_needs.h"

#include <strings.h>

#include <initializer_list>
#include <span>

#include "data/model.h"
#include "engine/items.h"

namespace {

// The animations each kind of model is made to play without being asked
// whether it has them. Everything else its behaviours start only when the
// model has it (the grab attacks, the jump attacks, the specials, the
// landing, an enemy's attacks, throws and grabs).

// Spawning plays idle: every model needs it.
constexpr int IDLE_ONLY[] = {ANIM_IDLE};
// Fighters: standing, walking and jumping (a lost life drops the fighter
// back in jumping); pain, fall and rise when hit; the pick-up when attack is
// pressed next to an item; the grab when walking into someone and the throw
// when attack is pressed with back while holding.
constexpr int PLAYER_NEEDS[] = {ANIM_IDLE, ANIM_WALK, ANIM_JUMP, ANIM_PAIN, ANIM_FALL,
                                ANIM_RISE, ANIM_GET,  ANIM_GRAB, ANIM_THROW};
// A fighter with attack1 reaches attack2 and attack3 by a chain of hits.
constexpr int PLAYER_CHAIN_NEEDS[] = {ANIM_ATTACK2, ANIM_ATTACK3};
// Enemies on foot: standing and wandering (walking, also backing off after
// an attack), pain when hit or held, the fall when knocked down, thrown or
// dropped in defeated, and rising again.
constexpr int ON_FOOT_NEEDS[] = {ANIM_IDLE, ANIM_WALK, ANIM_PAIN, ANIM_FALL, ANIM_RISE};
// Bikers ride in idle; the blow that throws the rider off leaves the bike
// rolling on in pain.
constexpr int BIKER_NEEDS[] = {ANIM_IDLE, ANIM_PAIN};
// Obstacles stand in idle and fly off in their fall once broken.
constexpr int OBSTACLE_NEEDS[] = {ANIM_IDLE, ANIM_FALL};

// The models the engine spawns itself by name: projectiles, steam and the
// hit flash play their first animation and take no other states, whatever
// their type (a knife's type only says whom it hurts).
bool spawned_by_name(const model_def* model) {
    for (const char* name : {KNIFE_MODEL, SHOT_MODEL, STAR_MODEL, STEAM_MODEL, FLASH_MODEL})
        if (strcasecmp(model->name, name) == 0) return true;
    return false;
}

// The needs of the model's own type (and subtype).
std::span<const int> type_needs(const model_def* model) {
    switch (model->type) {
    case MODEL_TYPE_PLAYER: return PLAYER_NEEDS;
    case MODEL_TYPE_ENEMY:
        if (model->subtype == MODEL_SUBTYPE_BIKER) return BIKER_NEEDS;
        return ON_FOOT_NEEDS;
    case MODEL_TYPE_OBSTACLE: return OBSTACLE_NEEDS;
    default: return IDLE_ONLY;  // items, steamers, walkers and decoration
    }
}

// The first of slots the model lacks, or -1.
int first_missing(const model_def* model, std::span<const int> slots) {
    for (int slot : slots)
        if (!model->anim[slot]) return slot;
    return -1;
}

}  // namespace

int model_missing_anim(const model_def* model) {
    if (!model) return -1;
    if (spawned_by_name(model)) return first_missing(model, IDLE_ONLY);
    int slot = first_missing(model, type_needs(model));
    if (slot < 0 && model->type == MODEL_TYPE_PLAYER && model->anim[ANIM_ATTACK1])
        slot = first_missing(model, PLAYER_CHAIN_NEEDS);
    // The rider a biker throws off falls, lies, rises and fights on as an
    // enemy on foot, whatever its own type says.
    if (slot < 0 && strcasecmp(model->name, RIDER_MODEL) == 0) slot = first_missing(model, ON_FOOT_NEEDS);
    return slot;
}
