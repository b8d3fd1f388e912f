// The autoplay fighter: reads the pool, the player slots and the level, picks
// a goal for each driven fighter (an enemy to hit, an item to take, an
// obstacle to break, or the way on) and turns the wish into game keys, then
// the keys into pad buttons through the players' key maps. Also the level
// figures it prints when a level ends.
#include "engine/autoplay.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/console.h"
#include "core/game_clock.h"
#include "data/level.h"
#include "data/model.h"
#include "engine/behaviours.h"
#include "engine/enemy.h"
#include "engine/entity.h"
#include "engine/level_state.h"
#include "engine/player.h"
#include "engine/tick.h"
#include "input/control.h"
#include "seam/platform.h"

namespace {

constexpr int PATH_SIZE = 256;
constexpr uint32_t DRIVEN_KEYS = GAME_KEY_START | GAME_KEY_LEFT | GAME_KEY_RIGHT | GAME_KEY_UP | GAME_KEY_DOWN |
                                 GAME_KEY_ATTACK | GAME_KEY_JUMP | GAME_KEY_SPECIAL;

constexpr float WALK_KEEP_INSIDE = 1.0f;   // a standing spot is chosen this far inside where a fighter's walk is held
constexpr float VIEW_SEEN_MARGIN = 40.0f;  // things this far outside the view still count
constexpr float GRAB_REACH = FIND_NEAR_X;  // walking nearer than this grabs
constexpr float GRABBER_KEEP = 14.0f;      // an enemy that grabs or throws is struck from this much farther
constexpr float GRABBER_NEAR_X = 70.0f;    // and dealt with first when this near
constexpr float HIT_DEPTH = 6.0f;          // a jump kick at a biker is tried within this depth difference
constexpr float BODY_HALF = 6.0f;          // about half a body box's width
constexpr int STRIKE_OVERLAP = 4;          // a blow is thrown when its box would overlap the body this much
constexpr float HOLE_STEPS = 4.0f;         // holes are looked for this many steps ahead
constexpr float HOLE_SAFE_Z = HOLE_TOP_Z - 7;  // holes do not reach this far back (with room to spare)
constexpr float DEADBAND = 2.0f;           // nearer than this on an axis is there
constexpr float PICK_X = 5.0f;             // an item is taken from this near
constexpr float PICK_Z = 4.0f;
constexpr float WALK_ON_AHEAD = 60.0f;
constexpr float BIKER_LANE = 20.0f;        // a biker this near in depth is dodged
constexpr float BIKER_SEEN = 260.0f;
constexpr int JUMP_PLAN_TICKS = 240;       // a jump at a biker is played ahead this long at most
constexpr float BIKER_PASSED = 80.0f;      // a bike this far past the fighter can no longer meet it
constexpr int TICKS_PER_FRAME_ABOUT = 3;   // a displayed frame runs three or four ticks
constexpr float BIKER_TOO_NEAR = 20.0f;    // a biker this near: out of its lane whatever else
constexpr float BIKER_LINE_UP = 140.0f;    // a biker nearer than this leaves no time to step into its lane
constexpr float CROWD_X = 48.0f;           // enemies this near count as a crowd for the special
constexpr int CROWD_SIZE = 2;
constexpr int SPECIAL_REST_FRAMES = 240;   // frames between two specials
constexpr int STILL_FRAMES = 90;           // a fighter that wants to move and has not for this long ...
constexpr int DETOUR_FRAMES = 45;          // ... steps aside in depth this long
constexpr int FOOD_LOW_PERCENT = 35;       // below this health food comes before enemies
constexpr int FOOD_HURT_PERCENT = 65;      // below this food is taken when no enemy is near
constexpr float ENEMY_NEAR = 90.0f;
constexpr int LYING_PENALTY = 60;          // a lying enemy is a worse target than a standing one
constexpr int JOIN_PRESS_FRAMES = 30;
constexpr float MISSILE_LANE = 18.0f;      // knives and shots miss a fighter this far off their depth
constexpr float MISSILE_SAFE_X = 70.0f;    // a thrower nearer than this is closed in on
constexpr float THREAT_BONUS = 80.0f;      // a thrower aiming at the fighter counts as this much nearer
constexpr int MISSILE_LANES_CAPACITY = 8;  // throwers whose lanes are kept out of
constexpr float MISSILE_REACH_MARGIN = 20.0f;  // a thrower this much beyond its reach may step in
constexpr float LURE_DISTANCE = ENEMY_CHASE_DISTANCE + 10;  // an enemy this far away always comes nearer
constexpr float KICK_GAP = 36.0f;          // a low jump kick breaks an obstacle from this far
constexpr float KICK_AIM = 3.0f;
constexpr float OBSTACLE_NEAR_X = FIND_NEAR_X;  // a fighter's walk stops at an obstacle nearer than these ...
constexpr float OBSTACLE_NEAR_Z = FIND_NEAR_Z;
constexpr float OBSTACLE_STEPS = PLAYER_OBSTACLE_LOOKAHEAD;  // ... this many steps ahead

// What one driven fighter is doing between frames.
struct fighter_mind {
    float last_x, last_z;
    int still_frames;   // frames it wanted to move and did not
    int detour_frames;  // frames left of a step aside
    int detour_dir;     // -1 up (far), 1 down (near)
    int special_rest;   // frames until a special may be used again
    bool kicking;       // in a jump that comes down kicking at an obstacle
    bool air_kick;      // in a jump that kicks at once (a biker)
};

struct autoplay_state {
    int players = 0;
    int seat = 0;  // the first driven player (online: this side's)
    uint32_t frames = 0;  // calls of the input hook
    fighter_mind mind[PLAYER_COUNT];

