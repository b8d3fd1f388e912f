// The entity pool, the player slots and the operations on single entities.
#include "engine/entity.h"

#include <cstring>

#include "core/exit.h"
#include "core/game_clock.h"
#include "core/settings.h"
#include "data/model_list.h"
#include "engine/tick.h"
#include "sound/mixer.h"
#include "sound/random.h"

game_entity entity_pool[ENTITY_POOL_CAPACITY];
player_slot player_slots[PLAYER_COUNT];
// Reset to nullptr by entity_pool_create and entity_pool_free, so it never points into a record
// they have just zeroed.
game_entity* entity_self = nullptr;

namespace {

// entity_set_remap reads model->remap[index - 1], so the largest accepted index reads the last of
// MODEL_REMAP_COUNT entries.
constexpr int REMAP_INDEX_MAX = MODEL_REMAP_COUNT;  // colour maps 1..7; 0 = none

// Every serial starts at 0, the value entity_serial gives for a free record, and the first spawn
// gets serial 1.
constexpr entity_books BOOKS_START = {{}, 1};

entity_books pool_state = BOOKS_START;
bool replaying = false;  // frames played again: no sound

// Returns -1 for nullptr or a pointer outside the pool, so entity_free and entity_serial can take
// any pointer without indexing out of the table.
int pool_index(const game_entity* entity) {
    if (!entity || entity < entity_pool || entity >= entity_pool + ENTITY_POOL_CAPACITY) return -1;
    return static_cast<int>(entity - entity_pool);
}

// The animation checks shared by set and restart; the animation to play.
anim_def* checked_anim(game_entity* entity, int index) {
    if (!entity) Shutdown("FATAL: tried to set animation with invalid address (no such object)");
    if (index < 0 || index >= MODEL_ANIM_COUNT) Shutdown("FATAL: tried to set animation with invalid index (%i)", index);
    anim_def* anim = entity->model ? entity->model->anim[index] : nullptr;
    if (!anim) {
        exit_reading model_file(model_file_path(entity->model));  // the fatal end names the model's file
        Shutdown("FATAL: tried to set animation with invalid address (%s, %i)", entity->name, index);
    }
    return anim;
}

// Shows the animation's first frame, takes its first step and plays its
// sound when it belongs to frame 0.
void start_anim(game_entity* entity, anim_def* anim) {
    // The start cursor comes from game_time. The frame's move is applied at once in the facing
    // direction: a move of 3 while facing left takes 3 off x.
    const anim_cursor start = anim_cursor_start(anim, game_time);
    entity->anim = anim;
    entity->frame = start.frame;
    entity->sprite = anim->sprite[start.frame];
    entity->next_frame_tick = start.next_frame_tick;
    if (entity->facing) entity->x += static_cast<float>(anim->move[start.frame]);
    else entity->x -= static_cast<float>(anim->move[start.frame]);
    // Only a soundframe equal to the starting frame is played here.
    if (anim->soundframe == start.frame) entity_play_sample(anim->sound);
    entity->anim_step = start.step;
}

}  // namespace

entity_books& entity_pool_books() { return pool_state; }

int entity_pool_create() {
    std::memset(entity_pool, 0, sizeof entity_pool);
    pool_state = BOOKS_START;
    entity_self = nullptr;
    // The pool is a static table, so creation cannot fail.
    return 1;
}

void entity_pool_free() {
    std::memset(entity_pool, 0, sizeof entity_pool);
    pool_state = BOOKS_START;
    entity_self = nullptr;
}

game_entity* entity_spawn(const char* model_name, float x, float z, float altitude) {
    model_def* model = model_name ? model_find(model_name) : nullptr;
    if (!model) return nullptr;
    game_entity* entity = nullptr;
    for (game_entity& e : entity_pool) {
        if (!e.exists) {
            entity = &e;
            break;
        }
    }
    if (!entity) return nullptr;

    // Zeroing clears whatever the previous occupant left, including think, take_damage and link,
    // so the new entity has no behaviour until one is attached.
    std::memset(entity, 0, sizeof *entity);
    uint32_t& serial = pool_state.serial[pool_index(entity)];
    serial = pool_state.next_serial++;
    // 0 is kept for free records. If next_serial was UINT32_MAX, that value is handed out, the
    // increment wraps to 0, and the counter then jumps to 1.
    if (pool_state.next_serial == 0) pool_state.next_serial = 1;
    entity->exists = 1;
    entity->model = model;
    entity->health = entity->max_health = model->health;
    entity->x = x;
    entity->z = z;
    entity->altitude = altitude;
    // The first think runs on the next tick, not on the one that spawned it.
    entity->next_think_tick = game_time + 1;
    // The name comes before the animation so that a model without an idle
    // animation is named in the fatal message.
    std::memcpy(entity->name, model->name, ENTITY_NAME_SIZE - 1);
    // Exactly ENTITY_NAME_SIZE - 1 = 20 bytes are copied, so the last byte is set by hand to keep
    // a 20-character name terminated.
    entity->name[ENTITY_NAME_SIZE - 1] = '\0';
    // Still facing left (0): a first move of the idle animation goes left.
    entity_set_anim(entity, ANIM_IDLE);
    entity->type = model->type;
    return entity;
}

