#include "engine/enemy.h"

#include <cmath>

#include "core/game_clock.h"
#include "data/level.h"
#include "data/model.h"
#include "engine/entity.h"
#include "engine/hit_credit.h"
#include "engine/in_view.h"
#include "engine/items.h"
#include "engine/level_state.h"
#include "engine/tick.h"
#include "sound/mixer.h"
#include "sound/random.h"

namespace {

constexpr float UPPER_MIN = 10.0f;     // uppercut a jumping target between these distances
constexpr float UPPER_MAX = 120.0f;
constexpr float JUMP_ATTACK_MIN = 150.0f;  // jump in from between these distances
constexpr float JUMP_ATTACK_MAX = 200.0f;
constexpr float JUMP_ATTACK_SPEED = 1.3f;
constexpr float JUMP_ATTACK_TOSS = 3.5f;
constexpr float JUMPFRAME_TOSS = 4.0f;
constexpr float RETREAT_DISTANCE = 80.0f;        // after an attack, backs off when this near
constexpr float STAR_REACH = 56.0f;              // stars leave the hand this far ahead
constexpr float STAR_HEIGHT = 67.0f;             // and this high above the thrower
constexpr float HOLE_LOOKAHEAD = 5.0f;           // steps ahead tested for holes
constexpr float OBSTACLE_LOOKAHEAD = 2.0f;       // steps ahead tested for obstacles
constexpr float GRAB_DEPTH_STEP = 1.0f;          // the grabber stands this much nearer
constexpr float FALL_SPEED = 1.2f;               // knocked down: drift away from the blow
constexpr float FLIGHT_SPEED = 2.5f;             // thrown or blasted
constexpr float KNOCK_TOSS = 2.5f;               // plus up to 1 at random
constexpr float THROW_TOSS = 4.0f;
constexpr float BOUNCE_TOSS = 1.0f;
constexpr float BOUNCE_BELOW = -2.0f;            // lands faster than this: bounces
constexpr float HOLE_DEAD_ALTITUDE = -250.0f;
constexpr int LANDING_QUAKE = 4;
constexpr int BOUNCE_QUAKE = 2;
constexpr int KILL_ALL_DAMAGE = 1000000;
constexpr uint32_t RANDOM_ATTACK_BITS = 31;      // attack choice: a later one wins when below 10
constexpr uint32_t RANDOM_ATTACK_KEEP = 10;
constexpr uint32_t PREPARE_SPREAD = 20;          // 50 + 0..19 ticks before attacking

// Draws are taken unsigned: bounded values are the draw modulo a range or
// its low bits.
uint32_t draw() { return static_cast<uint32_t>(game_random()); }

bool has_anim(const game_entity* e, int slot) { return e->model && e->model->anim[slot]; }
const anim_def* model_anim(const game_entity* e, int slot) { return e->model ? e->model->anim[slot] : nullptr; }
bool anim_running(const game_entity* e) { return e->anim_step != 0; }
float model_speed(const game_entity* e) { return e->model ? e->model->speed : 0.0f; }

// dx is the target's x minus the enemy's; in front means on the side it faces.
bool in_front(const game_entity* self, float dx) { return self->facing ? dx > 0 : dx < 0; }

// The target lies in the attack's distance band on the side the enemy faces.
bool in_attack_range(const game_entity* self, int slot, const game_entity* t) {
    const anim_def* a = model_anim(self, slot);
    if (!a) return false;
    const float lo = static_cast<float>(a->range_min);
    const float hi = static_cast<float>(a->range_max);
    if (self->facing) return self->x + lo < t->x && t->x < self->x + hi;
    return self->x - hi < t->x && t->x < self->x - lo;
}

// An attack the enemy may start now: one that lets a missile fly only where
// it may fire (a level that keeps fights in view: from inside the view).
bool may_use(const game_entity* self, int slot) {
    return !enemy_attack_fires(model_anim(self, slot), slot) || entity_may_fire(self);
}

// The target is in range of an attack the enemy may start now.
bool in_usable_range(const game_entity* self, int slot, const game_entity* t) {
    return in_attack_range(self, slot, t) && may_use(self, slot);
}

// A missile leaves the enemy's hand: counted for the level's figures, unless
// the enemy may not fire from where it stands (then nothing flies).
bool release_missile(const game_entity* self) {
    if (!entity_may_fire(self)) return false;
    ++level_play.missiles;
    if (!entity_in_view(self)) ++level_play.missiles_unseen;
    return true;
}

// A walk of its own will: on a level that keeps fights in view, no farther
// out of the view than it is.
int walk(game_entity* self, float dx, float dz) { return enemy_move(view_walk_step(self, dx), dz); }

void face(game_entity* self, const game_entity* t) { self->facing = self->x < t->x ? 1 : 0; }

// Whole level pixels for the floor tests; far-off or broken values become
// a position no level has.
int floor_coord(float v) {
    if (!(v > -1.0e9f && v < 1.0e9f)) return v > 0 ? 1000000000 : -1000000000;
    return static_cast<int>(v);
}

// The slot of a fighter's player, or nullptr when its index is not 0 or 1.
player_slot* slot_of(const game_entity* fighter) {
    if (fighter->player < 0 || fighter->player >= PLAYER_COUNT) return nullptr;
    return &player_slots[fighter->player];
}

// Stands self and p side by side for a throw or grab: p at the mean depth
// with self one nearer, 18 pixels each side of the mean x, self facing p.
void align_for_grab(game_entity* self, game_entity* p) {
    const float m = (self->z + p->z) / 2;
    p->z = m;
    self->z = m + GRAB_DEPTH_STEP;
    const float c = (self->x + p->x) / 2;
    if (self->x < p->x) {
        self->x = c - GRAB_DISTANCE;
        p->x = c + GRAB_DISTANCE;
        self->facing = 1;
    } else {
        self->x = c + GRAB_DISTANCE;
        p->x = c - GRAB_DISTANCE;
        self->facing = 0;
    }
}

void throw_fighter(game_entity* self, game_entity* p) {
    align_for_grab(self, p);
    if (player_slot* s = slot_of(p)) s->opponent = self;
    p->attacking = 0;
    self->think = enemy_throw_think;
    entity_set_anim(self, ANIM_THROW);
    entity_unlink(self);
    entity_toss(p, THROW_TOSS);
    p->facing = self->facing;
    p->projectile = 1;
    p->think = p->states ? p->states->fall : nullptr;
    p->landing_damage = ENEMY_THROW_LANDING_DAMAGE;
    entity_set_anim(p, ANIM_FALL);
    entity_unlink(p);
}

void grab_fighter(game_entity* self, game_entity* p) {
    align_for_grab(self, p);
    p->facing = self->facing ? 0 : 1;
    if (player_slot* s = slot_of(p)) s->opponent = self;
    p->attacking = 0;
    self->think = enemy_grab_think;
    self->attacking = 1;
    entity_set_anim(self, ANIM_GRAB);
    entity_link(self, p);
    p->think = p->states ? p->states->held : nullptr;
    entity_set_anim(p, ANIM_PAIN);
}

void go_idle(game_entity* self) {
    entity_set_anim(self, ANIM_IDLE);
    self->think = enemy_think;
}

// Knocked off its feet: flies up and away with the fall animation.
void knock_down(game_entity* e) {
    entity_toss(e, KNOCK_TOSS + random_fraction(1));
    entity_restart_anim(e, ANIM_FALL);
    e->think = enemy_fall_think;
}

// An enemy that fights on foot: the hit handler is the enemies' own (bikers
// and riderless bikes have theirs, knives none).
bool on_foot(const game_entity* e) {
    return e->exists && e->type == MODEL_TYPE_ENEMY && e->take_damage == enemy_take_damage;
}

// The enemy's choice of the next attack once the wait before it is over;
// -1 when the target has left every attack's range.
int choose_attack(const game_entity* self, const game_entity* t) {
    bool c1 = in_usable_range(self, ANIM_ATTACK1, t);
    bool c2 = false, c3 = false;
    if (in_usable_range(self, ANIM_ATTACK2, t)) {
        c2 = true;
        if ((draw() & RANDOM_ATTACK_BITS) < RANDOM_ATTACK_KEEP) c1 = false;
    }
    if (in_usable_range(self, ANIM_ATTACK3, t)) {
        c3 = true;
        if ((draw() & RANDOM_ATTACK_BITS) < RANDOM_ATTACK_KEEP) c2 = false;
    }
    if (c1) return ANIM_ATTACK1;
    if (c2) return ANIM_ATTACK2;
    if (c3) return ANIM_ATTACK3;
    return -1;
}

// A new wander choice: approach, back off or stand, and drift in depth.
void wander(game_entity* self, float dx) {
    const float speed = model_speed(self);
    self->x_speed = 0;
    self->z_speed = 0;
    int moving = 0;
    const uint32_t r = draw() & 7;
    if (r < 3 || std::fabs(dx) > ENEMY_CHASE_DISTANCE) {
        self->x_speed = self->facing ? speed : -speed;
        moving = 1;
    } else if (r >= 5) {
        self->x_speed = self->facing ? -speed / 2 : speed / 2;
        moving = -1;
    }
    const uint32_t r2 = draw() & 7;
    if (r2 < 2) {
        self->z_speed = -speed / 2;
        moving |= 1;
    } else if (r2 >= 6) {
        self->z_speed = speed / 2;
        moving |= 1;
    }
    entity_set_anim(self, moving ? ANIM_WALK : ANIM_IDLE);
    self->state_timer = game_time + ENEMY_WANDER_TICKS;
}

}  // namespace