    // The level's figures.
    bool in_level = false;
    char path[PATH_SIZE];
    bool complete_seen = false;
    uint32_t complete_time = 0;
    int lives_seen[PLAYER_COUNT];
    int lives_lost = 0;
    uint32_t health_serial[PLAYER_COUNT];
    int health_seen[PLAYER_COUNT];
    int health_lost = 0;
    uint32_t enemy_serial[ENTITY_POOL_CAPACITY];
    int enemies_met = 0;
};

autoplay_state autoplay;

float sign_of(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

int lowest_bit(uint32_t mask) {
    for (int b = 0; b < 32; ++b)
        if (mask & (1u << b)) return b;
    return 0;
}

// Sets (held) or clears the pad button that player's key map gives key.
void set_key(frame_input* input, int player, uint32_t key, bool held) {
    const int k = player_controls[player].keymap[lowest_bit(key)];
    if (k < KEY_INDEX_FIRST || k > KEY_INDEX_LAST) return;
    const int pad = (k - 1) / 16;
    const uint16_t bit = static_cast<uint16_t>(1u << ((k - 1) % 16));
    if (held)
        input->pads[pad] |= bit;
    else
        input->pads[pad] &= static_cast<uint16_t>(~bit);
}

void put_keys(frame_input* input, int player, uint32_t keys) {
    for (int b = 0; b < 32; ++b) {
        const uint32_t key = 1u << b;
        if (DRIVEN_KEYS & key) set_key(input, player, key, false);
    }
    for (int b = 0; b < 32; ++b) {
        const uint32_t key = 1u << b;
        if ((DRIVEN_KEYS & key) && (keys & key)) set_key(input, player, key, true);
    }
}

// On the floor: not an item carried off (parked far out of the band).
bool in_play_band(const game_entity& e) { return e.z >= HOLE_BAND_MIN_Z && e.z <= HOLE_BAND_MAX_Z; }

// Where self may choose a spot to stand: inside where its walk is held.
void walk_span(const game_entity* self, float* left, float* right) {
    player_walk_limits(self, left, right);
    *left += WALK_KEEP_INSIDE;
    *right -= WALK_KEEP_INSIDE;
}

// Whether self's walk can take it near enough to e to pick it up.
bool within_reach(const game_entity* self, const game_entity& e) {
    float left = 0, right = 0;
    player_walk_limits(self, &left, &right);
    return e.x >= left - PICK_X && e.x <= right + PICK_X;
}

bool activity_is(const game_entity& e, entity_activity a) { return entity_activity_of(&e) == a; }

bool in_view(const game_entity& e) {
    return e.x > level_play.scroll_x - VIEW_SEEN_MARGIN &&
           e.x < level_play.scroll_x + static_cast<float>(VIEW_WIDTH) + VIEW_SEEN_MARGIN;
}

// Outside the view, where no fighter can go.
bool beyond_view(const game_entity& e) {
    return e.x < level_play.scroll_x || e.x > level_play.scroll_x + static_cast<float>(VIEW_WIDTH);
}

// Down, falling or rising: hits pass it by and it cannot be grabbed.
bool lying(const game_entity& e) { return entity_is_down(&e); }

// The near and far end of the fighter's first attack in front of it; 20..40
// for a model without one.
void attack_reach(const model_def* model, float* near_end, float* far_end) {
    *near_end = 20.0f;
    *far_end = 40.0f;
    const anim_def* a = model->anim[ANIM_ATTACK1];
    if (!a) return;
    bool found = false;
    for (int f = 0; f < a->numframes && f < ANIM_FRAME_CAPACITY; ++f) {
        if (a->power[f] == 0 || entity_box_empty(a->attack[f])) continue;
        const float x1 = static_cast<float>(a->attack[f][0]), x2 = static_cast<float>(a->attack[f][2]);
        if (!found || x1 < *near_end) *near_end = x1;
        if (!found || x2 > *far_end) *far_end = x2;
        found = true;
    }
}

// The body box e is hit on in its current frame, or nullptr when its frame
// has none (nothing reaches it then).
const int32_t* body_box(const game_entity& e) {
    if (!e.anim || e.frame < 0 || e.frame >= ANIM_FRAME_CAPACITY || !e.anim->bbox_on[e.frame]) return nullptr;
    if (entity_box_empty(e.anim->bbox[e.frame])) return nullptr;
    return e.anim->bbox[e.frame];
}

// The body box e stands in (the engine's: its idle animation's first, else
// its current).
const int32_t* standing_box(const game_entity& e) { return entity_standing_box(&e); }

// Narrows [*lo, *hi], a range of heights at which body is drawn below the
// attacker (the body's z less altitude, less the attacker's), to the heights
// at which every striking frame of a meets body; false, leaving it, when no
// height is left. An animation without striking frames leaves it as it is.
bool narrow_heights(const anim_def* a, const int32_t body[4], float* lo, float* hi) {
    if (!a) return true;
    float l = *lo, h = *hi;
    for (int f = 0; f < a->numframes && f < ANIM_FRAME_CAPACITY; ++f) {
        if (a->power[f] == 0 || entity_box_empty(a->attack[f])) continue;
        l = std::fmax(l, static_cast<float>(a->attack[f][1] - body[3]));
        h = std::fmin(h, static_cast<float>(a->attack[f][3] - body[1]));
    }
    if (l > h) return false;
    *lo = l;
    *hi = h;
    return true;
}

// The heights (as narrow_heights counts them) from which self's blows land
// on body: the whole chain of ground attacks where a step in depth can hold
// it, else the first attack alone; within the engine's depth for hits. False
// when even the first attack passes over or under it.
bool strike_heights(const game_entity* self, const int32_t body[4], float* lo, float* hi) {
    *lo = -SAME_DEPTH + 1;
    *hi = SAME_DEPTH - 1;
    if (!narrow_heights(self->model->anim[ANIM_ATTACK1], body, lo, hi)) return false;
    float l = *lo, h = *hi;
    if (narrow_heights(self->model->anim[ANIM_ATTACK2], body, &l, &h) &&
        narrow_heights(self->model->anim[ANIM_ATTACK3], body, &l, &h) && h - l >= 2 * DEADBAND + 1) {
        *lo = l;
        *hi = h;
    }
    return true;
}

// Whether every striking frame of self's first attack, facing target, meets
// target's body along the floor where both stand now, by a few pixels more
// than the engine needs (the target may step back before the blow).
bool first_blow_meets(const game_entity* self, const game_entity* target, const int32_t body[4]) {
    const anim_def* a = self->model->anim[ANIM_ATTACK1];
    if (!a) return false;
    const int32_t facing = target->x > self->x ? 1 : 0;
    const entity_rect t = entity_box_rect(body, float_to_int(target->x), 0, target->facing);
    bool any = false;
    for (int f = 0; f < a->numframes && f < ANIM_FRAME_CAPACITY; ++f) {
        if (a->power[f] == 0 || entity_box_empty(a->attack[f])) continue;
        const entity_rect r = entity_box_rect(a->attack[f], float_to_int(self->x), 0, facing);
        if (t.right - STRIKE_OVERLAP < r.left || r.right - STRIKE_OVERLAP < t.left) return false;
        any = true;
    }
    return any;
}

// The floor ahead of a move is sound: no hole, no end of the level.
bool floor_sound(float x, float z) { return level_hole_at(float_to_int(x), float_to_int(z)) == 0; }

// Keys that walk self toward (tx, tz), going around holes (and over them
// when there is no way around), and stepping aside when it has stood still.
// A fighter that only walks on (held back by the view) is never taken for
// stuck: may_detour is false then.
uint32_t walk_keys(const game_entity* self, fighter_mind& m, float tx, float tz, bool tap, bool may_detour = true) {
    // A spot outside the view cannot be reached: its edge is as near as it gets.
    float left = 0, right = 0;
    walk_span(self, &left, &right);
    tx = tx < left ? left : tx > right ? right : tx;
    float dx = std::fabs(tx - self->x) > DEADBAND ? sign_of(tx - self->x) : 0.0f;
    float dz = std::fabs(tz - self->z) > DEADBAND ? sign_of(tz - self->z) : 0.0f;
    const bool wants_to_move = dx != 0 || dz != 0;
    // Looked ahead a few steps: what the next frame's thinks can walk.
    const float ahead_x = self->model->speed * HOLE_STEPS + 2, ahead_z = self->model->speed * HOLE_STEPS / 2 + 1;
    uint32_t keys = 0;
    if (dx != 0 && !floor_sound(self->x + dx * ahead_x, self->z)) {
        if (level_hole_at(float_to_int(self->x + dx * ahead_x), float_to_int(self->z)) == 2) {
            dx = 0;  // the end of the level: nowhere to go
        } else if (self->z > HOLE_SAFE_Z) {
            dx = 0;  // around it, at the back of the floor
            dz = -1;
        } else if (tap) {
            keys |= GAME_KEY_JUMP;  // no way around: over it
        }
    }
    if (dz != 0 && !floor_sound(self->x, self->z + dz * ahead_z)) dz = 0;
    // A step on both axes can end in a hole that neither step alone reaches
    // (a hole's edge slants): keep the step toward the back, where holes
    // end, and along the edge keep the step on.
    if (dx != 0 && dz != 0 && !floor_sound(self->x + dx * ahead_x, self->z + dz * ahead_z)) {
        if (dz < 0) dx = 0;
        else dz = 0;
    }
    if (m.detour_frames > 0) {
        --m.detour_frames;
        dz = static_cast<float>(m.detour_dir);
        if ((dz < 0 && self->z <= FLOOR_FAR_Z + 1) || (dz > 0 && self->z >= FLOOR_NEAR_Z - 1))
            m.detour_dir = -m.detour_dir;
    }
    if (dx < 0) keys |= GAME_KEY_LEFT;
    if (dx > 0) keys |= GAME_KEY_RIGHT;
    if (dz < 0) keys |= GAME_KEY_UP;
    if (dz > 0) keys |= GAME_KEY_DOWN;

    const bool moved = std::fabs(self->x - m.last_x) + std::fabs(self->z - m.last_z) > 0.5f;
    if (may_detour && wants_to_move && !moved && activity_is(*self, ACTIVITY_STANDING) && !self->attacking) {
        if (++m.still_frames > STILL_FRAMES) {
            m.still_frames = 0;
            m.detour_frames = DETOUR_FRAMES;
            m.detour_dir = self->z > (FLOOR_FAR_Z + FLOOR_NEAR_Z) / 2 ? -1 : 1;
        }
    } else if (moved) {
        m.still_frames = 0;
    }
    return keys;
}

// The farthest reach of target's knives or shots, 0 when it has none.
float missile_reach(const game_entity* target) {
    float reach = 0;
    for (int slot = ANIM_ATTACK1; slot <= ANIM_ATTACK3; ++slot) {
        const anim_def* a = target->model->anim[slot];
        if (enemy_attack_fires(a, slot) && a->range_max > reach)
            reach = static_cast<float>(a->range_max);
    }
    return reach;
}

// Whether e throws knives or shoots and stands facing self in its lane,
// within its reach.
bool aims_missiles_at(const game_entity& e, const game_entity* self) {
    if (lying(e) || e.health <= 0 || std::fabs(e.z - self->z) > SAME_DEPTH) return false;
    const float reach = missile_reach(&e);
    const float ahead = e.facing ? self->x - e.x : e.x - self->x;
    return reach > 0 && ahead > 0 && ahead <= reach + MISSILE_REACH_MARGIN;
}

// Whether e grabs or throws fighters and is near self (lying too: it grabs
// as soon as it is up).
bool grabber_near(const game_entity& e, const game_entity* self) {
    if (!e.model->anim[ANIM_THROW] && !e.model->anim[ANIM_GRAB]) return false;
    if (e.health <= 0) return false;
    return std::fabs(e.x - self->x) < GRABBER_NEAR_X && std::fabs(e.z - self->z) <= SAME_DEPTH * 2;
}

// Knives and shots fly along their thrower's depth and hit what stands
// within the engine's depth for hits of it. Of the depths lo .. hi, the one
// nearest aim that lies outside the lanes of the throwers other than target
// that face self from within their reach; aim when every one lies in a lane.
float clear_of_missiles(const game_entity* self, const game_entity* target, float aim, float lo, float hi) {
    float lanes[MISSILE_LANES_CAPACITY];
    int count = 0;
    for (const game_entity& e : entity_pool) {
        if (count >= MISSILE_LANES_CAPACITY) break;
        if (!e.exists || &e == target || !(e.type & MODEL_TYPE_ENEMY) || e.remove_on_hit || e.health <= 0) continue;
        if (lying(e) || activity_is(e, ACTIVITY_RIDING) || activity_is(e, ACTIVITY_ROLLING)) continue;
        const float reach = missile_reach(&e);
        const float ahead = e.facing ? self->x - e.x : e.x - self->x;
        if (reach > 0 && ahead > 0 && ahead <= reach + MISSILE_REACH_MARGIN) lanes[count++] = e.z;
    }
    const float half = SAME_DEPTH + 1;
    auto clear = [&](float z) {
        for (int i = 0; i < count; ++i)
            if (std::fabs(z - lanes[i]) < half) return false;
        return true;
    };
    if (count == 0 || clear(aim)) return aim;
    lo = std::fmax(lo, FLOOR_FAR_Z);
    hi = std::fmin(hi, FLOOR_NEAR_Z);
    float best = aim, best_off = -1;
    auto consider = [&](float z) {
        if (z < lo || z > hi || !clear(z)) return;
        const float off = std::fabs(z - aim);
        if (best_off < 0 || off < best_off) best = z, best_off = off;
    };
    consider(lo);
    consider(hi);
    for (int i = 0; i < count; ++i) {
        consider(lanes[i] - half);
        consider(lanes[i] + half);
    }
    return best;
}

// The distance along the floor to strike target from: the middle of the
// distances from which the first attack meets its standing body turned to
// the fighter, never so near that the walk grabs it, and at an enemy that
// grabs or throws farther, as far as that reach allows.
float strike_gap(const game_entity* self, const game_entity* target) {
    float near_end = 0, far_end = 0;
    attack_reach(self->model, &near_end, &far_end);
    const int32_t* body = standing_box(*target);
    const float back = body ? static_cast<float>(body[0]) : -BODY_HALF;
    const float front = body ? static_cast<float>(body[2]) : BODY_HALF;
    const float nearest = near_end + back + STRIKE_OVERLAP, farthest = far_end + front - STRIKE_OVERLAP;
    if (farthest <= GRAB_REACH + 2) return farthest - 1;
    float gap = std::fmax(GRAB_REACH + 2, (nearest + farthest) / 2);
    const model_def* model = target->model;
    if (model->anim[ANIM_THROW] || model->anim[ANIM_GRAB])
        gap = std::fmax(gap, std::fmin(farthest - DEADBAND - 1, GRAB_REACH + GRABBER_KEEP));
    return gap;
}

// Keys that hit target from its side, or walk to a spot from which the
// first attack reaches it.
uint32_t strike_keys(const game_entity* self, fighter_mind& m, const game_entity* target, bool tap) {
    const float gap = strike_gap(self, target);
    const float distance = std::fabs(target->x - self->x);
    const bool toward_right = target->x > self->x;
    // Blows are aimed in depth where they meet the body as drawn: a short
    // enemy standing nearer than the fighter is drawn lower and a high blow
    // passes over its head.
    float low = -HIT_DEPTH, high = HIT_DEPTH;
    const int32_t* standing = standing_box(*target);
    const bool aimed = standing && strike_heights(self, standing, &low, &high);
    const int32_t* body = body_box(*target);
    const float height = (target->z - target->altitude) - (self->z - self->altitude);
    const bool in_depth = std::fabs(target->z - self->z) <= SAME_DEPTH - 1 && height >= low + STRIKE_OVERLAP / 4 &&
                          height <= high - STRIKE_OVERLAP / 4;
    if (aimed && body && in_depth && first_blow_meets(self, target, body) && !lying(*target)) {
        if (!tap) return 0;
        uint32_t keys = GAME_KEY_ATTACK;
        if ((self->facing != 0) != toward_right) keys |= toward_right ? GAME_KEY_RIGHT : GAME_KEY_LEFT;
        return keys;
    }
    float side = toward_right ? -1.0f : 1.0f;
    float spot = target->x + side * gap;
    float left = 0, right = 0;
    walk_span(self, &left, &right);
    if (spot < left || spot > right || !floor_sound(spot, target->z)) {
        side = -side;
        spot = target->x + side * gap;
    }
    // An enemy outside the view, where no fighter can go, is drawn in: from
    // this far away it always walks nearer.
    if (beyond_view(*target)) spot = target->x < self->x ? target->x + LURE_DISTANCE : target->x - LURE_DISTANCE;
    // Knives and shots fly along the thrower's depth: come at it from
    // beside that lane and step in only when near.
    // Within the depths the blows land from, out of other throwers' lanes.
    const float margin = STRIKE_OVERLAP / 4 + DEADBAND;
    float spot_z = target->z - (low + high) / 2;
    if (aimed && high - low > 2 * margin)
        spot_z = clear_of_missiles(self, target, spot_z, target->z - high + margin, target->z - low - margin);
    if ((target->type & MODEL_TYPE_ENEMY) && missile_reach(target) > 0 && distance > MISSILE_SAFE_X) {
        const float above = target->z - MISSILE_LANE, below = target->z + MISSILE_LANE;
        if (self->z < target->z ? above >= FLOOR_FAR_Z : below > FLOOR_NEAR_Z) spot_z = above;
        else spot_z = below;
    }
    // A waiting spot over a hole is waited at behind it, where holes end.
    if (!floor_sound(spot, spot_z) && spot_z > HOLE_SAFE_Z) spot_z = HOLE_SAFE_Z;
    return walk_keys(self, m, spot, spot_z, tap);
}

// Obstacles stand lower than the fists: keys that jump beside one and come
// down on it with the downward jump kick.
uint32_t kick_keys(const game_entity* self, fighter_mind& m, const game_entity* obstacle, bool tap) {
    const bool toward_right = obstacle->x > self->x;
    float side = toward_right ? -1.0f : 1.0f;
    float spot = obstacle->x + side * KICK_GAP;
    float left = 0, right = 0;
    walk_span(self, &left, &right);
    if (spot < left || spot > right || !floor_sound(spot, obstacle->z)) {
        side = -side;
        spot = obstacle->x + side * KICK_GAP;
    }
    if (std::fabs(self->x - spot) > KICK_AIM || std::fabs(self->z - obstacle->z) > KICK_AIM)
        return walk_keys(self, m, spot, obstacle->z, tap);
    const bool facing_right = self->facing != 0;
    if (facing_right != (obstacle->x > self->x)) return obstacle->x > self->x ? GAME_KEY_RIGHT : GAME_KEY_LEFT;
    if (!tap) return 0;
    m.kicking = true;
    return GAME_KEY_JUMP | GAME_KEY_DOWN;
}

// The obstacle a walk with keys runs into, or nullptr. Along the floor it
// is seen from as far as a kick at it is aimed from, so that the walk to the
// kick's spot, which is farther than a fighter is stopped, keeps seeing it;
// across, from where the walk stops.
const game_entity* obstacle_in_way(const game_entity* self, uint32_t keys) {
    const float dx = (keys & GAME_KEY_LEFT) ? -1.0f : (keys & GAME_KEY_RIGHT) ? 1.0f : 0.0f;
    const float dz = (keys & GAME_KEY_UP) ? -1.0f : (keys & GAME_KEY_DOWN) ? 1.0f : 0.0f;
    if (dx == 0 && dz == 0) return nullptr;
    const float depth_step = self->model->speed * OBSTACLE_STEPS / 2;
    for (const game_entity& e : entity_pool) {
        if (!e.exists || !(e.type & MODEL_TYPE_OBSTACLE) || e.health <= 0 || !e.take_damage) continue;
        if (!e.anim || e.frame < 0 || e.frame >= ANIM_FRAME_CAPACITY || !e.anim->bbox_on[e.frame]) continue;
        const float ox = e.x - self->x, oz = e.z - self->z;
        if (dx != 0 && sign_of(ox) == dx && std::fabs(ox) <= KICK_GAP + KICK_AIM + 1 && std::fabs(oz) < OBSTACLE_NEAR_Z)
            return &e;
        if (dz != 0 && sign_of(oz) == dz && std::fabs(oz) < OBSTACLE_NEAR_Z + depth_step && std::fabs(ox) < OBSTACLE_NEAR_X)
            return &e;
    }
    return nullptr;
}

// The way on when nothing is to be done: ahead in the level's direction,
// or the middle of the view on a vertical level.
uint32_t walk_on_keys(const game_entity* self, fighter_mind& m, bool tap) {
    const level_def* level = level_current();
    const int direction = level ? level->direction : LEVEL_RIGHT;
    float tx = self->x, tz = self->z;
    if (direction == LEVEL_RIGHT) tx = self->x + WALK_ON_AHEAD;
    else if (direction == LEVEL_LEFT) tx = self->x - WALK_ON_AHEAD;
    else {
        tx = level_play.scroll_x + static_cast<float>(VIEW_WIDTH) / 2;
        tz = (FLOOR_FAR_Z + FLOOR_NEAR_Z) / 2;
    }
    return walk_keys(self, m, tx, tz, tap, false);
}

int percent(int part, int whole) { return whole > 0 ? part * 100 / whole : 100; }

// The riding biker nearest in depth that is coming at self, or nullptr.
const game_entity* biker_coming(const game_entity* self) {
    const game_entity* best = nullptr;
    for (const game_entity& e : entity_pool) {
        if (!e.exists || !activity_is(e, ACTIVITY_RIDING)) continue;
        if (std::fabs(e.z - self->z) > BIKER_LANE || std::fabs(e.x - self->x) > BIKER_SEEN) continue;
        const bool coming = e.facing ? e.x < self->x : e.x > self->x;
        if (coming && (!best || std::fabs(e.z - self->z) < std::fabs(best->z - self->z))) best = &e;
    }
    return best;
}

// Whether box a of an entity at (ax, ay) facing af meets box b of one at
// (bx, by) facing bf: the boxes placed as the hit tests place them, and the
// engine's overlap.
bool boxes_meet(const int32_t a[4], float ax, float ay, int32_t af, const int32_t b[4], float bx, float by, int32_t bf) {
    if (entity_box_empty(a) || entity_box_empty(b)) return false;
    return entity_rects_meet(entity_box_rect(a, float_to_int(ax), float_to_int(ay), af),
                             entity_box_rect(b, float_to_int(bx), float_to_int(by), bf)) != 0;
}

enum class jump_outcome { kicks, clears, hurt };

// A jump at a coming biker played ahead tick by tick with the engine's
// rules (its fall step, toss, animation pass and the attack pass's halves of
// the pool): the take-off lag ticks from now (run: the fighter's step along
// the floor each think), the jump kick pressed kick_lag ticks after the
// take-off, the biker riding on at its speed and, once its rider is kicked
// off, the bike rolling on alone. kicks: the kick throws the rider off and
// neither bike nor rider touches the fighter; clears: nothing touches it;
// hurt: the bike does.
jump_outcome jump_at_biker(const game_entity* self, const game_entity* biker, int lag, int kick_lag, float run) {
    const anim_def* jump = self->model->anim[ANIM_JUMP];
    const anim_def* kick = self->model->anim[ANIM_JUMPATTACK];
    const anim_def* ride = biker->anim;
    const anim_def* roll = biker->model->anim[ANIM_PAIN];
    if (!jump || !kick || !ride || biker->frame < 0 || biker->frame >= ANIM_FRAME_CAPACITY) return jump_outcome::hurt;
    if (std::fabs(biker->z - self->z) > SAME_DEPTH) return jump_outcome::clears;
    const int32_t* rider_body = ride->bbox_on[biker->frame] ? ride->bbox[biker->frame] : nullptr;
    const int32_t* ridden_front = ride->attack[biker->frame];
    const int32_t* rolling_front = roll ? roll->attack[0] : ridden_front;
    const float step = biker->facing ? 1.0f : -1.0f;
    const int32_t facing = biker->x > self->x ? 1 : 0;
    const int self_index = static_cast<int>(self - entity_pool), biker_index = static_cast<int>(biker - entity_pool);
    float bx = biker->x, hx = self->x, altitude = 0, toss = 0;
    uint32_t next_fall_tick = 0;
    anim_cursor jumping = {}, kicking = {};
    bool kick_pressed = false, ridden = true, kicked = false;
    for (int t = 0; t < JUMP_PLAN_TICKS; ++t) {
        const uint32_t now = game_time + static_cast<uint32_t>(t);
        const int air = t - lag;  // ticks since the take-off
        // The fall pass, the behaviours, the animation pass, then the
        // attacks, as a tick runs them.
        if (air > 0 && (toss > 0 || height_in_air(altitude, 0)) && now >= next_fall_tick) {
            fall_step(&altitude, &toss, 0);
            next_fall_tick = now + FALL_STEP_TICKS;
        }
        if (air == 0) {
            altitude = toss_lift(0);
            toss = PLAYER_JUMP_SPEED;
            next_fall_tick = now + TOSS_FIRST_FALL_TICKS;
            jumping = anim_cursor_start(jump, now);
        }
        const bool aloft = air >= 0 && height_in_air(altitude, 0);
        if (air == kick_lag && aloft) {
            kick_pressed = true;
            kicking = anim_cursor_start(kick, now);
        }
        if (air > 0 && air % 2 == 0 && aloft) hx += run;
        bx += step * (ridden ? biker->x_speed : BIKE_ROLL_SPEED);
        if (air >= 0) anim_cursor_tick(jump, &jumping, now);
        if (kick_pressed) anim_cursor_tick(kick, &kicking, now);
        const bool kicks = kick_pressed && aloft;
        const anim_def* a = !aloft ? nullptr : kicks ? kick : jump;
        const int f = !a ? -1 : kicks ? kicking.frame : jumping.frame;
        if (a && kicks && ridden && rider_body && a->power[f] != 0 && entity_attacks_on_tick(self_index, now) &&
            boxes_meet(a->attack[f], hx, self->z - altitude, facing, rider_body, bx, biker->z, biker->facing)) {
            ridden = false;
            kicked = true;
        }
        const int32_t* body = a ? (a->bbox_on[f] ? a->bbox[f] : nullptr) : standing_box(*self);
        if (body && entity_attacks_on_tick(biker_index, now) &&
            boxes_meet(ridden ? ridden_front : rolling_front, bx, biker->z, biker->facing, body, hx, self->z - altitude,
                       facing))
            return jump_outcome::hurt;
        // Past the fighter by more than the bike is long: nothing more can meet.
        if (step * (bx - hx) > BIKER_PASSED) break;
    }
    return kicked ? jump_outcome::kicks : jump_outcome::clears;
}

// The worst outcome of a jump taken off in the next frame (its take-off
// falls on the first or second tick of it, its kick a frame later).
jump_outcome jump_next_frame(const game_entity* self, const game_entity* biker, int frames_on, float run) {
    const int lag = frames_on * TICKS_PER_FRAME_ABOUT;
    jump_outcome worst = jump_outcome::kicks;
    for (int extra = 1; extra <= 2; ++extra) {
        const jump_outcome o = jump_at_biker(self, biker, lag + extra, TICKS_PER_FRAME_ABOUT, run);
        if (o == jump_outcome::hurt) return o;
        if (o == jump_outcome::clears) worst = o;
    }
    return worst;
}

// A biker rides through the view and back in a new lane each time: stand
// in its lane facing the way it comes and jump when a jump played ahead
// kicks the rider off while the bike passes below, or at the last moment a
// jump still clears the bike; step out of the lane when there is no time
// for either.
uint32_t biker_keys(const game_entity* self, fighter_mind& m, const game_entity* biker, bool tap) {
    const bool coming = biker->facing ? biker->x < self->x : biker->x > self->x;
    const float distance = std::fabs(biker->x - self->x);
    const float depth = std::fabs(biker->z - self->z);
    const bool from_right = biker->x > self->x ? coming : !coming;
    const bool facing_it = (self->facing != 0) == from_right;
    const uint32_t toward = from_right ? GAME_KEY_RIGHT : GAME_KEY_LEFT;
    if (coming && depth <= HIT_DEPTH && facing_it && distance < BIKER_LINE_UP) {
        const float run = from_right ? 1.0f : -1.0f;
        if (jump_next_frame(self, biker, 0, 0) == jump_outcome::kicks) {
            m.air_kick = true;
            return GAME_KEY_JUMP;
        }
        if (jump_next_frame(self, biker, 0, run) == jump_outcome::kicks) {
            m.air_kick = true;
            return GAME_KEY_JUMP | toward;
        }
        const jump_outcome now = jump_next_frame(self, biker, 0, 0);
        if (now == jump_outcome::clears && jump_next_frame(self, biker, 1, 0) == jump_outcome::hurt) {
            m.air_kick = true;
            return GAME_KEY_JUMP;
        }
        if (now != jump_outcome::hurt) return 0;  // wait for it
    }
    if (coming && distance < BIKER_LINE_UP && (depth > HIT_DEPTH || !facing_it || distance < BIKER_TOO_NEAR)) {
        // Too late to line up: out of the lane.
        const bool go_up =
            biker->z > self->z || (biker->z == self->z && self->z - FLOOR_FAR_Z > FLOOR_NEAR_Z - self->z);
        return go_up ? GAME_KEY_UP : GAME_KEY_DOWN;
    }
    // Line up, facing the side it comes from, near the middle of the view.
    const float middle = level_play.scroll_x + static_cast<float>(VIEW_WIDTH) / 2;
    const float spot_x = std::fabs(self->x - middle) > BIKER_SEEN / 2 ? middle : self->x;
    uint32_t keys = walk_keys(self, m, spot_x, biker->z, tap);
    if (!(keys & (GAME_KEY_LEFT | GAME_KEY_RIGHT)) && !facing_it && tap) keys |= toward;
    return keys;
}

// Whether another fighter stands where a special, which strikes all round,
// would strike it too (players hurt each other).
bool partner_near(const game_entity* self) {
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        const game_entity* other = player_slots[p].entity;
        if (!other || other == self || other->health <= 0) continue;
        if (std::fabs(other->x - self->x) < CROWD_X && std::fabs(other->z - self->z) <= SAME_DEPTH) return true;
    }
    return false;
}

// keys, but a step along the floor that would end within grabbing reach of
// the other fighter turns into a step in depth away from it.
uint32_t around_partner(const game_entity* self, uint32_t keys) {
    const float dx = (keys & GAME_KEY_LEFT) ? -1.0f : (keys & GAME_KEY_RIGHT) ? 1.0f : 0.0f;
    if (dx == 0) return keys;
    const float step = self->model->speed * OBSTACLE_STEPS;
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        const game_entity* other = player_slots[p].entity;
        if (!other || other == self || other->health <= 0) continue;
        const float ox = other->x - self->x;
        if (sign_of(ox) != dx || std::fabs(ox - dx * step) >= GRAB_REACH + 1 ||
            std::fabs(other->z - self->z) >= OBSTACLE_NEAR_Z + 1)
            continue;
        keys &= ~(GAME_KEY_LEFT | GAME_KEY_RIGHT | GAME_KEY_UP | GAME_KEY_DOWN);
        const bool up = other->z > self->z ? self->z > FLOOR_FAR_Z + 1 : self->z >= FLOOR_NEAR_Z - 1;
        return keys | (up ? GAME_KEY_UP : GAME_KEY_DOWN);
    }
    return keys;
}

