// What each kind of model must have: a small world in which every behaviour
// family acts (a fighter pressing keys as a player does, an enemy on foot, a
// biker and the rider it throws off, an obstacle holding food, food, a
// steamer and its steam, a walker, knives, shots, stars and hit flashes) is
// played with every animation, then with each model short of one animation
// it played that the table lets it lack, then with every model short of all
// of them at once. A behaviour that starts an animation the table does not
// list stops a run with the fatal animation message.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/exit.h"
#include "engine/anim_needs.h"
#include "engine/enemy.h"
#include "engine/items.h"
#include "engine/player.h"
#include "input/control.h"
#include "test_level_pack.h"
#include "tests/support/capture.h"

namespace {

constexpr int WORLD_FRAMES = 3000;  // 50 s of game time for each run

// Animations of two frames of 10 ticks; striking ones hit 40 pixels ahead.
anim_def* plain(bool loop = false) { return test_anim_frames(2, 10, loop); }
anim_def* striking(bool loop = false) {
    test_frame f;
    f.attack[0] = 0, f.attack[1] = -60, f.attack[2] = 40, f.attack[3] = 0;
    f.power = 4;
    return test_anim({f, f}, loop);
}
anim_def* with_frame_mark(anim_def* a, int32_t anim_def::*mark) {
    if (a) a->*mark = 1;
    return a;
}

bool is_strike(int slot) {
    switch (slot) {
    case ANIM_ATTACK1: case ANIM_ATTACK2: case ANIM_ATTACK3: case ANIM_UPPER: case ANIM_SLIDE:
    case ANIM_JUMPATTACK: case ANIM_JUMPATTACK2: case ANIM_GRABATTACK: case ANIM_GRABATTACK2:
    case ANIM_SPECIAL: case ANIM_FREESPECIAL:
        return true;
    default:
        return false;
    }
}

// A model of type with every animation slot filled.
model_def* full_model(const char* name, int32_t type, int32_t health, int32_t subtype = MODEL_SUBTYPE_NONE) {
    model_def* m = test_model(name, type, health);
    if (!m) return nullptr;
    m->subtype = subtype;
    for (int slot = 0; slot < MODEL_ANIM_COUNT; ++slot) {
        const bool loop = slot == ANIM_IDLE || slot == ANIM_WALK || (slot == ANIM_GRAB && type == MODEL_TYPE_PLAYER);
        m->anim[slot] = is_strike(slot) ? striking(loop) : plain(loop);
    }
    return m;
}

// An enemy whose attacks throw knives, fire shots, jump and throw stars.
model_def* full_enemy(const char* name) {
    model_def* m = full_model(name, MODEL_TYPE_ENEMY, 40);
    with_frame_mark(m->anim[ANIM_ATTACK1], &anim_def::throwframe);
    with_frame_mark(m->anim[ANIM_ATTACK2], &anim_def::shootframe);
    with_frame_mark(m->anim[ANIM_ATTACK3], &anim_def::jumpframe);
    with_frame_mark(m->anim[ANIM_JUMPATTACK], &anim_def::throwframe);
    return m;
}

// Every model of the world, each with all its animations.
void make_world_models() {
    full_model("Hero", MODEL_TYPE_PLAYER, 100);
    full_enemy("Thug");
    full_enemy(RIDER_MODEL);
    model_def* bike = full_model("Bike", MODEL_TYPE_ENEMY, 30, MODEL_SUBTYPE_BIKER);
    bike->anim[ANIM_IDLE] = striking(true);
    full_model("Crate", MODEL_TYPE_OBSTACLE, 1);
    full_model("Food", MODEL_TYPE_ITEM, 10);
    full_model("Vent", MODEL_TYPE_STEAMER, 1);
    full_model("Cat", MODEL_TYPE_NONE, 1);
    // What the engine spawns by name; a knife, a shot and a star hurt fighters.
    for (const char* name : {KNIFE_MODEL, SHOT_MODEL, STAR_MODEL}) {
        model_def* m = full_model(name, MODEL_TYPE_ENEMY, 0);
        m->anim[ANIM_IDLE] = striking(true);
    }
    full_model(STEAM_MODEL, MODEL_TYPE_NONE, 0);
    full_model(FLASH_MODEL, MODEL_TYPE_NONE, 0);
}

// The animation slots each model was seen playing, as bits.
using seen_slots = std::map<std::string, uint32_t>;

class AnimNeeds : public engine_level_test {
protected:
    void SetUp() override {
        engine_level_test::SetUp();
        make_world_models();
        ASSERT_NE(load_level(""), nullptr);
    }