game_entity* enemy_pick_target() {
    game_entity* f0 = player_slots[0].entity;
    game_entity* f1 = player_slots[1].entity;
    if (!f0) return f1;
    if (!f1) return f0;
    const game_entity* self = entity_self;
    const float e0 = self->x - f0->x, e1 = self->x - f1->x;
    const float z0 = self->z - f0->z, z1 = self->z - f1->z;
    if ((e0 < 0 && 0 < e1) || (e1 < 0 && 0 < e0)) {
        // Between them: the one it faces.
        if (self->facing) return e0 < 0 ? f0 : f1;
        return e0 > 0 ? f0 : f1;
    }
    return std::fabs(e0) + std::fabs(z0) < std::fabs(e1) + std::fabs(z1) ? f0 : f1;
}

void enemy_enter_think() {
    game_entity* self = entity_self;
    if (entity_in_air(self)) return;
    self->think = enemy_think;
    if (self->health <= 0) entity_free(self);
}

void enemy_think() {
    game_entity* self = entity_self;
    const game_entity* t = enemy_pick_target();
    if (!t) return;
    face(self, t);
    if (self->anim && self->anim == model_anim(self, ANIM_WALK) && anim_running(self)) {
        const bool backwards = self->facing ? self->x_speed < 0 : self->x_speed > 0;
        self->anim_step = backwards ? -1 : 1;
    }
    const float dx = t->x - self->x;
    const float adx = std::fabs(dx);
    if (std::fabs(self->z - t->z) < ENEMY_DEPTH_RANGE) {
        if (t->jumping && has_anim(self, ANIM_UPPER) && UPPER_MIN < adx && adx < UPPER_MAX && in_front(self, dx)) {
            entity_set_anim(self, ANIM_UPPER);
            self->think = enemy_attack_think;
            return;
        }
        if (in_usable_range(self, ANIM_ATTACK1, t) || in_usable_range(self, ANIM_ATTACK2, t) ||
            in_usable_range(self, ANIM_ATTACK3, t)) {
            entity_set_anim(self, ANIM_IDLE);
            self->think = enemy_prepare_think;
            self->state_timer = game_time + ENEMY_PREPARE_TICKS + draw() % PREPARE_SPREAD;
            return;
        }
        const bool first = has_anim(self, ANIM_JUMPATTACK) && may_use(self, ANIM_JUMPATTACK);
        const bool second = has_anim(self, ANIM_JUMPATTACK2) && may_use(self, ANIM_JUMPATTACK2);
        if ((first || second) && JUMP_ATTACK_MIN < adx && adx < JUMP_ATTACK_MAX && in_front(self, dx)) {
            if (!first || (second && (draw() & 1))) {
                entity_set_anim(self, ANIM_JUMPATTACK2);
                self->x_speed = 0;
            } else {
                entity_set_anim(self, ANIM_JUMPATTACK);
                self->x_speed = self->facing ? JUMP_ATTACK_SPEED : -JUMP_ATTACK_SPEED;
            }
            self->think = enemy_jump_attack_think;
            self->attacking = 1;
            self->jumping = 1;
            entity_toss(self, JUMP_ATTACK_TOSS);
            return;
        }
    }
    if (self->state_timer < game_time) wander(self, dx);
    walk(self, self->x_speed, self->z_speed);
}

