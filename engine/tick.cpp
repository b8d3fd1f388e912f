// The engine tick: removal, gravity and holes, behaviours, animation,
// attacks and the HUD's health, one pass over the pool each; the hit tests
// and the attack that delivers the hits.
#include "engine/tick.h"

#include <algorithm>
#include <cmath>

#include "core/game_clock.h"
#include "data/level.h"
#include "engine/entity.h"
#include "engine/level_state.h"
#include "sound/mixer.h"

hit_point_xyz hit_point = {};

namespace {

constexpr uint32_t ATTACK_COUNTER_START = 1;
constexpr uint32_t COMBO_WINDOW_TICKS = 100;  // a landed hit keeps the player's combo open this long
constexpr const char* HIT_FLASH_MODEL = "flash";
constexpr int BEAT_SPEED_BASE = 105;  // the beat sample plays at 105 - power percent
constexpr int BEAT_SPEED_MIN = 1;     // powers of 105 and more: the slowest speed, never 0 (which is 100)

// Holes, counted in level x at the depth where they begin.
constexpr int HOLE_LEFT = 11;       // a hole's floor opening runs from its x + 11 ...
constexpr int HOLE_RIGHT = 200;     // ... to its x + 200 at depth 195
constexpr int END_HOLE_NEAR_Z = 232;  // the end line meets the level's width at this depth

struct tick_state {
    uint32_t attack_counter = ATTACK_COUNTER_START;
};

tick_state tick;

// The entity's current frame, or -1 when it plays nothing.
int current_frame(const game_entity* e) {
    if (!e->anim || e->frame < 0 || e->frame >= ANIM_FRAME_CAPACITY) return -1;
    return e->frame;
}

bool same_depth(const game_entity* a, const game_entity* t) { return std::fabs(a->z - t->z) <= SAME_DEPTH; }

// The shared test of hit_test_body and hit_test_attack; attack_box picks
// t's attack box instead of its body box.
int hit_test(const game_entity* a, const game_entity* t, bool attack_box) {
    if (a == t || !a || !t) return 0;
    if (!same_depth(a, t)) return 0;
    const int af = current_frame(a), tf = current_frame(t);
    if (af < 0 || tf < 0 || !t->anim->bbox_on[tf]) return 0;
    const int32_t* a_box = a->anim->attack[af];
    const int32_t* t_box = attack_box ? t->anim->attack[tf] : t->anim->bbox[tf];
    if (entity_box_empty(a_box) || entity_box_empty(t_box)) return 0;

    const entity_rect ar = entity_box_rect(a_box, float_to_int(a->x), float_to_int(a->z - a->altitude), a->facing);
    const entity_rect tr = entity_box_rect(t_box, float_to_int(t->x), float_to_int(t->z - t->altitude), t->facing);
    if (!entity_rects_meet(ar, tr)) return 0;

    const int64_t hx = (std::max(ar.left, tr.left) + std::min(ar.right, tr.right)) / 2;
    const int64_t hy = (std::max(ar.top, tr.top) + std::min(ar.bottom, tr.bottom)) / 2;
    // Just in front of the victim, at the centre of the overlap.
    const float front = t->z + 1.0f;
    hit_point = {static_cast<float>(hx), front, front - static_cast<float>(hy)};
    return 1;
}

// The flash where a blow landed: it floats there and goes when its
// animation ends. A missing model or a full pool shows none.
void spawn_hit_flash(const hit_point_xyz& at) {
    game_entity* flash = entity_spawn(HIT_FLASH_MODEL, at.x, at.z, at.altitude);
    if (!flash) return;
    flash->base = at.altitude;
    flash->remove_at_end = 1;
}

// Calls t's handler with entity_self set to t, as every handler expects.
void deliver(game_entity* attacker, game_entity* t, int power, int drop, int kind) {
    game_entity* saved = entity_self;
    entity_self = t;
    t->take_damage(attacker, power, drop, kind);
    entity_self = saved;
}

bool can_be_hit(const game_entity& t, int32_t mask) {
    return (t.type & mask) && t.invincible_until < game_time && t.take_damage;
}

// Pass 1: far off the view or far below the floor.
void remove_lost(const level_def* level) {
    const float left_limit = level_play.scroll_x - REMOVE_LEFT_OF_VIEW;
    // A leftward level leaves behind what lies right of the view.
    const bool leftward = level->direction == LEVEL_LEFT;
    const float right_limit = level_play.scroll_x + static_cast<float>(VIEW_WIDTH) + REMOVE_LEFT_OF_VIEW;
    for (game_entity& e : entity_pool) {
        if (!e.exists) continue;
        entity_self = &e;
        if (e.x < left_limit || (leftward && e.x > right_limit) || e.altitude < REMOVE_ALTITUDE) entity_free(&e);
    }
}

// Pass 2: gravity, then the floor under the entity.
void fall_and_holes() {
    for (game_entity& e : entity_pool) {
        if (!e.exists) continue;
        entity_self = &e;
        if ((e.toss_speed > 0.0f || entity_in_air(&e)) && game_time >= e.next_fall_tick) {
            fall_step(&e.altitude, &e.toss_speed, e.base);
            if (e.altitude < DEAD_ALTITUDE) {
                // Through a hole: the behaviour decides, else it is gone.
                if (e.take_damage) e.take_damage(&e, 10000, 0, ATTACK_NORMAL);
                else entity_free(&e);
                continue;
            }
            e.next_fall_tick = game_time + FALL_STEP_TICKS;
        }
        if (e.base == 0.0f && !entity_in_air(&e) && e.z >= HOLE_BAND_MIN_Z && e.z <= HOLE_BAND_MAX_Z) {
            const int h = level_hole_at(float_to_int(e.x), float_to_int(e.z));
            if (h != 0) {
                e.base = -1000.0f;
                entity_unlink(&e);
                if (h == 2) {
                    // Same height on the screen, but behind the floor.
                    e.altitude = e.altitude - (e.z - static_cast<float>(END_HOLE_DEPTH));
                    e.z = static_cast<float>(END_HOLE_DEPTH);
                }
            }
        }
    }
}

// Pass 3: behaviours whose time has come, exactly.
void think_all() {
    for (game_entity& e : entity_pool) {
        if (!e.exists) continue;
        entity_self = &e;
        if (e.next_think_tick != game_time || !e.think) continue;
        e.next_think_tick = game_time + 2;
        e.think();
    }
}

// Pass 4: the next frame of every animation whose frame time has come.
void animate_all() {
    for (game_entity& e : entity_pool) {
        if (!e.exists) continue;
        entity_self = &e;
        const anim_def* anim = e.anim;
        anim_cursor cursor = {e.frame, e.anim_step, e.next_frame_tick};
        const anim_pass_result result = anim_cursor_tick(anim, &cursor, game_time);
        if (result == ANIM_PASS_WAIT) continue;
        e.anim_step = cursor.step;
        if (result == ANIM_PASS_ENDED) {
            if (e.remove_at_end) entity_free(&e);
            continue;
        }
        const int n = cursor.frame;
        e.next_frame_tick = cursor.next_frame_tick;
        e.sprite = anim->sprite[n];
        e.frame = n;
        if (e.facing) e.x += static_cast<float>(anim->move[n]);
        else e.x -= static_cast<float>(anim->move[n]);
        if (n == anim->soundframe) entity_play_sample(anim->sound);
    }
}

// Pass 5: half the pool attacks on each tick, by the parity of the index.
void attack_all() {
    for (int i = 0; i < ENTITY_POOL_CAPACITY; ++i) {
        game_entity& e = entity_pool[i];
        if (!e.exists || !entity_attacks_on_tick(i, game_time)) continue;
        entity_self = &e;
        const int f = current_frame(&e);
        if ((e.attacking || e.projectile) && f >= 0 && e.anim->power[f] != 0) entity_do_attack(&e);
        else e.attack_id = 0;  // the next attack gets a new identifier
    }
}

// Pass 6: the HUD bars follow health one point a tick.
void show_health_all() {
    for (game_entity& e : entity_pool) {
        if (!e.exists) continue;
        entity_self = &e;
        if (e.shown_health < e.health) ++e.shown_health;
        else if (e.shown_health > e.health) --e.shown_health;
    }
}

}  // namespace

