// The engine tick: removal, gravity and holes, thinks, animation, attacks
// and the hit tests, the HUD's health.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_test_util.h"
#include "sound_probe.h"
#include "test_level_pack.h"

namespace {

// Every take_damage call the handlers below saw.
struct damage_call {
    game_entity* victim;  // entity_self during the call
    game_entity* attacker;
    int damage, drop, kind;
};
std::vector<damage_call> damage_log;

// Fights start after the first ticks: at game time 0 a fresh entity's
// invincible_until (0) is not yet below the clock.
constexpr uint32_t FIGHT_START = 10;

void log_damage(game_entity* attacker, int damage, int drop, int kind) {
    damage_log.push_back({entity_self, attacker, damage, drop, kind});
}

// A frame with an attack box 10..40 pixels ahead, from 50 to 20 above the feet.
test_frame attack_frame(int power, int drop = 0) {
    test_frame f;
    f.attack[0] = 10;
    f.attack[1] = -50;
    f.attack[2] = 40;
    f.attack[3] = -20;
    f.power = power;
    f.drop = drop;
    return f;
}

class Tick : public engine_level_test {
protected:
    void SetUp() override {
        engine_level_test::SetUp();
        damage_log.clear();
    }

    // A fighter of model name at (x, 200) facing right, attacking with its
    // attack1 animation (frames of the given power, each 10 ticks long).
    static game_entity* attacker(const char* name, float x, int facing = 1) {
        game_entity* e = entity_spawn(name, x, 200, 0);
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        e->facing = facing;
        entity_set_anim(e, ANIM_ATTACK1);
        e->attacking = 1;
        return e;
    }
    static game_entity* victim(const char* name, float x, float z = 200) {
        game_entity* e = entity_spawn(name, x, z, 0);
        EXPECT_NE(e, nullptr);
        if (e) e->take_damage = log_damage;
        return e;
    }
    static int hits_on(const game_entity* e) {
        int n = 0;
        for (const damage_call& c : damage_log) n += c.victim == e;
        return n;
    }
};

TEST_F(Tick, ATossRisesHalfAPixelAtOnceThenByTheSpeedEveryOtherTick) {
    load_level("");
    test_model("Hero", MODEL_TYPE_PLAYER, 100);
    game_entity* e = entity_spawn("Hero", 100, 200, 0);
    entity_toss(e, 4);
    EXPECT_FLOAT_EQ(e->altitude, 0.5f);
    EXPECT_EQ(entity_in_air(e), 1);

    std::vector<float> heights;
    for (int t = 0; t < 400 && (heights.size() < 2 || entity_in_air(e)); ++t) {
        ticks(1);
        heights.push_back(e->altitude);
    }
    ASSERT_GT(heights.size(), 10u);
    EXPECT_FLOAT_EQ(heights[0], 0.5f);  // tick 0: the first step is due at tick 1
    EXPECT_FLOAT_EQ(heights[1], 4.5f);
    EXPECT_FLOAT_EQ(heights[2], 4.5f);
    EXPECT_NEAR(heights[3], 8.4f, 1e-4);
    EXPECT_NEAR(heights[5], 12.2f, 1e-4);
    EXPECT_EQ(heights.back(), 0.0f);  // landed exactly on base
    EXPECT_EQ(e->x, 100.0f);
    // The flight is symmetric: up with 4, 3.9, ... and down to the floor in
    // about 80 steps of 2 ticks.
    EXPECT_NEAR(static_cast<double>(heights.size()), 162, 4);

    // A long drop stops accelerating a little past 6 a step.
    e->altitude = 400;
    e->toss_speed = 0;
    e->next_fall_tick = game_time;
    float fastest = 0, previous = e->altitude;
    while (entity_in_air(e) && game_time < 2000) {
        ticks(1);
        fastest = std::max(fastest, previous - e->altitude);
        previous = e->altitude;
    }
    EXPECT_EQ(e->altitude, 0.0f);
    EXPECT_GT(fastest, 6.0f);
    EXPECT_LT(fastest, 6.1f);
}

TEST_F(Tick, BeingInTheAirMeansATenthOfAPixelOffTheBase) {
    test_model("Hero", MODEL_TYPE_PLAYER, 100);
    game_entity* e = entity_spawn("Hero", 100, 200, 0);
    const struct {
        float altitude, base;
        int in_air;
    } cases[] = {{0, 0, 0}, {0.09f, 0, 0}, {0.1f, 0, 1}, {-0.1f, 0, 1}, {-999.95f, -1000, 0}, {5, -1000, 1}};
    for (const auto& c : cases) {
        e->altitude = c.altitude;
        e->base = c.base;
        EXPECT_EQ(entity_in_air(e), c.in_air) << c.altitude << " over " << c.base;
    }
}

TEST_F(Tick, WithoutALevelNothingFallsOrLeavesButAnimationsAndThinksRun) {
    test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_WALK, test_anim_frames(3, 7, true)}});
    game_entity* e = entity_spawn("Hero", -5000, 200, 50);
    static int thinks = 0;
    thinks = 0;
    e->think = [] { ++thinks; };
    entity_set_anim(e, ANIM_WALK);
    ticks(20);
    EXPECT_EQ(e->exists, 1);
    EXPECT_EQ(e->altitude, 50.0f);
    EXPECT_EQ(thinks, 10);  // from tick 1, every 2 ticks
    EXPECT_EQ(e->frame, 2);  // frames at ticks 7 and 14
}

