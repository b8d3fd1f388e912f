// The players' fighters: charge, dash and combo attacks, pick-ups, grabs,
// throws, hits, falls and lives, driven through the slot's keys as the game
// does, by running the engine's ticks or calling a state directly.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/enemy.h"
#include "engine/items.h"
#include "engine/player.h"
#include "input/control.h"
#include "sound/mixer.h"
#include "sound_probe.h"
#include "test_level_pack.h"
#include "tests/data/fatal.h"

namespace {

// Short names for the slot's key bits.
constexpr uint32_t LEFT = GAME_KEY_LEFT, RIGHT = GAME_KEY_RIGHT, UP = GAME_KEY_UP;
constexpr uint32_t ATTACK = GAME_KEY_ATTACK, JUMP = GAME_KEY_JUMP, SPECIAL = GAME_KEY_SPECIAL;
// The depth at which the tests' fighters and enemies stand.
constexpr float FLOOR_Z = 200.0f;

// Attacks last 60 ticks and land only on their first frame: a blow 30
// pixels ahead of the hot spot.
anim_def* attack_anim() {
    return test_anim({test_frame{.delay = 20, .attack = {0, -50, 30, -10}, .power = 5}, test_frame{.delay = 20},
                      test_frame{.delay = 20}});
}

// A hero with every animation a fighter uses but freespecial; the tests
// take away or add what they are about.
model_def* make_hero(const char* name) {
    // Health 100; each animation is a fresh test_anim, so no two slots share a pointer and
    // anim_slot finds exactly one.
    return test_model(name, MODEL_TYPE_PLAYER, 100,
                      {{ANIM_WALK, test_anim_frames(2, 10, true)}, {ANIM_JUMP, test_anim_frames(1)},
                       {ANIM_LAND, test_anim_frames(2)}, {ANIM_PAIN, test_anim_frames(2)},
                       {ANIM_FALL, test_anim_frames(1)}, {ANIM_RISE, test_anim_frames(2)},
                       {ANIM_ATTACK1, attack_anim()}, {ANIM_ATTACK2, attack_anim()}, {ANIM_ATTACK3, attack_anim()},
                       {ANIM_GET, test_anim_frames(2)}, {ANIM_GRAB, test_anim_frames(1, 10, true)},
                       {ANIM_GRABATTACK, test_anim_frames(2)}, {ANIM_GRABATTACK2, test_anim_frames(2)},
                       {ANIM_THROW, test_anim_frames(2)}, {ANIM_SPECIAL, test_anim_frames(2)}});
}

int hits_taken = 0;
// Counts calls and ignores the attacker, damage and kind; it is installed as a thug's take_damage
// to see whether a blow landed.
void count_hit(game_entity*, int, int, int) { ++hits_taken; }

// The animation slot an entity plays, -1 when none of its model's.
int anim_slot(const game_entity* e) {
    // Returns the lowest slot whose animation pointer is the one the entity plays.
    for (int i = 0; i < MODEL_ANIM_COUNT; ++i)
        if (e->model->anim[i] && e->model->anim[i] == e->anim) return i;
    return -1;
}

// Each test runs inside a loaded empty level with a Hero and a Thug model, distinct sound ids, no
// credits, and game_time 10.
class player_test : public engine_level_test {
protected:
    void SetUp() override {
        engine_level_test::SetUp();
        // Each shared sound its own sample, so a test sees which one played.
        saved_samples = global_samples;
        // Twelve distinct ids, matching the twelve the probe below is built for, so a recorded
        // sample names one shared sound.
        global_samples = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        // Credits live in the global level_play, so they are saved here and restored in TearDown.
        saved_credits = level_play.credits;
        level_play.credits = 0;
        hero = make_hero("Hero");
        test_model("Thug", MODEL_TYPE_ENEMY, 50,
                   {{ANIM_PAIN, test_anim_frames(2)}, {ANIM_FALL, test_anim_frames(1)}});
        // Gravity runs only in a level.
        ASSERT_NE(load_level(""), nullptr);
        hits_taken = 0;
        game_time = 10;
    }
    // Restores the shared sound ids and credits before the base fixture tears down.
    void TearDown() override {
        global_samples = saved_samples;
        level_play.credits = saved_credits;
        engine_level_test::TearDown();
    }

