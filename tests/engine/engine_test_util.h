#pragma once
// Models and entities for the object engine's tests, built in memory: no pack
// file, no sprites, no sound. A test makes the models it needs with
// test_model and test_anim, then spawns entities of them as the game does.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

#include "core/game_clock.h"
#include "core/settings.h"
#include "data/level.h"
#include "data/model.h"
#include "data/model_list.h"
#include "engine/entity.h"
#include "engine/level_play.h"
#include "engine/tick.h"
#include "sound/random.h"

// One frame of a test animation. Boxes are x1, y1, x2, y2 relative to the
// hot spot for a model facing right (y grows downward: a body standing on
// its hot spot has negative y).
struct test_frame {
    int delay = 10;  // ticks
    int bbox[4] = {-10, -60, 10, 0};
    int attack[4] = {0, 0, 0, 0};
    int power = 0;
    int drop = 0;
    int kind = ATTACK_NORMAL;
    int move = 0;
    int sprite = 0;
};

// An animation of the given frames (at least one), from the shared pool.
inline anim_def* test_anim(std::initializer_list<test_frame> frames, bool loop = false) {
    anim_def* a = anim_alloc();
    EXPECT_NE(a, nullptr) << "animation pool full";
    if (!a) return nullptr;
    a->range_min = -10;
    a->range_max = 80;
    a->throwframe = a->shootframe = a->jumpframe = -1;
    a->sound = -1;
    a->loop = loop ? 1 : 0;
    for (const test_frame& f : frames) {
        const int32_t bbox[4] = {f.bbox[0], f.bbox[1], f.bbox[2], f.bbox[3]};
        const int32_t attack[4] = {f.attack[0], f.attack[1], f.attack[2], f.attack[3]};
        anim_add_frame(a, f.sprite, f.delay, bbox, attack, f.power, f.drop, f.kind, f.move);
    }
    return a;
}

// An animation of n plain frames of delay ticks each.
inline anim_def* test_anim_frames(int n, int delay = 10, bool loop = false) {
    anim_def* a = test_anim({test_frame{delay}}, loop);
    for (int i = 1; i < n && a; ++i) {
        const int32_t bbox[4] = {-10, -60, 10, 0};
        const int32_t attack[4] = {0, 0, 0, 0};
        anim_add_frame(a, 0, delay, bbox, attack, 0, 0, ATTACK_NORMAL, 0);
    }
    return a;
}

// A loaded model named name of type (MODEL_TYPE_*) with health and the given
// animation slots (ANIM_*); slot 0 (idle) gets a one-frame looping
// animation when not given. The model table owns it (model_free_all).
inline model_def* test_model(const char* name, int32_t type, int32_t health,
                             std::initializer_list<std::pair<int, anim_def*>> anims = {}) {
    auto* m = new (std::nothrow) model_def{};
    EXPECT_NE(m, nullptr);
    if (!m) return nullptr;
    std::strncpy(m->name, name, MODEL_NAME_SIZE - 1);
    m->type = type;
    m->health = health;
    m->icon = -1;
    m->diesound = -1;
    m->speed = 1.0f;
    for (const auto& [slot, anim] : anims) m->anim[slot] = anim;
    if (!m->anim[ANIM_IDLE]) m->anim[ANIM_IDLE] = test_anim({test_frame{}}, true);
    EXPECT_TRUE(model_table_append(m)) << "model table full";
    return m;
}

// Every engine test starts from an empty pool, clock 0, the generator at its
// start, default settings, fresh level-play state and empty player slots,
// with no level loaded; it leaves no model behind.
class engine_test : public ::testing::Test {
protected:
    void SetUp() override {
        settings_defaults();
        model_free_all();
        level_play_end();
        entity_pool_create();
        entity_free_all();
        entity_tick_reset();
        std::memset(player_slots, 0, sizeof player_slots);
        level_play_reset(nullptr);
        game_random_reset();
        game_time = 0;
        all_newkeys = 0;
        entity_self = nullptr;
    }
    void TearDown() override {
        entity_free_all();
        std::memset(player_slots, 0, sizeof player_slots);
        level_play_end();
        model_free_all();
        entity_self = nullptr;
    }

    // Runs n ticks of the engine as the frame step does (no level ticks).
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            entity_tick_all();
            ++game_time;
        }
    }
};
