// The fighter standing, walking, attacking and jumping: player_think reads
// every control, player_move walks (and grabs by walking into someone),
// jumps and jump attacks, and the special move with its cost.
#include "engine/player.h"

#include "core/game_clock.h"
#include "data/level.h"
#include "data/model.h"
#include "data/script.h"
#include "engine/entity.h"
#include "engine/in_view.h"
#include "engine/items.h"
#include "engine/level_state.h"
#include "engine/tick.h"
#include "input/control.h"
#include "sound/mixer.h"

namespace {

constexpr float VIEW_MARGIN = 10.0f;         // a fighter stays this far inside the view
constexpr float BLOCKED_END_MARGIN = 30.0f;  // a blocked level's slanted right end
constexpr float AIR_ATTACK_DRIFT = 1.0f;     // an attack in the air drifts this far a tick
constexpr uint32_t ITEM_VANISH_TICKS = 600;  // a picked-up item is freed after this
constexpr float ITEM_PARKED_Z = 100000.0f;   // out of the play band: no more pick-ups

bool has_anim(const game_entity* e, int slot) {
    return e->model->anim[slot] != nullptr;
}

// Double tap: counts repeated taps of one direction within the window.
void note_tap(game_entity* self, player_slot* slot, uint32_t key) {
    slot->presses &= ~key;
    if (game_time < self->tap_until && static_cast<uint32_t>(self->tap_key) == key)
        ++self->tap_count;
    else
        self->tap_count = 0;
    self->tap_key = static_cast<int32_t>(key);
    self->tap_until = game_time + PLAYER_TAP_TICKS;
}

// The item under the fighter is taken: score, health, time or a life. 1
// when there was one.
int pick_up(game_entity* self, player_slot* slot) {
    game_entity* item = entity_find_near(self, MODEL_TYPE_ITEM, self->x, self->z);
    if (!item) return 0;
    slot->opponent = item;
    const model_def* kind = item->model;
    if (kind->score != 0) {
        player_add_score(self->player, static_cast<uint32_t>(kind->score));
        entity_play_sample(global_samples.money);
    } else if (item->health != 0) {
        // The item's own health: the model's, or what the level gave it.
        self->health += item->health;
        if (self->health > self->model->health) self->health = self->model->health;
        item->health = 0;
        entity_play_sample(global_samples.get);
    } else if (script_word_is(kind->name, TIME_ITEM_NAME)) {
        level_play.level_time = LEVEL_START_TIME;
        entity_play_sample(global_samples.money);
    } else {
        ++slot->lives;
        entity_play_sample(global_samples.one_up);
    }
    item->think = entity_vanish_think;
    item->next_think_tick = game_time + ITEM_VANISH_TICKS;
    item->z = ITEM_PARKED_Z;
    self->getting = 1;
    entity_set_anim(self, ANIM_GET);
    return 1;
}

// A press of attack: the dash attack after a double tap, a pick-up, or the
// next attack of the combo chain.
void attack_pressed(game_entity* self, player_slot* slot) {
    slot->presses &= ~GAME_KEY_ATTACK;
    self->state_timer = game_time;  // a charge may start here
    if (game_time < self->tap_until && self->tap_count > 0) {
        self->combo_count = 0;
        if (has_anim(self, ANIM_FREESPECIAL)) {
            slot->presses &= ~GAME_KEY_SPECIAL;
            self->attacking = 1;
            entity_set_anim(self, ANIM_FREESPECIAL);
        } else {
            player_start_jump(2);  // a running jump
        }
        return;
    }
    if (slot->keys & GAME_KEY_LEFT)
        self->facing = 0;
    else if (slot->keys & GAME_KEY_RIGHT)
        self->facing = 1;
    if (pick_up(self, slot)) return;
    self->attacking = 1;
    if (game_time < self->combo_until)
        ++self->combo_count;
    else
        self->combo_count = 0;
    if (!has_anim(self, ANIM_ATTACK1)) {
        self->combo_count = 0;
        player_start_jump(1);
        return;
    }
    if (self->combo_count < 2) {
        entity_set_anim(self, ANIM_ATTACK1);
    } else if (self->combo_count == 2) {
        entity_set_anim(self, ANIM_ATTACK2);
    } else {
        self->combo_count = 0;
        entity_set_anim(self, ANIM_ATTACK3);
    }
    entity_play_sample(global_samples.punch);
}

}  // namespace

player_slot* player_slot_of(const game_entity* fighter) {
    return &player_slots[fighter->player & 1];
}

const fighter_states player_fighter_states = {player_held_think, player_fall_think, nullptr};