    // Player's fighter of the Hero model at (x, FLOOR_Z), facing right,
    // standing, with 3 lives.
    static game_entity* fighter(int player, float x) {
        // Sets up by hand what player_spawn would, so the tests control position, facing and
        // lives.
        game_entity* e = entity_spawn("Hero", x, FLOOR_Z, 0);
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        e->player = player;
        e->facing = 1;
        e->think = player_think;
        e->take_damage = player_take_damage;
        // Gives the fighter its state family, so states and enemies treat it as a player.
        e->states = &player_fighter_states;
        player_slots[player].entity = e;
        player_slots[player].model = e->model;
        player_slots[player].lives = 3;
        return e;
    }
    static game_entity* thug(float x, float z = FLOOR_Z) {
        game_entity* e = entity_spawn("Thug", x, z, 0);
        EXPECT_NE(e, nullptr);
        if (e) e->states = &enemy_fighter_states;  // a foot enemy's family
        return e;
    }
    // Replaces every held key; pending presses are left as they are.
    static void hold(int player, uint32_t keys) { player_slots[player].keys = keys; }
    // Keys newly pressed: held and pending until a state takes them.
    static void press(int player, uint32_t keys) {
        player_slots[player].keys |= keys;
        player_slots[player].presses |= keys;
    }
    static void think(game_entity* e) {
        // Think functions work on entity_self, not on an argument, so it is set before each call.
        entity_self = e;
        e->think();
    }
    static void think_at(game_entity* e, uint32_t time) {
        game_time = time;
        think(e);
    }
    // Runs ticks until done() or limit ticks have passed; done()'s value.
    static bool run_until(const std::function<bool()>& done, int limit = 1000) {
        // done is checked before each tick, so a condition already true runs no tick; the result
        // after at most limit ticks is returned.
        for (int i = 0; i < limit && !done(); ++i) ticks(1);
        return done();
    }
    // One think walking right: a grab when someone stands within 30 pixels
    // ahead.
    static void walk_into(game_entity* f, int player = 0) {
        hold(player, RIGHT);
        think(f);
        hold(player, 0);
    }