// What a fighter on its feet does this frame.
uint32_t fighter_keys(game_entity* self, fighter_mind& m, bool tap) {
    const int health_percent = percent(self->health, self->model->health);
    const game_entity* enemy = nullptr;
    const game_entity* food = nullptr;
    const game_entity* prize = nullptr;
    const game_entity* obstacle = nullptr;
    const game_entity* biker = nullptr;
    float enemy_score = 0, food_score = 0, prize_score = 0, obstacle_score = 0;
    int crowd = 0;
    for (const game_entity& e : entity_pool) {
        if (!e.exists || &e == self || !in_play_band(e)) continue;
        const float score = std::fabs(e.x - self->x) + 2 * std::fabs(e.z - self->z);
        // An enemy outside the view is still waited for at its edge; things
        // outside it are left alone.
        if (!(e.type & MODEL_TYPE_ENEMY) && !in_view(e)) continue;
        if (e.type & MODEL_TYPE_ENEMY) {
            // Knives, shots and stars are enemies' things, not enemies.
            const bool riding = activity_is(e, ACTIVITY_RIDING);
            if (riding && (!biker || std::fabs(e.x - self->x) < std::fabs(biker->x - self->x)))
                biker = &e;
            if (e.remove_on_hit || e.health <= 0 || riding || activity_is(e, ACTIVITY_ROLLING)) continue;
            if (!lying(e) && std::fabs(e.x - self->x) < CROWD_X && std::fabs(e.z - self->z) <= HIT_DEPTH * 2) ++crowd;
            float s = score + (lying(e) ? LYING_PENALTY : 0);
            if (aims_missiles_at(e, self) || grabber_near(e, self)) s -= THREAT_BONUS;
            if (!enemy || s < enemy_score) enemy = &e, enemy_score = s;
        } else if (e.type & MODEL_TYPE_ITEM) {
            // An item the walk cannot reach (left outside the view as it
            // moved on) is no goal: walking at the edge would hold the view.
            if (!within_reach(self, e)) continue;
            if (e.health != 0 && e.model->score == 0) {
                if (!food || score < food_score) food = &e, food_score = score;
            } else if (!prize || score < prize_score) {
                prize = &e, prize_score = score;
            }
        } else if ((e.type & MODEL_TYPE_OBSTACLE) && e.health > 0 && e.take_damage) {
            if (!obstacle || score < obstacle_score) obstacle = &e, obstacle_score = score;
        }
    }

    if (m.special_rest > 0) --m.special_rest;
    if (crowd >= CROWD_SIZE && health_percent > 40 && m.special_rest == 0 && tap && !partner_near(self)) {
        m.special_rest = SPECIAL_REST_FRAMES;
        return GAME_KEY_SPECIAL;
    }

    const bool enemy_near = enemy && enemy_score < ENEMY_NEAR;
    const game_entity* pick = nullptr;
    if (food && (health_percent < FOOD_LOW_PERCENT || (health_percent < FOOD_HURT_PERCENT && !enemy_near)))
        pick = food;
    else if (!enemy && prize)
        pick = prize;

    uint32_t keys = 0;
    if (pick) {
        if (std::fabs(pick->x - self->x) <= PICK_X && std::fabs(pick->z - self->z) <= PICK_Z)
            keys = tap ? GAME_KEY_ATTACK : 0;
        else
            keys = walk_keys(self, m, pick->x, pick->z, tap);
    } else if (enemy && beyond_view(*enemy) && obstacle) {
        // An enemy outside the view may be held there by an obstacle in its
        // way: what can be broken is broken while it is waited for.
        keys = kick_keys(self, m, obstacle, tap);
    } else if (enemy) {
        keys = strike_keys(self, m, enemy, tap);
    } else if (biker) {
        return biker_keys(self, m, biker, tap);
    } else if (obstacle) {
        keys = kick_keys(self, m, obstacle, tap);
    } else {
        keys = walk_on_keys(self, m, tap);
    }

    // Walking into the other fighter grabs it: around it in depth.
    keys = around_partner(self, keys);

    // Something in the way of the walk: break it.
    if (!(keys & GAME_KEY_ATTACK))
        if (const game_entity* o = obstacle_in_way(self, keys)) keys = kick_keys(self, m, o, tap);

    // A biker coming down this lane: out of it.
    if (const game_entity* biker = biker_coming(self)) {
        keys &= ~(GAME_KEY_UP | GAME_KEY_DOWN | GAME_KEY_ATTACK);
        const bool up_room = self->z - FLOOR_FAR_Z > FLOOR_NEAR_Z - self->z;
        const bool go_up = biker->z > self->z ? true : biker->z < self->z ? false : up_room;
        keys |= go_up ? GAME_KEY_UP : GAME_KEY_DOWN;
    }
    return keys;
}

