// The entity pool and the operations on single entities.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine_test_util.h"
#include "gfx/remap.h"
#include "sound_probe.h"
#include "tests/data/fatal.h"

namespace {

using Entity = engine_test;

// The lookup by "THUG" must find the model made as "Thug", so model names are expected to match
// regardless of case, while the entity keeps the model's own spelling; with game_time at 40 the
// first think falls due at 41.
TEST_F(Entity, SpawnTakesTheModelsHealthAndThinksOnTheNextTick) {
    test_model("Thug", MODEL_TYPE_ENEMY, 70);
    game_time = 40;
    game_entity* e = entity_spawn("THUG", 100, 200, 3);
    ASSERT_EQ(e, &entity_pool[0]);
    EXPECT_EQ(e->exists, 1);
    EXPECT_EQ(e->health, 70);
    EXPECT_EQ(e->max_health, 70);
    EXPECT_EQ(e->shown_health, 0);
    EXPECT_EQ(e->type, MODEL_TYPE_ENEMY);
    EXPECT_STREQ(e->name, "Thug");
    EXPECT_EQ(e->next_think_tick, 41u);
    EXPECT_FLOAT_EQ(e->x, 100);
    EXPECT_FLOAT_EQ(e->z, 200);
    EXPECT_FLOAT_EQ(e->altitude, 3);
    EXPECT_EQ(e->think, nullptr);
    EXPECT_EQ(e->take_damage, nullptr);
    EXPECT_EQ(e->anim, e->model->anim[ANIM_IDLE]);
    EXPECT_EQ(e->frame_seen, -1);
    EXPECT_EQ(e->anim_step, 1);
    // An unknown name and a null name both spawn nothing and return nullptr rather than failing.
    EXPECT_EQ(entity_spawn("Nobody", 0, 0, 0), nullptr);
    EXPECT_EQ(entity_spawn(nullptr, 0, 0, 0), nullptr);
}

TEST_F(Entity, TheFirstStepOfTheIdleAnimationIsTakenFacingLeft) {
    test_frame first;
    first.move = 5;
    first.delay = 7;
    first.sprite = 12;
    test_model("Mover", MODEL_TYPE_ENEMY, 10, {{ANIM_IDLE, test_anim({first}, true)}});
    game_time = 3;
    game_entity* e = entity_spawn("Mover", 100, 200, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->facing, 0);
    // Spawning starts the idle animation facing 0, and the frame's move of 5 is taken leftward:
    // 100 - 5 = 95.
    EXPECT_FLOAT_EQ(e->x, 95);
    EXPECT_EQ(e->sprite, 12);
    // The next frame falls due at the spawn time plus the frame's delay: 3 + 7 = 10.
    EXPECT_EQ(e->next_frame_tick, 10u);
}

TEST_F(Entity, AFullPoolSpawnsNothingAndChangesNothing) {
    test_model("Thug", MODEL_TYPE_ENEMY, 70);
    for (int i = 0; i < ENTITY_POOL_CAPACITY; ++i) ASSERT_NE(entity_spawn("Thug", float(i), 200, 0), nullptr);
    // A byte copy of the whole pool lets the check below prove that a failed spawn writes nothing
    // at all, not only that it returns nullptr.
    std::vector<unsigned char> before(sizeof entity_pool);
    std::memcpy(before.data(), entity_pool, sizeof entity_pool);
    EXPECT_EQ(entity_spawn("Thug", 1, 2, 3), nullptr);
    EXPECT_EQ(std::memcmp(before.data(), entity_pool, sizeof entity_pool), 0);

    // A freed record is the one the next spawn takes.
    entity_free(&entity_pool[37]);
    // With slot 37 the only free record, the spawn must land there, which shows that freed records
    // are reused.
    EXPECT_EQ(entity_spawn("Thug", 1, 2, 3), &entity_pool[37]);
}

TEST_F(Entity, SetAnimKeepsAPlayingAnimationAndRestartBeginsItAgain) {
    test_frame f;
    f.delay = 9;
    f.move = 2;
    test_model("Thug", MODEL_TYPE_ENEMY, 10, {{ANIM_WALK, test_anim({f, f, f}, true)}});
    game_entity* e = entity_spawn("Thug", 100, 200, 0);
    ASSERT_NE(e, nullptr);
    e->facing = 1;
    game_time = 50;
    entity_set_anim(e, ANIM_WALK);
    EXPECT_EQ(e->anim, e->model->anim[ANIM_WALK]);
    // Facing 1, the first frame's move of 2 goes rightward (100 + 2), and the frame ends at 50 + 9
    // = 59.
    EXPECT_FLOAT_EQ(e->x, 102);
    EXPECT_EQ(e->next_frame_tick, 59u);

    e->frame = 2;
    e->frame_seen = 1;
    e->next_frame_tick = 77;
    // Asking again for the animation already playing must change nothing: frame, frame_seen, the
    // due tick and x all keep the values forced just above.
    entity_set_anim(e, ANIM_WALK);
    EXPECT_EQ(e->frame, 2);
    EXPECT_EQ(e->frame_seen, 1);
    EXPECT_EQ(e->next_frame_tick, 77u);
    EXPECT_FLOAT_EQ(e->x, 102);

    // A restart goes back to frame 0 and applies that frame again: another move of 2 gives 104,
    // and the due tick is again 50 + 9.
    entity_restart_anim(e, ANIM_WALK);
    EXPECT_EQ(e->frame, 0);
    EXPECT_EQ(e->frame_seen, 1);  // a restart leaves it
    EXPECT_EQ(e->next_frame_tick, 59u);
    EXPECT_FLOAT_EQ(e->x, 104);
    EXPECT_EQ(e->anim_step, 1);

    entity_set_anim(e, ANIM_IDLE);
    // Only a change to a different animation resets frame_seen to -1.
    EXPECT_EQ(e->frame_seen, -1);
}

TEST_F(Entity, AnimationRequestsTheModelCannotMeetAreFatal) {
    test_model("Thug", MODEL_TYPE_ENEMY, 10);
    game_entity* e = entity_spawn("Thug", 100, 200, 0);
    ASSERT_NE(e, nullptr);
    // Indexes out of range (-1, 22) are reported by number, while an index in range whose slot the
    // model leaves empty is reported with the model's name; this Thug fills only its idle slot.
    const struct {
        game_entity* entity;
        int index;
        bool restart;
        const char* message;
    } cases[] = {
        {nullptr, 0, false, "FATAL: tried to set animation with invalid address (no such object)"},
        {nullptr, 0, true, "FATAL: tried to set animation with invalid address (no such object)"},
        {e, -1, false, "FATAL: tried to set animation with invalid index (-1)"},
        {e, 22, true, "FATAL: tried to set animation with invalid index (22)"},
        {e, ANIM_UNUSED, false, "FATAL: tried to set animation with invalid address (Thug, 20)"},
        {e, ANIM_UNUSED, true, "FATAL: tried to set animation with invalid address (Thug, 20)"},
        {e, ANIM_FALL, false, "FATAL: tried to set animation with invalid address (Thug, 5)"},
    };
    for (const auto& c : cases) {
        // The shutdown frees the pool and the models: every case starts over.
        SetUp();
        test_model("Thug", MODEL_TYPE_ENEMY, 10);
        // After the restart the pool is empty again, so the spawn lands in the same first record
        // and e still points at a live entity for the cases that use it.
        ASSERT_EQ(entity_spawn("Thug", 100, 200, 0), e);
        EXPECT_EQ(fatal_message([&] {
                      if (c.restart) entity_restart_anim(c.entity, c.index);
                      else entity_set_anim(c.entity, c.index);
                  }),
                  c.message)
            << c.index;
    }
}

TEST_F(Entity, SetModelChangesTheLookButNotTheNameOrHealth) {
    test_model("Thug", MODEL_TYPE_ENEMY, 10);
    model_def* hero = test_model("Hero", MODEL_TYPE_PLAYER, 100);
    hero->remap[0] = new uint8_t[REMAP_SIZE]{};
    game_entity* e = entity_spawn("Thug", 100, 200, 0);
    ASSERT_NE(e, nullptr);
    // Asking for map 1 of a model without maps clears the remap rather than leaving the old one.
    entity_set_remap(e, 1);
    EXPECT_EQ(e->remap, nullptr);  // Thug has no map 1
    e->remap = hero->remap[0];
    // The lowercase "hero" must find "Hero"; the change takes the new model's idle animation and
    // drops the remap, while name, health and type stay those of the Thug.
    entity_set_model(e, "hero");
    EXPECT_EQ(e->model, hero);
    EXPECT_EQ(e->anim, hero->anim[ANIM_IDLE]);
    EXPECT_EQ(e->remap, nullptr);
    EXPECT_STREQ(e->name, "Thug");
    EXPECT_EQ(e->health, 10);
    EXPECT_EQ(e->type, MODEL_TYPE_ENEMY);

    EXPECT_EQ(fatal_message([] { entity_set_model(nullptr, "Hero"); }), "FATAL: tried to change model of invalid object");
    // The fatal path shuts down the pool and the models, so the fixture is set up again before the
    // second fatal case.
    SetUp();
    test_model("Thug", MODEL_TYPE_ENEMY, 10);
    e = entity_spawn("Thug", 100, 200, 0);
    EXPECT_EQ(fatal_message([e] { entity_set_model(e, "Ghost"); }), "Model not found: 'Ghost'");
}

// A colour-map index outside 1..7 counts as 0; "map -1" must not reach
// the slot before the first.
TEST_F(Entity, ColourMapIndexesOutside1To7AreNoMap) {
    model_def* m = test_model("Hero", MODEL_TYPE_PLAYER, 100);
    for (uint8_t*& map : m->remap) map = new uint8_t[REMAP_SIZE]{};
    game_entity* e = entity_spawn("Hero", 100, 200, 0);
    ASSERT_NE(e, nullptr);
    const struct {
        int index;
        const uint8_t* map;
    } cases[] = {{1, m->remap[0]}, {7, m->remap[6]}, {0, nullptr}, {8, nullptr}, {-1, nullptr}, {-2, nullptr},
                 {-1000000, nullptr}};
    for (const auto& c : cases) {
        // The remap is set to map 4 before each call, so a call that left it untouched would fail
        // the check instead of passing by chance.
        e->remap = m->remap[3];
        entity_set_remap(e, c.index);
        EXPECT_EQ(e->remap, c.map) << c.index;
    }
}

TEST_F(Entity, FreeClearsTheSlotsReferencesAndTheLink) {
    test_model("Hero", MODEL_TYPE_PLAYER, 100);
    test_model("Thug", MODEL_TYPE_ENEMY, 10);
    game_entity* hero = entity_spawn("Hero", 100, 200, 0);
    game_entity* thug = entity_spawn("Thug", 120, 200, 0);
    game_entity* other = entity_spawn("Thug", 140, 200, 0);
    player_slots[0].entity = hero;
    player_slots[0].opponent = thug;
    player_slots[1].opponent = other;
    entity_link(hero, thug);
    ASSERT_EQ(hero->link, thug);
    ASSERT_EQ(thug->link, hero);

    // Freeing the Thug clears the partner's link and every player slot naming it as opponent, and
    // only those: slot 0's own entity and slot 1's other opponent stay.
    entity_free(thug);
    EXPECT_EQ(thug->exists, 0);
    EXPECT_EQ(thug->health, 0);
    EXPECT_EQ(hero->link, nullptr);
    EXPECT_EQ(player_slots[0].opponent, nullptr);
    EXPECT_EQ(player_slots[0].entity, hero);
    EXPECT_EQ(player_slots[1].opponent, other);

    entity_free(hero);
    EXPECT_EQ(player_slots[0].entity, nullptr);
    // A null pointer is accepted and does nothing.
    entity_free(nullptr);

    // Freeing everything also sets the clock back to 0 and clears the opponents; a mask of ~0
    // counts entities of every type.
    game_time = 500;
    entity_free_all();
    EXPECT_EQ(game_time, 0u);
    EXPECT_EQ(player_slots[1].opponent, nullptr);
    EXPECT_EQ(entity_count_type(~0), 0);
}

TEST_F(Entity, LinkingUnlinksBothFormerPartners) {
    test_model("Thug", MODEL_TYPE_ENEMY, 10);
    game_entity* a = entity_spawn("Thug", 0, 200, 0);
    game_entity* b = entity_spawn("Thug", 0, 200, 0);
    game_entity* c = entity_spawn("Thug", 0, 200, 0);
    game_entity* d = entity_spawn("Thug", 0, 200, 0);
    entity_link(a, b);
    entity_link(c, d);
    // Linking a to c breaks both earlier pairs, so neither b nor d is left pointing at a partner
    // that no longer points back.
    entity_link(a, c);
    EXPECT_EQ(a->link, c);
    EXPECT_EQ(c->link, a);
    EXPECT_EQ(b->link, nullptr);
    EXPECT_EQ(d->link, nullptr);
}

TEST_F(Entity, FindersGoInPoolOrder) {
    test_model("Hero", MODEL_TYPE_PLAYER, 100);
    test_model("Apple", MODEL_TYPE_ITEM, 1);
    test_model("Crate", MODEL_TYPE_OBSTACLE, 1, {{ANIM_IDLE, test_anim({test_frame{10, {0, 0, 0, 0}}}, true)}});
    game_entity* hero = entity_spawn("Hero", 100, 200, 0);
    entity_spawn("Crate", 110, 200, 0);
    game_entity* apple = entity_spawn("Apple", 129, 211.5f, 0);
    game_entity* far_apple = entity_spawn("Apple", 500, 200, 0);

    EXPECT_EQ(entity_find_type(MODEL_TYPE_ITEM), apple);
    EXPECT_EQ(entity_find_type(MODEL_TYPE_ENEMY), nullptr);
    // The type is a bit mask: item or player counts the hero and both apples, 3, and leaves the
    // crate out.
    EXPECT_EQ(entity_count_type(MODEL_TYPE_ITEM | MODEL_TYPE_PLAYER), 3);
    entity_free(apple);
    EXPECT_EQ(entity_find_type(MODEL_TYPE_ITEM), far_apple);
    // The new apple takes the freed record, so the pointer apple names a live apple again, at the
    // same place.
    entity_spawn("Apple", 129, 211.5f, 0);

    // The crate is closest but has no body box; the apple is 29 and 11.5 away.
    EXPECT_EQ(entity_find_near(hero, MODEL_TYPE_ITEM | MODEL_TYPE_OBSTACLE, 100, 200), apple);
    EXPECT_EQ(entity_find_near(hero, MODEL_TYPE_OBSTACLE, 100, 200), nullptr);
    EXPECT_EQ(entity_find_near(hero, MODEL_TYPE_ITEM, 99, 200), nullptr);     // 30 apart
    EXPECT_EQ(entity_find_near(hero, MODEL_TYPE_ITEM, 100, 199.5f), nullptr);  // 12 apart in depth
    EXPECT_EQ(entity_find_near(hero, MODEL_TYPE_PLAYER, 100, 200), nullptr);  // never itself
    // With no entity to exclude, the hero itself is found.
    EXPECT_EQ(entity_find_near(nullptr, MODEL_TYPE_PLAYER, 100, 200), hero);
}

TEST_F(Entity, RandomFractionStepsInThousandthsOfTheLimit) {
    EXPECT_EQ(random_fraction(0), 0.0f);
    EXPECT_EQ(game_random_state(), 1234567890u);  // no number drawn for 0
    std::vector<uint32_t> draws;
    // The draws are recorded from the generator directly, then it is reset so random_fraction sees
    // the same sequence; each result is the draw mod 1000 scaled by limit / 1000, so a draw ending
    // in 537 with limit 10 gives 5.37.
    for (int i = 0; i < 200; ++i) draws.push_back(static_cast<uint32_t>(game_random()) % 1000u);
    game_random_reset();
    // One number per call, in the generator's order: replays depend on it.
    for (uint32_t r : draws) EXPECT_EQ(random_fraction(10), static_cast<float>(r) / 100.0f);
}

TEST_F(Entity, ScoreGivesALifeForEveryMultipleOf50000StrictlyPassed) {
    sound_probe sounds;
    // The one-up sample is 2, so each life gained must add exactly one play of sample 2.
    global_samples.one_up = 2;
    const struct {
        uint32_t start, points, score;
        int lives;
    } cases[] = {
        {49990, 10, 50000, 0},
        {49990, 11, 50001, 1},
        {0, 100001, 100001, 2},
        {0, 100000, 100000, 1},
        {50000, 50000, 100000, 0},  // from exactly 50000, counting starts at 100000
        {50000, 50001, 100001, 1},
        {999999990, 100, 999999999, 0},
        {999999000, 4294967295u, 999999999, 0},  // capped, never wrapped
    };
    for (const auto& c : cases) {
        sounds.clear();
        // The slot is cleared for each case so score and lives of earlier cases do not carry over.
        player_slots[1] = {};
        player_slots[1].score = c.start;
        player_slots[1].lives = 3;
        player_add_score(3, c.points);  // player 3 is player 1
        EXPECT_EQ(player_slots[1].score, c.score) << c.start << " + " << c.points;
        EXPECT_EQ(player_slots[1].lives, 3 + c.lives) << c.start << " + " << c.points;
        EXPECT_EQ(sounds.samples(), std::vector<int>(static_cast<std::size_t>(c.lives), 2));
    }
    EXPECT_EQ(player_slots[0].score, 0u);
    // 49990 + 10 lands on 50000, which never counts later either.
    player_slots[0].score = 49990;
    player_add_score(0, 10);
    // 50000 was reached, not passed, so after 99999 no life is given.
    player_add_score(0, 49999);
    EXPECT_EQ(player_slots[0].lives, 0);
    // 99999 + 2 = 100001 passes 100000, the first multiple counted from 50000, giving one life.
    player_add_score(0, 2);
    EXPECT_EQ(player_slots[0].lives, 1);
}

// Sample 0 is the first sample loaded, a real one; -1 is no sound.
TEST_F(Entity, AnAnimationSoundOfFrame0PlaysForEverySampleFrom0) {
    sound_probe sounds;
    game_settings.effects_volume = 40;
    anim_def* with0 = test_anim_frames(2);
    with0->sound = 0;
    with0->soundframe = 0;
    anim_def* with1 = test_anim_frames(2);
    with1->sound = 1;
    with1->soundframe = 0;
    anim_def* none = test_anim_frames(2);
    none->sound = -1;
    none->soundframe = 0;
    anim_def* later = test_anim_frames(2);
    later->sound = 1;
    later->soundframe = 1;
    test_model("Thug", MODEL_TYPE_ENEMY, 10,
               {{ANIM_WALK, with0}, {ANIM_JUMP, with1}, {ANIM_LAND, none}, {ANIM_PAIN, later}});
    game_entity* e = entity_spawn("Thug", 100, 200, 0);
    ASSERT_NE(e, nullptr);
    entity_set_anim(e, ANIM_WALK);
    entity_set_anim(e, ANIM_WALK);  // already playing: no second sound
    // A restart plays the sound even for an animation already started once; the jump's sample 1
    // plays here.
    entity_restart_anim(e, ANIM_JUMP);
    entity_set_anim(e, ANIM_LAND);
    // The landing has no sound, and the pain's sound belongs to frame 1, so starting either plays
    // nothing.
    entity_set_anim(e, ANIM_PAIN);
    entity_restart_anim(e, ANIM_WALK);
    std::vector<played_sound> played = sounds.played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(sounds.samples(), (std::vector<int>{0, 1, 0}));
    // The first sound is placed by the entity's x of 100 and played at the effects volume, 40, on
    // both sides.
    EXPECT_EQ(played[0].step, sound_probe::step_at(100));
    EXPECT_EQ(played[0].left, 40);
    EXPECT_EQ(played[0].right, 40);
}

}  // namespace