    sound_probe sounds{12};
    model_def* hero = nullptr;
    global_sample_ids saved_samples{};
    int32_t saved_credits = 0;
};

// Holding attack charges. A release more than 400 ticks after the press plays attack 3; a release
// at 400 or before plays nothing; a new press plays a plain attack 1.
TEST_F(player_test, AttackHeldOver400TicksAndReleasedPlaysAttack3) {
    // The press at tick 11 starts the charge; thinks run on odd ticks.
    struct row {
        const char* name;
        uint32_t release_at;  // game time of the release (or second press)
        bool press_again;     // a new press while attack is still held
        int expected;         // animation slot after it
    } rows[] = {
        {"released after more than 400 ticks", 413, false, ANIM_ATTACK3},
        {"released after exactly 400 ticks", 411, false, ANIM_IDLE},
        {"released early", 200, false, ANIM_IDLE},
        {"pressed again before the release", 413, true, ANIM_ATTACK1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        game_time = 10;
        sounds.clear();
        game_entity* f = fighter(0, 100);
        ASSERT_NE(f, nullptr);
        press(0, ATTACK);
        ticks(2);
        EXPECT_EQ(anim_slot(f), ANIM_ATTACK1);
        EXPECT_EQ(sounds.samples(), std::vector<int>{global_samples.punch});
        // Runs until game_time reaches the row's release time.
        ticks(static_cast<int>(r.release_at - game_time));
        sounds.clear();
        if (r.press_again)
            press(0, ATTACK);
        else
            hold(0, 0);
        ticks(2);
        EXPECT_EQ(anim_slot(f), r.expected);
        // A punch sound only when an attack starts.
        EXPECT_EQ(sounds.samples(), r.expected == ANIM_IDLE ? std::vector<int>{} : std::vector<int>{global_samples.punch});
        entity_free(f);
        // An empty slot, so the next row starts without keys, presses or an entity.
        player_slots[0] = player_slot{};
    }
}

// Right tapped twice, then attack within the window, gives freespecial if the model has it and a
// running jump toward the held side otherwise; an attack 60 ticks later is a plain attack 1.
TEST_F(player_test, DoubleTapThenAttackIsADashAttack) {
    struct row {
        const char* name;
        bool freespecial;
        uint32_t attack_after;  // ticks from the second tap to the attack
        int expected;
    } rows[] = {
        {"with freespecial", true, 10, ANIM_FREESPECIAL},
        {"without freespecial: a running jump", false, 10, ANIM_JUMP},
        {"attack after the tap window", true, 60, ANIM_ATTACK1},
    };
    anim_def* freespecial = test_anim_frames(2);
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The model is shared, so the change applies to the fighter spawned next.
        hero->anim[ANIM_FREESPECIAL] = r.freespecial ? freespecial : nullptr;
        game_entity* f = fighter(0, 100);
        ASSERT_NE(f, nullptr);
        press(0, RIGHT);
        // First tap at 100, release at 104, second tap at 110; the attack comes 10 or 60 ticks
        // after that.
        think_at(f, 100);
        hold(0, 0);
        think_at(f, 104);
        press(0, RIGHT);
        think_at(f, 110);
        press(0, ATTACK);
        think_at(f, 110 + r.attack_after);
        EXPECT_EQ(anim_slot(f), r.expected);
        EXPECT_EQ(f->attacking, 1);
        if (r.expected == ANIM_JUMP) {
            EXPECT_EQ(f->think, &player_jump_think);
            EXPECT_EQ(f->x_speed, 2.0f);  // toward the held direction
            EXPECT_EQ(f->jumping, 1);
        }
        entity_free(f);
        player_slots[0] = player_slot{};
    }
}

// The attack chosen depends on how many earlier blows landed: 0 or 1 give attack 1, 2 give attack
// 2, 3 give attack 3, and a miss sets the count back.
TEST_F(player_test, LandedHitsChainTheComboAndAMissResetsIt) {
    struct row {
        const char* name;
        std::vector<bool> lands;
        std::vector<int> expected;
    } rows[] = {
        {"four landed hits", {true, true, true, true}, {ANIM_ATTACK1, ANIM_ATTACK1, ANIM_ATTACK2, ANIM_ATTACK3}},
        {"a miss in the chain", {true, true, false, true}, {ANIM_ATTACK1, ANIM_ATTACK1, ANIM_ATTACK2, ANIM_ATTACK1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        hits_taken = 0;
        game_entity* f = fighter(0, 100);
        // The thug is 20 pixels ahead, inside the blow's 30-pixel reach.
        game_entity* t = thug(120);
        ASSERT_TRUE(f && t);
        t->take_damage = count_hit;
        // Running total of blows that should have landed, compared with the thug's count after
        // each attack.
        int landed = 0;
        for (std::size_t i = 0; i < r.lands.size(); ++i) {
            SCOPED_TRACE(i);
            t->z = r.lands[i] ? FLOOR_Z : FLOOR_Z + 30;  // out of reach in depth
            landed += r.lands[i] ? 1 : 0;
            press(0, ATTACK);
            ticks(2);
            EXPECT_EQ(anim_slot(f), r.expected[i]);
            // Each round takes 2 + 78 = 80 ticks, longer than the 60-tick attack.
            ticks(78);  // the attack ends; the next press comes 80 ticks after
            hold(0, 0);
            EXPECT_EQ(hits_taken, landed);
        }
        entity_free(f);
        entity_free(t);
        player_slots[0] = player_slot{};
    }
}

// Pressing attack over an item picks it up: score, health up to the model's maximum, a clock
// restart or an extra life, each with its sound. The item then vanishes out of the play band.
TEST_F(player_test, PickUpsGiveScoreHealthTimeOrALife) {
    test_model("Cash", MODEL_TYPE_ITEM, 0)->score = 100;
    test_model("Food", MODEL_TYPE_ITEM, 30);
    test_model("TIME", MODEL_TYPE_ITEM, 0);
    test_model("Extra", MODEL_TYPE_ITEM, 0);
    struct row {
        const char* item;
        // Pointer to the global_sample_ids field whose sound the row expects.
        int global_sample_ids::*sound;
        uint32_t score;
        int health;  // the fighter's, from 80
        int lives;
        int level_time;  // from 123
    } rows[] = {
        {"Cash", &global_sample_ids::money, 100, 80, 3, 123},
        {"Food", &global_sample_ids::get, 0, 100, 3, 123},  // capped at the model's 100
        {"TIME", &global_sample_ids::money, 0, 80, 3, LEVEL_START_TIME},
        {"Extra", &global_sample_ids::one_up, 0, 80, 4, 123},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.item);
        game_entity* f = fighter(0, 100);
        // Five pixels ahead, near enough to be picked up.
        game_entity* item = entity_spawn(r.item, 105, FLOOR_Z, 0);
        ASSERT_TRUE(f && item);
        f->health = 80;
        level_play.level_time = 123;
        press(0, ATTACK);
        think_at(f, 50);
        EXPECT_EQ(player_slots[0].score, r.score);
        EXPECT_EQ(f->health, r.health);
        EXPECT_EQ(player_slots[0].lives, r.lives);
        EXPECT_EQ(level_play.level_time, r.level_time);
        EXPECT_EQ(sounds.samples(), std::vector<int>{global_samples.*r.sound});
        EXPECT_EQ(player_slots[0].opponent, item);
        EXPECT_EQ(f->getting, 1);
        EXPECT_EQ(f->attacking, 0);
        EXPECT_EQ(anim_slot(f), ANIM_GET);
        EXPECT_EQ(item->think, &entity_vanish_think);
        // 650 is the think's time 50 plus 600.
        EXPECT_EQ(item->next_think_tick, 650u);
        EXPECT_GT(item->z, 1000.0f);  // out of the play band
        sounds.clear();
        entity_free(f);
        entity_free(item);
        player_slots[0] = player_slot{};
    }
}

// Walking into an enemy that stands on the ground, can be grabbed and is alive links the two,
// places them 36 apart, and puts each under its grab state; in every other case nothing is linked.
TEST_F(player_test, WalkingIntoSomeoneOnTheGroundGrabsIt) {
    struct row {
        const char* name;
        std::function<void(game_entity* f, game_entity* t)> setup;
        bool grabs;
    } rows[] = {
        {"standing enemy", [](game_entity*, game_entity*) {}, true},
        {"fighter in a jump",
         [](game_entity* f, game_entity*) {
             f->jumping = 1;
             f->altitude = 20;
             f->x_speed = 1;
             f->think = player_jump_think;
         },
         false},
        {"enemy in the air", [](game_entity*, game_entity* t) { t->altitude = 20; }, false},
        {"no_grab enemy", [](game_entity*, game_entity* t) { t->no_grab = 1; }, false},
        {"dead enemy", [](game_entity*, game_entity* t) { t->health = 0; }, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        game_entity* f = fighter(0, 100);
        // 25 ahead and 4 deeper; the grab pulls both depths together.
        game_entity* t = thug(125, FLOOR_Z + 4);
        ASSERT_TRUE(f && t);
        r.setup(f, t);
        game_time = 300;
        walk_into(f);
        if (r.grabs) {
            EXPECT_EQ(f->link, t);
            EXPECT_EQ(t->link, f);
            EXPECT_EQ(t->x - f->x, 36.0f);
            // The thug's depth 204 becomes 202, and the fighter's 200 becomes 203.
            EXPECT_EQ(t->z, FLOOR_Z + 2);
            EXPECT_EQ(f->z, FLOOR_Z + 3);  // in front of the one it holds
            EXPECT_EQ(f->facing, 1);
            EXPECT_EQ(f->think, &player_grab_think);
            EXPECT_EQ(anim_slot(f), ANIM_GRAB);
            EXPECT_EQ(t->think, &enemy_held_think);
            EXPECT_EQ(t->state_timer, 300u + GRAB_HOLD_TICKS);
            EXPECT_EQ(anim_slot(t), ANIM_PAIN);
            EXPECT_EQ(player_slots[0].opponent, t);
        } else {
            EXPECT_EQ(f->link, nullptr);
            EXPECT_EQ(t->link, nullptr);
            // thug() leaves think unset, so null shows the thug was never given a held state.
            EXPECT_EQ(t->think, nullptr);
            EXPECT_NE(f->think, &player_grab_think);
        }
        entity_free(f);
        entity_free(t);
        player_slots[0] = player_slot{};
    }
}

// Back held while grabbing lets go only after the hold has lasted long enough: thinks from 304 to
// 402 keep the grab, and the one at 404 releases it.
TEST_F(player_test, HoldingBackJustOver100TicksLetsGo) {
    game_entity* f = fighter(0, 100);
    game_entity* t = thug(125);
    ASSERT_TRUE(f && t);
    game_time = 300;
    walk_into(f);
    ASSERT_EQ(f->link, t);
    think_at(f, 302);  // back not held yet
    hold(0, LEFT);
    for (uint32_t time = 304; time <= 402; time += 2) think_at(f, time);
    EXPECT_EQ(f->link, t);
    think_at(f, 404);
    EXPECT_EQ(f->link, nullptr);
    EXPECT_EQ(t->link, nullptr);
    EXPECT_EQ(f->think, &player_think);
}

// Back and attack pressed together during a grab throw the held one at once. The held one flies
// facing the way the thrower faces, with the landing damage for its kind, and the attack press is
// used up.
TEST_F(player_test, BackAndAttackThrowsAtOnce) {
    struct row {
        const char* name;
        bool enemy;
        entity_think_fn fall;
        int landing_damage;
    } rows[] = {
        {"an enemy", true, enemy_fall_think, ENEMY_THROW_LANDING_DAMAGE},
        {"the other player", false, player_fall_think, PLAYER_THROW_LANDING_DAMAGE},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        game_entity* f = fighter(0, 100);
        // The other player at the same spot tests a player being thrown.
        game_entity* t = r.enemy ? thug(125) : fighter(1, 125);
        ASSERT_TRUE(f && t);
        game_time = 300;
        walk_into(f);
        ASSERT_EQ(f->link, t);
        if (!r.enemy) {
            EXPECT_EQ(t->think, &player_held_think);
            EXPECT_EQ(player_slots[1].opponent, f);
        }
        // press sets both keys as held and pending.
        press(0, LEFT | ATTACK);
        think_at(f, 302);
        EXPECT_EQ(f->link, nullptr);
        EXPECT_EQ(t->link, nullptr);
        EXPECT_EQ(f->think, &player_throw_think);
        EXPECT_EQ(anim_slot(f), ANIM_THROW);
        EXPECT_EQ(t->think, r.fall);
        EXPECT_EQ(t->landing_damage, r.landing_damage);
        EXPECT_EQ(t->projectile, 1);
        EXPECT_EQ(t->facing, f->facing);  // over the thrower's back
        EXPECT_EQ(t->toss_speed, PLAYER_JUMP_SPEED);
        EXPECT_EQ(anim_slot(t), ANIM_FALL);
        EXPECT_EQ(player_slots[0].presses & ATTACK, 0u);
        entity_free(f);
        entity_free(t);
        player_slots[0] = player_slot{};
        player_slots[1] = player_slot{};
    }
}

// A thrown fighter holding up and jump when it lands turns, lands without damage and goes to the
// land state; otherwise it takes the landing damage and rises.
TEST_F(player_test, UpAndJumpOnLandingRecoverFromAThrow) {
    struct row {
        const char* name;
        uint32_t keys;
        int health;
        int facing;
        entity_think_fn after;
    } rows[] = {
        {"up and jump held", UP | JUMP, 100, 0, player_land_think},
        {"nothing held", 0, 100 - PLAYER_THROW_LANDING_DAMAGE, 1, player_rise_think},
        {"only up held", UP, 100 - PLAYER_THROW_LANDING_DAMAGE, 1, player_rise_think},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        game_entity* f = fighter(0, 250);
        ASSERT_NE(f, nullptr);
        f->projectile = 1;
        f->landing_damage = PLAYER_THROW_LANDING_DAMAGE;
        f->think = player_fall_think;
        // Launched the way a throw launches it, before the keys are set.
        entity_toss(f, PLAYER_JUMP_SPEED);
        press(0, r.keys);
        EXPECT_TRUE(run_until([&] { return f->think != &player_fall_think; }));
        EXPECT_EQ(f->health, r.health);
        EXPECT_EQ(f->facing, r.facing);
        EXPECT_EQ(f->think, r.after);
        EXPECT_EQ(f->projectile, 0);
        EXPECT_LT(f->x, 250.0f);  // flew away from the side it faced
        entity_free(f);
        player_slots[0] = player_slot{};
    }
}

// Damage from another player or from the fighter itself is halved with integer division, 11 giving
// 5. An enemy's counts in full; the attacker becomes the slot's opponent unless it is the fighter
// itself.
TEST_F(player_test, PlayersHurtEachOtherHalfAsMuch) {
    struct row {
        const char* name;
        int attacker;  // 0 enemy, 1 the other player, 2 itself
        int damage;
        int loss;
    } rows[] = {
        {"an enemy", 0, 10, 10},
        {"the other player", 1, 10, 5},
        {"the other player, odd damage", 1, 11, 5},
        {"itself", 2, 10, 5},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        game_entity* f = fighter(0, 100);
        game_entity* other = r.attacker == 0 ? thug(130) : r.attacker == 1 ? fighter(1, 130) : f;
        ASSERT_TRUE(f && other);
        entity_self = f;
        // Called directly, as the engine would when a blow lands, with entity_self as the one hit.
        player_take_damage(other, r.damage, 0, ATTACK_NORMAL);
        EXPECT_EQ(f->health, 100 - r.loss);
        EXPECT_EQ(f->think, &player_pain_think);
        EXPECT_EQ(f->invincible_until, game_time + PLAYER_INVINCIBLE_TICKS);
        EXPECT_EQ(player_slots[0].opponent, r.attacker == 2 ? nullptr : other);
        entity_free(f);
        if (other != f) entity_free(other);
        player_slots[0] = player_slot{};
        player_slots[1] = player_slot{};
    }
}

// Losing the last life removes the fighter. With no other fighter, the clock becomes the continue
// countdown, shorter without credits; with another fighter playing, the clock is left alone.
TEST_F(player_test, LastLifeLostStartsTheContinueCountdown) {
    struct row {
        const char* name;
        bool other_fighter;
        int credits;
        int level_time;
    } rows[] = {
        {"credits left", false, 2, LEVEL_CONTINUE_TICKS},
        {"no credits", false, 0, LEVEL_CONTINUE_NO_CREDIT_TICKS},
        {"the other player plays on", true, 2, 123},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        game_entity* f = fighter(0, 100);
        game_entity* other = r.other_fighter ? fighter(1, 150) : nullptr;
        ASSERT_NE(f, nullptr);
        player_slots[0].lives = 1;
        level_play.credits = r.credits;
        level_play.level_time = 123;
        entity_self = f;
        player_lose_life();
        EXPECT_EQ(player_slots[0].lives, 0);
        EXPECT_EQ(player_slots[0].entity, nullptr);
        EXPECT_EQ(f->exists, 0);
        EXPECT_EQ(level_play.level_time, r.level_time);
        entity_free(other);
        player_slots[0] = player_slot{};
        player_slots[1] = player_slot{};
    }
}

// Losing a life that is not the last respawns the same entity at the view's edge plus 20, 300 up,
// with full health, cleared speeds and flags, and a restarted clock; it then falls straight down.
TEST_F(player_test, ALostLifeDropsTheFighterStraightIn) {
    game_entity* f = fighter(0, 100);
    ASSERT_NE(f, nullptr);
    level_play.scroll_x = 50;
    level_play.level_time = 123;
    f->health = -5;
    f->x_speed = 3;
    f->toss_speed = -4;
    f->attacking = 1;
    f->getting = 1;
    f->blink = 1;
    entity_self = f;
    player_lose_life();
    EXPECT_EQ(player_slots[0].lives, 2);
    // The view's edge 50 plus 20 gives 70.
    EXPECT_EQ(f->x, 70.0f);
    EXPECT_EQ(f->z, 186.0f);
    EXPECT_EQ(f->altitude, 300.0f);
    EXPECT_EQ(f->facing, 1);
    EXPECT_EQ(f->health, 100);
    EXPECT_EQ(f->blink, 0);
    EXPECT_EQ(f->think, &player_jump_think);
    EXPECT_EQ(level_play.level_time, LEVEL_START_TIME);
    EXPECT_EQ(f->x_speed, 0.0f);
    EXPECT_EQ(f->toss_speed, 0.0f);
    EXPECT_EQ(f->getting, 0);
    EXPECT_TRUE(run_until([&] { return f->think == &player_think; }));
    EXPECT_EQ(f->x, 70.0f);  // no drift while dropping in
    EXPECT_EQ(f->altitude, 0.0f);
}

// The special fires only with more than PLAYER_SPECIAL_COST health and a special animation. Firing
// costs that health, takes the press, and frees a held fighter; otherwise the press stays pending.
TEST_F(player_test, TheSpecialNeedsMoreThan6HealthCosts6AndBreaksAHold) {
    struct row {
        const char* name;
        int health;
        bool has_special;
        bool held;
        bool fires;
    } rows[] = {
        {"7 health", 7, true, false, true},
        {"6 health", 6, true, false, false},
        {"no special animation", 50, false, false, false},
        {"held by an enemy", 50, true, true, true},
    };
    // Saved so rows can remove the animation from the shared model; restored after the loop.
    anim_def* special = hero->anim[ANIM_SPECIAL];
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        hero->anim[ANIM_SPECIAL] = r.has_special ? special : nullptr;
        game_entity* f = fighter(0, 100);
        // 18 pixels ahead, used as the holder in the held row.
        game_entity* t = thug(118);
        ASSERT_TRUE(f && t);
        f->health = r.health;
        if (r.held) {
            // Links the thug as holder and puts the fighter in its held state.
            entity_link(t, f);
            f->think = player_held_think;
        }
        press(0, SPECIAL);
        think_at(f, 50);
        EXPECT_EQ(f->health, r.fires ? r.health - PLAYER_SPECIAL_COST : r.health);
        EXPECT_EQ(anim_slot(f) == ANIM_SPECIAL, r.fires);
        EXPECT_EQ((player_slots[0].presses & SPECIAL) == 0, r.fires);
        if (r.fires) {
            EXPECT_EQ(f->attacking, 1);
            EXPECT_EQ(f->think, &player_think);
            EXPECT_EQ(f->link, nullptr);
            EXPECT_EQ(t->link, nullptr);
        }
        entity_free(f);
        entity_free(t);
        player_slots[0] = player_slot{};
    }
    hero->anim[ANIM_SPECIAL] = special;
}

// A hit while picking something up must not leave the fighter waiting for
// the get animation for ever.
TEST_F(player_test, AHitDuringAPickUpLeavesTheFighterFreeToWalk) {
    // The food sits at the fighter's own x, so the press picks it up instead of attacking.
    test_model("Food", MODEL_TYPE_ITEM, 30);
    game_entity* f = fighter(0, 100);
    game_entity* item = entity_spawn("Food", 100, FLOOR_Z, 0);
    game_entity* t = thug(160);
    ASSERT_TRUE(f && item && t);
    press(0, ATTACK);
    ticks(2);
    ASSERT_EQ(f->getting, 1);
    entity_self = f;
    // The hit lands while getting is still 1; holding left afterwards must move the fighter more
    // than 10 pixels.
    player_take_damage(t, 5, 0, ATTACK_NORMAL);
    hold(0, LEFT);
    ticks(100);
    EXPECT_LT(f->x, 90.0f);
    EXPECT_EQ(anim_slot(f), ANIM_WALK);
}

// Pain, knock-down, respawn and being grabbed each clear both the getting and attacking flags.
TEST_F(player_test, EveryInterruptionEndsAPickUp) {
    struct row {
        const char* name;
        std::function<void(game_entity* f)> interrupt;
    } rows[] = {
        {"pain", [](game_entity* f) { player_take_damage(f, 2, 0, ATTACK_NORMAL); }},
        {"knock-down", [](game_entity* f) { player_take_damage(f, 2, 1, ATTACK_NORMAL); }},
        {"respawn", [](game_entity*) { player_lose_life(); }},
        {"grabbed by the other player",
         [](game_entity* f) {
             // Player 1 is placed 25 pixels to the left and walks right into player 0, which grabs
             // it.
             game_entity* other = fighter(1, f->x - 25);
             hold(1, RIGHT);
             think(other);
             // think() left entity_self on the other fighter; it is set back for the checks.
             entity_self = f;
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        game_entity* f = fighter(0, 100);
        ASSERT_NE(f, nullptr);
        f->getting = 1;
        f->attacking = 1;
        entity_self = f;
        r.interrupt(f);
        EXPECT_EQ(f->getting, 0);
        EXPECT_EQ(f->attacking, 0);
        // Null in rows without a second fighter.
        entity_free(player_slots[1].entity);
        entity_free(f);
        player_slots[0] = player_slot{};
        player_slots[1] = player_slot{};
    }
}

// A blast that kills sends the fighter flying. Even with up and jump held, landing leads to the
// dead state, not a recovery, and a life is taken once the dead time has passed.
TEST_F(player_test, AFighterKilledByABlastCannotRecoverOnLanding) {
    game_entity* f = fighter(0, 200);
    game_entity* t = thug(230);
    ASSERT_TRUE(f && t);
    hold(0, UP | JUMP);
    entity_self = f;
    // 150 damage against 100 health.
    player_take_damage(t, 150, 0, ATTACK_BLAST);
    ASSERT_EQ(f->projectile, 1);
    EXPECT_TRUE(run_until([&] { return f->think != &player_fall_think; }));
    EXPECT_EQ(f->think, &player_dead_think);
    EXPECT_EQ(f->blink, 1);
    EXPECT_TRUE(run_until([&] { return player_slots[0].lives == 2; }, PLAYER_DEAD_TICKS + 10));
    EXPECT_EQ(f->health, 100);  // respawned
}

// Two grab attacks play grabattack; the third plays grabattack2, or attack 3 without it, or a jump
// without either. It ends the grab and resets the combo count.
TEST_F(player_test, TheThirdGrabAttackFallsBackToAttack3ThenToAJump) {
    struct row {
        const char* name;
        bool grabattack2;
        bool attack3;
        int expected;
    } rows[] = {
        {"grabattack2", true, true, ANIM_GRABATTACK2},
        {"attack3 without grabattack2", false, true, ANIM_ATTACK3},
        {"neither: a jump", false, false, ANIM_JUMP},
    };
    anim_def* grabattack2 = hero->anim[ANIM_GRABATTACK2];
    anim_def* attacks[3] = {hero->anim[ANIM_ATTACK1], hero->anim[ANIM_ATTACK2], hero->anim[ANIM_ATTACK3]};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // A model without attacks at all is allowed: attack1 only brings
        // attack2 and attack3 along.
        hero->anim[ANIM_GRABATTACK2] = r.grabattack2 ? grabattack2 : nullptr;
        // All three attack slots are removed together, matching how a model brings them.
        for (int i = 0; i < 3; ++i) hero->anim[ANIM_ATTACK1 + i] = r.attack3 ? attacks[i] : nullptr;
        game_entity* f = fighter(0, 100);
        game_entity* t = thug(125);
        ASSERT_TRUE(f && t);
        walk_into(f);
        ASSERT_EQ(f->link, t);
        for (int i = 1; i <= 2; ++i) {
            press(0, ATTACK);
            ticks(2);
            EXPECT_EQ(anim_slot(f), ANIM_GRABATTACK);
            // Waits for the grab attack to return to the grab state, at most 100 ticks.
            EXPECT_TRUE(run_until([&] { return f->think == &player_grab_think; }, 100));
        }
        press(0, ATTACK);
        // The fallback must not end in an exception when a slot is missing.
        EXPECT_NO_THROW(ticks(2));
        EXPECT_EQ(anim_slot(f), r.expected);
        EXPECT_EQ(f->link, nullptr);
        EXPECT_EQ(f->combo_count, 0);
        EXPECT_EQ(f->think, r.expected == ANIM_JUMP ? &player_jump_think : &player_think);
        entity_free(f);
        entity_free(t);
        player_slots[0] = player_slot{};
    }
    hero->anim[ANIM_GRABATTACK2] = grabattack2;
    for (int i = 0; i < 3; ++i) hero->anim[ANIM_ATTACK1 + i] = attacks[i];
}

// Walking up and left into someone on the right grabs it facing right, so
// left is "back" from the first grab think on.
TEST_F(player_test, AGrabStartedWhileHoldingBackIsNotReleasedAtOnce) {
    // The thug stands 10 pixels ahead on the right.
    game_entity* f = fighter(0, 100);
    game_entity* t = thug(110);
    ASSERT_TRUE(f && t);
    game_time = 50;
    hold(0, UP | LEFT);
    think(f);
    ASSERT_EQ(f->link, t);
    ASSERT_EQ(f->facing, 1);
    // Thinks every 2 ticks from 52 to 140 keep the grab while left is held; a think between 142
    // and 154 releases it.
    for (uint32_t time = 52; time <= 140; time += 2) think_at(f, time);
    EXPECT_EQ(f->link, t);
    EXPECT_EQ(f->think, &player_grab_think);
    for (uint32_t time = 142; time <= 154; time += 2) think_at(f, time);
    EXPECT_EQ(f->link, nullptr);
}

// A model that lacks an animation a state asks for stops the program with
// the message naming the model and the slot.
TEST_F(player_test, AGrabWithoutAGrabAnimationIsFatal) {
    // Removes the grab animation from the shared model before the fighter is spawned.
    hero->anim[ANIM_GRAB] = nullptr;
    game_entity* f = fighter(0, 100);
    ASSERT_NE(thug(125), nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fatal_message([f] { walk_into(f); }), "FATAL: tried to set animation with invalid address (Hero, 15)");
}

}  // namespace