// The game keys for a driven player this frame.
uint32_t player_keys(int p, bool tap) {
    player_slot& slot = player_slots[p];
    fighter_mind& m = autoplay.mind[p];
    game_entity* self = slot.entity;
    const bool press_now = autoplay.frames % JOIN_PRESS_FRAMES == 0;
    if (!self) {
        if (slot.joining) return press_now ? GAME_KEY_ATTACK : 0;
        if (slot.lives <= 0 && (level_play.credits > 0 || level_play.free_play)) return press_now ? GAME_KEY_START : 0;
        return 0;
    }
    uint32_t keys = 0;
    if (self->health > 0 && !level_play.level_over && !level_play.game_paused) {
        // Held by the other fighter: it lets go by itself; breaking free
        // with the special would strike it.
        const bool held_by_partner = self->link && (self->link->type & MODEL_TYPE_PLAYER);
        const entity_activity doing = entity_activity_of(self);
        if (doing == ACTIVITY_HELD) {
            if (m.special_rest > 0) --m.special_rest;
            if (tap && m.special_rest == 0 && self->health > PLAYER_SPECIAL_COST + 20 && !held_by_partner) {
                m.special_rest = SPECIAL_REST_FRAMES;
                keys = GAME_KEY_SPECIAL;
            }
        } else if (doing == ACTIVITY_GRABBING && !self->attacking) {
            // Holding (a grab attack under way is let run).
            // The other fighter is let go (holding back lets a grab go),
            // anyone else is struck.
            if (held_by_partner) keys = self->facing ? GAME_KEY_LEFT : GAME_KEY_RIGHT;
            else keys = tap ? GAME_KEY_ATTACK : 0;
        } else if (doing == ACTIVITY_JUMPING) {
            // Down held since the take-off makes the attack the downward kick.
            if (m.kicking) keys = GAME_KEY_DOWN | (tap ? GAME_KEY_ATTACK : 0);
            if (m.air_kick) keys = GAME_KEY_ATTACK;
        } else if (doing == ACTIVITY_STANDING) {
            m.kicking = false;
            m.air_kick = false;
            keys = fighter_keys(self, m, tap);
        }
    }
    m.last_x = self->x;
    m.last_z = self->z;
    return keys;
}

