#pragma once
// The engine tick: once per tick of game_time every entity is removed when it
// left the level, falls, drops into holes, thinks, animates, attacks and
// moves its HUD health; and the collision tests that decide who hits whom.

#include <cstdint>

struct anim_def;
struct game_entity;

constexpr double GRAVITY_STEP = 0.1;  // taken off the vertical speed in double precision
constexpr uint32_t FALL_STEP_TICKS = 2;
constexpr float TERMINAL_TOSS_SPEED = -6.0f;
constexpr float REMOVE_LEFT_OF_VIEW = 1000.0f;  // removed this far left of the view (or right, leftward levels)
constexpr float REMOVE_ALTITUDE = -500.0f;
constexpr float DEAD_ALTITUDE = -250.0f;        // fell through a hole
constexpr float SAME_DEPTH = 12.0f;             // hits need |z difference| <= this
// Only entities with z in this band are tested against holes: a carried
// item is parked far below the floor (z 100000) and must never fall.
constexpr float HOLE_BAND_MIN_Z = 0.0f;
constexpr float HOLE_BAND_MAX_Z = 1000.0f;
constexpr int END_HOLE_DEPTH = 154;             // where the end hole puts what falls in: behind the floor
constexpr int HOLE_TOP_Z = 195;                 // holes reach no farther back than this depth
constexpr float TOSS_LIFT = 0.5f;               // a toss lifts the body this much at once
constexpr uint32_t TOSS_FIRST_FALL_TICKS = 1;   // and its first fall step comes this many ticks later

// Where the last hit was found: written by the hit tests, read to place the
// hit flash.
struct hit_point_xyz {
    float x, z, altitude;
};
extern hit_point_xyz hit_point;

// One tick for all entities: removal (1,000 pixels left of the view, and on
// a leftward level 1,000 right of it; below altitude -500) and gravity with
// the holes (for entities in the floor band) only while a level is loaded;
// then behaviours, animation, attacks (entities at pool indices of
// game_time's parity), HUD health. Run only from the frame step.
void entity_tick_all();

// Tests the attacker's current attack frame against every other entity and
// delivers the hits: take_damage, hit flash, combo window, sound. Nothing
// while the level is complete.
void entity_do_attack(game_entity* attacker);
// 1 when a's attack box overlaps t's body box (hit_test_body) or attack box
// (hit_test_attack) at the same depth, with boxes mirrored for an entity
// facing left; sets hit_point. 0 when a is t, when they are more than 12
// apart in depth, when t's frame has no body box, or when either box is
// empty (zero width or height).
int hit_test_body(const game_entity* a, const game_entity* t);
int hit_test_attack(const game_entity* a, const game_entity* t);

// The floor at (x, z): 0 solid, 1 inside a hole, 2 beyond the level's end
// hole. 0 when no level is loaded.
int level_hole_at(int x, int z);

// 1 when |altitude - base| >= 0.1.
int entity_in_air(const game_entity* entity);
// The same test for a height: 1 when |altitude - base| >= 0.1.
int height_in_air(float altitude, float base);
// Starts a jump, flight or bounce: toss_speed = speed, altitude + 0.5, the
// first fall step on the next tick.
void entity_toss(game_entity* entity, float speed);
// The height a toss leaves at once: altitude + TOSS_LIFT, computed in double
// precision.
float toss_lift(float altitude);
// One step of the fall pass for a body in the air (or rising) whose fall
// time has come: altitude += toss_speed; toss_speed then slows by
// GRAVITY_STEP (in double precision) while it is above the terminal speed;
// a body at or below base lands on it (toss_speed is left as it is).
void fall_step(float* altitude, float* toss_speed, float base);

// v truncated toward zero, clamped to the int range (NaN gives 0): how
// positions become pixels without overflow for far-off coordinates.
int float_to_int(float v);

// A frame's box (x1, y1, x2, y2 relative to the hot spot of a model facing
// right) around an anchor: mirrored about it when facing is 0 (left).
struct entity_rect {
    int64_t left, top, right, bottom;
};
entity_rect entity_box_rect(const int32_t box[4], int64_t anchor_x, int64_t anchor_y, int32_t facing);
// 1 when the box has no area (x1 == x2 or y1 == y2): such a box touches
// nothing.
int entity_box_empty(const int32_t box[4]);
// 1 when two placed boxes overlap; touching edges count (the hit tests'
// overlap).
int entity_rects_meet(const entity_rect& a, const entity_rect& b);
// The body box the entity stands in, as its model has it: its idle
// animation's first frame's, else its current frame's; nullptr when neither
// has one (an empty box counts as none). Points into the model.
const int32_t* entity_standing_box(const game_entity* entity);
// 1 when the attack pass tests the entity at this pool index on this tick
// (half the pool on each tick, by the parity of the index).
int entity_attacks_on_tick(int pool_index, uint32_t tick);

// An animation as the animation pass steps it.
struct anim_cursor {
    int32_t frame;             // the frame shown
    int32_t step;              // 1 forward, -1 backward, 0 ended
    uint32_t next_frame_tick;  // when the next frame comes (exact equality)
};
// How the animation pass left a cursor on a tick.
enum anim_pass_result : int32_t {
    ANIM_PASS_WAIT = 0,  // not its frame time (or ended already): unchanged
    ANIM_PASS_NEXT,      // on to the next frame (a looping animation wraps round)
    ANIM_PASS_ENDED,     // a non-looping animation ran out: step 0, the frame held
};
// The cursor of anim started at tick now, as entity_set_anim starts it:
// frame 0, forward, the next frame after the first frame's delay.
anim_cursor anim_cursor_start(const anim_def* anim, uint32_t now);
// The animation pass at tick now for a cursor of anim; the engine's pass
// runs this for every entity, and a play-ahead may run it on a copy.
anim_pass_result anim_cursor_tick(const anim_def* anim, anim_cursor* cursor, uint32_t now);

// The identifier the next attack gets (tests).
uint32_t attack_counter_value();
// The attack counter itself (the last identifier given), and setting it (the
// game state's save and restore).
uint32_t attack_counter_state();
void attack_counter_set_state(uint32_t counter);
// Back to the start-up values: attack_counter 1, hit_point 0 (tests).
void entity_tick_reset();
