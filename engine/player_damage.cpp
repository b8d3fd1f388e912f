// The fighter getting hurt: the hit handler, pain, knock-down flights with
// the landing (recovery, landing damage, bounce), rising, lying dead and
// the loss of a life with the respawn or the continue countdown.
#include "engine/player.h"

#include "core/game_clock.h"
#include "data/level.h"
#include "data/model.h"
#include "engine/entity.h"
#include "engine/level_state.h"
#include "engine/tick.h"
#include "input/control.h"
#include "sound/mixer.h"

namespace {

constexpr float BLAST_FLIGHT_SPEED = 2.5f;  // knocked back while flying, per think
constexpr float KNOCK_FLIGHT_SPEED = 1.0f;
constexpr float HARD_LANDING_SPEED = -2.0f; // landing faster than this bounces
constexpr int LANDING_QUAKE = 4;
constexpr int BOUNCE_QUAKE = 2;
constexpr float RESPAWN_X_LEFTWARD = 290.0f;  // from the view's left edge
constexpr float RESPAWN_X = 20.0f;
constexpr float RESPAWN_Z = 186.0f;
constexpr float RESPAWN_ALTITUDE = 300.0f;    // drops in from above the view

// Getting and attacking both stop when something interrupts the fighter:
// a pick-up cut short must not leave it waiting for the get animation.
void interrupt(game_entity* self) {
    self->attacking = 0;
    self->getting = 0;
}

}  // namespace

void player_take_damage(game_entity* attacker, int damage, int drop, int kind) {
    game_entity* self = entity_self;
    if (!attacker) attacker = self;
    interrupt(self);
    self->jumping = 0;
    if (self->altitude < DEAD_ALTITUDE) {
        player_lose_life();  // fell into a hole
        return;
    }
    if (attacker != self->link || drop) entity_unlink(self);
    if (attacker != self) player_slot_of(self)->opponent = attacker;
    self->invincible_until = game_time + PLAYER_INVINCIBLE_TICKS;
    self->facing = self->x < attacker->x ? 1 : 0;
    self->x_speed = -self->x_speed;
    // Players hurt each other, and themselves, half as much.
    if (attacker->type & MODEL_TYPE_PLAYER) damage /= 2;
    self->health -= damage;
    if (kind == ATTACK_BLAST) {
        self->projectile = 1;  // sent flying, hitting others on the way
        drop = 1;
    }
    if (drop || self->health <= 0 || entity_in_air(self)) {
        entity_toss(self, PLAYER_KNOCKDOWN_SPEED);
        entity_restart_anim(self, ANIM_FALL);
        self->landing_damage = 0;
        self->think = player_fall_think;
    } else {
        entity_restart_anim(self, ANIM_PAIN);
        self->think = player_pain_think;
    }
}

void player_pain_think() {
    game_entity* self = entity_self;
    if (player_try_special()) return;
    if (self->anim_step != 0) return;
    if (self->link) {
        // Still held by an enemy.
        entity_set_anim(self, ANIM_PAIN);
        self->think = player_held_think;
    } else {
        entity_set_anim(self, ANIM_IDLE);
        self->think = player_think;
    }
}

void player_fall_think() {
    game_entity* self = entity_self;
    if (entity_in_air(self)) {
        // Flying away from the side it faces.
        const float speed = self->projectile ? BLAST_FLIGHT_SPEED : KNOCK_FLIGHT_SPEED;
        player_move(self->facing ? -speed : speed, 0);
        return;
    }
    if (self->projectile) {
        // Thrown or blasted: up and jump held on landing turn it into a
        // recovery; otherwise the landing hurts and shakes the screen. The
        // dead never recover.
        self->projectile = 0;
        player_slot* slot = player_slot_of(self);
        const uint32_t recover = GAME_KEY_UP | GAME_KEY_JUMP;
        if ((slot->keys & recover) == recover && self->health > 0) {
            slot->presses &= ~recover;
            if (self->model->anim[ANIM_LAND]) {
                entity_set_anim(self, ANIM_LAND);
                self->think = player_land_think;
                self->facing = !self->facing;
            } else {
                entity_set_anim(self, ANIM_IDLE);
                self->think = player_think;
            }
            return;
        }
        self->health -= self->landing_damage;
        self->landing_damage = 0;
        quake_start(LANDING_QUAKE);
    }
    if (self->toss_speed < HARD_LANDING_SPEED) {
        quake_start(BOUNCE_QUAKE);
        entity_play_sample(global_samples.fall);
        entity_toss(self, PLAYER_BOUNCE_SPEED);
        return;
    }
    if (self->health > 0) {
        self->think = player_rise_think;
        entity_set_anim(self, ANIM_RISE);
    } else {
        self->think = player_dead_think;
        self->blink = 1;
        self->state_timer = game_time + PLAYER_DEAD_TICKS;
    }
}

void player_land_think() {
    game_entity* self = entity_self;
    if (self->anim_step != 0) return;
    entity_set_anim(self, ANIM_IDLE);
    self->think = player_think;
}

void player_rise_think() {
    game_entity* self = entity_self;
    if (self->anim_step != 0) return;
    self->invincible_until = game_time + PLAYER_INVINCIBLE_TICKS;
    self->think = player_think;
    entity_set_anim(self, ANIM_IDLE);
    player_think();
}

void player_dead_think() {
    if (game_time >= entity_self->state_timer) player_lose_life();
}

void player_lose_life() {
    game_entity* self = entity_self;
    player_slot* slot = player_slot_of(self);
    --slot->lives;
    if (slot->lives > 0) {
        // Back at once, dropping in at the view's entering side.
        entity_unlink(self);
        self->blink = 0;
        const level_def* level = level_current();
        if (level && level->direction == LEVEL_LEFT) {
            self->x = level_play.scroll_x + RESPAWN_X_LEFTWARD;
            self->facing = 0;
        } else {
            self->x = level_play.scroll_x + RESPAWN_X;
            self->facing = 1;
        }
        self->z = RESPAWN_Z;
        self->altitude = RESPAWN_ALTITUDE;
        self->base = 0;
        self->x_speed = 0;  // straight down, whatever it was doing
        self->toss_speed = 0;
        self->jumping = 1;
        interrupt(self);
        self->projectile = 0;
        self->health = self->max_health;
        entity_set_anim(self, ANIM_JUMP);
        self->think = player_jump_think;
        fighters_knock_down();
        level_play.level_time = LEVEL_START_TIME;
        return;
    }
    const int other = (self->player & 1) ^ 1;
    entity_free(self);
    if (player_slots[other].entity) return;
    // Nobody plays on: a short countdown in which a player with credits
    // may still join.
    level_play.level_time = level_play.credits > 0 ? LEVEL_CONTINUE_TICKS : LEVEL_CONTINUE_NO_CREDIT_TICKS;
}