TEST_F(Tick, ThinksRunOnlyWhenTheClockEqualsTheirTick) {
    test_model("Hero", MODEL_TYPE_PLAYER, 100);
    static std::vector<uint32_t> seen;
    seen.clear();
    game_entity* e = entity_spawn("Hero", 100, 200, 0);
    // Wants every tick for three ticks, then a pause of 10.
    e->think = [] {
        EXPECT_EQ(entity_self, &entity_pool[0]);
        seen.push_back(game_time);
        if (seen.size() < 3) entity_self->next_think_tick = game_time + 1;
        else if (seen.size() == 3) entity_self->next_think_tick = game_time + 10;
    };
    ticks(20);
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2, 3, 13, 15, 17, 19}));
    // A tick that has passed is never matched again.
    e->next_think_tick = game_time - 1;
    seen.clear();
    ticks(50);
    EXPECT_TRUE(seen.empty());
}

TEST_F(Tick, AnimationsStepLoopStopAndRemove) {
    enum shape { ONCE, LOOPING, FROZEN };
    const struct {
        shape anim;
        int step;
        int remove_at_end;
        int frame, anim_step, exists;  // after 30 ticks
    } cases[] = {
        {ONCE, 1, 0, 2, 0, 1},       // stays on its last frame
        {ONCE, -1, 0, 0, 0, 1},      // backwards: stays on frame 0
        {LOOPING, 1, 0, 1, 1, 1},    // frames at 4, 8, ..., 28: 7 steps
        {LOOPING, -1, 0, 2, -1, 1},  // 0 -> 2 -> 1 -> 0 ...: 7 steps back
        {ONCE, 1, 1, 2, 0, 0},       // a hit flash goes at the end
        {FROZEN, 1, 0, 1, 1, 1},     // a delay of 0 freezes the frame
    };
    for (const auto& c : cases) {
        SetUp();
        anim_def* anim = c.anim == FROZEN ? test_anim({test_frame{4}, test_frame{0}, test_frame{4}})
                                          : test_anim({test_frame{4}, test_frame{4}, test_frame{4}}, c.anim == LOOPING);
        test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_WALK, anim}});
        game_entity* e = entity_spawn("Hero", 100, 200, 0);
        entity_set_anim(e, ANIM_WALK);
        e->anim_step = c.step;
        e->remove_at_end = c.remove_at_end;
        ticks(30);
        EXPECT_EQ(e->exists, c.exists) << c.anim << " " << c.step;
        if (c.exists) {
            EXPECT_EQ(e->frame, c.frame) << c.anim << " " << c.step;
            EXPECT_EQ(e->anim_step, c.anim_step) << c.anim << " " << c.step;
        }
        TearDown();
    }
}