int float_to_int(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(v);
}

entity_rect entity_box_rect(const int32_t box[4], int64_t anchor_x, int64_t anchor_y, int32_t facing) {
    entity_rect r;
    if (facing) {
        r.left = anchor_x + box[0];
        r.right = anchor_x + box[2];
    } else {
        r.left = anchor_x - box[2];
        r.right = anchor_x - box[0];
    }
    r.top = anchor_y + box[1];
    r.bottom = anchor_y + box[3];
    return r;
}

int entity_box_empty(const int32_t box[4]) { return box[0] == box[2] || box[1] == box[3] ? 1 : 0; }

int entity_rects_meet(const entity_rect& a, const entity_rect& b) {
    // Touching edges overlap.
    return b.right < a.left || a.right < b.left || b.bottom < a.top || a.bottom < b.top ? 0 : 1;
}

const int32_t* entity_standing_box(const game_entity* entity) {
    if (!entity || !entity->model) return nullptr;
    const anim_def* idle = entity->model->anim[ANIM_IDLE];
    if (idle && idle->numframes > 0 && idle->bbox_on[0] && !entity_box_empty(idle->bbox[0])) return idle->bbox[0];
    const int f = current_frame(entity);
    if (f < 0 || !entity->anim->bbox_on[f] || entity_box_empty(entity->anim->bbox[f])) return nullptr;
    return entity->anim->bbox[f];
}

