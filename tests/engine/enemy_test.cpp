// Enemies: targeting, the wait and choice of attacks, jump attacks, holes,
// hits and scores, the boss's fall, knock-downs, grabs and throws, bikers.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enemy_test_util.h"
#include "engine/player.h"
#include "sound_probe.h"

namespace {

using enemy = enemy_test;

// Each case builds a fresh pool with an enemy at x 100, depth 200, and two fighters. A fighter
// ahead in the facing direction wins over a nearer one behind. Among fighters ahead, the smaller
// sum of x and depth gaps wins, as the depth case traces: 50 against 72 picks fighter 0.
TEST_F(enemy, TargetIsTheFighterInFrontOrTheNearer) {
    const struct {
        float f0x, f0z, f1x, f1z;
        int facing;
        int expected;  // 0, 1
    } cases[] = {
        {50, 200, 200, 200, 1, 1},   // between, facing right: the one ahead, not the nearer behind
        {50, 200, 200, 200, 0, 0},   // between, facing left
        {250, 200, 20, 200, 1, 0},   // between the other way round
        {250, 200, 20, 200, 0, 1},
        {150, 200, 130, 200, 1, 1},  // both ahead: the nearer
        {150, 200, 140, 232, 1, 0},  // depth counts too: 50 + 0 against 40 + 32
        {150, 200, 150, 200, 0, 1},  // a tie: fighter 1
    };
    model_def* m = nullptr;
    // The fixture's SetUp already ran before the body, so each case pairs its own SetUp with
    // TearDown. The last SetUp after the loop is matched by the TearDown the framework runs at the
    // end.
    for (const auto& c : cases) {
        SetUp();
        m = enemy_model();
        game_entity* e = spawn_enemy(m, 100, 200, c.facing);
        game_entity* f[2] = {spawn_fighter(0, c.f0x, c.f0z), spawn_fighter(1, c.f1x, c.f1z)};
        entity_self = e;
        EXPECT_EQ(enemy_pick_target(), f[c.expected]) << c.f0x << " " << c.f1x << " facing " << c.facing;
        TearDown();
    }
    SetUp();
    m = enemy_model();
    entity_self = spawn_enemy(m, 100);
    // With no fighter spawned there is nothing to target; a single fighter is then picked even 200
    // to the right.
    EXPECT_EQ(enemy_pick_target(), nullptr);
    game_entity* only = spawn_fighter(1, 300);
    EXPECT_EQ(enemy_pick_target(), only);
}

// The enemy at 100 faces a fighter 50 ahead, within the -10..80 reach of attack 1. Each decision
// from enemy_think must move to enemy_prepare_think with a timer 50 to 69 ticks past game_time,
// and 200 draws are expected to reach both ends of those 20 values.
TEST_F(enemy, WaitsFiftyToSixtyNineTicksThenAttacksOrGoesBackToDeciding) {
    model_def* m = enemy_model();
    m->anim[ANIM_ATTACK1] = ranged(-10, 80);
    game_entity* e = spawn_enemy(m, 100);
    game_entity* f = spawn_fighter(0, 150);
    game_time = 1000;
    uint32_t least = 1000, most = 0;
    for (int i = 0; i < 200; ++i) {
        e->think = enemy_think;
        run(e);
        ASSERT_EQ(e->think, enemy_prepare_think);
        // state_timer and game_time are unsigned, so the difference is the wait itself as long as
        // the timer lies ahead.
        const uint32_t wait = e->state_timer - game_time;
        least = std::min(least, wait);
        most = std::max(most, wait);
    }
    EXPECT_EQ(least, 50u);
    EXPECT_EQ(most, 69u);

    // Still waiting: it stands.
    const uint32_t until = e->state_timer;
    game_time = until - 1;
    run(e);
    EXPECT_EQ(e->think, enemy_prepare_think);
    EXPECT_EQ(e->anim, m->anim[ANIM_IDLE]);
    // The target walked away meanwhile: back to deciding, no attack.
    game_time = until;
    // Moved to 300, the fighter is 200 ahead, past the 80 reach, so the finished wait returns to
    // deciding instead of attacking.
    f->x = 300;
    run(e);
    EXPECT_EQ(e->think, enemy_think);
    EXPECT_EQ(e->anim, m->anim[ANIM_IDLE]);
    // Still in range when the wait is over: the attack.
    f->x = 150;
    // game_time still equals the timer, so the wait counts as over. With the fighter back 50
    // ahead, the next run starts attack 1.
    e->think = enemy_prepare_think;
    run(e);
    EXPECT_EQ(e->think, enemy_attack_think);
    EXPECT_EQ(e->anim, m->anim[ANIM_ATTACK1]);
}

// The shares fit a chain: the first attack in range is taken, and each later one in range replaces
// it with odds 10/32. The chain stops at the first attack out of range or not chosen. With all
// three in range, attack 3 needs two replacements, (10/32)^2, about 0.098. With attack 2 out of
// reach, attack 3 is never picked.
TEST_F(enemy, AttackChoiceProportions) {
    // Which attacks reach the target decides the odds: a later attack in
    // range replaces the earlier choice in 10 cases out of 32.
    const struct {
        bool a1, a2, a3;    // in range (an attack out of range still exists)
        double p1, p2, p3;  // expected shares
    } cases[] = {
        {true, true, false, 22.0 / 32, 10.0 / 32, 0},
        {true, false, true, 1, 0, 0},
        {true, true, true, 22.0 / 32, (10.0 / 32) * (22.0 / 32), (10.0 / 32) * (10.0 / 32)},
        {false, true, true, 0, 22.0 / 32, 10.0 / 32},
    };
    // 3200 trials leave a binomial spread of about 0.008 on a 10/32 share, so the 0.03 tolerance
    // is near four times that.
    constexpr int trials = 3200;
    for (const auto& c : cases) {
        SetUp();
        model_def* m = enemy_model();
        m->anim[ANIM_ATTACK1] = c.a1 ? ranged(-10, 80) : ranged(200, 300);
        m->anim[ANIM_ATTACK2] = c.a2 ? ranged(-10, 80) : ranged(200, 300);
        m->anim[ANIM_ATTACK3] = c.a3 ? ranged(-10, 80) : ranged(200, 300);
        game_entity* e = spawn_enemy(m, 100);
        spawn_fighter(0, 150);
        game_time = 500;
        int count[3] = {0, 0, 0};
        for (int i = 0; i < trials; ++i) {
            // Resetting the animation, state and timer before each run makes every trial a fresh
            // choice: with state_timer 0 and game_time 500 the wait is already over.
            entity_set_anim(e, ANIM_IDLE);
            e->think = enemy_prepare_think;
            e->state_timer = 0;
            run(e);
            for (int k = 0; k < 3; ++k)
                if (e->anim == m->anim[ANIM_ATTACK1 + k]) ++count[k];
        }
        const double expected[3] = {c.p1, c.p2, c.p3};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(count[k] / double(trials), expected[k], 0.03) << "attack" << k + 1 << " case " << c.a1 << c.a2 << c.a3;
        TearDown();
    }
}

// The enemy stands at 300 with the fighter at the given distance, in either direction. Only 170
// falls inside the window; 150 and 200 do not. The jump then carries x_speed 1.3 toward the
// target, except that a second jump attack alone jumps with x_speed 0.
TEST_F(enemy, JumpAttackWindow) {
    const struct {
        float distance;  // to the target, ahead
        bool first, second;
        bool jumps;
        float x_speed;
    } cases[] = {
        {170, true, false, true, 1.3f},  {-170, true, false, true, -1.3f}, {150, true, false, false, 0},
        {200, true, false, false, 0},    {170, false, false, false, 0},    {170, false, true, true, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        model_def* m = enemy_model();
        // Which jump-attack animations the model has decides the case; with neither, no jump
        // starts at any distance.
        if (c.first) m->anim[ANIM_JUMPATTACK] = test_anim_frames(3);
        if (c.second) m->anim[ANIM_JUMPATTACK2] = test_anim_frames(3);
        game_entity* e = spawn_enemy(m, 300);
        spawn_fighter(0, 300 + c.distance);
        game_time = 10;
        run(e);
        EXPECT_EQ(e->think == enemy_jump_attack_think, c.jumps) << c.distance;
        EXPECT_EQ(e->jumping, c.jumps ? 1 : 0) << c.distance;
        if (c.jumps) {
            EXPECT_TRUE(entity_in_air(e));
            EXPECT_EQ(e->attacking, 1);
            EXPECT_FLOAT_EQ(e->x_speed, c.x_speed);
            EXPECT_EQ(e->anim, m->anim[c.first ? ANIM_JUMPATTACK : ANIM_JUMPATTACK2]);
        }
        TearDown();
    }
}

// Each case calls enemy_move once with no fighter spawned, so it returns 0 and only the position
// is checked. A walker on the floor is tested five steps ahead: dx 2 from 100 reaches 110, the
// hole's edge, and it stops, while dx 1 reaches 105 and it moves. In depth, 190 plus 10 reaches
// 200, past 195, while 170 plus 10 stays at 180.
TEST_F(enemy, HolesStopWalkersButNotTheKnockedBack) {
    // The hole at 100 covers x 110 .. 310 at depth 200 and nothing nearer
    // the back than 195.
    const struct {
        float x, z, dx, dz;
        int projectile;
        float altitude;
        float expect_x, expect_z;
    } cases[] = {
        {100, 200, 2, 0, 0, 0, 100, 200},      // 5 steps ahead is the hole: stops
        {100, 200, 1, 0, 0, 0, 101, 200},      // 5 steps ahead is still floor
        {100, 200, 2.5f, 0, 1, 0, 102.5f, 200},  // knocked back: flies on
        {100, 200, 2, 0, 0, 10, 102, 200},     // in the air: no test
        {200, 190, 0, 2, 0, 0, 200, 190},      // in depth too
        {200, 170, 0, 2, 0, 0, 200, 172},
    };
    for (const auto& c : cases) {
        SetUp();
        load_level("hole 100\n");
        game_entity* e = spawn_enemy(enemy_model(), c.x, c.z);
        // projectile marks a knocked-back body, which passes over the hole, and a nonzero altitude
        // skips the hole test altogether.
        e->projectile = c.projectile;
        e->altitude = c.altitude;
        e->x_speed = c.dx;
        e->z_speed = c.dz;
        entity_self = e;
        EXPECT_EQ(enemy_move(c.dx, c.dz), 0);
        EXPECT_FLOAT_EQ(e->x, c.expect_x) << c.x << "," << c.z << " by " << c.dx << "," << c.dz;
        EXPECT_FLOAT_EQ(e->z, c.expect_z) << c.x << "," << c.z << " by " << c.dx << "," << c.dz;
        TearDown();
    }
}

// A crate 25 ahead blocks a step of 2 in x, and a depth step as well while the two stay that
// close; from 300 the path is clear.
TEST_F(enemy, ObstaclesAheadStopIt) {
    test_model("Crate", MODEL_TYPE_OBSTACLE, 10);
    game_entity* e = spawn_enemy(enemy_model(), 100, 200);
    entity_spawn("Crate", 125, 200, 0);
    e->x_speed = 2;
    entity_self = e;
    enemy_move(2, 0);
    EXPECT_FLOAT_EQ(e->x, 100);
    e->z_speed = 2;
    enemy_move(0, 2);
    EXPECT_FLOAT_EQ(e->z, 200);  // still within 12 in depth: it stays put
    e->x = 300;
    enemy_move(2, 0);
    EXPECT_FLOAT_EQ(e->x, 302);
}

// The wall's limit is 610 - (232 - z). At depth 200 it is 578, so a step of 2 from 577 ends at the
// limit. At depth 232 the limit is 610, and the step from 578 goes through to 580.
TEST_F(enemy, ABlockedLevelEndsInASlantedWall) {
    load_level("blocked 1\n", 10);  // 640 wide: x at most 610 - (232 - z)
    game_entity* e = spawn_enemy(enemy_model(), 577, 200);
    e->x_speed = 2;
    entity_self = e;
    enemy_move(2, 0);
    EXPECT_FLOAT_EQ(e->x, 578);
    e->z = 232;
    enemy_move(2, 0);
    EXPECT_FLOAT_EQ(e->x, 580);
}

// The fighter at 130 hits the 30-health enemy at 100 at tick 50. Every case scores five points per
// damage point for slot 1 and turns the enemy right toward the fighter. It records slot 1 as the
// hitter and the enemy as that slot's opponent, and grants invincibility until tick 90, 40 ticks
// on. A drop, a blast or a lethal blow sends it falling into the air; a blast also makes it a
// projectile.
TEST_F(enemy, HitsScoreFivePointsADamagePointAndHurtOrKnockDown) {
    const struct {
        int damage, drop, kind;
        bool falls;
        int projectile;
    } cases[] = {
        {7, 0, ATTACK_NORMAL, false, 0},
        {7, 1, ATTACK_NORMAL, true, 0},
        {7, 0, ATTACK_BLAST, true, 1},
        {30, 0, ATTACK_NORMAL, true, 0},  // lethal
    };
    for (const auto& c : cases) {
        SetUp();
        game_entity* e = spawn_enemy(enemy_model(), 100);
        game_entity* f = spawn_fighter(1, 130);
        game_time = 50;
        hit(e, f, c.damage, c.drop, c.kind);
        EXPECT_EQ(e->health, 30 - c.damage);
        EXPECT_EQ(player_slots[1].score, uint32_t(5 * c.damage));
        EXPECT_EQ(player_slots[1].opponent, e);
        EXPECT_EQ(e->player, 1);
        EXPECT_EQ(e->facing, 1);
        EXPECT_EQ(e->invincible_until, 90u);
        EXPECT_EQ(e->think, c.falls ? enemy_fall_think : enemy_pain_think) << c.damage << " drop " << c.drop;
        EXPECT_EQ(entity_in_air(e), c.falls);
        EXPECT_EQ(e->projectile, c.projectile);
        TearDown();
    }
}

// ENEMY_THROW_LANDING_DAMAGE comes to 21 here, scored at one point per damage point to slot 1, the
// thrower recorded in player. The landing clears projectile and landing_damage before the enemy
// lies down.
TEST_F(enemy, ThrownEnemysLandingDamageIsCreditedToTheThrower) {
    game_entity* e = spawn_enemy(enemy_model(), 100);
    e->player = 1;  // thrown by player 2
    e->projectile = 1;
    e->landing_damage = ENEMY_THROW_LANDING_DAMAGE;
    e->think = enemy_fall_think;
    run(e);
    EXPECT_EQ(e->health, 30 - 21);
    EXPECT_EQ(player_slots[1].score, 21u);
    EXPECT_EQ(player_slots[0].score, 0u);
    EXPECT_EQ(e->projectile, 0);
    EXPECT_EQ(e->landing_damage, 0);
    EXPECT_EQ(e->think, enemy_down_think);  // no pain in between
}

// Landing at tick 10, the enemy lies until tick 210, rising there and not at 209. With no health
// left it instead vanishes, blinking, with its next think at 610, 400 ticks later.
TEST_F(enemy, LyingDownThenRisingOrVanishing) {
    game_entity* e = spawn_enemy(enemy_model(), 100);
    e->think = enemy_fall_think;
    game_time = 10;
    run(e);
    ASSERT_EQ(e->think, enemy_down_think);
    game_time = 209;
    run(e);
    EXPECT_EQ(e->think, enemy_down_think);
    game_time = 210;
    run(e);
    EXPECT_EQ(e->think, enemy_rise_think);
    e->health = 0;
    e->think = enemy_down_think;
    run(e);
    EXPECT_EQ(e->think, entity_vanish_think);
    EXPECT_EQ(e->next_think_tick, 610u);
    EXPECT_EQ(e->blink, 1);
}

// Killing the boss with 30 damage completes the level and deals 1000000 damage to every other
// enemy, dropping them too. entity_self is the boss again afterward, and the score of 150 is 5 x
// 30.
TEST_F(enemy, BossesFallKnocksOutTheRestAndStartsTheSlowMotion) {
    model_def* m = enemy_model();
    game_entity* boss = spawn_enemy(m, 100);
    boss->boss = 1;
    game_entity* others[2] = {spawn_enemy(m, 200), spawn_enemy(m, 250)};
    game_entity* f = spawn_fighter(0, 80);
    hit(boss, f, 30);
    EXPECT_EQ(level_play.level_complete, 1);
    EXPECT_EQ(boss->think, enemy_fall_think);
    for (game_entity* o : others) {
        EXPECT_EQ(o->health, 30 - 1000000);
        EXPECT_EQ(o->think, enemy_fall_think);
        EXPECT_TRUE(entity_in_air(o));
    }
    EXPECT_EQ(entity_self, boss);
    EXPECT_EQ(player_slots[0].score, 150u);  // only the blow on the boss scores
}

// fighters_knock_down drops only the standing living enemy, clearing its attack and landing
// damage. The enemy held by the fighter, the one with 0 health and the biker keep their state, the
// biker still attacking on the ground.
TEST_F(enemy, KnockDownLeavesBikersHeldAndDeadEnemiesAlone) {
    model_def* m = enemy_model();
    model_def* bike = test_model("Bike", MODEL_TYPE_ENEMY, 20,
                                 {{ANIM_PAIN, test_anim_frames(1)}, {ANIM_FALL, test_anim_frames(2)}});  // no rise
    bike->subtype = MODEL_SUBTYPE_BIKER;
    game_entity* standing = spawn_enemy(m, 100);
    game_entity* held = spawn_enemy(m, 150);
    game_entity* dead = spawn_enemy(m, 200);
    dead->health = 0;
    game_entity* f = spawn_fighter(0, 130);
    entity_link(f, held);
    held->think = enemy_held_think;
    game_entity* biker = entity_spawn("Bike", 300, 200, 0);
    biker->think = biker_think;
    biker->take_damage = biker_take_damage;
    biker->attacking = 1;
    standing->attacking = 1;
    standing->landing_damage = 5;

    fighters_knock_down();
    EXPECT_EQ(standing->think, enemy_fall_think);
    EXPECT_TRUE(entity_in_air(standing));
    EXPECT_EQ(standing->attacking, 0);
    EXPECT_EQ(standing->landing_damage, 0);
    EXPECT_EQ(standing->anim, m->anim[ANIM_FALL]);
    EXPECT_EQ(held->think, enemy_held_think);
    EXPECT_EQ(dead->think, enemy_think);
    EXPECT_EQ(biker->think, biker_think);
    EXPECT_FALSE(entity_in_air(biker));
    EXPECT_EQ(biker->attacking, 1);
}

// The fighter at 125 lies in player_fall_think, and only with health above 0 does the step of 1
// grab it. A grab returns 1, links the two and holds the fighter 2 * GRAB_DISTANCE ahead at one
// unit less depth, turned left to face the enemy.
TEST_F(enemy, GrabsOnlyTheLiving) {
    const struct {
        int health;
        int grabbed;
    } cases[] = {{1, 1}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) {
        SetUp();
        model_def* m = enemy_model();
        m->anim[ANIM_GRAB] = test_anim_frames(2);
        game_entity* e = spawn_enemy(m, 100);
        game_entity* f = spawn_fighter(0, 125);
        f->health = c.health;
        f->think = player_fall_think;
        e->x_speed = 1;
        entity_self = e;
        EXPECT_EQ(enemy_move(1, 0), c.grabbed) << c.health;
        EXPECT_EQ(e->link == f, c.grabbed == 1);
        EXPECT_EQ(f->think == player_held_think, c.grabbed == 1);
        if (c.grabbed) {
            EXPECT_EQ(e->think, enemy_grab_think);
            EXPECT_EQ(player_slots[0].opponent, e);
            EXPECT_FLOAT_EQ(f->x - e->x, 2 * GRAB_DISTANCE);
            EXPECT_FLOAT_EQ(e->z - f->z, 1);
            EXPECT_EQ(f->facing, 0);
        }
        TearDown();
    }
}

// With a throw animation, walking into the fighter at 125 throws it. The fighter flies off
// unlinked as a projectile in player_fall_think, facing the enemy's way and carrying
// ENEMY_THROW_LANDING_DAMAGE for its landing.
TEST_F(enemy, ThrowsAFighterItWalksInto) {
    model_def* m = enemy_model();
    m->anim[ANIM_THROW] = test_anim_frames(2);
    game_entity* e = spawn_enemy(m, 100);
    game_entity* f = spawn_fighter(0, 125);
    e->x_speed = 1;
    entity_self = e;
    ASSERT_EQ(enemy_move(1, 0), 1);
    EXPECT_EQ(e->think, enemy_throw_think);
    EXPECT_EQ(e->anim, m->anim[ANIM_THROW]);
    EXPECT_EQ(f->think, player_fall_think);
    EXPECT_EQ(f->projectile, 1);
    EXPECT_EQ(f->landing_damage, ENEMY_THROW_LANDING_DAMAGE);
    EXPECT_EQ(f->facing, e->facing);
    EXPECT_TRUE(entity_in_air(f));
    EXPECT_EQ(f->link, nullptr);
}

// Fall and retreat both move the enemy into the fighter 20 ahead, and the grab starts at once.
// Once anim_step reaches 0, the next run unlinks both and returns to enemy_think rather than to
// the state it came from.
TEST_F(enemy, AGrabFromMovingEndsTheState) {
    // A state that moves and grabs keeps the grab: the grab's end lets go.
    const struct {
        entity_think_fn state;
        const char* name;
    } cases[] = {{enemy_fall_think, "fall"}, {enemy_retreat_think, "retreat"}};
    for (const auto& c : cases) {
        SetUp();
        model_def* m = enemy_model();
        m->anim[ANIM_GRAB] = test_anim_frames(2);
        game_entity* e = spawn_enemy(m, 100);
        game_entity* f = spawn_fighter(0, 120);
        f->think = player_think;
        e->think = c.state;
        e->state_timer = 0;
        game_time = 100;
        run(e);
        EXPECT_EQ(e->think, enemy_grab_think) << c.name;
        EXPECT_EQ(e->link, f) << c.name;
        EXPECT_EQ(f->think, player_held_think) << c.name;
        e->anim_step = 0;  // the grab animation is over
        run(e);
        EXPECT_EQ(e->link, nullptr) << c.name;
        EXPECT_EQ(f->link, nullptr) << c.name;
        EXPECT_EQ(e->think, enemy_think) << c.name;
        TearDown();
    }
}

// The hold lasts until state_timer: at tick 299 the enemy is still held. At 300 it breaks loose
// with its special, attacking, and the fighter's link is cleared.
TEST_F(enemy, HeldBreaksFreeWithItsSpecial) {
    model_def* m = enemy_model();
    m->anim[ANIM_SPECIAL] = test_anim_frames(2);
    game_entity* e = spawn_enemy(m, 100);
    game_entity* f = spawn_fighter(0, 136);
    entity_link(f, e);
    e->think = enemy_held_think;
    e->state_timer = 300;
    game_time = 299;
    run(e);
    EXPECT_EQ(e->think, enemy_held_think);
    EXPECT_EQ(e->link, f);
    game_time = 300;
    run(e);
    EXPECT_EQ(e->think, enemy_attack_think);
    EXPECT_EQ(e->anim, m->anim[ANIM_SPECIAL]);
    EXPECT_EQ(e->attacking, 1);
    EXPECT_EQ(f->link, nullptr);
}

// Frame 0 spawns nothing, throwframe 1 spawns one knife and shootframe 2 one shot, and the attack
// state stays on through them.
TEST_F(enemy, AttackFramesThrowKnivesAndFireShots) {
    test_model(KNIFE_MODEL, MODEL_TYPE_ENEMY, 1);
    test_model(SHOT_MODEL, MODEL_TYPE_ENEMY, 1);
    model_def* m = enemy_model();
    m->anim[ANIM_ATTACK1] = test_anim_frames(3);
    m->anim[ANIM_ATTACK1]->throwframe = 1;
    m->anim[ANIM_ATTACK1]->shootframe = 2;
    game_entity* e = spawn_enemy(m, 100);
    entity_set_anim(e, ANIM_ATTACK1);
    e->think = enemy_attack_think;
    run(e);
    EXPECT_EQ(count_named(KNIFE_MODEL), 0);
    e->frame = 1;
    run(e);
    run(e);  // the same frame once only
    EXPECT_EQ(count_named(KNIFE_MODEL), 1);
    e->frame = 2;
    run(e);
    EXPECT_EQ(count_named(SHOT_MODEL), 1);
    EXPECT_EQ(e->think, enemy_attack_think);
}

// Bikers.
class biker_test : public enemy_test {
protected:
    // Every biker test gets a 30-health bike model whose idle and pain animations strike;
    // RIDER_MODEL is left for each test to create or not.
    void SetUp() override {
        enemy_test::SetUp();
        bike = test_model("Bike", MODEL_TYPE_ENEMY, 30,
                          {{ANIM_IDLE, striking_anim(1, 5, true)}, {ANIM_PAIN, striking_anim(2, 5, true)}});
        bike->subtype = MODEL_SUBTYPE_BIKER;
    }
    // Sets up a biker the way these tests need it: riding right at speed 2, attacking, not
    // grabbable, with biker_think and biker_take_damage. EXPECT_NE is used because an ASSERT
    // cannot return from a function that returns a value.
    game_entity* spawn_biker(float x, float z = 200) {
        game_entity* b = entity_spawn("Bike", x, z, 0);
        EXPECT_NE(b, nullptr);
        b->think = biker_think;
        b->take_damage = biker_take_damage;
        b->no_grab = 1;
        b->attacking = 1;
        b->facing = 1;
        b->x_speed = 2;
        return b;
    }
    model_def* bike = nullptr;
};

// A 4-point blow scores 4, one per point, and leaves the bike riderless with 0 health but still
// attacking. The rider appears falling with 30 - 3 x 4 = 18 health and enemy_take_damage. Two more
// blows add neither a rider nor points.
TEST_F(biker_test, AHitLeavesARiderlessBikeThatIgnoresFurtherHits) {
    enemy_model(RIDER_MODEL);
    game_entity* b = spawn_biker(100);
    game_entity* f = spawn_fighter(0, 80);
    hit(b, f, 4);
    EXPECT_EQ(player_slots[0].score, 4u);
    EXPECT_EQ(player_slots[0].opponent, b);
    EXPECT_EQ(b->think, bike_think);
    EXPECT_EQ(b->health, 0);
    EXPECT_EQ(b->attacking, 1);
    EXPECT_EQ(b->anim, bike->anim[ANIM_PAIN]);
    game_entity* rider = find_named(RIDER_MODEL);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->health, 30 - 3 * 4);
    EXPECT_EQ(rider->max_health, 30);
    EXPECT_EQ(rider->take_damage, enemy_take_damage);
    EXPECT_EQ(rider->think, enemy_fall_think);
    EXPECT_TRUE(entity_in_air(rider));

    hit(b, f, 4);
    hit(b, f, 4);
    EXPECT_EQ(count_named(RIDER_MODEL), 1);
    EXPECT_EQ(player_slots[0].score, 4u);
    EXPECT_EQ(b->think, bike_think);
}

// With no rider model nobody falls off. From tick 0 the bike rolls for 400 ticks, striking the
// fighter 80 ahead at least once before it is gone.
TEST_F(biker_test, ARiderlessBikeHurtsFightersUntilItRollsOffTheView) {
    load_level("");
    game_entity* b = spawn_biker(100);
    spawn_fighter(0, 180);
    entity_self = b;
    biker_take_damage(b, 1, 0, 0);  // no rider model: nobody falls off
    ASSERT_EQ(b->think, bike_think);
    EXPECT_EQ(count_named(RIDER_MODEL), 0);
    game_time = 0;
    b->next_think_tick = 1;
    ticks(400);
    EXPECT_FALSE(b->exists);
    EXPECT_GE(hits_taken, 1);
}

// One run moves the bike from 519 to 521, past where it turns. It then faces left, picks a depth
// from 160 up to 232 and a speed from 1.7 up to 2.3, and thinks again next tick.
TEST_F(biker_test, RidesAcrossAndTurnsBeyondTheView) {
    game_entity* b = spawn_biker(519);
    run(b);
    EXPECT_FLOAT_EQ(b->x, 521);
    EXPECT_EQ(b->facing, 0);
    EXPECT_GE(b->z, 160);
    EXPECT_LT(b->z, 232);
    EXPECT_GE(b->x_speed, 1.7f);
    EXPECT_LT(b->x_speed, 2.3f);
    EXPECT_EQ(b->next_think_tick, game_time + 1);
}

// The first blow moves the boss flag from bike to rider and leaves the level going. With the
// rider's altitude zeroed, a blow of its full health then completes the level.
TEST_F(biker_test, ABossBikerHandsTheFlagToItsRider) {
    enemy_model(RIDER_MODEL);
    game_entity* b = spawn_biker(100);
    b->boss = 1;
    game_entity* f = spawn_fighter(0, 80);
    hit(b, f, 1);
    game_entity* rider = find_named(RIDER_MODEL);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->boss, 1);
    EXPECT_EQ(b->boss, 0);
    EXPECT_EQ(level_play.level_complete, 0);
    rider->altitude = 0;
    hit(rider, f, rider->health);
    EXPECT_EQ(level_play.level_complete, 1);
}