TEST_F(Tick, FramesMoveTheEntityAndPlayTheirSoundSample0Included) {
    sound_probe sounds;
    test_frame f;
    f.delay = 5;
    f.move = 3;
    f.sprite = 7;
    anim_def* walk = test_anim({test_frame{5}, f}, true);
    walk->sound = 0;  // the first sample loaded is a real sample
    walk->soundframe = 1;
    test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_WALK, walk}});
    game_entity* e = entity_spawn("Hero", 100, 200, 0);
    e->facing = 1;
    entity_set_anim(e, ANIM_WALK);
    ticks(6);
    EXPECT_EQ(e->frame, 1);
    EXPECT_EQ(e->sprite, 7);
    EXPECT_FLOAT_EQ(e->x, 103);
    EXPECT_EQ(sounds.samples(), std::vector<int>{0});
    e->facing = 0;
    ticks(10);  // frame 0 at tick 10, frame 1 at tick 15
    EXPECT_FLOAT_EQ(e->x, 100);
    EXPECT_EQ(sounds.samples(), (std::vector<int>{0, 0}));
}

TEST_F(Tick, ShownHealthFollowsHealthOnePointATick) {
    test_model("Hero", MODEL_TYPE_PLAYER, 100);
    game_entity* e = entity_spawn("Hero", 100, 200, 0);
    ticks(30);
    EXPECT_EQ(e->shown_health, 30);
    e->health = 25;
    ticks(3);
    EXPECT_EQ(e->shown_health, 27);
    ticks(10);
    EXPECT_EQ(e->shown_health, 25);
}

TEST_F(Tick, TwoAttackersInOneTickBothHitWithTheirOwnIdentifiers) {
    game_time = FIGHT_START;
    test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_ATTACK1, test_anim({attack_frame(8)}, true)}});
    test_model("Thug", MODEL_TYPE_ENEMY, 50);
    game_entity* a = attacker("Hero", 100);     // index 0
    game_entity* t = victim("Thug", 130);       // index 1
    game_entity* b = attacker("Hero", 160, 0);  // index 2, facing left
    ticks(1);  // an even tick: the even indices attack
    ASSERT_EQ(damage_log.size(), 2u);
    EXPECT_EQ(damage_log[0].attacker, a);
    EXPECT_EQ(damage_log[1].attacker, b);
    EXPECT_EQ(damage_log[0].victim, t);
    EXPECT_EQ(damage_log[1].victim, t);
    EXPECT_EQ(damage_log[0].damage, 8);
    EXPECT_NE(a->attack_id, 0u);
    EXPECT_NE(b->attack_id, 0u);
    EXPECT_NE(a->attack_id, b->attack_id);
    EXPECT_EQ(t->hit_by, b->attack_id);
    EXPECT_EQ(a->combo_until, FIGHT_START + 100);
}

TEST_F(Tick, OneAttackHitsOnceOverAllItsFrames) {
    game_time = FIGHT_START;
    test_model("Hero", MODEL_TYPE_PLAYER, 100,
               {{ANIM_ATTACK1, test_anim({attack_frame(8), attack_frame(8), attack_frame(8)}, true)}});
    test_model("Thug", MODEL_TYPE_ENEMY, 50);
    game_entity* a = attacker("Hero", 100);
    victim("Thug", 130);
    ticks(41);
    EXPECT_EQ(damage_log.size(), 1u);
    // A tick without attacking frees the identifier; the next attack hits again.
    a->attacking = 0;
    ticks(2);
    EXPECT_EQ(a->attack_id, 0u);
    a->attacking = 1;
    ticks(2);
    ASSERT_EQ(damage_log.size(), 2u);
    EXPECT_EQ(a->combo_until, 54u + 100);  // hit on tick 54, the first even one
    EXPECT_EQ(attack_counter_value(), a->attack_id + 1);
}

TEST_F(Tick, OddIndicesAttackOnOddTicks) {
    game_time = FIGHT_START;
    test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_ATTACK1, test_anim({attack_frame(8)}, true)}});
    test_model("Thug", MODEL_TYPE_ENEMY, 50);
    victim("Thug", 130);          // index 0
    game_entity* a = attacker("Hero", 100);  // index 1
    ticks(1);  // even
    EXPECT_TRUE(damage_log.empty());
    EXPECT_EQ(a->attack_id, 0u);
    ticks(1);
    EXPECT_EQ(damage_log.size(), 1u);
}

