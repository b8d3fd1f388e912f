// Bikers: enemies of the biker subtype ride across the view and back, every
// tick, with attack frames live all the way. One hit throws the rider off and
// leaves the bike rolling on alone.
#include <cstdint>

#include "core/game_clock.h"
#include "data/model.h"
#include "engine/enemy.h"
#include "engine/entity.h"
#include "engine/hit_credit.h"
#include "engine/items.h"
#include "engine/level_state.h"
#include "engine/tick.h"
#include "sound/mixer.h"

namespace {

constexpr float BIKER_TURN_RIGHT = 520.0f;  // turns this far right of the view's left edge
constexpr float BIKER_TURN_LEFT = -200.0f;  // and this far left of it
constexpr float BIKER_LANE_FAR = FLOOR_FAR_Z;  // a new depth on each turn, anywhere on the floor
constexpr float BIKER_LANE_SPREAD = FLOOR_NEAR_Z - FLOOR_FAR_Z;
constexpr float BIKER_SPEED_MIN = 1.7f;     // a new speed on each turn: 1.7 .. 2.3
constexpr float BIKER_SPEED_SPREAD = 0.6f;
constexpr float BIKE_GONE_LEFT = -100.0f;   // freed this far out of the view
constexpr float BIKE_GONE_RIGHT = 420.0f;
constexpr float RIDER_ALTITUDE = 10.0f;
constexpr int RIDER_DAMAGE_FACTOR = 3;      // the blow counts three times for the rider
constexpr float RIDER_TOSS = 2.5f;          // plus up to 1 at random
constexpr float HOLE_DEAD_ALTITUDE = -250.0f;
constexpr uint32_t BIKE_FIRST_THINK_TICKS = 2;

// The boss is beaten: every other enemy goes down and the slow motion starts.
void boss_beaten(game_entity* killer) {
    enemies_kill_all(killer);
    level_play.level_complete = 1;
}

// health - factor x damage without overflowing.
int32_t rider_health(int32_t health, int damage) {
    const int64_t h = static_cast<int64_t>(health) - static_cast<int64_t>(RIDER_DAMAGE_FACTOR) * damage;
    if (h < INT32_MIN) return INT32_MIN;
    if (h > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(h);
}

}  // namespace

void biker_think() {
    game_entity* self = entity_self;
    self->next_think_tick = game_time + 1;
    self->attacking = 1;
    bool turned = false;
    if (self->facing) {
        self->x += self->x_speed;
        if (self->x > level_play.scroll_x + BIKER_TURN_RIGHT) {
            self->facing = 0;
            turned = true;
        }
    } else {
        self->x -= self->x_speed;
        if (self->x < level_play.scroll_x + BIKER_TURN_LEFT) {
            self->facing = 1;
            turned = true;
        }
    }
    if (!turned) return;
    self->z = BIKER_LANE_FAR + random_fraction(BIKER_LANE_SPREAD);
    self->attack_id = 0;  // the next pass may hit the same fighters again
    entity_play_sample(global_samples.bike);
    self->x_speed = BIKER_SPEED_MIN + random_fraction(BIKER_SPEED_SPREAD);
}

void bike_think() {
    game_entity* self = entity_self;
    self->next_think_tick = game_time + 1;
    self->x += self->facing ? BIKE_ROLL_SPEED : -BIKE_ROLL_SPEED;
    if (self->x < level_play.scroll_x + BIKE_GONE_LEFT || self->x > level_play.scroll_x + BIKE_GONE_RIGHT)
        entity_free(self);
}

void biker_take_damage(game_entity* attacker, int damage, int, int) {
    game_entity* self = entity_self;
    if (self->think == bike_think) {
        // A riderless bike has nothing left to lose; only a hole ends it.
        if (self->altitude < HOLE_DEAD_ALTITUDE) {
            hit_play_diesound(self);
            entity_free(self);
        }
        return;
    }
    const int p = hit_credit_player(attacker);
    if (p >= 0) {
        player_slots[p].opponent = self;
        self->player = p;
        player_add_score(p, hit_points(damage, 1));
    }
    // A boss biker hands its flag to the rider, so that beating the rider
    // wins the level; it counts as beaten here only when no rider is left.
    const int32_t boss = self->boss;
    self->boss = 0;
    if (self->altitude < HOLE_DEAD_ALTITUDE) {
        hit_play_diesound(self);
        self->health = 0;
        if (boss) boss_beaten(self);
        entity_free(self);
        return;
    }
    entity_restart_anim(self, ANIM_PAIN);
    self->attacking = 1;
    self->think = bike_think;
    self->invincible_until = ENTITY_INVINCIBLE_FOR_GOOD;
    self->next_think_tick = game_time + BIKE_FIRST_THINK_TICKS;
    const int32_t left = rider_health(self->health, damage);
    self->health = 0;
    game_entity* rider = entity_spawn(RIDER_MODEL, self->x, self->z, RIDER_ALTITUDE);
    if (!rider) {
        if (boss) boss_beaten(self);
        return;
    }
    rider->max_health = self->max_health;
    rider->health = left;
    if (rider->health <= 0) hit_play_diesound(rider);
    entity_toss(rider, RIDER_TOSS + random_fraction(1));
    entity_restart_anim(rider, ANIM_FALL);
    rider->take_damage = enemy_take_damage;
    rider->states = &enemy_fighter_states;
    rider->think = enemy_fall_think;
    rider->boss = boss;
    if (boss && rider->health <= 0) boss_beaten(rider);
}
