#pragma once
// The players' fighters: entities of a player model driven by their slot's
// keys (held) and presses (pending; a state consumes a press by clearing its
// bit). Each state is a think acting on entity_self; player_take_damage is
// every fighter's hit handler. Thinks run every 2 ticks unless a state says
// otherwise.
//
// player.cpp holds standing, walking, jumps and the special; player_grab.cpp
// grabs, grab attacks, throws and being held; player_damage.cpp the hit
// handler, pain, falls, rising, death and the loss of a life.

#include <cstdint>

struct fighter_states;
struct game_entity;
struct player_slot;

constexpr uint32_t PLAYER_TAP_TICKS = 50;          // double-tap window
constexpr uint32_t PLAYER_COMBO_TICKS = 100;       // combo window after a landed hit
constexpr uint32_t PLAYER_CHARGE_TICKS = 400;      // holding attack this long charges attack3
constexpr uint32_t PLAYER_RELEASE_TICKS = 100;     // holding back this long lets a grab go
constexpr int PLAYER_SPECIAL_COST = 6;
constexpr uint32_t PLAYER_INVINCIBLE_TICKS = 40;   // after a hit or rising
constexpr uint32_t PLAYER_DEAD_TICKS = 400;        // a dead body stays this long
constexpr float PLAYER_JUMP_SPEED = 4.0f;
constexpr float PLAYER_JUMPFRAME_LIFT = 2.0f;
constexpr float PLAYER_KNOCKDOWN_SPEED = 3.0f;
constexpr float PLAYER_BOUNCE_SPEED = 1.0f;
constexpr uint32_t GRAB_HOLD_TICKS = 160;          // an enemy held this long may break free
constexpr float PLAYER_OBSTACLE_LOOKAHEAD = 3.0f;  // a walk stops at an obstacle this many steps ahead

// States.
void player_think();             // standing and walking; reads every control
void player_jump_think();        // in a jump, or dropping in
void player_grab_think();        // holding someone
void player_grab_attack_think(); // waits for a grab attack to finish
void player_throw_think();       // waits for the throw animation
void player_held_think();        // grabbed; waits until released
void player_pain_think();        // after a hit that does not knock down
void player_fall_think();        // knocked down: flying and landing
void player_land_think();        // recovering on landing
void player_rise_think();        // getting up
void player_dead_think();        // lying dead until the life is lost

// Moves entity_self by (dx, dz): stops at obstacles ahead, keeps to the
// floor band and the view (on a level that keeps fights in view, a walk or
// a jump keeps the body in it too), and starts a grab when it walks into a
// fighter or enemy on the ground. 0 when it started a grab, else 1.
int player_move(float dx, float dz);
// The x range the fighter's walk can take it to: 10 pixels inside the view's
// edges (player_move holds every move there) and, on a level that keeps
// fights in view, far enough in that its standing body (facing as it does)
// is wholly inside (a walk takes the body no farther out of the view; a
// flight from a blow or a throw may).
void player_walk_limits(const game_entity* fighter, float* left, float* right);
// A jump with horizontal speed v (1 or 2) toward the held direction.
void player_start_jump(int v);
// The special move, when special was pressed, health is above its cost and
// the model has one. 1 when it started.
int player_try_special();
// Respawns the fighter dropping in, or frees it when no life is left (then
// the level clock becomes the continue countdown when nobody plays on).
void player_lose_life();
// The fighters' hit handler.
void player_take_damage(game_entity* attacker, int damage, int drop, int kind);

// The slot of the fighter's player (index taken modulo 2); never nullptr.
player_slot* player_slot_of(const game_entity* fighter);
// The players' family: held, thrown; players are not knocked down.
extern const fighter_states player_fighter_states;