TEST_F(Tick, WhoHitsWhom) {
    const struct {
        int32_t attacker_type;
        int projectile;
        int32_t victim_type;
        bool hit;
    } cases[] = {
        {MODEL_TYPE_PLAYER, 0, MODEL_TYPE_ENEMY, true},     {MODEL_TYPE_PLAYER, 0, MODEL_TYPE_PLAYER, true},
        {MODEL_TYPE_PLAYER, 0, MODEL_TYPE_OBSTACLE, true},  {MODEL_TYPE_PLAYER, 0, MODEL_TYPE_ITEM, false},
        {MODEL_TYPE_ENEMY, 0, MODEL_TYPE_PLAYER, true},     {MODEL_TYPE_ENEMY, 0, MODEL_TYPE_ENEMY, false},
        {MODEL_TYPE_ENEMY, 1, MODEL_TYPE_ENEMY, true},      {MODEL_TYPE_OBSTACLE, 0, MODEL_TYPE_PLAYER, false},
        {MODEL_TYPE_ITEM, 1, MODEL_TYPE_OBSTACLE, true},
    };
    for (const auto& c : cases) {
        SetUp();
        game_time = FIGHT_START;
        test_model("A", c.attacker_type, 10, {{ANIM_ATTACK1, test_anim({attack_frame(5)}, true)}});
        test_model("V", c.victim_type, 10);
        game_entity* a = attacker("A", 100);
        a->attacking = !c.projectile;
        a->projectile = c.projectile;
        victim("V", 130);
        ticks(1);
        EXPECT_EQ(damage_log.size(), c.hit ? 1u : 0u) << c.attacker_type << "/" << c.projectile << " on " << c.victim_type;
        TearDown();
    }
}

TEST_F(Tick, InvincibleOrHandlerlessTargetsAreNotHitNorIsAnyoneOnceTheLevelIsComplete) {
    test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_ATTACK1, test_anim({attack_frame(8)}, true)}});
    test_model("Thug", MODEL_TYPE_ENEMY, 50);
    game_time = 100;
    game_entity* a = attacker("Hero", 100);
    game_entity* t = victim("Thug", 130);
    t->invincible_until = 100;
    entity_do_attack(a);
    EXPECT_TRUE(damage_log.empty());
    t->invincible_until = 99;
    t->take_damage = nullptr;
    entity_do_attack(a);
    EXPECT_TRUE(damage_log.empty());
    t->take_damage = log_damage;
    level_play.level_complete = 1;
    entity_do_attack(a);
    EXPECT_TRUE(damage_log.empty());
    level_play.level_complete = 0;
    entity_do_attack(a);
    EXPECT_EQ(damage_log.size(), 1u);
}

TEST_F(Tick, SameDepthMeansAtMost12Apart) {
    test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_ATTACK1, test_anim({attack_frame(8)}, true)}});
    test_model("Thug", MODEL_TYPE_ENEMY, 50);
    game_entity* a = attacker("Hero", 100);
    game_entity* t = victim("Thug", 130);
    const struct {
        float z;
        int hit;
    } cases[] = {{212, 1}, {188, 1}, {212.01f, 0}, {187.99f, 0}, {200, 1}};
    for (const auto& c : cases) {
        t->z = c.z;
        EXPECT_EQ(hit_test_body(a, t), c.hit) << c.z;
    }
    EXPECT_EQ(hit_test_body(a, a), 0);
}

TEST_F(Tick, BoxesMirrorWithFacingAndTheHitPointIsTheOverlapsCentre) {
    test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_ATTACK1, test_anim({attack_frame(8)}, true)}});
    test_frame body;
    body.bbox[0] = -5;
    body.bbox[2] = 15;  // wider to the right of the hot spot
    test_model("Thug", MODEL_TYPE_ENEMY, 50, {{ANIM_IDLE, test_anim({body}, true)}});
    game_entity* a = attacker("Hero", 100.9f);  // anchors are truncated: 100
    game_entity* t = victim("Thug", 150, 205);
    t->altitude = 10;
    // The attack: 110..140 facing right, rows 150..180 from the anchor 200.
    // The target's body: 135..155 facing left, 145..165 facing right, rows
    // 135..195 from its anchor 205 - 10.
    const struct {
        int a_facing, t_facing;
        float ax;
        int hit;
        float hx;
    } cases[] = {
        {1, 0, 100.9f, 1, 137},  // overlap 135..140
        {1, 1, 100.9f, 0, 0},    // 145..165: apart
        {0, 0, 100.9f, 0, 0},    // attack mirrored to 60..90
        {0, 0, 190.0f, 1, 152},  // 150..180 against 135..155
        {1, 0, 94.0f, 0, 0},     // 104..134 ends before 135
        {1, 0, 95.0f, 1, 135},   // touching edges overlap
    };
    for (const auto& c : cases) {
        a->facing = c.a_facing;
        a->x = c.ax;
        t->facing = c.t_facing;
        hit_point = {};
        ASSERT_EQ(hit_test_body(a, t), c.hit) << c.a_facing << c.t_facing << " " << c.ax;
        if (!c.hit) continue;
        EXPECT_EQ(hit_point.x, c.hx);
        EXPECT_EQ(hit_point.z, 206.0f);
        // Rows: attack 150..180, body 135..195: centre 165, drawn at 206 - 165.
        EXPECT_EQ(hit_point.altitude, 206.0f - 165.0f);
    }
}

