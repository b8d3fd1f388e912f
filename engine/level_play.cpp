// Level play: the spawn list, the view's scrolling, the wait entries, the
// level's completion, the time-out, the spawning of one entry with its
// behaviour, the players' fighters and the screen shake.
#include "engine/level_play.h"

#include <cstring>

#include "core/console.h"
#include "core/exit.h"
#include "core/game_clock.h"
#include "data/level.h"
#include "data/model.h"
#include "engine/enemy.h"
#include "engine/entity.h"
#include "engine/items.h"
#include "engine/level_draw.h"
#include "engine/player.h"
#include "sound/mixer.h"
#include "sound/music.h"


namespace {

constexpr int32_t SPAWN_GROUP_DEFAULT = 100;
constexpr float VIEW_HALF = 160.0f;          // the fighters are followed at the view's middle
constexpr double VERTICAL_ADVANCE = 0.5;     // a vertical level's advance per level tick
constexpr int32_t WALK_IN_FROM_RIGHT = 160;  // entries at this view x or more come in from the right
constexpr float WALKER_EXTRA_SPEED = 3.0f;
constexpr float DROP_IN_ALTITUDE = 240.0f;   // enemies that appear inside the view fall from here
constexpr float DROP_IN_SPREAD = 40.0f;
constexpr float PLAYER_DROP_ALTITUDE = 300.0f;
constexpr int32_t VERTICAL_DROP_LEFT = -30;  // on a vertical level enemies between these drop in
constexpr int32_t VERTICAL_DROP_RIGHT = 350;
constexpr int32_t CARRIED_HEALTH_BONUS = 5;  // a little health between levels
constexpr int TIME_OVER_DAMAGE = 1000;
constexpr float BIKER_SPEED = 2.0f;

struct level_play_extra {
    bool trace = false;  // one console line for every spawn list entry handled
    bool complete_traced = false;  // the trace told that the level is complete
};

level_play_extra extra;

// The trace speaks once per frame played: not again for frames played again.
bool tracing() { return extra.trace && !engine_replaying(); }

// At most size - 1 characters of src and the NUL.
void copy_text(char* dest, std::size_t size, const char* src) {
    const std::size_t n = strnlen(src, size - 1);
    std::memcpy(dest, src, n);
    dest[n] = '\0';
}

// The x the view follows: the mean of both fighters, or the one fighter.
// false when no player has a fighter.
bool fighters_x(float* x) {
    const game_entity* a = player_slots[0].entity;
    const game_entity* b = player_slots[1].entity;
    if (a && b) {
        *x = (a->x + b->x) / 2;
        return true;
    }
    if (!a) a = b;
    if (!a) return false;
    *x = a->x;
    return true;
}

void clamp_view(const level_def* level) {
    const float right_end = static_cast<float>(level->width - VIEW_WIDTH);
    if (level_play.scroll_x > right_end) level_play.scroll_x = right_end;
    if (level_play.scroll_x < 0) level_play.scroll_x = 0;
}

void scroll(const level_def* level) {
    level_play_state& s = level_play;
    float t = 0;
    switch (level->direction) {
    case LEVEL_LEFT:
        if (!fighters_x(&t)) return;
        t -= VIEW_HALF;
        if (t < s.scroll_x) s.scroll_x = t > s.scroll_x - 1 ? t : s.scroll_x - 1;
        clamp_view(level);
        s.scroll_pos = static_cast<int32_t>(static_cast<float>(level->width - VIEW_WIDTH) - s.scroll_x);
        break;
    case LEVEL_DOWN:
    case LEVEL_UP:
        s.scroll_y = static_cast<float>(static_cast<double>(s.scroll_y) + VERTICAL_ADVANCE);
        s.scroll_pos = static_cast<int32_t>(s.scroll_y);
        break;
    default:
        if (!fighters_x(&t)) return;
        t -= VIEW_HALF;
        if (s.scroll_x < t) s.scroll_x = t < s.scroll_x + 1 ? t : s.scroll_x + 1;
        clamp_view(level);
        s.scroll_pos = static_cast<int32_t>(s.scroll_x);
        break;
    }
}

// Works through the reached entries of the spawn list.
void spawn_reached(const level_def* level) {
    level_play_state& s = level_play;
    if (entity_count_type(MODEL_TYPE_ENEMY) >= s.spawn_group_min) return;
    while (entity_count_type(MODEL_TYPE_ENEMY) < s.spawn_group_max && s.spawn_index < level->spawn_count) {
        const spawn_entry& e = level->spawn[s.spawn_index];
        if (e.at > s.scroll_pos) break;
        if (e.wait) {
            s.spawn_waiting = 1;
            s.go_arrow_until = 0;
            if (tracing()) console_print("View %i: wait\n", s.scroll_pos);
        } else if (e.group_min != 0 || e.group_max != 0) {
            s.spawn_group_min = e.group_min;
            s.spawn_group_max = e.group_max;
            if (tracing()) console_print("View %i: group %i %i\n", s.scroll_pos, e.group_min, e.group_max);
        } else {
            game_entity* spawned = level_spawn_entry(&e);
            if (tracing()) {
                if (spawned)
                    console_print("View %i: spawn '%s'\n", s.scroll_pos, e.name);
                else
                    console_print("View %i: '%s' could not be spawned\n", s.scroll_pos, e.name);
            }
        }
        ++s.spawn_index;
    }
}

void attach_enemy(game_entity* self, const spawn_entry* e, const level_def* level) {
    // Bikers too: a boss biker hands the flag to its rider when it falls off.
    self->boss = e->boss;
    if (self->model->subtype == MODEL_SUBTYPE_BIKER) {
        self->think = biker_think;
        self->take_damage = biker_take_damage;
        self->no_grab = 1;
        self->attacking = 1;
        self->facing = self->x < 0 ? 0 : 1;
        self->x_speed = BIKER_SPEED;
        return;
    }
    self->think = enemy_enter_think;
    self->take_damage = enemy_take_damage;
    self->states = &enemy_fighter_states;
    const bool vertical = level && (level->direction == LEVEL_DOWN || level->direction == LEVEL_UP);
    const bool in_view = (vertical && self->x > VERTICAL_DROP_LEFT && self->x < VERTICAL_DROP_RIGHT) ||
                         (e->x > 0 && e->x < VIEW_WIDTH);
    if (!in_view) return;
    self->altitude = DROP_IN_ALTITUDE + random_fraction(DROP_IN_SPREAD);
    if (self->health <= 0) {
        entity_set_anim(self, ANIM_FALL);
        self->think = enemy_fall_think;
    }
}

}  // namespace