void print_figures(const char* result) {
    const uint32_t ticks = autoplay.complete_seen ? autoplay.complete_time : game_time;
    console_print(
        "Autoplay: %s %s %.1f s of game time, lives lost %i, health lost %i, enemies met %i, "
        "missiles %i (%i from outside the view)\n",
        autoplay.path, result, static_cast<double>(ticks) / TICKS_PER_SECOND, autoplay.lives_lost, autoplay.health_lost,
        autoplay.enemies_met, level_play.missiles, level_play.missiles_unseen);
}

}  // namespace

void autoplay_start(int players) {
    const int seat = autoplay.seat;
    autoplay = autoplay_state{};
    autoplay.seat = seat;
    autoplay.players = players < 0 ? 0 : players > PLAYER_COUNT ? PLAYER_COUNT : players;
}

int autoplay_players() { return autoplay.players; }

void autoplay_set_seat(int seat) { autoplay.seat = seat == 1 ? 1 : 0; }

void autoplay_input(frame_input* input) {
    if (autoplay.players == 0 || !input) return;
    const bool tap = autoplay.frames % 2 == 0;
    if (!level_current()) {
        put_keys(input, 0, autoplay.frames % AUTOPLAY_MENU_PRESS_FRAMES == 0 ? GAME_KEY_START : 0);
    } else {
        for (int p = 0; p < autoplay.players && p + autoplay.seat < PLAYER_COUNT; ++p)
            put_keys(input, p, player_keys(p + autoplay.seat, tap));
    }
    ++autoplay.frames;
}