void player_think() {
    game_entity* self = entity_self;
    if (level_play.level_over) return;
    player_slot* slot = player_slot_of(self);

    if (slot->presses & GAME_KEY_LEFT)
        note_tap(self, slot, GAME_KEY_LEFT);
    else if (slot->presses & GAME_KEY_RIGHT)
        note_tap(self, slot, GAME_KEY_RIGHT);

    if (self->frame != self->frame_seen && self->frame == self->anim->jumpframe)
        entity_toss(self, PLAYER_JUMPFRAME_LIFT);
    self->frame_seen = self->frame;

    if (self->attacking) {
        if (entity_in_air(self)) {
            // An attack lifted by its jump frame drifts forward every tick.
            player_move(self->facing ? AIR_ATTACK_DRIFT : -AIR_ATTACK_DRIFT, 0);
            self->next_think_tick = game_time + 1;
        }
        self->attacking = self->anim_step;
        if (self->attacking) return;
        entity_set_anim(self, ANIM_IDLE);
    }
    if (self->getting) {
        self->getting = self->anim_step;
        if (self->getting) return;
        entity_set_anim(self, ANIM_IDLE);
    }
    if (player_try_special()) return;

    // Charge release: attack held long enough and let go.
    if (!(slot->keys & GAME_KEY_ATTACK)) {
        if (self->state_timer != 0 && self->state_timer + PLAYER_CHARGE_TICKS < game_time &&
            has_anim(self, ANIM_ATTACK3)) {
            self->attacking = 1;
            self->combo_count = 0;
            entity_set_anim(self, ANIM_ATTACK3);
            entity_play_sample(global_samples.punch);
            self->state_timer = 0;
            return;
        }
        self->state_timer = 0;
    }

    if (slot->presses & GAME_KEY_ATTACK) {
        attack_pressed(self, slot);
        return;
    }
    if (slot->presses & GAME_KEY_JUMP) {
        slot->presses &= ~GAME_KEY_JUMP;
        player_start_jump(1);
        return;
    }

    const float speed = self->model->speed;
    int moved = 0;
    if (slot->keys & GAME_KEY_UP)
        moved = player_move(0, -speed / 2);
    else if (slot->keys & GAME_KEY_DOWN)
        moved = player_move(0, speed / 2);
    if (self->link) return;  // a grab started
    if (slot->keys & GAME_KEY_LEFT) {
        self->facing = 0;
        moved = player_move(-speed, 0);
    } else if (slot->keys & GAME_KEY_RIGHT) {
        self->facing = 1;
        moved = player_move(speed, 0);
    }
    if (self->link) return;
    entity_set_anim(self, moved == 1 ? ANIM_WALK : ANIM_IDLE);
}

int player_move(float dx, float dz) {
    game_entity* self = entity_self;
    if (self->health <= 0 || self->base < 0) {
        // Dying, or falling into a hole: nothing holds it.
        self->x += dx;
        self->z += dz;
        return 1;
    }
    if (dx != 0) {
        const game_entity* o =
            entity_find_near(self, MODEL_TYPE_OBSTACLE, self->x + PLAYER_OBSTACLE_LOOKAHEAD * dx, self->z);
        if (o && ((dx > 0 && self->x < o->x) || (dx < 0 && o->x < self->x))) dx = 0;
    }
    if (dz != 0) {
        const game_entity* o =
            entity_find_near(self, MODEL_TYPE_OBSTACLE, self->x, self->z + PLAYER_OBSTACLE_LOOKAHEAD * dz);
        if (o && ((dz > 0 && self->z < o->z) || (dz < 0 && o->z < self->z))) dz = 0;
    }
    // On a level that keeps fights in view a walk (a jump too, not a flight
    // from a blow or a throw) takes the body no farther out of the view.
    if (self->think != player_fall_think) dx = view_walk_step(self, dx);

    if (!entity_in_air(self) && !self->jumping) {
        game_entity* t = entity_find_near(self, TYPE_MASK_FIGHTERS, self->x + dx, self->z + dz);
        // Only the living can be held: a dead body must go on to vanish or
        // to lose its life.
        if (t && !entity_in_air(t) && t->no_grab == 0 && t->health > 0) {
            const float mid_z = (self->z + t->z) / 2;
            t->z = mid_z;
            self->z = mid_z + 1;  // the grabber is drawn in front
            const float mid_x = (self->x + t->x) / 2;
            if (self->x < t->x) {
                self->x = mid_x - GRAB_DISTANCE;
                t->x = mid_x + GRAB_DISTANCE;
                self->facing = 1;
            } else {
                self->x = mid_x + GRAB_DISTANCE;
                t->x = mid_x - GRAB_DISTANCE;
                self->facing = 0;
            }
            entity_link(self, t);
            player_slot_of(self)->opponent = t;
            t->attacking = 0;
            t->getting = 0;
            self->combo_count = 0;
            self->think = player_grab_think;
            // Holding back lets go only after the full time, whichever way
            // the fighter was walking when it grabbed.
            self->release_at = game_time + PLAYER_RELEASE_TICKS;
            t->think = t->states ? t->states->held : nullptr;
            if (t->type & MODEL_TYPE_ENEMY) {
                t->player = self->player;
                t->state_timer = game_time + GRAB_HOLD_TICKS;
            } else {
                player_slot_of(t)->opponent = self;
            }
            entity_set_anim(t, ANIM_PAIN);
            entity_set_anim(self, ANIM_GRAB);
            return 0;
        }
    }

    self->x += dx;
    self->z += dz;
    if (self->z < FLOOR_FAR_Z) self->z = FLOOR_FAR_Z;
    if (self->z > FLOOR_NEAR_Z) self->z = FLOOR_NEAR_Z;
    const float left = level_play.scroll_x + VIEW_MARGIN;
    const float right = level_play.scroll_x + (static_cast<float>(VIEW_WIDTH) - VIEW_MARGIN);
    if (self->x < left) self->x = left;
    if (self->x > right) self->x = right;
    const level_def* level = level_current();
    if (level && level->blocked) {
        const float end = static_cast<float>(level->width) - BLOCKED_END_MARGIN - (FLOOR_NEAR_Z - self->z);
        if (self->x > end) self->x = end;
    }
    return 1;
}

