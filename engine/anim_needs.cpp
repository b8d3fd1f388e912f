#include "engine/anim_needs.h"

#include <strings.h>

#include <initializer_list>

#include "data/model.h"
#include "engine/enemy.h"
#include "engine/items.h"

namespace {

// The models the engine spawns itself by name: projectiles, steam and the
// hit flash play their first animation and take no enemy states, whatever
// their type (a knife's type only says whom it hurts).
bool spawned_by_name(const model_def* model) {
    for (const char* name : {KNIFE_MODEL, SHOT_MODEL, STAR_MODEL, STEAM_MODEL, FLASH_MODEL})
        if (strcasecmp(model->name, name) == 0) return true;
    return false;
}

}  // namespace

int model_missing_anim(const model_def* model) {
    if (!model) return -1;
    if (spawned_by_name(model)) return model->anim[ANIM_IDLE] ? -1 : ANIM_IDLE;
    if (model->type == MODEL_TYPE_ENEMY) return enemy_model_missing_anim(model);
    if (model->type == MODEL_TYPE_PLAYER) {
        // Standing, walking, jumping and being hit are always reached;
        // walking into someone grabs, and back plus attack throws; an attack
        // press next to an item picks it up; a chain of hits reaches attack2
        // and attack3 once there is an attack1.
        static constexpr int needs[] = {ANIM_IDLE, ANIM_WALK, ANIM_JUMP, ANIM_PAIN, ANIM_FALL,
                                        ANIM_RISE, ANIM_GET,  ANIM_GRAB, ANIM_THROW};
        for (int slot : needs)
            if (!model->anim[slot]) return slot;
        if (model->anim[ANIM_ATTACK1]) {
            if (!model->anim[ANIM_ATTACK2]) return ANIM_ATTACK2;
            if (!model->anim[ANIM_ATTACK3]) return ANIM_ATTACK3;
        }
        return -1;
    }
    return model->anim[ANIM_IDLE] ? -1 : ANIM_IDLE;
}
