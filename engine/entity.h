#pragma once
// The entity pool and the entity record: everything that moves or can be hit
// during a level (fighters, enemies, bikers, items, obstacles, knives, shots,
// stars, steam, walkers, hit flashes) is one game_entity of a fixed pool of
// 150, an instance of a loaded model playing one of its animations. A
// behaviour is two functions stored in the record: think, run by the tick
// when game_time reaches next_think_tick, and take_damage, run when an
// attack lands. Behaviours change state by storing another think; the change
// takes effect at the entity's next think.
//
// Also here: the two player slots, the operations on single entities, the
// finders, random_fraction and player_add_score.

#include <cstdint>

#include "data/model.h"

constexpr int ENTITY_POOL_CAPACITY = 150;
constexpr int ENTITY_NAME_SIZE = 21;  // 20 characters and the NUL
constexpr int PLAYER_COUNT = 2;
constexpr uint32_t SCORE_MAX = 999999999u;
constexpr uint32_t SCORE_LIFE_STEP = 50000u;  // one life for every 50,000 points

// The walkable band in depth: 160 at the back of the floor, 232 at its front.
constexpr float FLOOR_FAR_Z = 160.0f;
constexpr float FLOOR_NEAR_Z = 232.0f;

// entity_find_near's reach: nearer than this along the floor and in depth
// (what a fighter walks into, grabs or picks up).
constexpr float FIND_NEAR_X = 30.0f;
constexpr float FIND_NEAR_Z = 12.0f;

// Masks of model types (data/model.h) the finders and attacks test.
constexpr int32_t TYPE_MASK_FIGHTERS = MODEL_TYPE_PLAYER | MODEL_TYPE_ENEMY;                      // 3
constexpr int32_t TYPE_MASK_VICTIMS = MODEL_TYPE_PLAYER | MODEL_TYPE_ENEMY | MODEL_TYPE_OBSTACLE;  // 11

// invincible_until of what no blow can touch any more (a riderless bike, a
// broken obstacle in flight): a blow passes through without a flash or a beat.
constexpr uint32_t ENTITY_INVINCIBLE_FOR_GOOD = UINT32_MAX;

struct game_entity;

// The behaviour of the current state; acts on entity_self.
using entity_think_fn = void (*)();
// The hit handler, called with entity_self set to the victim. attacker may
// be the victim itself (a pit, a landing after a throw, the time-out); drop
// non-zero knocks down; kind is ATTACK_NORMAL, ATTACK_BLAST or ATTACK_BURN.
using entity_damage_fn = void (*)(game_entity* attacker, int damage, int drop, int kind);

// The states a fighter's family of rules (players', enemies') puts it in when
// another fighter grabs or throws it, and how the family is knocked down when
// a fighter drops in. Each fighter carries its family's table, so the two
// families meet here and not through each other.
struct fighter_states {
    entity_think_fn held;  // grabbed: waits until released
    entity_think_fn fall;  // thrown: flying and landing
    // Knocks the entity down when it stands (a fighter drops in or a player
    // joins); nullptr: the family is not knocked down.
    void (*knock_down)(game_entity* entity);
};

// A grab stands each partner this far from the middle.
constexpr float GRAB_DISTANCE = 18.0f;
// What a thrown fighter takes on landing.
constexpr int PLAYER_THROW_LANDING_DAMAGE = 10;    // a player thrown by a player
constexpr int ENEMY_THROW_LANDING_DAMAGE = 21;     // an enemy thrown by a player, a player thrown by an enemy

// One live object of a level. Tick values are game_time values compared for
// exact equality (think, frame) or order (the others).
struct game_entity {
    int32_t exists;        // 1 = in use, 0 = free
    int32_t health;        // 0 or less = dead
    int32_t shown_health;  // the HUD bar's value: one point a tick toward health; 0 at spawn
    int32_t max_health;
    int32_t type;          // the model's type bit, copied at spawn
    int32_t player;        // fighters: the player 0 or 1; enemies: the player credited with their score
    char name[ENTITY_NAME_SIZE];       // display name: the model's, or the spawn entry's alias
    char drop_item[ENTITY_NAME_SIZE];  // obstacles: item model left when destroyed; empty = none
    int32_t drop_2p;       // obstacles: leave it only when more than one player entity exists
    float x;               // level x (pixels from the level's left end)
    float z;               // depth on the floor: FLOOR_FAR_Z .. FLOOR_NEAR_Z
    float altitude;        // height above the floor; drawn at screen y = z - altitude
    float x_speed;
    float z_speed;
    float base;            // floor height under it; -1000 once it falls into a hole
    float toss_speed;      // vertical speed, positive = rising
    uint32_t next_fall_tick;
    int32_t facing;        // 1 = right, 0 = left
    int32_t boss;
    int32_t no_grab;       // bikers
    uint32_t state_timer;  // the current state's time mark (see the behaviours)
    uint32_t combo_until;  // players: end of the combo window
    int32_t combo_count;
    uint32_t tap_until;    // players: end of the double-tap window
    int32_t tap_key;       // GAME_KEY_LEFT or GAME_KEY_RIGHT of the last tap
    int32_t tap_count;
    uint32_t release_at;   // players holding a grab: holding back past this lets go
    int32_t jumping;
    int32_t attacking;     // its attack frames are live
    int32_t getting;       // players: picking up an item
    int32_t projectile;    // thrown or blasted: hits others too, takes landing_damage on landing
    int32_t landing_damage;
    model_def* model;
    anim_def* anim;
    int32_t frame;
    int32_t frame_seen;    // last frame a behaviour reacted to; -1 after an animation change
    uint32_t next_frame_tick;
    int32_t sprite;        // sprite table slot of the frame shown
    int32_t anim_step;     // 1 forward, -1 backward, 0 stopped at the end
    int32_t remove_at_end; // freed when its non-looping animation ends (hit flashes)
    entity_think_fn think;          // nullptr = no behaviour
    uint32_t next_think_tick;
    entity_damage_fn take_damage;   // nullptr = cannot be hit
    uint32_t attack_id;    // the attack in progress; 0 = none yet
    uint32_t hit_by;       // attack_id of the last attack that hit it
    int32_t remove_on_hit; // knives, shots, stars
    uint32_t invincible_until;  // attacks pass through while game_time <= this (ENTITY_INVINCIBLE_FOR_GOOD: always)
    int32_t blink;         // drawn 10 ticks of every 20
    int32_t translucent;   // drawn through the screen table (steam)
    const uint8_t* remap;  // colour map it is drawn with; nullptr = its own colours
    game_entity* link;     // the partner of a grab; nullptr = none
    const fighter_states* states;  // fighters on foot: their family's states; nullptr = none
};

