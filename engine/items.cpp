/*
 * Gives the simple entities their behaviour: spawners create an entity with entity_spawn, give up
 * when it returns null, and set its think function. Each think function works on entity_self and
 * frees it once it is done, otherwise moving it; projectiles, stars and steam also schedule their
 * next think one tick later. Obstacles lose health through obstacle_take_damage and, once broken,
 * switch to obstacle_broken_think, which that handler also uses as its "already broken" mark.
 */
#include "engine/items.h"

#include "core/game_clock.h"
#include "data/model.h"
#include "engine/hit_credit.h"
#include "engine/level_state.h"
#include "engine/tick.h"
#include "sound/random.h"

namespace {

// Bounds are relative to level_play.scroll_x: with scroll_x 1000, an entity goes when x < 920 or x
// > 1400.
constexpr float VIEW_GONE_LEFT = -80.0f;    // off the view: this far left of its left edge
constexpr float VIEW_GONE_RIGHT = 400.0f;   // or this far right of it
constexpr float SHOT_GONE_LEFT = -180.0f;   // shots fly farther
constexpr float SHOT_GONE_RIGHT = 500.0f;
constexpr float PROJECTILE_SPEED = 2.0f;    // knives and shots, per tick
constexpr float KNIFE_ALTITUDE = 70.0f;
constexpr float STAR_SPAWN_ALTITUDE = 70.0f;
constexpr float STAR_SINK = 2.0f;           // per tick
constexpr int STAR_COUNT = 3;
// Per-star multipliers of the base speed: facing right gives x_speed 1, 2 and 3 per tick.
constexpr float STAR_SPEED_SCALE[STAR_COUNT] = {0.5f, 1.0f, 1.5f};
constexpr float STEAM_RISE = 1.0f;          // per tick
// A puff whose animation loops never ends by itself; it goes once it is this
// high, far above any picture, so that steam cannot fill the pool.
constexpr float STEAM_MAX_ALTITUDE = 1000.0f;
// The wait is 20 plus 0..31 ticks, so 20 to 51 ticks between puffs.
constexpr uint32_t STEAM_EVERY_TICKS = 20;  // a steamer puffs every 20 + 0..31 ticks
constexpr uint32_t STEAM_SPREAD = 32;
constexpr float BROKEN_TOSS = 3.0f;
constexpr float BROKEN_SPEED = 1.0f;
constexpr float HOLE_DEAD_ALTITUDE = -250.0f;

// Strict comparisons, so an entity exactly on a bound stays.
bool off_view(const game_entity* e, float left, float right) {
    return e->x < level_play.scroll_x + left || e->x > level_play.scroll_x + right;
}

bool off_view(const game_entity* e) { return off_view(e, VIEW_GONE_LEFT, VIEW_GONE_RIGHT); }

// Any nonzero facing flies right at +2 per tick; zero flies left at -2.
float projectile_step(const game_entity* e) { return e->facing ? PROJECTILE_SPEED : -PROJECTILE_SPEED; }

}  // namespace

void entity_vanish_think() {
    game_entity* self = entity_self;
    if (self->boss) level_play.level_complete = 1;
    entity_free(self);
}

void walker_think() {
    game_entity* self = entity_self;
    if (off_view(self)) {
        entity_free(self);
        return;
    }
    self->x += self->x_speed;
}

void knife_throw(int facing, float x, float z) {
    game_entity* knife = entity_spawn(KNIFE_MODEL, x, z, KNIFE_ALTITUDE);
    if (!knife) return;
    knife->attacking = 1;
    knife->facing = facing;
    knife->think = knife_think;
    knife->remove_on_hit = 1;
    knife->base = KNIFE_ALTITUDE;
    knife->altitude = KNIFE_ALTITUDE;
}

void knife_think() {
    game_entity* self = entity_self;
    if (off_view(self)) {
        entity_free(self);
        return;
    }
    self->x += projectile_step(self);
    self->next_think_tick = game_time + 1;
}

void shot_fire(int facing, float x, float z) {
    game_entity* shot = entity_spawn(SHOT_MODEL, x, z, 0);
    if (!shot) return;
    shot->attacking = 1;
    shot->facing = facing;
    shot->think = shot_think;
    shot->remove_on_hit = 1;
}