// A boss bike ends the level on the first blow when there is no rider model, or when the blow, 10
// x 3 = 30, kills the rider outright. Either way the other enemy is knocked out with it.
TEST_F(biker_test, ABossBikerWithoutARiderOrKilledByTheBlowEndsTheLevel) {
    const struct {
        bool rider_model;
        int damage;
    } cases[] = {{false, 1}, {true, 10}};
    for (const auto& c : cases) {
        SetUp();
        if (c.rider_model) enemy_model(RIDER_MODEL);
        game_entity* b = spawn_biker(100);
        b->boss = 1;
        game_entity* other = spawn_enemy(enemy_model(), 300);
        hit(b, spawn_fighter(0, 80), c.damage);
        EXPECT_EQ(level_play.level_complete, 1) << c.rider_model;
        EXPECT_LE(other->health, 0) << c.rider_model;
        TearDown();
    }
}

// Starting at 300 facing left puts the bike over the opening's far end. Over 400 ticks it is
// removed, and diesound 2 plays exactly once.
TEST_F(biker_test, ARiderlessBikeFallingIntoAHoleSoundsItsDeath) {
    sound_probe sounds;
    bike->diesound = 2;
    load_level("hole 100\n");  // at depth 200 the hole's opening runs from x 110 to 310
    // Rolling left from its far end, it is deep down before it leaves the view.
    game_entity* b = spawn_biker(300);
    b->facing = 0;
    entity_self = b;
    biker_take_damage(b, 1, 0, 0);  // no rider model: the bike rolls on alone
    ASSERT_EQ(b->think, bike_think);
    sounds.clear();
    ticks(400);
    EXPECT_FALSE(b->exists);
    const std::vector<int> played = sounds.samples();
    EXPECT_EQ(std::count(played.begin(), played.end(), 2), 1);
}