void player_walk_limits(const game_entity* fighter, float* left, float* right) {
    // The margin player_move holds every move in, then the body's room.
    *left = level_play.scroll_x + VIEW_MARGIN;
    *right = level_play.scroll_x + (static_cast<float>(VIEW_WIDTH) - VIEW_MARGIN);
    float body_left = 0, body_right = 0;
    if (!level_keeps_in_view() || !entity_standing_span(fighter, &body_left, &body_right)) return;
    // The whole body inside the view, where that asks for more than the margin.
    const float body_min = level_play.scroll_x - body_left;
    const float body_max = level_play.scroll_x + static_cast<float>(VIEW_WIDTH) - body_right;
    if (body_min > *left) *left = body_min;
    if (body_max < *right) *right = body_max;
}

void player_start_jump(int v) {
    game_entity* self = entity_self;
    const player_slot* slot = player_slot_of(self);
    entity_play_sample(global_samples.jump);
    self->jumping = 1;
    self->attacking = 1;  // the jump animation's attack frames hit
    entity_set_anim(self, ANIM_JUMP);
    entity_toss(self, PLAYER_JUMP_SPEED);
    const float speed = static_cast<float>(v);
    if (slot->keys & GAME_KEY_LEFT)
        self->x_speed = -speed;
    else if (slot->keys & GAME_KEY_RIGHT)
        self->x_speed = speed;
    else
        self->x_speed = 0;
    self->think = player_jump_think;
}

void player_jump_think() {
    game_entity* self = entity_self;
    player_slot* slot = player_slot_of(self);
    player_move(self->x_speed, 0);
    if (slot->presses & GAME_KEY_ATTACK) {
        slot->presses &= ~GAME_KEY_ATTACK;
        self->attacking = 1;
        if ((slot->presses & GAME_KEY_DOWN) && has_anim(self, ANIM_JUMPATTACK2))
            entity_set_anim(self, ANIM_JUMPATTACK2);
        else if (has_anim(self, ANIM_JUMPATTACK))
            entity_set_anim(self, ANIM_JUMPATTACK);
    }
    if (!entity_in_air(self)) {
        self->toss_speed = 0;
        self->altitude = self->base;
        self->jumping = 0;
        self->attacking = 0;
        entity_set_anim(self, ANIM_IDLE);
        self->think = player_think;
        self->state_timer = 0;
    }
}

int player_try_special() {
    game_entity* self = entity_self;
    player_slot* slot = player_slot_of(self);
    if (!(slot->presses & GAME_KEY_SPECIAL) || self->health <= PLAYER_SPECIAL_COST || !has_anim(self, ANIM_SPECIAL))
        return 0;
    slot->presses &= ~GAME_KEY_SPECIAL;
    entity_unlink(self);  // breaks any hold, either way
    self->health -= PLAYER_SPECIAL_COST;
    self->attacking = 1;
    self->combo_count = 0;
    self->think = player_think;
    entity_set_anim(self, ANIM_SPECIAL);
    return 1;
}