int entity_attacks_on_tick(int pool_index, uint32_t tick) {
    return (static_cast<uint32_t>(pool_index) & 1u) == (tick & 1u) ? 1 : 0;
}

anim_cursor anim_cursor_start(const anim_def* anim, uint32_t now) {
    return {0, 1, now + static_cast<uint32_t>(anim->delay[0])};
}

anim_pass_result anim_cursor_tick(const anim_def* anim, anim_cursor* cursor, uint32_t now) {
    if (!anim || cursor->next_frame_tick != now) return ANIM_PASS_WAIT;
    int n = cursor->frame + cursor->step;
    // Unsigned, so stepping back from frame 0 (-1) also ends the animation.
    if (static_cast<uint32_t>(n) >= static_cast<uint32_t>(anim->numframes)) {
        n = n < 0 ? anim->numframes - 1 : 0;
        // An animation without frames stays on the empty frame 0.
        n = std::clamp(n, 0, ANIM_FRAME_CAPACITY - 1);
        if (!anim->loop) {
            cursor->step = 0;
            return ANIM_PASS_ENDED;
        }
    }
    // A finished animation holds its frame; its frame time lies in the past
    // from now on, so the pass leaves it alone.
    if (cursor->step == 0) return ANIM_PASS_WAIT;
    cursor->frame = n;
    cursor->next_frame_tick = now + static_cast<uint32_t>(anim->delay[n]);
    return ANIM_PASS_NEXT;
}

void entity_tick_all() {
    if (const level_def* level = level_current()) {
        remove_lost(level);
        fall_and_holes();
    }
    think_all();
    animate_all();
    attack_all();
    show_health_all();
}