void enemy_prepare_think() {
    game_entity* self = entity_self;
    const game_entity* t = enemy_pick_target();
    if (!t) {
        self->think = enemy_think;
        return;
    }
    face(self, t);
    if (game_time < self->state_timer) return;
    const int attack = choose_attack(self, t);
    if (attack < 0) {
        self->think = enemy_think;
        return;
    }
    entity_set_anim(self, attack);
    self->think = enemy_attack_think;
}

void enemy_attack_think() {
    game_entity* self = entity_self;
    self->attacking = 1;
    if (self->anim && self->frame != self->frame_seen) {
        if (self->frame == self->anim->throwframe) {
            if (release_missile(self)) knife_throw(self->facing, self->x, self->z);
        } else if (self->frame == self->anim->shootframe) {
            if (release_missile(self)) shot_fire(self->facing, self->x, self->z);
        } else if (self->frame == self->anim->jumpframe)
            entity_toss(self, JUMPFRAME_TOSS);
        self->frame_seen = self->frame;
    }
    if (anim_running(self)) return;
    self->attacking = 0;
    self->x_speed = 0;
    self->z_speed = 0;
    const game_entity* t = enemy_pick_target();
    if (t && std::fabs(t->x - self->x) < RETREAT_DISTANCE && (draw() & 3) != 0) {
        entity_set_anim(self, ANIM_WALK);
        self->think = enemy_retreat_think;
    } else {
        go_idle(self);
    }
    self->state_timer = game_time + ENEMY_WANDER_TICKS;
}

