#pragma once
// Enemies, fighters and obstacles for the enemy and item tests, built on the
// engine's level fixture (a level, when a test needs holes, gravity or
// removal, comes from its fixture pack).

#include <cstring>

#include "engine/enemy.h"
#include "engine/player.h"
#include "engine/items.h"
#include "test_level_pack.h"

class enemy_test : public engine_level_test {
protected:
    void SetUp() override {
        engine_level_test::SetUp();
        hero = nullptr;
        hits_taken = 0;
    }

    // An animation of n frames of 10 ticks whose frames strike with the
    // given power (0: none) in a box reaching 40 pixels ahead.
    static anim_def* striking_anim(int n, int power, bool loop = false) {
        test_frame f;
        if (power) {
            f.attack[0] = 0, f.attack[1] = -60, f.attack[2] = 40, f.attack[3] = 0;
            f.power = power;
        }
        anim_def* a = test_anim({f}, loop);
        const int32_t body[4] = {f.bbox[0], f.bbox[1], f.bbox[2], f.bbox[3]};
        const int32_t attack[4] = {f.attack[0], f.attack[1], f.attack[2], f.attack[3]};
        for (int i = 1; i < n && a; ++i) anim_add_frame(a, 0, f.delay, body, attack, power, 0, ATTACK_NORMAL, 0);
        return a;
    }

    // An enemy model with what every enemy on foot needs (idle, a looping
    // walk, pain, fall and rise of two frames each); tests add the rest.
    static model_def* enemy_model(const char* name = "Thug", int health = 30) {
        model_def* m = test_model(name, MODEL_TYPE_ENEMY, health,
                                  {{ANIM_WALK, test_anim_frames(2, 10, true)},
                                   {ANIM_PAIN, test_anim_frames(2)},
                                   {ANIM_FALL, test_anim_frames(2)},
                                   {ANIM_RISE, test_anim_frames(2)}});
        return m;
    }
    // An attack animation used from range_min to range_max ahead.
    static anim_def* ranged(int range_min, int range_max) {
        anim_def* a = test_anim_frames(2);
        a->range_min = range_min;
        a->range_max = range_max;
        return a;
    }

    // An enemy of model on the floor, deciding (enemy_think), with the
    // enemies' hit handler.
    static game_entity* spawn_enemy(const model_def* m, float x, float z = 200, int facing = 1) {
        game_entity* e = entity_spawn(m->name, x, z, 0);
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        e->think = enemy_think;
        e->take_damage = enemy_take_damage;
        e->states = &enemy_fighter_states;
        e->facing = facing;
        return e;
    }

    // Player p's fighter (model "Hero": idle, pain, fall, grab, throw) at
    // (x, z); hits on it are counted in hits_taken.
    game_entity* spawn_fighter(int p, float x, float z = 200) {
        if (!hero)
            hero = test_model("Hero", MODEL_TYPE_PLAYER, 100,
                              {{ANIM_IDLE, test_anim({test_frame{10, {-10, -100, 10, 0}}}, true)},
                               {ANIM_PAIN, test_anim_frames(2)},
                               {ANIM_FALL, test_anim_frames(2)}});
        game_entity* f = entity_spawn("Hero", x, z, 0);
        EXPECT_NE(f, nullptr);
        if (!f) return nullptr;
        f->player = p;
        f->take_damage = count_hit;
        f->states = &player_fighter_states;
        player_slots[p].model = hero;
        player_slots[p].entity = f;
        return f;
    }

    // Runs e's current state once, as the tick does.
    static void run(game_entity* e) {
        entity_self = e;
        e->think();
    }
    // Hits victim as the tick delivers an attack.
    static void hit(game_entity* victim, game_entity* attacker, int damage, int drop = 0, int kind = ATTACK_NORMAL) {
        entity_self = victim;
        victim->take_damage(attacker, damage, drop, kind);
    }
    static int count_named(const char* name) {
        int n = 0;
        for (const game_entity& e : entity_pool)
            if (e.exists && std::strcmp(e.name, name) == 0) ++n;
        return n;
    }
    static game_entity* find_named(const char* name) {
        for (game_entity& e : entity_pool)
            if (e.exists && std::strcmp(e.name, name) == 0) return &e;
        return nullptr;
    }

    static void count_hit(game_entity*, int, int, int) { ++hits_taken; }
    static inline int hits_taken = 0;
    model_def* hero = nullptr;
};