    static game_entity* spawn(const char* name, int x, int z, const char* item = "") {
        spawn_entry e{};
        std::strncpy(e.name, name, sizeof e.name - 1);
        std::strncpy(e.item, item, sizeof e.item - 1);
        e.x = x;
        e.z = z;
        return level_spawn_entry(&e);
    }
    static game_entity* find(const char* name, bool living = false) {
        for (game_entity& e : entity_pool)
            if (e.exists && std::strcmp(e.model->name, name) == 0 && (!living || e.health > 0)) return &e;
        return nullptr;
    }
    // The enemy on foot nearest to the fighter, or nullptr.
    static const game_entity* nearest_foe(const game_entity* self) {
        const game_entity* best = nullptr;
        float best_d = 1e9f;
        for (const game_entity& e : entity_pool) {
            if (!e.exists || e.type != MODEL_TYPE_ENEMY || e.take_damage != enemy_take_damage || e.health <= 0) continue;
            const float d = std::fabs(e.x - self->x) + std::fabs(e.z - self->z);
            if (d < best_d) best_d = d, best = &e;
        }
        return best;
    }

    // The keys that walk self to stand off pixels beside target at its
    // depth (depth first, then along the floor), turned toward it; and
    // whether target is then within reach of a blow (40 pixels ahead).
    static uint32_t approach(const game_entity* self, const game_entity* target, float stand_off, bool* in_reach) {
        *in_reach = false;
        if (!target) return 0;
        const float dz = target->z - self->z;
        const float tx = target->x + (self->x >= target->x ? stand_off : -stand_off);
        uint32_t keys = 0;
        if (std::fabs(dz) > 2) keys |= dz < 0 ? GAME_KEY_UP : GAME_KEY_DOWN;
        if (std::fabs(tx - self->x) > 2) keys |= tx < self->x ? GAME_KEY_LEFT : GAME_KEY_RIGHT;
        const bool facing = (target->x > self->x) == (self->facing != 0);
        if (!(keys & (GAME_KEY_LEFT | GAME_KEY_RIGHT)) && !facing)
            keys |= target->x < self->x ? GAME_KEY_LEFT : GAME_KEY_RIGHT;
        *in_reach = std::fabs(dz) <= 3 && std::fabs(target->x - self->x) < 40 && facing;
        return keys;
    }