TEST_F(Tick, AFrameWithoutABodyBoxCannotBeHitEvenByAnUppercut) {
    game_time = FIGHT_START;
    test_frame upper = attack_frame(8);
    upper.attack[0] = -40;  // covers the whole target, attack box included
    test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_UPPER, test_anim({upper}, true)}});
    test_frame bodiless = attack_frame(8);
    bodiless.bbox[0] = bodiless.bbox[2] = 0;
    test_model("Thug", MODEL_TYPE_ENEMY, 50, {{ANIM_IDLE, test_anim({bodiless}, true)}});
    game_entity* a = entity_spawn("Hero", 100, 200, 0);
    a->facing = 1;
    entity_set_anim(a, ANIM_UPPER);
    a->attacking = 1;
    game_entity* t = victim("Thug", 110);
    EXPECT_EQ(hit_test_body(a, t), 0);
    EXPECT_EQ(hit_test_attack(a, t), 0);
    entity_do_attack(a);
    EXPECT_TRUE(damage_log.empty());
}

TEST_F(Tick, AnUppercutKnocksDownWhoeverItsAttackTouchesHitBeforeOrNot) {
    game_time = FIGHT_START;
    test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_UPPER, test_anim({attack_frame(9, 0)}, true)}});
    // The jumper's attack box reaches into the uppercut's; its body does too.
    test_model("Thug", MODEL_TYPE_ENEMY, 50, {{ANIM_JUMPATTACK, test_anim({attack_frame(4)}, true)}});
    game_entity* a = entity_spawn("Hero", 100, 200, 0);
    a->facing = 1;
    entity_set_anim(a, ANIM_UPPER);
    a->attacking = 1;
    game_entity* t = victim("Thug", 150);
    entity_set_anim(t, ANIM_JUMPATTACK);
    entity_do_attack(a);
    ASSERT_EQ(damage_log.size(), 2u);
    EXPECT_EQ(damage_log[0].drop, 0);
    EXPECT_EQ(damage_log[1].drop, 1);
    EXPECT_EQ(damage_log[1].damage, 9);
    // The second round neither tests nor sets hit_by: it lands again.
    entity_do_attack(a);
    ASSERT_EQ(damage_log.size(), 3u);
    EXPECT_EQ(damage_log[2].drop, 1);
}

// A zero-size attack box is no box. An idle target's empty attack box
// sits at its hot spot, inside the uppercut's reach.
TEST_F(Tick, AnEmptyAttackBoxTouchesNothing) {
    game_time = FIGHT_START;
    test_frame upper = attack_frame(9);
    upper.attack[0] = -40;  // reaches over the target's hot spot
    test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_UPPER, test_anim({upper}, true)}});
    test_model("Thug", MODEL_TYPE_ENEMY, 50);
    game_entity* a = entity_spawn("Hero", 100, 200, 0);
    a->facing = 1;
    entity_set_anim(a, ANIM_UPPER);
    a->attacking = 1;
    game_entity* t = victim("Thug", 110);
    t->altitude = 30;  // the hot spot (110, 170) lies inside the attack box 60..140 x 150..180
    EXPECT_EQ(hit_test_attack(a, t), 0);
    entity_do_attack(a);
    ASSERT_EQ(damage_log.size(), 1u);  // the body hit only
    EXPECT_EQ(damage_log[0].drop, 0);

    // An attacker whose attack box is empty hits no body either.
    upper.attack[2] = upper.attack[0];
    test_model("Flat", MODEL_TYPE_PLAYER, 100, {{ANIM_ATTACK1, test_anim({upper}, true)}});
    game_entity* flat = attacker("Flat", 150);  // a line at x 110 through the body
    EXPECT_EQ(hit_test_body(flat, t), 0);
}