void enemy_retreat_think() {
    game_entity* self = entity_self;
    if (const game_entity* t = enemy_pick_target()) {
        face(self, t);
        const float half = model_speed(self) / 2;
        self->x_speed = self->facing ? -half : half;
        if (walk(self, self->x_speed, 0)) return;
    }
    if (self->state_timer < game_time) self->think = enemy_think;
}

void enemy_jump_attack_think() {
    game_entity* self = entity_self;
    if (self->anim && self->frame != self->frame_seen && self->frame == self->anim->throwframe &&
        release_missile(self))
        stars_throw(self->facing, self->facing ? self->x + STAR_REACH : self->x - STAR_REACH, self->z,
                    self->altitude + STAR_HEIGHT);
    self->frame_seen = self->frame;
    self->x += self->x_speed;
    if (entity_in_air(self)) return;
    self->attacking = 0;
    self->jumping = 0;
    self->x_speed = 0;
    go_idle(self);
}

void enemy_throw_think() {
    game_entity* self = entity_self;
    if (!anim_running(self)) go_idle(self);
}

void enemy_grab_think() {
    game_entity* self = entity_self;
    if (anim_running(self)) return;
    entity_unlink(self);
    self->attacking = 0;
    go_idle(self);
}

void enemy_held_think() {
    game_entity* self = entity_self;
    if (game_time >= self->state_timer && has_anim(self, ANIM_SPECIAL)) {
        // Held too long: breaks free with its special.
        entity_unlink(self);
        entity_set_anim(self, ANIM_SPECIAL);
        self->attacking = 1;
        self->think = enemy_attack_think;
        return;
    }
    if (self->link) return;
    self->x_speed = 0;
    self->z_speed = 0;
    go_idle(self);
}

void enemy_pain_think() {
    game_entity* self = entity_self;
    if (anim_running(self)) return;
    if (self->link) {
        entity_set_anim(self, ANIM_PAIN);
        self->think = enemy_held_think;
    } else {
        go_idle(self);
    }
}

void enemy_fall_think() {
    game_entity* self = entity_self;
    const float drift = self->projectile ? FLIGHT_SPEED : FALL_SPEED;
    if (enemy_move(self->facing ? -drift : drift, 0)) return;
    if (entity_in_air(self)) {
        if (self->altitude < HOLE_DEAD_ALTITUDE && self->health <= 0) entity_free(self);
        return;
    }
    if (self->projectile) {
        quake_start(LANDING_QUAKE);
        if (self->take_damage && self->landing_damage != 0) {
            self->take_damage(self, self->landing_damage, 0, ATTACK_NORMAL);
            if (!self->exists) return;
        }
        self->landing_damage = 0;
        self->projectile = 0;
    }
    if (self->toss_speed < BOUNCE_BELOW) {
        quake_start(BOUNCE_QUAKE);
        entity_play_sample(global_samples.fall);
        entity_toss(self, BOUNCE_TOSS);
        return;
    }
    self->think = enemy_down_think;
    self->state_timer = game_time + ENEMY_DOWN_TICKS;
}

void enemy_down_think() {
    game_entity* self = entity_self;
    if (self->health > 0) {
        if (game_time >= self->state_timer) {
            entity_set_anim(self, ANIM_RISE);
            self->x_speed = 0;
            self->z_speed = 0;
            self->think = enemy_rise_think;
        }
        return;
    }
    self->think = entity_vanish_think;
    self->next_think_tick = game_time + ENEMY_VANISH_TICKS;
    self->blink = 1;
}

void enemy_rise_think() {
    game_entity* self = entity_self;
    if (anim_running(self)) return;
    self->x_speed = 0;
    self->z_speed = 0;
    go_idle(self);
}

