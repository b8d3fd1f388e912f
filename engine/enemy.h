#pragma once
// Enemies: entities of enemy models driven by distances to the nearer
// fighter and by game_random; bikers ride through and lose their rider. Each
// state is a think acting on entity_self. Every draw from game_random comes
// in a fixed order, so runs stay reproducible.

#include <cstdint>

struct anim_def;
struct fighter_states;
struct game_entity;

constexpr float ENEMY_DEPTH_RANGE = 12.0f;        // attacks only within this depth
constexpr uint32_t ENEMY_WANDER_TICKS = 200;      // a new wander choice this often
constexpr uint32_t ENEMY_PREPARE_TICKS = 50;      // stands 50 + (random mod 20) before attacking
constexpr uint32_t ENEMY_DOWN_TICKS = 200;        // lies this long before rising
constexpr uint32_t ENEMY_VANISH_TICKS = 400;      // a dead body blinks this long
constexpr uint32_t ENEMY_INVINCIBLE_TICKS = 40;
constexpr int ENEMY_SCORE_PER_DAMAGE = 5;
constexpr float ENEMY_CHASE_DISTANCE = 160.0f;    // a target farther than this is always approached
constexpr float BIKE_ROLL_SPEED = 2.0f;           // a riderless bike rolls this far a tick

// States.
void enemy_enter_think();        // dropping in
void enemy_think();              // approach, wander, choose attacks
void enemy_prepare_think();      // stands still, then picks an attack
void enemy_attack_think();       // plays an attack; knives, shots, jumps at marked frames
void enemy_retreat_think();      // backs away after an attack
void enemy_jump_attack_think();  // in a jump attack; stars at the marked frame
void enemy_throw_think();        // after throwing a player
void enemy_grab_think();         // holding a player
void enemy_held_think();         // held by a player
void enemy_pain_think();         // after a hit that does not knock down
void enemy_fall_think();         // knocked down: flying and landing
void enemy_down_think();         // lying on the floor
void enemy_rise_think();         // getting up

// The enemies' hit handler.
void enemy_take_damage(game_entity* attacker, int damage, int drop, int kind);
// The fighter entity_self goes for, or nullptr when no player has one.
game_entity* enemy_pick_target();
// Moves entity_self by (dx, dz), stopping at holes and obstacles on the
// ground, and throws or grabs a fighter it walks into. 1 when it threw or
// grabbed (the caller's state has been replaced: it must stop), else 0.
int enemy_move(float dx, float dz);
// The foot enemies' family: held, thrown, and knocked down when a fighter
// drops in (standing, alive, not in a grab, with a fall animation).
extern const fighter_states enemy_fighter_states;
// Kills every living enemy with killer as the attacker (the boss has fallen).
void enemies_kill_all(game_entity* killer);

// Bikers ride across the view and back (every tick), hurting the fighters
// they pass. The first hit leaves a riderless bike that rolls off the view
// and ignores further hits, and throws the rider "K'" off as a foot enemy,
// which inherits the biker's boss flag.
void biker_think();
void bike_think();
void biker_take_damage(game_entity* attacker, int damage, int drop, int kind);

// Whether the enemy's animation in slot (ANIM_*) lets a missile fly: a knife
// at its throwframe or a shot at its shootframe, stars at a jump attack's
// throwframe. False for nullptr.
bool enemy_attack_fires(const anim_def* anim, int slot);

