#pragma once
// The game state as one thing: everything the simulation reads and writes
// between two frames, saved to a plain struct, restored from it and
// checksummed in one call each. Netplay's rollback saves it every frame and
// goes back to an older one when a late input differs from the guess; the
// sync test goes back on purpose and checks that playing the frames again
// gives the same state.
//
// In it: the entity pool and its serials, the entity whose behaviour runs,
// the player slots, the level-play state (view, completion, clocks, pause,
// spawn list, shake, credits), game_time and the frame's new keys, both
// control records' keys, the timer's starting point, the attack counter and
// the hit point, the random generator, and the drawing's carried values (the
// play area's offset, the neon cycle and its colour map entries).
// Not in it: what is only drawn or heard (the sprite queue, the screens, the
// mixer, the music stream) and what a level loads (the level, the models
// and their pictures): nothing a level loads moves while it plays, so the
// pointers the pool holds into the models stay valid across a restore.

#include <cstddef>
#include <cstdint>

#include "engine/entity.h"
#include "engine/level_draw.h"
#include "engine/level_state.h"
#include "engine/tick.h"

struct sim_snapshot {
    game_entity pool[ENTITY_POOL_CAPACITY];
    entity_books books;
    int32_t self_index;  // entity_self's pool index; -1 for none
    player_slot slots[PLAYER_COUNT];
    level_play_state level;
    uint32_t game_time;
    uint32_t all_newkeys;
    uint32_t control_keys[PLAYER_COUNT];     // player_controls[p].keys
    uint32_t control_newkeys[PLAYER_COUNT];  // player_controls[p].newkeys
    uint16_t timer_start;
    uint32_t attack_counter;
    hit_point_xyz hit_point;
    uint32_t random;
    level_draw_carry drawing;
};

// Copies the live state into out (the caller owns it; about 50 KB).
void sim_state_save(sim_snapshot* out);
// Makes in the live state again.
void sim_state_load(const sim_snapshot& in);

// A 64-bit checksum of the state that is the same on every machine and
// build: pointers count as what they point at (a model by its name, an
// animation by its slot, a behaviour by its number in engine/behaviours.h,
// an entity by its pool index), numbers by their bytes, and free pool
// records not at all.
uint64_t sim_state_checksum(const sim_snapshot& state);

// Names the first part where a and b differ, with both values, as one line
// into out (size bytes, NUL included), for example
// "entity 12 (Dirk) x: 103.5 vs 104.0"; parts are compared as the checksum
// sees them. Returns false (and "") when they do not differ.
bool sim_state_difference(const sim_snapshot& a, const sim_snapshot& b, char* out, std::size_t size);