// A blow on what cannot be hurt any more passes through: no flash where it
// would have landed, no beat. A standing obstacle shows what a blow that
// counts makes.
TEST_F(biker_test, BlowsThatARiderlessBikeOrABrokenObstacleInFlightIgnoreNeitherFlashNorSound) {
    // Each case empties the pool and sets a fighter at 100 facing right, its attack live, with a
    // target 30 ahead. With beat set to sample 1, a counted blow makes one flash and one sound. A
    // riderless bike or a crate broken by an earlier blow makes neither.
    sound_probe sounds;
    global_samples.beat = 1;
    test_model("flash", MODEL_TYPE_NONE, 0, {{ANIM_IDLE, test_anim_frames(2, 3)}});
    test_model("Crate", MODEL_TYPE_OBSTACLE, 1, {{ANIM_FALL, test_anim_frames(1)}});
    hero = test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_ATTACK1, striking_anim(1, 5, true)}});
    load_level("");
    struct blow_case {
        const char* target;
        bool first_blow;  // one blow beforehand: the rider falls off, the crate breaks
        int flashes;
    };
    const blow_case cases[] = {{"Bike", true, 0}, {"Crate", true, 0}, {"Crate", false, 1}};
    for (const blow_case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.first_blow ? " after a blow" : ""));
        entity_free_all();
        game_time = 10;
        game_entity* f = spawn_fighter(0, 100);
        f->facing = 1;
        entity_set_anim(f, ANIM_ATTACK1);
        f->attacking = 1;
        game_entity* t = nullptr;
        if (c.target == std::string("Bike")) {
            t = spawn_biker(130);
        } else {
            t = entity_spawn("Crate", 130, 200, 0);
            t->take_damage = obstacle_take_damage;
        }
        if (c.first_blow) hit(t, f, 1);
        sounds.clear();
        entity_self = f;
        entity_do_attack(f);
        EXPECT_EQ(count_named("flash"), c.flashes);
        EXPECT_EQ(sounds.samples().size(), static_cast<std::size_t>(c.flashes));
    }
}