// A handler that spawns (a biker's rider) adds no victim to the blow
// that is being delivered.
TEST_F(Tick, AnEntitySpawnedByAHandlerIsNotHitByTheSameBlow) {
    game_time = FIGHT_START;
    test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_ATTACK1, test_anim({attack_frame(8)}, true)}});
    test_model("Biker", MODEL_TYPE_ENEMY, 50);
    test_model("Rider", MODEL_TYPE_ENEMY, 50);
    game_entity* a = attacker("Hero", 100);
    game_entity* biker = victim("Biker", 130);
    biker->take_damage = [](game_entity* attacker, int damage, int drop, int kind) {
        log_damage(attacker, damage, drop, kind);
        game_entity* rider = entity_spawn("Rider", entity_self->x, entity_self->z, 0);
        rider->take_damage = log_damage;
    };
    entity_do_attack(a);
    ASSERT_EQ(damage_log.size(), 1u);
    EXPECT_EQ(damage_log[0].victim, biker);
    EXPECT_EQ(entity_pool[2].exists, 1);
    EXPECT_STREQ(entity_pool[2].name, "Rider");
}

TEST_F(Tick, HitsSpawnAFlashAndSoundTheBeatLowerForHarderBlows) {
    sound_probe sounds;
    global_samples.beat = 1;
    global_samples.indirect = 2;
    test_model("flash", MODEL_TYPE_NONE, 0, {{ANIM_IDLE, test_anim_frames(2, 3)}});
    test_model("Thug", MODEL_TYPE_ENEMY, 50);
    const struct {
        int power;
        int projectile;
        int sample;
        int speed;
    } cases[] = {{5, 0, 1, 100}, {60, 0, 1, 45}, {104, 0, 1, 1}, {105, 0, 1, 1}, {200, 0, 1, 1}, {60, 1, 2, 100}};
    for (const auto& c : cases) {
        sounds.clear();
        damage_log.clear();
        entity_free_all();
        game_time = FIGHT_START;
        char name[16];
        std::snprintf(name, sizeof name, "P%d_%d", c.power, c.projectile);
        test_model(name, MODEL_TYPE_PLAYER, 100, {{ANIM_ATTACK1, test_anim({attack_frame(c.power)}, true)}});
        game_entity* a = attacker(name, 100);
        a->projectile = c.projectile;
        a->remove_on_hit = c.projectile;
        victim("Thug", 130);
        entity_do_attack(a);
        ASSERT_EQ(damage_log.size(), 1u) << c.power;
        ASSERT_EQ(sounds.played().size(), 1u) << c.power;
        EXPECT_EQ(sounds.played()[0].sample, c.sample) << c.power;
        EXPECT_EQ(sounds.played()[0].step, sound_probe::step_at(c.speed)) << c.power;
        EXPECT_EQ(a->exists, c.projectile ? 0 : 1);  // a knife goes once it hit

        game_entity* flash = &entity_pool[2];
        ASSERT_EQ(flash->exists, 1);
        EXPECT_STREQ(flash->name, "flash");
        EXPECT_EQ(flash->x, hit_point.x);
        EXPECT_EQ(flash->z, 201.0f);
        EXPECT_EQ(flash->altitude, hit_point.altitude);
        EXPECT_EQ(flash->base, hit_point.altitude);
        EXPECT_EQ(flash->remove_at_end, 1);
    }
    // The flash plays its two frames and goes.
    ticks(10);
    EXPECT_EQ(entity_pool[2].exists, 0);
}