void level_play_reset(const level_def* loaded) {
    const int32_t credits = level_play.credits;
    const int32_t free_play = level_play.free_play;
    level_play = level_play_state{};
    level_play.credits = credits;
    level_play.free_play = free_play;
    extra.complete_traced = false;
    level_play.level_time = LEVEL_START_TIME;
    level_play.spawn_group_min = SPAWN_GROUP_DEFAULT;
    level_play.spawn_group_max = SPAWN_GROUP_DEFAULT;
    if (loaded && loaded->direction == LEVEL_LEFT) level_play.scroll_x = static_cast<float>(loaded->width - VIEW_WIDTH);
    level_draw_reset();
}

void level_play_begin(const char* path) {
    level_load(path);
    const level_def* level = level_current();
    level_play_reset(level);
    if (extra.trace && level)
        console_print("Level %s: %i panels, %i pixels\n", path, level->order_count, level->width);
}

void level_play_end() {
    level_unload();
    level_play_reset(nullptr);
}

void level_play_set_trace(bool on) { extra.trace = on; }

void level_tick() {
    level_play_state& s = level_play;
    if (game_time < s.level_update_tick) return;
    s.level_update_tick = game_time + 2;
    if (s.level_complete) {
        // A boss's fall completes the level from its hit handler: the trace
        // tells it here, once.
        if (tracing() && !extra.complete_traced) console_print("View %i: level complete\n", s.scroll_pos);
        extra.complete_traced = true;
        return;
    }
    const level_def* level = level_current();
    if (!level) return;

    if (s.spawn_index >= level->spawn_count && !entity_find_type(MODEL_TYPE_ENEMY)) {
        s.level_complete = 1;
        extra.complete_traced = true;
        if (tracing()) console_print("View %i: level complete\n", s.scroll_pos);
    } else {
        spawn_reached(level);
    }

    if (s.spawn_waiting) {
        if (entity_find_type(MODEL_TYPE_ENEMY)) return;
        s.spawn_waiting = 0;
        s.level_time = LEVEL_START_TIME;
        s.go_arrow_until = game_time + GO_ARROW_TICKS;
        if (tracing()) console_print("View %i: go on\n", s.scroll_pos);
    }
    scroll(level);
}