void entity_do_attack(game_entity* attacker) {
    if (!attacker || level_play.level_complete) return;
    const int f = current_frame(attacker);
    if (f < 0) return;

    const bool by_player = attacker->type == MODEL_TYPE_PLAYER;
    int32_t mask = 0;
    if (by_player || attacker->projectile) mask = TYPE_MASK_VICTIMS;
    else if (attacker->type == MODEL_TYPE_ENEMY) mask = MODEL_TYPE_PLAYER;

    if (attacker->attack_id == 0) {
        if (++tick.attack_counter == 0) tick.attack_counter = 1;
        attacker->attack_id = tick.attack_counter;
    }
    const anim_def* anim = attacker->anim;
    const int power = anim->power[f], drop = anim->drop[f], kind = anim->kind[f];
    const bool upper = attacker->model && anim == attacker->model->anim[ANIM_UPPER];

    // Only the entities of the moment the blow lands: one spawned by a
    // handler during the loop (a biker's rider) is not hit by the same blow.
    uint32_t present[ENTITY_POOL_CAPACITY];
    for (int i = 0; i < ENTITY_POOL_CAPACITY; ++i) present[i] = entity_serial(&entity_pool[i]);
    auto still_present = [&present](int i) {
        return present[i] != 0 && entity_serial(&entity_pool[i]) == present[i];
    };

    bool hit = false;
    auto land = [&](game_entity* t, int knock_down) {
        // The handler may run hit tests of its own; the flash goes where this one landed.
        const hit_point_xyz at = hit_point;
        deliver(attacker, t, power, knock_down, kind);
        return at;
    };
    for (int i = 0; i < ENTITY_POOL_CAPACITY; ++i) {
        game_entity* t = &entity_pool[i];
        if (!still_present(i) || !can_be_hit(*t, mask) || t->hit_by == attacker->attack_id) continue;
        if (!hit_test_body(attacker, t)) continue;
        const hit_point_xyz at = land(t, drop);
        t->hit_by = attacker->attack_id;
        spawn_hit_flash(at);
        if (by_player) attacker->combo_until = game_time + COMBO_WINDOW_TICKS;
        hit = true;
    }
    // An uppercut also knocks down whoever's attack box it touches, hit
    // before or not.
    if (upper) {
        for (int i = 0; i < ENTITY_POOL_CAPACITY; ++i) {
            game_entity* t = &entity_pool[i];
            if (!still_present(i) || !can_be_hit(*t, mask)) continue;
            if (!hit_test_attack(attacker, t)) continue;
            spawn_hit_flash(land(t, 1));
            if (by_player) attacker->combo_until = game_time + COMBO_WINDOW_TICKS;
            hit = true;
        }
    }
    if (!hit) return;
    if (attacker->projectile) {
        entity_play_sample(global_samples.indirect);
    } else {
        // Harder hits sound lower.
        entity_play_sample(global_samples.beat, std::max(BEAT_SPEED_BASE - power, BEAT_SPEED_MIN));
    }
    if (attacker->remove_on_hit) entity_free(attacker);
}

int hit_test_body(const game_entity* a, const game_entity* t) { return hit_test(a, t, false); }

int hit_test_attack(const game_entity* a, const game_entity* t) { return hit_test(a, t, true); }

int level_hole_at(int x, int z) {
    const level_def* level = level_current();
    if (!level) return 0;
    // Wide, so no level width or far-off position overflows.
    const int64_t lx = x, lz = z;
    // The end line slants from the width at depth 232 to width - 72 at 160.
    if (level->endhole && int64_t{level->width} + lz - END_HOLE_NEAR_Z < lx) return 2;
    if (lz < HOLE_TOP_Z) return 0;
    const float fx = static_cast<float>(lx + (lz - HOLE_TOP_Z) / 4);
    const float fz = static_cast<float>(lx - 2 * lz + 2 * HOLE_TOP_Z);
    for (int i = 0; i < level->holes_count && i < LEVEL_HOLE_CAPACITY; ++i) {
        const int64_t h = level->hole[i];
        if (static_cast<float>(h + HOLE_LEFT) <= fx && fz <= static_cast<float>(h + HOLE_RIGHT)) return 1;
    }
    return 0;
}

int entity_in_air(const game_entity* entity) { return height_in_air(entity->altitude, entity->base); }

int height_in_air(float altitude, float base) {
    const float height = std::fabs(altitude - base);
    return static_cast<double>(height) >= 0.1 ? 1 : 0;
}

void entity_toss(game_entity* entity, float speed) {
    entity->next_fall_tick = game_time + TOSS_FIRST_FALL_TICKS;
    entity->toss_speed = speed;
    entity->altitude = toss_lift(entity->altitude);
}

float toss_lift(float altitude) {
    return static_cast<float>(static_cast<double>(altitude) + static_cast<double>(TOSS_LIFT));
}

void fall_step(float* altitude, float* toss_speed, float base) {
    *altitude += *toss_speed;
    if (*toss_speed > TERMINAL_TOSS_SPEED)
        *toss_speed = static_cast<float>(static_cast<double>(*toss_speed) - GRAVITY_STEP);
    if (*altitude <= base) *altitude = base;
}

uint32_t attack_counter_state() { return tick.attack_counter; }

void attack_counter_set_state(uint32_t counter) { tick.attack_counter = counter; }

uint32_t attack_counter_value() {
    const uint32_t next = tick.attack_counter + 1;
    return next == 0 ? 1 : next;
}

void entity_tick_reset() {
    tick = tick_state{};
    hit_point = {};
}