void autoplay_level_begin(const char* path) {
    if (autoplay.players == 0) return;
    autoplay.in_level = true;
    std::snprintf(autoplay.path, sizeof autoplay.path, "%s", path ? path : "");
    autoplay.complete_seen = false;
    autoplay.complete_time = 0;
    autoplay.lives_lost = 0;
    autoplay.health_lost = 0;
    autoplay.enemies_met = 0;
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        autoplay.lives_seen[p] = player_slots[p].lives;
        autoplay.health_serial[p] = entity_serial(player_slots[p].entity);
        autoplay.health_seen[p] = player_slots[p].entity ? player_slots[p].entity->health : 0;
        autoplay.mind[p] = fighter_mind{};
    }
    std::memset(autoplay.enemy_serial, 0, sizeof autoplay.enemy_serial);
}

void autoplay_level_observe() {
    if (autoplay.players == 0 || !autoplay.in_level) return;
    if (level_play.level_complete && !autoplay.complete_seen) {
        autoplay.complete_seen = true;
        autoplay.complete_time = game_time;
    }
    for (int p = 0; p < autoplay.players; ++p) {
        const player_slot& slot = player_slots[p];
        if (slot.lives < autoplay.lives_seen[p]) autoplay.lives_lost += autoplay.lives_seen[p] - slot.lives;
        autoplay.lives_seen[p] = slot.lives;
        const uint32_t serial = entity_serial(slot.entity);
        const int health = slot.entity && slot.entity->health > 0 ? slot.entity->health : 0;
        if (serial != 0 && serial == autoplay.health_serial[p] && health < autoplay.health_seen[p])
            autoplay.health_lost += autoplay.health_seen[p] - health;
        autoplay.health_serial[p] = serial;
        autoplay.health_seen[p] = health;
    }
    for (int i = 0; i < ENTITY_POOL_CAPACITY; ++i) {
        const game_entity& e = entity_pool[i];
        if (!e.exists || !(e.type & MODEL_TYPE_ENEMY) || e.remove_on_hit) continue;
        const uint32_t serial = entity_serial(&e);
        if (serial == autoplay.enemy_serial[i]) continue;
        autoplay.enemy_serial[i] = serial;
        ++autoplay.enemies_met;
    }
}

void autoplay_level_end() {
    if (autoplay.players == 0 || !autoplay.in_level) return;
    autoplay_level_observe();
    print_figures(level_play.level_complete ? "complete in" : "lost after");
    autoplay.in_level = false;
}

void autoplay_run_ended() {
    if (autoplay.players == 0 || !autoplay.in_level) return;
    autoplay_level_observe();
    print_figures(autoplay.complete_seen ? "complete in" : "stopped after");
    autoplay.in_level = false;
}