void level_time_over() {
    level_play_state& s = level_play;
    if (!player_slots[0].entity && !player_slots[1].entity) {
        s.level_over = 1;
        if (extra.trace) console_print("View %i: level lost\n", s.scroll_pos);
    }
    game_entity* const saved_self = entity_self;
    for (player_slot& slot : player_slots) {
        game_entity* fighter = slot.entity;
        if (!fighter || !fighter->take_damage) continue;
        entity_self = fighter;
        fighter->take_damage(fighter, TIME_OVER_DAMAGE, 1, ATTACK_NORMAL);
    }
    entity_self = saved_self;
    entity_play_sample(global_samples.time_over);
    s.level_time = LEVEL_START_TIME;
    s.time_over_shown = 1;
}

game_entity* level_spawn_entry(const spawn_entry* e) {
    if (!e) return nullptr;
    const level_def* level = level_current();
    // Wide enough for any view position plus any x a level file can give;
    // the view is kept inside the level, but a view set from outside is
    // clamped before it is made a whole number.
    const float view = level_play.scroll_x;
    const int64_t left = view > -2.0e9f && view < 2.0e9f ? static_cast<int64_t>(view) : 0;
    const int64_t x = left + e->x;
    game_entity* self = entity_spawn(e->name, static_cast<float>(x), static_cast<float>(e->z),
                                     static_cast<float>(e->altitude));
    if (!self) return nullptr;
    if (e->alias[0]) copy_text(self->name, ENTITY_NAME_SIZE, e->alias);
    if (e->health != 0) self->health = self->max_health = e->health;
    entity_set_remap(self, e->map);
    if (e->boss && level && level->bossmusic[0] && !engine_replaying()) music_start(level->bossmusic, 1);
    self->facing = e->flip ? 1 : 0;

    switch (self->type) {
    case MODEL_TYPE_NONE:
        if (self->model->anim[ANIM_WALK]) {
            self->x_speed = self->model->speed + random_fraction(WALKER_EXTRA_SPEED);
            if (e->x >= WALK_IN_FROM_RIGHT) self->x_speed = -self->x_speed;
            self->think = walker_think;
            entity_set_anim(self, ANIM_WALK);
        }
        break;
    case MODEL_TYPE_PLAYER:
        self->facing = e->x < WALK_IN_FROM_RIGHT ? 1 : 0;
        self->take_damage = player_take_damage;
        self->states = &player_fighter_states;
        if (game_time == 0) {
            entity_set_anim(self, ANIM_IDLE);
            self->think = player_think;
        } else {
            self->altitude = PLAYER_DROP_ALTITUDE;
            self->jumping = 1;
            entity_set_anim(self, ANIM_JUMP);
            self->think = player_jump_think;
        }
        break;
    case MODEL_TYPE_ENEMY:
        attach_enemy(self, e, level);
        break;
    case MODEL_TYPE_OBSTACLE:
        copy_text(self->drop_item, ENTITY_NAME_SIZE, e->item);
        self->drop_2p = e->item_2p;
        self->take_damage = obstacle_take_damage;
        break;
    case MODEL_TYPE_STEAMER:
        self->think = steamer_think;
        self->base = self->altitude;
        break;
    default:
        break;  // items wait to be picked up
    }
    return self;
}

void player_spawn(int player) {
    if (player < 0 || player >= PLAYER_COUNT) return;
    player_slot& slot = player_slots[player];
    if (!slot.model) return;
    const level_def* level = level_current();
    spawn_entry entry{};
    copy_text(entry.name, LEVEL_TEXT_SIZE, slot.model->name);
    entry.map = slot.remap;
    entry.x = level && level->direction == LEVEL_LEFT ? 300 - 30 * player : 20 + 30 * player;
    entry.z = 210 - 40 * player;
    slot.entity = level_spawn_entry(&entry);
    if (!slot.entity) Shutdown("Fatal: unable to spawn player from '%s'", entry.name);
    slot.entity->player = player;
    if (slot.carried_health != 0) {
        int64_t health = int64_t{slot.carried_health} + CARRIED_HEALTH_BONUS;
        if (health > slot.model->health) health = slot.model->health;
        slot.entity->health = static_cast<int32_t>(health);
    }
}