// From the level file on: the boss entry is a biker, a guard stands far off
// (too tough to fall to anything but the boss's fall), and a fighter waits
// with a blow in the lane the bike takes on its way back. The blow throws
// the rider off to its death, which ends the level at once, the guard
// knocked out with it.
TEST_F(biker_test, ABossBikersRiderFallingCompletesTheLevelWithAGuardStillStanding) {
    // The guard at 1000 with 100000 health and the boss bike entering at -60 come from the level.
    // The loop advances entities, the level and the clock for at most 1000 ticks and stops once
    // the level completes.
    enemy_model(RIDER_MODEL);
    enemy_model("Guard");
    // One blow of 10 leaves the rider 30 - 3 x 10 = 0.
    hero = test_model("Hero", MODEL_TYPE_PLAYER, 100, {{ANIM_ATTACK1, striking_anim(1, 10, true)}});
    ASSERT_NE(load_level("spawn Guard\ncoords 1000 200 0\nhealth 100000\nat 0\n"
                         "spawn Bike\ncoords -60 200 0\nboss 1\nat 0\n"),
              nullptr);
    game_entity* f = spawn_fighter(0, 150);
    entity_set_anim(f, ANIM_ATTACK1);
    f->attacking = 1;
    f->z = 100;  // out of the way until the bike turns
    game_entity* guard = nullptr;
    game_entity* bike_entity = nullptr;
    bool guard_stood = false;
    for (int t = 0; t < 1000 && !level_play.level_complete; ++t) {
        // Sampled before each tick, guard_stood ends up holding the guard's state just before the
        // tick that completed the level.
        if (guard) guard_stood = guard->exists && guard->health > 0;
        entity_tick_all();
        level_tick();
        ++game_time;
        if (!guard) guard = find_named("Guard");
        if (!bike_entity) bike_entity = find_named("Bike");
        // Ridden out to the left, it turns into a new lane and comes back.
        if (bike_entity && bike_entity->facing == 1 && f->z == 100) f->z = bike_entity->z;
    }
    ASSERT_NE(guard, nullptr);
    // Exactly one rider appeared, and the guard was still standing up to that last tick even
    // though its health is gone afterward.
    EXPECT_EQ(count_named(RIDER_MODEL), 1);
    EXPECT_TRUE(guard_stood);
    EXPECT_EQ(level_play.level_complete, 1);
    EXPECT_LE(guard->health, 0);  // the boss's fall knocks out the rest
}

}  // namespace