// One player. The frame fills the key masks; the game sequence and the level
// play fill the rest.
struct player_slot {
    model_def* model;         // the chosen hero; nullptr = not in the game
    int32_t remap;            // the hero's colour map index
    uint32_t score;           // at most SCORE_MAX
    int32_t lives;
    game_entity* entity;      // the fighter in the level; nullptr = none now
    game_entity* opponent;    // shown on the second HUD line
    uint32_t keys;            // game keys held this frame
    uint32_t newkeys;         // game keys newly pressed this frame
    uint32_t presses;         // pressed and still held, until a behaviour clears the bit
    int32_t carried_health;   // kept from the previous level; 0 = the model's
    int32_t joining;          // choosing a hero on the HUD to join
};

// The pool's bookkeeping beside the records: the serials entity_serial gives.
struct entity_books {
    uint32_t serial[ENTITY_POOL_CAPACITY];  // each record's serial from the spawn that took it
    uint32_t next_serial;                   // the next spawn's serial; skips 0
};
// The bookkeeping itself (the game state's save and restore).
entity_books& entity_pool_books();

// The pool, searched in index order: "the first" match is the lowest index.
extern game_entity entity_pool[ENTITY_POOL_CAPACITY];
extern player_slot player_slots[PLAYER_COUNT];
// The entity whose behaviour runs: set before every think and take_damage.
extern game_entity* entity_self;

// Prepares the pool (every record free); 1. The pool is a fixed table, so it
// never runs out of memory.
int entity_pool_create();
// Frees every record; safe when never created.
void entity_pool_free();

// A new entity of the loaded model named name (case ignored) at (x, z,
// altitude), with health = max_health = the model's, shown_health 0, its
// first think on the next tick and animation 0 set while it still faces
// left. Returns it, or nullptr when no model has that name or all 150
// records are in use. No behaviour is attached.
game_entity* entity_spawn(const char* model_name, float x, float z, float altitude);
// Unlinks, zeroes health, frees the record and clears every player slot's
// entity or opponent that points at it. nullptr does nothing.
void entity_free(game_entity* entity);
// Frees all 150 records, then sets game_time to 0.
void entity_free_all();
// A number given to the record by the spawn that took it, new with every
// spawn; 0 for a free record or a pointer outside the pool. Tells an entity
// from a later one in the same record (the attack loop uses it).
uint32_t entity_serial(const game_entity* entity);

// Plays animation slot index (ANIM_*) unless it is already playing. Fatal
// (Shutdown) for a nullptr entity, an index outside 0..21, or a model that
// lacks the animation.
void entity_set_anim(game_entity* entity, int index);
// The same, but restarts the animation when it is already playing and leaves
// frame_seen as it was.
void entity_restart_anim(game_entity* entity, int index);
// Changes the model (animation 0, no colour map); type, health and name stay.
// Fatal for a nullptr entity or an unknown model name.
void entity_set_model(game_entity* entity, const char* model_name);
// remap = the model's colour map index (1..7), or none for 0 and any index
// outside 1..7.
void entity_set_remap(game_entity* entity, int index);

// Links a and b as grab partners, unlinking both first.
void entity_link(game_entity* a, game_entity* b);
// Clears the entity's link and its partner's.
void entity_unlink(game_entity* entity);

// The first existing entity whose type has a bit of mask, or nullptr.
game_entity* entity_find_type(int32_t mask);
// Knocks down, in pool order, every existing entity whose family knocks
// down (fighter_states::knock_down).
void fighters_knock_down();
// How many existing entities have a type with a bit of mask.
int entity_count_type(int32_t mask);
// The first existing entity other than self with a type bit of mask,
// |x - its x| < FIND_NEAR_X, |z - its z| < FIND_NEAR_Z and a body box in its
// current frame.
game_entity* entity_find_near(const game_entity* self, int32_t mask, float x, float z);

float float_distance(float a, float b);
// 0 for a limit of 0; else (game_random taken unsigned, modulo 1000) /
// (1000 / limit): 0 up to 0.999 x limit in steps of limit / 1000.
float random_fraction(float limit);

// Adds points to player (index modulo 2) up to SCORE_MAX, and a life with
// the one_up sample for every multiple of 50,000 strictly passed.
void player_add_score(int player, uint32_t points);

// The sample played with priority 0, the effects volume on both sides and
// speed percent (100 = natural): how every engine sound plays. Sample 0 is
// a real sample (the first loaded); negative ids play nothing.
void entity_play_sample(int sample, int speed = 100);

// While frames are played again from a saved state (netplay's rollback, the
// sync test), what they start was heard the first time: entity_play_sample
// plays nothing, and the level play starts no music and rests none. Off at
// start-up.
void engine_set_replaying(bool on);
bool engine_replaying();