void shot_think() {
    game_entity* self = entity_self;
    if (off_view(self, SHOT_GONE_LEFT, SHOT_GONE_RIGHT)) {
        entity_free(self);
        return;
    }
    self->x += projectile_step(self);
    self->next_think_tick = game_time + 1;
}

// A failed spawn stops the loop, but stars already made stay. The altitude given to entity_spawn
// is overwritten with a at once.
void stars_throw(int facing, float x, float z, float a) {
    const float s = facing ? PROJECTILE_SPEED : -PROJECTILE_SPEED;
    for (float scale : STAR_SPEED_SCALE) {
        game_entity* star = entity_spawn(STAR_MODEL, x, z, STAR_SPAWN_ALTITUDE);
        if (!star) return;
        star->attacking = 1;
        star->x_speed = s * scale;
        star->think = star_think;
        star->remove_on_hit = 1;
        star->base = a;
        star->altitude = a;
    }
}

void star_think() {
    game_entity* self = entity_self;
    // A star from a = 70 loses 2 per think, so it moves 36 times (base 70 down to 0) and is freed
    // when base reaches -2.
    if (off_view(self) || self->base < 0) {
        entity_free(self);
        return;
    }
    self->x += self->x_speed;
    self->base -= STAR_SINK;
    self->altitude = self->base;
    self->next_think_tick = game_time + 1;
}

void steamer_think() {
    game_entity* self = entity_self;
    if (off_view(self)) {
        entity_free(self);
        return;
    }
    steam_spawn(self->x, self->z, self->altitude);
    // Casting to uint32_t before the modulo keeps the spread in 0..31 even if game_random returns
    // a negative value.
    self->next_think_tick = game_time + STEAM_EVERY_TICKS + static_cast<uint32_t>(game_random()) % STEAM_SPREAD;
}

void steam_spawn(float x, float z, float a) {
    game_entity* steam = entity_spawn(STEAM_MODEL, x, z, a);
    if (!steam) return;
    steam->base = a;
    steam->think = steam_think;
    steam->translucent = 1;
}

void steam_think() {
    game_entity* self = entity_self;
    // Freed when anim_step is back at 0 or once it has risen past the ceiling.
    if (self->anim_step == 0 || self->altitude > STEAM_MAX_ALTITUDE) {
        entity_free(self);
        return;
    }
    self->base += STEAM_RISE;
    self->altitude = self->base;
    self->next_think_tick = game_time + 1;
}

void obstacle_take_damage(game_entity* attacker, int damage, int, int) {
    game_entity* self = entity_self;
    // A null attacker falls back to self, so the direction test below compares self with itself
    // and gives x_speed -1.
    if (!attacker) attacker = self;
    // An obstacle that has sunk this low is removed on any hit, without breaking.
    if (self->altitude <= HOLE_DEAD_ALTITUDE) {
        entity_free(self);
        return;
    }
    // Already broken and flying off: nothing more to break or to drop.
    if (self->think == obstacle_broken_think) return;
    const int p = hit_credit_player(attacker);
    // A negative result means no player is credited, so no opponent is recorded.
    if (p >= 0) player_slots[p].opponent = self;
    self->health -= damage;
    if (self->health > 0) return;
    hit_play_diesound(self);
    // An empty drop name drops nothing; drop_2p items need more than one player entity present.
    if (self->drop_item[0] && (!self->drop_2p || entity_count_type(MODEL_TYPE_PLAYER) > 1)) {
        if (game_entity* item = entity_spawn(self->drop_item, self->x, self->z, self->altitude)) item->facing = 1;
    }
    // Flies away from the attacker: an attacker on the left gives +1 per tick.
    self->x_speed = attacker->x < self->x ? BROKEN_SPEED : -BROKEN_SPEED;
    entity_toss(self, BROKEN_TOSS);
    entity_set_anim(self, ANIM_FALL);
    self->blink = 1;
    self->think = obstacle_broken_think;
    self->invincible_until = ENTITY_INVINCIBLE_FOR_GOOD;
    self->next_think_tick = game_time + 1;
}

void obstacle_broken_think() {
    game_entity* self = entity_self;
    if (!entity_in_air(self)) {
        entity_free(self);
        return;
    }
    self->x += self->x_speed;
}
