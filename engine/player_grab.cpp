// Grabs: holding someone after walking into them, the grab attacks and the
// finisher, the throw over the back, and the fighter being held.
#include "engine/player.h"

#include "core/game_clock.h"
#include "data/model.h"
#include "engine/entity.h"
#include "engine/tick.h"
#include "input/control.h"

namespace {

constexpr int GRAB_ATTACKS_BEFORE_FINISHER = 3;  // the third grab attack lets go

bool has_anim(const game_entity* e, int slot) {
    return e->model->anim[slot] != nullptr;
}

// The closing blow of a grab: grabattack2, else attack3, else a plain jump
// for a model that has neither. The caller has let go already.
void finisher_blow(game_entity* self) {
    if (has_anim(self, ANIM_GRABATTACK2))
        entity_set_anim(self, ANIM_GRABATTACK2);
    else if (has_anim(self, ANIM_ATTACK3))
        entity_set_anim(self, ANIM_ATTACK3);
    else
        player_start_jump(1);
}

// Throws the held t over the fighter's back.
void throw_partner(game_entity* self, game_entity* t) {
    entity_toss(t, PLAYER_JUMP_SPEED);
    t->facing = self->facing;  // it flies backwards, over the thrower
    t->projectile = 1;
    t->think = t->states ? t->states->fall : nullptr;
    t->landing_damage = t->type & MODEL_TYPE_ENEMY ? ENEMY_THROW_LANDING_DAMAGE : PLAYER_THROW_LANDING_DAMAGE;
    entity_set_anim(t, ANIM_FALL);
    entity_unlink(self);
    entity_set_anim(self, ANIM_THROW);
    self->think = player_throw_think;
}

}  // namespace

void player_grab_think() {
    game_entity* self = entity_self;
    game_entity* t = self->link;
    if (player_try_special()) return;
    if (!self->link) {
        self->think = player_think;
        return;
    }
    player_slot* slot = player_slot_of(self);
    const bool back = (slot->keys & (self->facing ? GAME_KEY_LEFT : GAME_KEY_RIGHT)) != 0;
    if (back) {
        if (self->release_at < game_time) {
            entity_unlink(self);
            self->think = player_think;
        }
    } else {
        self->release_at = game_time + PLAYER_RELEASE_TICKS;
    }

    if ((slot->presses & GAME_KEY_ATTACK) && back) {
        slot->presses &= ~GAME_KEY_ATTACK;
        throw_partner(self, t);
    } else if ((slot->presses & GAME_KEY_ATTACK) && has_anim(self, ANIM_GRABATTACK)) {
        slot->presses &= ~GAME_KEY_ATTACK;
        self->attacking = 1;
        if (++self->combo_count < GRAB_ATTACKS_BEFORE_FINISHER) {
            entity_set_anim(self, ANIM_GRABATTACK);
            self->think = player_grab_attack_think;
        } else {
            self->think = player_think;
            entity_unlink(self);
            self->combo_count = 0;
            finisher_blow(self);
        }
    } else if (slot->presses & (GAME_KEY_ATTACK | GAME_KEY_JUMP)) {
        slot->presses &= ~(GAME_KEY_ATTACK | GAME_KEY_JUMP);
        self->attacking = 1;
        self->think = player_think;
        entity_unlink(self);
        self->combo_count = 0;
        finisher_blow(self);
    }
}

void player_grab_attack_think() {
    game_entity* self = entity_self;
    if (self->anim_step != 0) return;
    self->attacking = 0;
    if (self->link) {
        entity_set_anim(self, ANIM_GRAB);
        self->think = player_grab_think;
    } else {
        entity_set_anim(self, ANIM_IDLE);
        self->think = player_think;
    }
}

void player_throw_think() {
    game_entity* self = entity_self;
    if (self->anim_step != 0) return;
    entity_set_anim(self, ANIM_IDLE);
    self->think = player_think;
}

void player_held_think() {
    game_entity* self = entity_self;
    if (player_try_special()) return;
    if (self->link) return;
    entity_set_anim(self, ANIM_IDLE);
    self->think = player_think;
}