void entity_free(game_entity* entity) {
    if (!entity) return;
    // Unlinking first clears the partner's pointer, so no grab partner is left pointing at the
    // freed record.
    entity_unlink(entity);
    entity->health = 0;
    entity->exists = 0;
    int index = pool_index(entity);
    // Zeroing the serial means a serial saved earlier for this record no longer matches it.
    if (index >= 0) pool_state.serial[index] = 0;
    for (player_slot& slot : player_slots) {
        if (slot.entity == entity) slot.entity = nullptr;
        if (slot.opponent == entity) slot.opponent = nullptr;
    }
}

void entity_free_all() {
    for (game_entity& e : entity_pool) entity_free(&e);
    // game_time is reset only after every record has been freed.
    game_time = 0;
}

uint32_t entity_serial(const game_entity* entity) {
    int index = pool_index(entity);
    if (index < 0 || !entity->exists) return 0;
    return pool_state.serial[index];
}

void entity_set_anim(game_entity* entity, int index) {
    anim_def* anim = checked_anim(entity, index);
    // When the animation is already playing, it keeps its frame and timing, and frame_seen is left
    // untouched.
    if (entity->anim == anim) return;
    entity->frame_seen = -1;
    start_anim(entity, anim);
}

void entity_restart_anim(game_entity* entity, int index) { start_anim(entity, checked_anim(entity, index)); }

void entity_set_model(game_entity* entity, const char* model_name) {
    if (!entity) Shutdown("FATAL: tried to change model of invalid object");
    model_def* model = model_name ? model_find(model_name) : nullptr;
    if (!model) Shutdown("Model not found: '%s'", model_name ? model_name : "");
    entity->model = model;
    entity_set_anim(entity, ANIM_IDLE);
    // The colour maps belong to the old model, so the map is cleared instead of being looked up
    // again.
    entity_set_remap(entity, 0);
}

void entity_set_remap(game_entity* entity, int index) {
    if (!entity) return;
    // Anything outside 1..7 (a "map -1" of a level file too) is no map.
    if (index < 1 || index > REMAP_INDEX_MAX || !entity->model) {
        entity->remap = nullptr;
        return;
    }
    entity->remap = entity->model->remap[index - 1];
}

void entity_link(game_entity* a, game_entity* b) {
    if (!a || !b) return;
    // Unlinking both first breaks any earlier grabs, so no third entity keeps a link to a or b.
    entity_unlink(a);
    entity_unlink(b);
    a->link = b;
    b->link = a;
}

void entity_unlink(game_entity* entity) {
    if (!entity) return;
    if (entity->link) entity->link->link = nullptr;
    entity->link = nullptr;
}

game_entity* entity_find_type(int32_t mask) {
    for (game_entity& e : entity_pool)
        if (e.exists && (e.type & mask)) return &e;
    return nullptr;
}

void fighters_knock_down() {
    for (game_entity& e : entity_pool)
        if (e.exists && e.states && e.states->knock_down) e.states->knock_down(&e);
}

int entity_count_type(int32_t mask) {
    int count = 0;
    for (const game_entity& e : entity_pool)
        if (e.exists && (e.type & mask)) ++count;
    return count;
}

game_entity* entity_find_near(const game_entity* self, int32_t mask, float x, float z) {
    for (game_entity& e : entity_pool) {
        if (!e.exists || &e == self || !(e.type & mask)) continue;
        // The tests are strict: a fighter exactly 30 away along x is out of reach.
        if (float_distance(e.x, x) >= FIND_NEAR_X || float_distance(e.z, z) >= FIND_NEAR_Z) continue;
        // An entity in range whose current frame has no body box is passed over, and the search
        // goes on to later records.
        if (e.anim && e.anim->bbox_on[e.frame]) return &e;
    }
    return nullptr;
}

float float_distance(float a, float b) { return a > b ? a - b : b - a; }

float random_fraction(float limit) {
    // A limit of 0 returns without drawing from game_random, so it uses no draw from the sequence.
    if (limit == 0.0f) return 0.0f;
    const uint32_t r = static_cast<uint32_t>(game_random()) % 1000u;
    // With a limit of 2, a draw giving r = 999 returns 999 / 500 = 1.998.
    return static_cast<float>(r) / (1000.0f / limit);
}

void player_add_score(int player, uint32_t points) {
    // Only the low bit of player is used, so player 3 scores for slot 1.
    player_slot& slot = player_slots[player & 1];
    const uint64_t old_score = slot.score;
    // Summed wide, so a huge award caps instead of wrapping to a small score.
    uint64_t score = old_score + points;
    if (score > SCORE_MAX) score = SCORE_MAX;
    slot.score = static_cast<uint32_t>(score);
    // A score that lands exactly on a multiple earns nothing for it.
    for (uint64_t threshold = old_score / SCORE_LIFE_STEP * SCORE_LIFE_STEP + SCORE_LIFE_STEP; threshold < score;
         threshold += SCORE_LIFE_STEP) {
        ++slot.lives;
        entity_play_sample(global_samples.one_up);
    }
}

void entity_play_sample(int sample, int speed) {
    // Negative ids and replayed frames play nothing.
    if (sample < 0 || replaying) return;
    sound_play_sample(sample, 0, game_settings.effects_volume, game_settings.effects_volume, speed);
}

void engine_set_replaying(bool on) { replaying = on; }

bool engine_replaying() { return replaying; }