    // The keys the fighter holds in frame f. In each round of 600 frames it
    // fights the nearest enemy on foot (walking into it grabs it; a grab is
    // held until the enemy breaks free, worked with grab attacks to the
    // finisher, or ended with a throw, in turn; within reach it strikes in
    // chains), jump kicks both ways, makes a dash attack, a charged blow,
    // the special and a pick-up, and breaks the crate. Thrown, it holds up
    // and jump for the recovery.
    uint32_t fighter_keys(const game_entity* self, int f) {
        if (self->projectile) return GAME_KEY_UP | GAME_KEY_JUMP;
        const bool grabbing = self->link && self->think == player_grab_think;
        if (grabbing && !was_grabbing) ++grabs;
        was_grabbing = grabbing;
        const uint32_t away = self->facing ? GAME_KEY_LEFT : GAME_KEY_RIGHT;
        const uint32_t pulse = f % 6 < 2 ? GAME_KEY_ATTACK : 0;
        if (grabbing) {
            switch (grabs % 3) {
            case 0: return 0;                   // held on until it breaks free
            case 1: return pulse;               // grab attacks to the finisher
            default: return away | pulse;       // thrown over the back
            }
        }
        const int k = f % 600;
        bool in_reach = false;
        if (k < 300) {
            // Every other stretch it walks straight in (a grab); else it strikes.
            if ((k / 50) % 2 == 0) return approach(self, nearest_foe(self), 0, &in_reach);
            const uint32_t keys = approach(self, nearest_foe(self), 25, &in_reach);
            return in_reach ? pulse : keys;
        }
        if (k < 360) {                                                   // jump kicks
            const int j = k % 30;
            const uint32_t down = k < 330 ? 0 : GAME_KEY_DOWN;
            return down | (j < 2 ? GAME_KEY_JUMP : j >= 8 && j < 10 ? GAME_KEY_ATTACK : 0);
        }
        if (k < 380) {                                                   // a dash attack
            const int j = k - 360;
            return j == 1 || j == 4 ? GAME_KEY_RIGHT : j == 6 ? GAME_KEY_RIGHT | GAME_KEY_ATTACK : 0;
        }
        if (k < 520) return k < 510 ? GAME_KEY_ATTACK : 0;               // a charged blow
        if (k < 530) return k < 522 ? GAME_KEY_SPECIAL : 0;              // the special
        if (k < 540) return k >= 535 && k < 537 ? GAME_KEY_ATTACK : 0;   // a pick-up (food is put down)
        const uint32_t keys = approach(self, find("Crate"), 25, &in_reach);  // the crate
        return in_reach ? pulse : keys;
    }

    int grabs = 0;
    bool was_grabbing = false;