int enemy_move(float dx, float dz) {
    game_entity* self = entity_self;
    const float speed = model_speed(self);
    if (!entity_in_air(self) && !self->projectile) {
        if (self->z_speed != 0 && self->z < FLOOR_FAR_Z) self->z_speed = speed / 2;
        if (self->z_speed != 0 && self->z > FLOOR_NEAR_Z) self->z_speed = -speed / 2;
        if (self->x_speed != 0 || self->z_speed != 0) {
            if (level_hole_at(floor_coord(self->x + HOLE_LOOKAHEAD * dx), floor_coord(self->z)) != 0) dx = 0;
            if (level_hole_at(floor_coord(self->x), floor_coord(self->z + HOLE_LOOKAHEAD * dz)) != 0) dz = 0;
            if (dx != 0 && entity_find_near(self, MODEL_TYPE_OBSTACLE, self->x + OBSTACLE_LOOKAHEAD * dx, self->z))
                dx = 0;
            if (dz != 0 && entity_find_near(self, MODEL_TYPE_OBSTACLE, self->x, self->z + OBSTACLE_LOOKAHEAD * dz))
                dz = 0;
        }
    }
    self->x += dx;
    self->z += dz;
    if (self->health > 0 && !entity_in_air(self)) {
        const bool can_throw = has_anim(self, ANIM_THROW);
        if (can_throw || has_anim(self, ANIM_GRAB)) {
            game_entity* p = entity_find_near(self, MODEL_TYPE_PLAYER, self->x + dx, self->z + dz);
            if (p && !entity_in_air(p) && in_front(self, p->x - self->x)) {
                if (can_throw) {
                    throw_fighter(self, p);
                    return 1;
                }
                // Only the living are grabbed: a dying fighter keeps its fall.
                if (p->health > 0) {
                    grab_fighter(self, p);
                    return 1;
                }
            }
        }
    }
    const level_def* level = level_current();
    if (level && level->blocked) {
        const float end = static_cast<float>(level->width) - 30 - (FLOOR_NEAR_Z - self->z);
        if (self->x > end) self->x = end;
    }
    return 0;
}

void enemy_take_damage(game_entity* attacker, int damage, int drop, int kind) {
    game_entity* self = entity_self;
    if (!attacker) attacker = self;
    if (self->altitude <= HOLE_DEAD_ALTITUDE && self->health <= 0) {
        entity_free(self);
        return;
    }
    self->invincible_until = game_time + ENEMY_INVINCIBLE_TICKS;
    if (self->x < attacker->x)
        self->facing = 1;
    else if (self->x > attacker->x)
        self->facing = 0;
    self->attacking = 0;
    if (attacker != self->link) entity_unlink(self);
    if (kind == ATTACK_BLAST) {
        self->projectile = 1;
        drop = 1;
    }
    self->health -= damage;
    const int p = hit_credit_player(attacker);
    if (p >= 0) {
        player_slots[p].opponent = self;
        self->player = p;
        player_add_score(p, hit_points(damage, ENEMY_SCORE_PER_DAMAGE));
    }
    if (self->health <= 0) {
        hit_play_diesound(self);
        if (self->boss) {
            enemies_kill_all(self);
            level_play.level_complete = 1;
        }
        if (self->altitude < HOLE_DEAD_ALTITUDE) {
            entity_free(self);
            return;
        }
    }
    if (attacker == self) {
        // Its own landing after a throw: the thrower's player scores, no pain.
        player_add_score(self->player, hit_points(damage, 1));
        return;
    }
    if (drop || self->health <= 0 || entity_in_air(self)) {
        entity_unlink(self);
        knock_down(self);
    } else {
        entity_restart_anim(self, ANIM_PAIN);
        self->think = enemy_pain_think;
    }
}

namespace {

// A standing enemy knocked down when a fighter drops in.
void knock_down_standing(game_entity* e) {
    if (!on_foot(e) || e->health <= 0 || e->link || !has_anim(e, ANIM_FALL)) return;
    e->attacking = 0;
    e->projectile = 0;
    e->landing_damage = 0;
    knock_down(e);
}

}  // namespace

const fighter_states enemy_fighter_states = {enemy_held_think, enemy_fall_think, knock_down_standing};

void enemies_kill_all(game_entity* killer) {
    game_entity* saved = entity_self;
    for (game_entity& e : entity_pool) {
        if (!e.exists || e.type != MODEL_TYPE_ENEMY || e.health <= 0 || !e.take_damage) continue;
        entity_self = &e;
        e.take_damage(killer, KILL_ALL_DAMAGE, 1, ATTACK_NORMAL);
    }
    entity_self = saved;
}

bool enemy_attack_fires(const anim_def* anim, int slot) {
    if (!anim) return false;
    if (slot == ANIM_JUMPATTACK || slot == ANIM_JUMPATTACK2) return anim->throwframe >= 0;
    return anim->throwframe >= 0 || anim->shootframe >= 0;
}