TEST_F(Tick, LevelHoleShapes) {
    ASSERT_EQ(level_hole_at(500, 200), 0);  // no level
    const level_def* level = load_level("hole 400\nendhole 1\n");
    ASSERT_NE(level, nullptr);
    const int w = level->width;
    ASSERT_EQ(w, 20 * TEST_PANEL_WIDTH);
    const struct {
        int x, z, h;
    } cases[] = {
        {500, 194, 0}, {410, 195, 0}, {411, 195, 1}, {600, 195, 1}, {601, 195, 0},
        {400, 235, 0}, {401, 235, 1}, {680, 235, 1}, {681, 235, 0},  // the hole widens nearer the viewer
        {w, 232, 0},   {w + 1, 232, 2}, {w - 72, 160, 0}, {w - 71, 160, 2},
        {500, 100000, 1},  // far below the floor it is still the hole's slant
        {-2147483647, 2147483647, 0}, {2147483647, -2147483647, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(level_hole_at(c.x, c.z), c.h) << c.x << ", " << c.z;
}

TEST_F(Tick, OverAHoleAnEntityFallsAndItsHandlerGets10000) {
    load_level("hole 400\n");
    test_model("Thug", MODEL_TYPE_ENEMY, 50);
    game_entity* t = victim("Thug", 500, 195);
    game_entity* loose = entity_spawn("Thug", 520, 200, 0);  // no handler
    game_entity* partner = entity_spawn("Thug", 300, 200, 0);
    entity_link(t, partner);
    ticks(1);
    EXPECT_EQ(t->base, -1000.0f);
    EXPECT_EQ(partner->link, nullptr);
    int tick = 1;
    while (damage_log.empty() && tick < 400) {
        ticks(1);
        ++tick;
    }
    ASSERT_EQ(damage_log.size(), 1u);
    EXPECT_EQ(damage_log[0].victim, t);
    EXPECT_EQ(damage_log[0].attacker, t);
    EXPECT_EQ(damage_log[0].damage, 10000);
    EXPECT_EQ(damage_log[0].drop, 0);
    EXPECT_LT(t->altitude, -250.0f);
    EXPECT_EQ(loose->exists, 0);  // freed at the same depth
    // Left alone, it goes on falling and is removed below -500.
    ticks(200);
    EXPECT_EQ(t->exists, 0);
}

TEST_F(Tick, PastTheEndHoleAnEntityDropsBehindTheFloor) {
    const level_def* level = load_level("endhole 1\n");
    test_model("Thug", MODEL_TYPE_ENEMY, 50);
    game_entity* t = entity_spawn("Thug", static_cast<float>(level->width - 31), 200, 0);
    game_entity* safe = entity_spawn("Thug", static_cast<float>(level->width - 32), 200, 0);
    ticks(1);
    EXPECT_EQ(t->z, 154.0f);
    EXPECT_EQ(t->altitude, -46.0f);  // same height on the screen
    EXPECT_EQ(t->base, -1000.0f);
    EXPECT_EQ(safe->z, 200.0f);
    EXPECT_EQ(safe->base, 0.0f);
}

// A carried item is parked at z 100000; no hole may catch it there.
TEST_F(Tick, OnlyEntitiesInTheFloorBandFallIntoHoles) {
    load_level("hole 400\n");
    test_model("Apple", MODEL_TYPE_ITEM, 1);
    game_entity* carried = entity_spawn("Apple", 500, 100000, 0);
    game_entity* lying = entity_spawn("Apple", 500, 195, 0);
    ticks(1);
    EXPECT_EQ(carried->base, 0.0f);
    EXPECT_EQ(lying->base, -1000.0f);
    ticks(400);
    EXPECT_EQ(carried->exists, 1);
    EXPECT_EQ(lying->exists, 0);
}

TEST_F(Tick, EntitiesFarOffTheViewOrFarBelowTheFloorAreRemoved) {
    const struct {
        const char* level;
        float scroll_x;
        float x, altitude;
        int exists;
    } cases[] = {
        {"", 500, -500, 0, 1},          {"", 500, -501, 0, 0},
        {"", 500, 5000, 0, 1},          {"", 500, 100, -500, 1},
        {"", 500, 100, -501, 0},        {"direction left\n", 500, 1820, 0, 1},
        {"direction left\n", 500, 1821, 0, 0},  // a leftward level leaves these behind too
        {"direction left\n", 500, -501, 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        load_level(c.level);
        test_model("Apple", MODEL_TYPE_ITEM, 1);
        level_play.scroll_x = c.scroll_x;
        game_entity* e = entity_spawn("Apple", c.x, 200, c.altitude);
        e->base = c.altitude;  // resting, so only the removal acts
        ticks(1);
        EXPECT_EQ(e->exists, c.exists) << c.level << c.x << " " << c.altitude;
        TearDown();
    }
}

}  // namespace