    // Plays the world for WORLD_FRAMES frames with the models as they are,
    // adding the slots each model played to seen. Returns the fatal
    // message's line when the run ended through Shutdown, or "" when it
    // played through.
    std::string play_world(seen_slots* seen) {
        entity_free_all();
        std::memset(player_slots, 0, sizeof player_slots);
        level_play_reset(level_current());
        game_random_reset();
        game_time = 0;
        grabs = 0;
        was_grabbing = false;
        console_capture quiet;
        try {
            player_slots[0].model = model_find("Hero");
            player_slots[0].lives = 3;
            player_spawn(0);
            spawn("Vent", 300, 170);
            uint32_t held = 0;
            for (int f = 0; f < WORLD_FRAMES; ++f) {
                // Enough of everything stays in the world.
                if (!find("Thug", true) && !find(RIDER_MODEL, true)) spawn("Thug", 250, 200);
                if (f % 600 == 0 && !find("Bike")) spawn("Bike", -60, 200);
                if (f % 300 == 0 && !find("Crate")) spawn("Crate", 120, 220, "Food");
                if (f % 400 == 0 && !find("Cat")) spawn("Cat", 330, 180);
                player_slot& slot = player_slots[0];
                slot.lives = 3;
                if (!slot.entity) player_spawn(0);
                game_entity* self = slot.entity;
                if (f % 600 == 531) spawn("Food", static_cast<int>(self->x), static_cast<int>(self->z));
                const uint32_t keys = fighter_keys(self, f);
                slot.keys = keys;
                slot.newkeys = keys & ~held;
                slot.presses = (slot.presses | slot.newkeys) & keys;
                held = keys;
                // 200 ticks a second at 60 frames: 3, 3 and 4 ticks.
                for (int t = 0; t < (f % 3 == 2 ? 4 : 3); ++t) {
                    entity_tick_all();
                    ++game_time;
                    for (const game_entity& e : entity_pool) {
                        if (!e.exists || !e.model) continue;
                        for (int s = 0; s < MODEL_ANIM_COUNT; ++s)
                            if (e.anim && e.model->anim[s] == e.anim) (*seen)[e.model->name] |= 1u << s;
                    }
                }
            }
        } catch (const program_exit&) {
            // The fatal message's line.
            const std::string text = quiet.text();
            const std::size_t at = text.find("Shutdown() called: ");
            return at == std::string::npos ? text : text.substr(at, text.find('\n', at) - at);
        }
        return "";
    }
};

// The slots named, as bits.
uint32_t slots(std::initializer_list<int> list) {
    uint32_t bits = 0;
    for (int s : list) bits |= 1u << s;
    return bits;
}

std::string slot_names(uint32_t bits) {
    std::string names;
    for (int s = 0; s < MODEL_ANIM_COUNT; ++s)
        if (bits & (1u << s)) names += std::string(names.empty() ? "" : " ") + anim_slot_name(s);
    return names;
}

TEST_F(AnimNeeds, NoBehaviourStartsAnAnimationTheTableLetsAModelLack) {
    seen_slots seen;
    ASSERT_EQ(play_world(&seen), "") << "the world with every animation";

    // Each model short of one animation it played there that the table
    // lets it lack (what it never played takes no state of its own).
    const seen_slots played = seen;
    std::vector<std::string> names;
    for (int i = 0; i < model_count(); ++i) names.push_back(model_at(i)->name);
    for (const std::string& name : names) {
        model_def* m = model_find(name.c_str());
        ASSERT_EQ(model_missing_anim(m), -1) << name;
        const auto it = played.find(name);
        for (int s = 0; s < MODEL_ANIM_COUNT; ++s) {
            if (it == played.end() || !(it->second & (1u << s))) continue;
            anim_def* kept = m->anim[s];
            m->anim[s] = nullptr;
            // A fatal end releases every model: the first one ends the test.
            if (model_missing_anim(m) < 0) {
                ASSERT_EQ(play_world(&seen), "") << name << " without " << anim_slot_name(s);
            }
            m->anim[s] = kept;
        }
    }

    // Every model with no more than the table asks, all at once.
    for (const std::string& name : names) {
        model_def* m = model_find(name.c_str());
        for (int s = 0; s < MODEL_ANIM_COUNT; ++s) {
            anim_def* kept = m->anim[s];
            m->anim[s] = nullptr;
            if (model_missing_anim(m) >= 0) m->anim[s] = kept;
        }
    }
    EXPECT_EQ(play_world(&seen), "") << "every model with only what the table asks";

    // The runs reached the states that start each animation the models
    // play: else a missing entry could go unnoticed.
    const std::map<std::string, uint32_t> reached = {
        {"Hero", slots({ANIM_IDLE, ANIM_WALK, ANIM_JUMP, ANIM_LAND, ANIM_PAIN, ANIM_FALL, ANIM_RISE, ANIM_ATTACK1,
                        ANIM_ATTACK2, ANIM_ATTACK3, ANIM_JUMPATTACK, ANIM_JUMPATTACK2, ANIM_GET, ANIM_GRAB,
                        ANIM_GRABATTACK, ANIM_GRABATTACK2, ANIM_THROW, ANIM_SPECIAL, ANIM_FREESPECIAL})},
        {"Thug", slots({ANIM_IDLE, ANIM_WALK, ANIM_PAIN, ANIM_FALL, ANIM_RISE, ANIM_ATTACK1, ANIM_ATTACK2,
                        ANIM_ATTACK3, ANIM_UPPER, ANIM_JUMPATTACK, ANIM_JUMPATTACK2, ANIM_GRAB, ANIM_THROW,
                        ANIM_SPECIAL})},
        {RIDER_MODEL, slots({ANIM_IDLE, ANIM_WALK, ANIM_PAIN, ANIM_FALL, ANIM_RISE})},
        {"Bike", slots({ANIM_IDLE, ANIM_PAIN})},
        {"Crate", slots({ANIM_IDLE, ANIM_FALL})},
        {"Food", slots({ANIM_IDLE})},
        {"Vent", slots({ANIM_IDLE})},
        {"Cat", slots({ANIM_WALK})},
        {KNIFE_MODEL, slots({ANIM_IDLE})},
        {SHOT_MODEL, slots({ANIM_IDLE})},
        {STAR_MODEL, slots({ANIM_IDLE})},
        {STEAM_MODEL, slots({ANIM_IDLE})},
        {FLASH_MODEL, slots({ANIM_IDLE})},
    };
    for (const auto& [name, bits] : reached)
        EXPECT_EQ(seen[name] & bits, bits) << name << " never played: " << slot_names(bits & ~seen[name]);
}

}  // namespace
