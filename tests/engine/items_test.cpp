// Items, obstacles and projectiles: knives, shots and stars in flight,
// steamers and steam, walkers, the vanish state and breaking obstacles.
#include <algorithm>

#include "enemy_test_util.h"

namespace {

using items = enemy_test;

// Counts the pool slots whose exists flag is set, so a test can check that nothing was spawned or
// that nothing was left behind.
int entities_in_use() {
    int n = 0;
    for (const game_entity& e : entity_pool) n += e.exists ? 1 : 0;
    return n;
}

// Each missile moves 2 a think, and its bound is tested on the position before the step. A knife
// facing right at 500 is still inside 100 + 400, so it moves on to 502. At 501 it is freed
// instead. Shots work the same way against -80 and 600.
TEST_F(items, KnivesAndShotsFlyUntilTheyLeaveTheirBounds) {
    // The view starts at 100: knives go 80 left or 400 right of it, shots
    // 180 and 500.
    const struct {
        const char* model;
        int facing;
        float x;
        bool freed;
        float next_x;
    } cases[] = {
        {KNIFE_MODEL, 1, 500, false, 502}, {KNIFE_MODEL, 1, 501, true, 0},  {KNIFE_MODEL, 0, 20, false, 18},
        {KNIFE_MODEL, 0, 19, true, 0},     {SHOT_MODEL, 1, 600, false, 602}, {SHOT_MODEL, 1, 601, true, 0},
        {SHOT_MODEL, 0, -80, false, -82},  {SHOT_MODEL, 0, -81, true, 0},
    };
    // Each case calls SetUp and TearDown itself, so the pool, the models and the time start afresh
    // for every row.
    for (const auto& c : cases) {
        SetUp();
        test_model(c.model, MODEL_TYPE_ENEMY, 1);
        // The bounds are measured from scroll_x, so it is set before the missile is made.
        level_play.scroll_x = 100;
        const bool knife = std::strcmp(c.model, KNIFE_MODEL) == 0;
        if (knife)
            knife_throw(c.facing, c.x, 200);
        else
            shot_fire(c.facing, c.x, 200);
        game_entity* p = find_named(c.model);
        ASSERT_NE(p, nullptr);
        // A knife is thrown 70 up, with its base at the same height. A shot starts on the floor.
        EXPECT_FLOAT_EQ(p->altitude, knife ? 70 : 0);
        EXPECT_FLOAT_EQ(p->base, knife ? 70 : 0);
        EXPECT_EQ(p->attacking, 1);
        EXPECT_EQ(p->remove_on_hit, 1);
        EXPECT_EQ(p->facing, c.facing);
        // With game_time at 7, a missile that survives asks to think again on tick 8, one tick
        // later.
        game_time = 7;
        run(p);
        EXPECT_EQ(!p->exists, c.freed) << c.model << " at " << c.x;
        if (!c.freed) {
            EXPECT_FLOAT_EQ(p->x, c.next_x) << c.model;
            EXPECT_EQ(p->next_think_tick, 8u);
        }
        TearDown();
    }
}

TEST_F(items, AKnifeThatHitsAFighterDisappears) {
    test_model(KNIFE_MODEL, MODEL_TYPE_ENEMY, 1,
               {{ANIM_IDLE, test_anim({test_frame{10, {-5, -5, 5, 5}, {-5, -5, 5, 5}, 3}}, true)}});
    knife_throw(1, 100, 200);
    game_entity* knife = find_named(KNIFE_MODEL);
    ASSERT_NE(knife, nullptr);
    // The knife starts at x 100 facing right and moves 2 a think, so it reaches the fighter's body
    // within the four ticks. Because remove_on_hit is set, the hit also frees the knife.
    spawn_fighter(0, 110);  // its body reaches 100 pixels up, past the knife's 70
    game_time = 1;
    ticks(4);
    EXPECT_EQ(hits_taken, 1);
    EXPECT_FALSE(knife->exists);
}

TEST_F(items, ThreeStarsSinkTwoATickAndGoOnceBelowTheFloor) {
    test_model(STAR_MODEL, MODEL_TYPE_ENEMY, 1);
    stars_throw(0, 100, 200, 67);
    game_entity* stars[3];
    int n = 0;
    // Nothing else has been spawned, so the first three live slots in pool order are the three
    // stars, in the order their speeds are checked.
    for (game_entity& e : entity_pool)
        if (e.exists && n < 3) stars[n++] = &e;
    ASSERT_EQ(n, 3);
    const float speeds[3] = {-1, -2, -3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(stars[i]->x_speed, speeds[i]);
        EXPECT_FLOAT_EQ(stars[i]->altitude, 67);
        EXPECT_FLOAT_EQ(stars[i]->base, 67);
        EXPECT_EQ(stars[i]->remove_on_hit, 1);
    }
    // The middle star has speed -2, so one think takes it from x 100 to 98 and sinks its base and
    // altitude from 67 to 65.
    game_entity* s = stars[1];
    run(s);
    EXPECT_FLOAT_EQ(s->x, 98);
    EXPECT_FLOAT_EQ(s->base, 65);
    EXPECT_FLOAT_EQ(s->altitude, 65);
    EXPECT_EQ(s->next_think_tick, game_time + 1);
    // With the base set to 0, the next think sinks it to -2 and the star is kept. Only the think
    // after that, once it is already below the floor, frees it.
    s->base = 0;
    run(s);
    EXPECT_TRUE(s->exists);
    EXPECT_FLOAT_EQ(s->altitude, -2);
    run(s);
    EXPECT_FALSE(s->exists);
}

TEST_F(items, WithoutTheirModelsProjectilesAndSteamAreNothing) {
    // Loading a different model shows that what matters is the missing knife, shot, star and steam
    // models, not an empty model list.
    test_model("Thug", MODEL_TYPE_ENEMY, 1);  // some other model is loaded
    knife_throw(1, 100, 200);
    shot_fire(1, 100, 200);
    stars_throw(1, 100, 200, 60);
    steam_spawn(100, 200, 30);
    EXPECT_EQ(entities_in_use(), 0);
}

// Builds a steamer named Vent at x 100, altitude 30, with a two-frame steam model for its puffs.
// The base is set to the same 30 so the puffs start at that height.
class steam_test : public enemy_test {
protected:
    void SetUp() override {
        enemy_test::SetUp();
        test_model("Vent", MODEL_TYPE_STEAMER, 1);
        test_model(STEAM_MODEL, MODEL_TYPE_NONE, 1, {{ANIM_IDLE, test_anim_frames(2)}});
        vent = entity_spawn("Vent", 100, 200, 30);
        ASSERT_NE(vent, nullptr);
        vent->base = 30;
        vent->think = steamer_think;
    }
    game_entity* vent = nullptr;
};

TEST_F(steam_test, ASteamerPuffsWhileInViewAndIsFreedOffIt) {
    game_time = 40;
    run(vent);
    game_entity* puff = find_named(STEAM_MODEL);
    ASSERT_NE(puff, nullptr);
    EXPECT_FLOAT_EQ(puff->x, 100);
    EXPECT_FLOAT_EQ(puff->altitude, 30);
    EXPECT_FLOAT_EQ(puff->base, 30);
    EXPECT_EQ(puff->translucent, 1);
    EXPECT_EQ(puff->think, steam_think);
    // The puff made before the move is not freed along with its steamer, so one puff is still
    // counted.
    level_play.scroll_x = 300;  // the steamer is now 200 left of the view
    run(vent);
    EXPECT_FALSE(vent->exists);
    EXPECT_EQ(count_named(STEAM_MODEL), 1);
}

TEST_F(steam_test, ASteamersWaitIsTwentyToFiftyOneTicks) {
    game_time = 1000;
    uint32_t least = 1000, most = 0;
    // Each think draws a fresh wait. The test relies on 400 draws reaching both ends of the 32
    // possible waits, 20 through 51.
    for (int i = 0; i < 400; ++i) {
        run(vent);
        const uint32_t wait = vent->next_think_tick - game_time;
        least = std::min(least, wait);
        most = std::max(most, wait);
    }
    EXPECT_EQ(least, 20u);
    EXPECT_EQ(most, 51u);
}

TEST_F(steam_test, SteamRisesUntilItsAnimationEnds) {
    steam_spawn(100, 200, 30);
    game_entity* puff = find_named(STEAM_MODEL);
    ASSERT_NE(puff, nullptr);
    run(puff);
    // A puff rises 1 a think, from 30 to 31, and asks to think again on the next tick.
    EXPECT_FLOAT_EQ(puff->altitude, 31);
    EXPECT_EQ(puff->next_think_tick, game_time + 1);
    // An anim_step of 0 stands for a finished animation, so the next think frees the puff.
    puff->anim_step = 0;
    run(puff);
    EXPECT_FALSE(puff->exists);
    // A looping puff goes once far above the picture.
    steam_spawn(100, 200, 1000);
    puff = find_named(STEAM_MODEL);
    puff->anim_step = 1;
    run(puff);
    EXPECT_TRUE(puff->exists);
    run(puff);
    EXPECT_FALSE(puff->exists);
}

TEST_F(items, WalkersCrossTheViewAndLeaveIt) {
    test_model("Cat", MODEL_TYPE_NONE, 1);
    game_entity* w = entity_spawn("Cat", 300, 200, 0);
    w->x_speed = 1.5f;
    w->think = walker_think;
    run(w);
    // A walker moves by its x_speed each think, from 300 to 301.5. Placed at 400.5, it is freed on
    // its next think.
    EXPECT_FLOAT_EQ(w->x, 301.5f);
    w->x = 400.5f;
    run(w);
    EXPECT_FALSE(w->exists);
}

TEST_F(items, VanishingEndsTheLevelForABossOnly) {
    test_model("Thug", MODEL_TYPE_ENEMY, 1);
    for (int boss : {0, 1}) {
        // level_complete is reset on each pass, so the second pass shows that the boss alone sets
        // it to 1.
        level_play.level_complete = 0;
        game_entity* e = entity_spawn("Thug", 100, 200, 0);
        e->boss = boss;
        e->think = entity_vanish_think;
        run(e);
        EXPECT_FALSE(e->exists);
        EXPECT_EQ(level_play.level_complete, boss);
    }
}

class obstacle_test : public enemy_test {
protected:
    void SetUp() override {
        enemy_test::SetUp();
        test_model("Crate", MODEL_TYPE_OBSTACLE, 10, {{ANIM_FALL, test_anim_frames(2)}});
        test_model("Apple", MODEL_TYPE_ITEM, 1);
    }
    // Spawns the crate at x 120, with 10 health from its model. The drop name is copied bounded by
    // the field size, and item_2p sets the crate's drop_2p flag.
    static game_entity* spawn_crate(const char* item = "Apple", int item_2p = 0) {
        game_entity* o = entity_spawn("Crate", 120, 200, 0);
        EXPECT_NE(o, nullptr);
        o->take_damage = obstacle_take_damage;
        std::strncpy(o->drop_item, item, ENTITY_NAME_SIZE - 1);
        o->drop_2p = item_2p;
        return o;
    }
};

TEST_F(obstacle_test, BreaksFliesAwayFromTheBlowBlinksAndGoesOnLanding) {
    const struct {
        float attacker_x;
        float x_speed;
    } cases[] = {{80, 1}, {150, -1}};
    for (const auto& c : cases) {
        SetUp();
        load_level("");
        game_entity* o = spawn_crate();
        game_entity* f = spawn_fighter(0, c.attacker_x);
        // The first blow of 4 leaves 6 health and records the crate as player 0's opponent. It
        // does not break the crate, so there is no think, no blink and no drop yet.
        hit(o, f, 4);
        EXPECT_EQ(o->health, 6);
        EXPECT_EQ(player_slots[0].opponent, o);
        EXPECT_EQ(o->think, nullptr);
        EXPECT_EQ(o->blink, 0);
        EXPECT_EQ(count_named("Apple"), 0);

        // The second blow of 6 takes the health to 0. The crate breaks: it blinks, plays its fall
        // animation in the air and drops the Apple, which faces 1.
        hit(o, f, 6);
        EXPECT_EQ(o->think, obstacle_broken_think);
        EXPECT_EQ(o->blink, 1);
        EXPECT_FLOAT_EQ(o->x_speed, c.x_speed);
        EXPECT_TRUE(entity_in_air(o));
        EXPECT_EQ(o->anim, o->model->anim[ANIM_FALL]);
        game_entity* apple = find_named("Apple");
        ASSERT_NE(apple, nullptr);
        EXPECT_EQ(apple->facing, 1);

        // Broken: more blows change nothing and drop nothing more.
        hit(o, f, 6);
        EXPECT_EQ(count_named("Apple"), 1);
        EXPECT_EQ(o->think, obstacle_broken_think);

        float last_x = o->x;
        for (int i = 0; i < 300 && o->exists; ++i) {
            last_x = o->x;
            ticks(1);
        }
        EXPECT_FALSE(o->exists);
        // The last position before the crate is freed must lie more than 10 beyond its start at
        // 120, in the direction the blow sent it.
        EXPECT_GT((last_x - 120) * c.x_speed, 10);
        EXPECT_TRUE(apple->exists);
        TearDown();
    }
}

TEST_F(obstacle_test, TwoPlayerDropsNeedTwoFighters) {
    const struct {
        int item_2p, fighters, apples;
    } cases[] = {{0, 1, 1}, {1, 1, 0}, {1, 2, 1}};
    for (const auto& c : cases) {
        SetUp();
        game_entity* o = spawn_crate("Apple", c.item_2p);
        game_entity* f = spawn_fighter(0, 80);
        if (c.fighters > 1) spawn_fighter(1, 60);
        hit(o, f, 10);
        EXPECT_EQ(count_named("Apple"), c.apples) << c.item_2p << " " << c.fighters;
        TearDown();
    }
}

TEST_F(obstacle_test, ADropThatCannotBeMadeOrNoDropLeavesNothing) {
    for (const char* item : {"", "Pear"}) {
        game_entity* o = spawn_crate(item);
        // The crate breaks even with an empty drop name or an unloaded model. Once the crate
        // itself is freed, no slot stays in use, so neither drop made anything.
        hit(o, o, 10);
        EXPECT_EQ(o->think, obstacle_broken_think);
        entity_free(o);
    }
    EXPECT_EQ(entities_in_use(), 0);
}

TEST_F(obstacle_test, FallenIntoAHoleItIsFreed) {
    game_entity* o = spawn_crate();
    // A crate far below the floor is freed at once by the killing blow and drops nothing.
    o->altitude = -260;
    hit(o, o, 10000);
    EXPECT_FALSE(o->exists);
    EXPECT_EQ(count_named("Apple"), 0);
}

}  // namespace
