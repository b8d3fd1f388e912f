// The level play: the spawn list as the view advances, groups and waits,
// scrolling in the four directions, completion, the time-out, the spawning
// of each kind of entry and the players' fighters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/enemy.h"
#include "engine/items.h"
#include "engine/player.h"
#include "tests/data/fatal.h"
#include "tests/engine/level_test_util.h"

namespace {

// An enemy entry far right of the view (it stands on the floor, off screen).
std::string enemy_at(int at, const char* model = "Thug") {
    // The entry as level text: a spawn line with the model, its coordinates, and the scroll
    // position at which the list reaches it; the view's left edge is added to the entry's x when
    // it spawns.
    return "spawn " + std::string(model) + "\ncoords 400 200 0\nat " + std::to_string(at) + "\n";
}

// An entry no view reaches: the level is never complete.
const std::string UNFINISHED = enemy_at(1000000);

using LevelPlay = level_test;

// Every entry whose position the view has reached is taken in the same level tick, so several
// enemies can come in at once while later entries wait.
TEST_F(LevelPlay, ReachedEntriesAllSpawnInOneLevelTick) {
    // With the view at 20, the entries at 0, 10 and 20 are reached and the one at 500 is not, so
    // three spawn and the index stops on the fourth.
    load_level(enemy_at(0) + enemy_at(10) + enemy_at(20) + enemy_at(500));
    // Both fields are set: scroll_x is the view's edge in pixels, and scroll_pos is the whole
    // position that entries' "at" values are compared with.
    level_play.scroll_x = 20;
    level_play.scroll_pos = 20;  // no fighter: the view stays
    level_ticks(1);
    EXPECT_EQ(entity_count_type(MODEL_TYPE_ENEMY), 3);
    EXPECT_EQ(level_play.spawn_index, 3);
    const game_entity* first = entity_find_type(MODEL_TYPE_ENEMY);
    ASSERT_NE(first, nullptr);
    // 20 (the view's edge) plus 400 (the entry's x) gives 420.
    EXPECT_EQ(first->x, 420.0f);  // the view's left edge + the entry's x
    EXPECT_EQ(first->altitude, 0.0f);
}

// A "group min max" entry spawns entries until max enemies stand, then holds the list while at
// least min are left.
TEST_F(LevelPlay, AGroupHoldsSpawningUntilFewerThanItsMinimumAndFillsUpToItsMaximum) {
    // A minimum of 2 and a maximum of 3, followed by six enemy entries all reached at position 0.
    std::string body = "group 2 3\nat 0\n";
    for (int i = 0; i < 6; ++i) body += enemy_at(0);
    load_level(body);
    struct step {
        int freed;    // enemies removed before the level ticks
        int enemies;  // then standing
        int index;    // next entry
    };
    const step steps[] = {
        {0, 3, 4},  // the group entry, then spawning until 3 exist
        {1, 2, 4},  // 2 left: not fewer than 2, nothing comes
        {1, 3, 6},  // 1 left: spawning until 3 exist again
        {3, 1, 7},  // the list runs out
    };
    // Each step removes enemies, then ticks. Trace: 3 spawn (index 1 to 4); one freed leaves 2,
    // not below 2, so nothing comes; a second freed leaves 1, so two more spawn (index 6); all
    // three freed, so the last entry spawns (index 7).
    for (const step& s : steps) {
        for (int i = 0; i < s.freed; ++i) entity_free(entity_find_type(MODEL_TYPE_ENEMY));
        // Two ticks so that one of them runs the level tick's body, whatever the parity of
        // game_time.
        level_ticks(2);
        EXPECT_EQ(entity_count_type(MODEL_TYPE_ENEMY), s.enemies) << "after freeing " << s.freed;
        EXPECT_EQ(level_play.spawn_index, s.index) << "after freeing " << s.freed;
    }
}

// The view moves toward a mark half a view behind the fighters' mean x, one pixel per level tick,
// and stops there, at the level's end, or when the fighters turn back.
TEST_F(LevelPlay, TheViewFollowsTheFightersOnePixelPerLevelTickAndNeverBack) {
    struct scroll_case {
        const char* direction;
        float x0, x1;  // the fighters' x (x1 < -1e8: one fighter only)
        int ticks;
        float scroll_x;
        int scroll_pos;
    };
    // Worked: a fighter at 163.5 gives the mark 163.5 - 160 = 3.5, so scroll_x stops at 3.5 and
    // scroll_pos at 3. Two fighters at 0 and 330 have a mean of 165, so the mark is 5. The level
    // is 1000 wide, so the end is 1000 - 320 = 680. Leftward levels start at 680, and their
    // scroll_pos is 680 minus scroll_x.
    const scroll_case cases[] = {
        {"right", 900, -1e9f, 10, 5, 5},           // 5 level ticks in 10 ticks
        {"right", 163.5f, -1e9f, 20, 3.5f, 3},     // up to the fighter's mark, not past it
        {"right", 100, -1e9f, 10, 0, 0},           // a fighter left of the middle: no move
        {"right", 0, 330, 40, 5, 5},               // two fighters: their mean
        {"right", 5000, -1e9f, 3000, 680, 680},    // held at the level's end
        {"left", 0, -1e9f, 10, 675, 5},            // leftward: positions count from the right
        {"left", 900, -1e9f, 10, 680, 0},
        {"left", -5000, -1e9f, 3000, 0, 680},
    };
    for (const scroll_case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " " + std::to_string(c.x0));
        // Each case starts from an empty pool and empty slots, so fighters left from the previous
        // case don't pull the view.
        entity_free_all();
        // Each case starts from an empty pool and empty slots, so fighters left from the previous
        // case don't pull the view.
        std::memset(player_slots, 0, sizeof player_slots);
        load_level(std::string("direction ") + c.direction + "\n" + UNFINISHED);  // 1000 wide
        fighter(0, c.x0);
        if (c.x1 > -1e8f) fighter(1, c.x1);
        level_ticks(c.ticks);
        EXPECT_EQ(level_play.scroll_x, c.scroll_x);
        EXPECT_EQ(level_play.scroll_pos, c.scroll_pos);
        // The fighters run back: the view stays.
        const float before = level_play.scroll_x;
        // Moves the fighters behind the view: far left on a rightward level, far right on a
        // leftward one.
        player_slots[0].entity->x = c.direction[0] == 'r' ? -500.0f : 5000.0f;
        // The second fighter is moved too, so their mean lies behind the view as well.
        if (player_slots[1].entity) player_slots[1].entity->x = player_slots[0].entity->x;
        level_ticks(20);
        EXPECT_EQ(level_play.scroll_x, before);
    }
}

// A wait entry stops scrolling and spawning decisions until no enemy stands. Its release restarts
// the clock, sets the go arrow's end time, and lets the view move again.
TEST_F(LevelPlay, AWaitEntryHoldsTheViewUntilTheLastEnemyFallsThenTheClockRestartsAndTheArrowBlinks) {
    // With the view at 60, the enemies at 40 and 60 are reached, and the wait at 50 lies between
    // them; the one at 300 is not reached.
    load_level(enemy_at(40) + "wait\nat 50\n" + enemy_at(60) + enemy_at(300));
    fighter(0, 900);
    level_play.scroll_x = 60;
    level_play.scroll_pos = 60;
    // Set apart from LEVEL_START_TIME, so the restart on release can be seen.
    level_play.level_time = 1000;
    level_ticks(40);
    // The entry after the wait was reached too and came in all the same.
    EXPECT_EQ(entity_count_type(MODEL_TYPE_ENEMY), 2);
    EXPECT_EQ(level_play.spawn_waiting, 1);
    EXPECT_EQ(level_play.scroll_x, 60.0f);
    EXPECT_EQ(level_play.go_arrow_until, 0u);

    while (game_entity* e = entity_find_type(MODEL_TYPE_ENEMY)) entity_free(e);
    const uint32_t released = game_time;  // an even tick: the level tick's body runs
    level_ticks(1);
    EXPECT_EQ(level_play.spawn_waiting, 0);
    // The release sets LEVEL_START_TIME, then the clock step in level_ticks takes one off.
    EXPECT_EQ(level_play.level_time, LEVEL_START_TIME - 1);
    // The release sets LEVEL_START_TIME, then the clock step in level_ticks takes one off.
    EXPECT_EQ(level_play.go_arrow_until, released + GO_ARROW_TICKS);
    // The view resumes at once: one pixel toward the fighter at 900.
    EXPECT_EQ(level_play.scroll_x, 61.0f);
}

// The level is complete only when every entry has been taken and no enemy is left standing; after
// that the view no longer follows the fighters.
TEST_F(LevelPlay, TheListDoneWithNoEnemyLeftCompletesTheLevel) {
    load_level(enemy_at(0));
    // The fighter at 900 would pull the view, so a still view after completion shows that
    // scrolling has stopped.
    fighter(0, 900);
    level_ticks(4);
    EXPECT_EQ(level_play.level_complete, 0);  // its enemy stands
    entity_free(entity_find_type(MODEL_TYPE_ENEMY));
    level_ticks(2);
    EXPECT_EQ(level_play.level_complete, 1);
    const float view = level_play.scroll_x;
    level_ticks(20);  // nothing scrolls once complete
    EXPECT_EQ(level_play.scroll_x, view);
}

// The fighters' hits by the time-out.
struct damage_call {
    // self is read from entity_self at call time, so the test can check the call was made with
    // each fighter as the current entity.
    game_entity *self, *attacker;
    int damage, drop, kind;
};
std::vector<damage_call> damage_calls;
// Matches entity_damage_fn; the test installs it as the fighters' take_damage in place of the real
// handler.
void record_damage(game_entity* attacker, int damage, int drop, int kind) {
    damage_calls.push_back({entity_self, attacker, damage, drop, kind});
}

// level_play_begin resets the timer, completion and quake, and sets the view to the start for its
// direction. level_play_end clears the current level and the view; credits and free play survive
// both.
TEST_F(LevelPlay, ALevelStartsTheStateOverButKeepsTheCredits) {
    for (const char* direction : {"right", "left"}) {
        SCOPED_TRACE(direction);
        level_play.credits = 3;
        level_play.free_play = 1;
        level_play.level_complete = 1;
        level_play.quake = 2;
        load_level(std::string("direction ") + direction + "\n");
        EXPECT_EQ(level_play.level_time, LEVEL_START_TIME);
        EXPECT_EQ(level_play.level_complete, 0);
        EXPECT_EQ(level_play.quake, 0);
        // A leftward level starts with the view at its right end.
        EXPECT_EQ(level_play.scroll_x, direction[0] == 'l' ? level_current()->width - VIEW_WIDTH : 0.0f);
        EXPECT_EQ(level_play.credits, 3);
        EXPECT_EQ(level_play.free_play, 1);
        level_play_end();
        EXPECT_EQ(level_current(), nullptr);
        EXPECT_EQ(level_play.scroll_x, 0.0f);
        EXPECT_EQ(level_play.credits, 3);
    }
    // level_play is global, so the credits and free play set here are cleared for later tests.
    level_play.credits = 0;
    level_play.free_play = 0;
}

// level_ticks calls level_time_over when level_time is not above 0. Without fighters that ends the
// level; otherwise each fighter takes a 1000-damage knock-down from itself and the clock restarts.
TEST_F(LevelPlay, TheTimeOutEndsTheLevelWithoutFightersAndKnocksEachFighterDownOtherwise) {
    load_level("");
    for (int fighters = 0; fighters <= 2; ++fighters) {
        SCOPED_TRACE(fighters);
        entity_free_all();
        std::memset(player_slots, 0, sizeof player_slots);
        // Resets the level state between cases without reloading the level.
        level_play_reset(level_current());
        damage_calls.clear();
        // Fighters 0 and 1 stand at x 100 and 150, each recording the hit instead of taking it.
        for (int p = 0; p < fighters; ++p) fighter(p, 100 + 50 * p)->take_damage = record_damage;
        level_play.level_time = 0;
        level_ticks(1);
        EXPECT_EQ(level_play.level_over, fighters == 0 ? 1 : 0);
        ASSERT_EQ(damage_calls.size(), static_cast<std::size_t>(fighters));
        for (int p = 0; p < fighters; ++p) {
            const damage_call& c = damage_calls[p];
            EXPECT_EQ(c.self, player_slots[p].entity);
            EXPECT_EQ(c.attacker, player_slots[p].entity);
            EXPECT_EQ(c.damage, 1000);
            EXPECT_EQ(c.drop, 1);
            EXPECT_EQ(c.kind, ATTACK_NORMAL);
        }
        // The clock step ran level_time_over instead of a decrement, so the restart is not reduced
        // by one.
        EXPECT_EQ(level_play.level_time, LEVEL_START_TIME);
        EXPECT_EQ(level_play.time_over_shown, 1);
    }
}

// Levels going down or up move scroll_y by half a pixel per level tick, whatever the fighters do,
// and a standing enemy behind a wait stops them.
TEST_F(LevelPlay, VerticalLevelsAdvanceHalfAPixelEveryLevelTickUnlessAWaitHoldsThem) {
    for (const char* direction : {"down", "up"}) {
        for (bool held : {false, true}) {
            SCOPED_TRACE(std::string(direction) + (held ? " held" : ""));
            entity_free_all();
            // Restarts the clock, so 20 ticks hold exactly 10 level ticks: 10 times 0.5 gives 5.
            game_time = 0;
            // The held case puts an enemy and a wait at position 0, so the view cannot move while
            // that enemy stands.
            load_level(std::string("direction ") + direction + "\n" + (held ? enemy_at(0) + "wait\nat 0\n" : "") +
                       UNFINISHED);
            fighter(0, 900);  // the view does not follow the fighters
            level_ticks(20);
            EXPECT_EQ(level_play.scroll_y, held ? 0.0f : 5.0f);
            EXPECT_EQ(level_play.scroll_pos, held ? 0 : 5);
            EXPECT_EQ(level_play.scroll_x, 0.0f);
        }
    }
}

// An enemy spawned strictly inside the view's width drops in from 240 to below 280. One spawned on
// or past an edge starts on the floor; the cases bracket each edge.
TEST_F(LevelPlay, EnemiesInsideTheViewDropInAndThoseAtTheEdgesStandOnTheFloor) {
    struct drop_case {
        const char* direction;
        int x;
        bool drops;
    };
    // Rightward, x from 1 to 319 drops, while 0, 320 and values outside stand. Downward, the span
    // that drops is wider: -29 to 349 drops, and -30 and 350 stand.
    const drop_case cases[] = {
        {"right", 0, false},  {"right", 320, false}, {"right", 1, true},   {"right", 160, true},
        {"right", 319, true}, {"right", -20, false}, {"right", 340, false}, {"down", -30, false},
        {"down", -29, true},  {"down", 349, true},   {"down", 350, false},
    };
    for (const drop_case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " x " + std::to_string(c.x));
        entity_free_all();
        load_level(std::string("direction ") + c.direction + "\n");
        // Zeroed first, so every field not set here is empty.
        spawn_entry e{};
        std::strcpy(e.name, "Thug");
        e.x = c.x;
        e.z = 200;
        const game_entity* thug_entity = level_spawn_entry(&e);
        ASSERT_NE(thug_entity, nullptr);
        if (c.drops) {
            EXPECT_GE(thug_entity->altitude, 240.0f);
            EXPECT_LT(thug_entity->altitude, 280.0f);
        } else {
            EXPECT_EQ(thug_entity->altitude, 0.0f);
        }
        EXPECT_EQ(thug_entity->think, &enemy_enter_think);
        EXPECT_EQ(thug_entity->take_damage, &enemy_take_damage);
    }
}

// An entry with negative health spawns already beaten, playing its fall animation under the fall
// think.
TEST_F(LevelPlay, ADefeatedBodyDropsInFalling) {
    load_level("");
    spawn_entry e{};
    std::strcpy(e.name, "Thug");
    e.x = 100;
    e.health = -1;
    const game_entity* body = level_spawn_entry(&e);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->anim, thug->anim[ANIM_FALL]);
    EXPECT_EQ(body->think, &enemy_fall_think);
}

// The model's type decides the spawned entity's think and take_damage. A type-less model walks if
// it has a walk animation and stands if it has none; a biker, an obstacle and a steamer each get
// their own handlers.
TEST_F(LevelPlay, EachKindOfModelGetsItsBehaviour) {
    model_def* cat = test_model("Cat", MODEL_TYPE_NONE, 1, {{ANIM_WALK, test_anim({test_frame{}}, true)}});
    test_model("Post", MODEL_TYPE_NONE, 1);
    test_model("Biker", MODEL_TYPE_ENEMY, 30)->subtype = MODEL_SUBTYPE_BIKER;
    test_model("Crate", MODEL_TYPE_OBSTACLE, 10);
    test_model("Vent", MODEL_TYPE_STEAMER, 1);
    test_model("Apple", MODEL_TYPE_ITEM, 1);
    load_level("");
    struct kind_case {
        const char* name;
        int x, altitude;
        entity_think_fn think;
        entity_damage_fn take_damage;
    };
    // The Biker is placed at -60, left of the level's start, which is why it is checked to face 0.
    const kind_case cases[] = {
        {"Cat", 100, 0, walker_think, nullptr},
        {"Post", 100, 0, nullptr, nullptr},  // no walk: stands
        {"Biker", -60, 0, biker_think, biker_take_damage},
        {"Crate", 100, 0, nullptr, obstacle_take_damage},
        {"Vent", 100, 30, steamer_think, nullptr},
        {"Apple", 100, 0, nullptr, nullptr},
    };
    for (const kind_case& c : cases) {
        SCOPED_TRACE(c.name);
        spawn_entry e{};
        std::strcpy(e.name, c.name);
        e.x = c.x;
        e.z = 200;
        e.altitude = c.altitude;
        // Every entry carries a drop item and the two-player flag; only the obstacle's record is
        // checked for them.
        std::strcpy(e.item, "Apple");
        e.item_2p = 1;
        const game_entity* s = level_spawn_entry(&e);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->think, c.think);
        EXPECT_EQ(s->take_damage, c.take_damage);
    }
    // The pool was emptied by load_level, so the six cases take records 0 to 5 in order: 0 is the
    // Cat, 2 the Biker, 3 the Crate and 4 the Vent.
    const game_entity* walker = &entity_pool[0];
    EXPECT_EQ(walker->anim, cat->anim[ANIM_WALK]);
    EXPECT_GE(walker->x_speed, 1.0f);
    EXPECT_LT(walker->x_speed, 4.0f);
    const game_entity* biker = &entity_pool[2];
    EXPECT_EQ(biker->no_grab, 1);
    EXPECT_EQ(biker->attacking, 1);
    EXPECT_EQ(biker->x_speed, 2.0f);
    EXPECT_EQ(biker->facing, 0);  // left of the level's start
    EXPECT_STREQ(entity_pool[3].drop_item, "Apple");
    EXPECT_EQ(entity_pool[3].drop_2p, 1);
    // The steamer's entry altitude of 30 becomes its base.
    EXPECT_EQ(entity_pool[4].base, 30.0f);

    // A walker entered from the right walks left.
    spawn_entry e{};
    std::strcpy(e.name, "Cat");
    e.x = 160;
    const game_entity* from_right = level_spawn_entry(&e);
    ASSERT_NE(from_right, nullptr);
    EXPECT_LE(from_right->x_speed, -1.0f);
}

// An alias replaces the model's name, health sets both current and maximum health, flip makes it
// face 1, and boss is copied across.
TEST_F(LevelPlay, AnEntrysAliasHealthFlipAndBossAreTaken) {
    load_level("");
    spawn_entry e{};
    std::strcpy(e.name, "Thug");
    std::strcpy(e.alias, "Big-Thug-With-A-Long");
    e.x = 400;
    e.health = 77;
    e.flip = 1;
    e.boss = 1;
    const game_entity* s = level_spawn_entry(&e);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->name, "Big-Thug-With-A-Long");
    EXPECT_EQ(s->health, 77);
    EXPECT_EQ(s->max_health, 77);
    EXPECT_EQ(s->facing, 1);
    EXPECT_EQ(s->boss, 1);
}

// A fighter spawned at game_time 0 stands idle under player_think. Spawned later, it comes in
// jumping from altitude 300. At x 20 it faces 1 and at 200 it faces 0.
TEST_F(LevelPlay, AFighterStandsAtTheLevelsStartAndDropsInLater) {
    load_level("");
    struct start_case {
        uint32_t time;
        int x;
        int facing;
        anim_slot anim;
        entity_think_fn think;
        float altitude;
    };
    const start_case cases[] = {
        {0, 20, 1, ANIM_IDLE, player_think, 0},
        {0, 200, 0, ANIM_IDLE, player_think, 0},
        {5, 20, 1, ANIM_JUMP, player_jump_think, 300},
    };
    for (const start_case& c : cases) {
        game_time = c.time;
        spawn_entry e{};
        std::strcpy(e.name, "Hero");
        e.x = c.x;
        e.z = 200;
        const game_entity* f = level_spawn_entry(&e);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->facing, c.facing);
        EXPECT_EQ(f->anim, hero->anim[c.anim]);
        EXPECT_EQ(f->think, c.think);
        EXPECT_EQ(f->take_damage, &player_take_damage);
        EXPECT_EQ(f->altitude, c.altitude);
        EXPECT_EQ(f->jumping, c.time ? 1 : 0);
    }
}

// Fills the pool but for free records with fighters' models (not enemies).
void fill_pool(int free) {
    // ASSERT inside a void helper stops the helper, not the test, when a spawn fails.
    for (int i = 0; i < ENTITY_POOL_CAPACITY - free; ++i) ASSERT_NE(entity_spawn("Hero", 0, 200, 0), nullptr);
}

// When the pool is full, an entry that cannot spawn is skipped and the index still advances; an
// unknown model name and a null entry both give null.
TEST_F(LevelPlay, EntriesThatCannotBeSpawnedAreSkippedAndTheListMovesOn) {
    load_level(enemy_at(0) + enemy_at(0) + enemy_at(0));
    // One free record: the first enemy takes it, and the other two cannot spawn.
    fill_pool(1);
    level_ticks(1);
    EXPECT_EQ(entity_count_type(MODEL_TYPE_ENEMY), 1);
    EXPECT_EQ(level_play.spawn_index, 3);
    spawn_entry e{};
    std::strcpy(e.name, "Nobody");  // no such model
    // The pool is emptied first, so the null result comes from the model name alone and not from a
    // lack of room.
    entity_free_all();
    EXPECT_EQ(level_spawn_entry(&e), nullptr);
    EXPECT_EQ(level_spawn_entry(nullptr), nullptr);
}

// player_spawn places each player by direction and slot, and gives the carried health plus 5, up
// to the maximum; 0 carried gives full health.
TEST_F(LevelPlay, PlayersEnterAtTheirPlacesWithTheirCarriedHealth) {
    struct place_case {
        const char* direction;
        int player;
        float x, z;
        int carried, health;
    };
    // Rightward, player 0 stands at 20 and player 1 at 50. Leftward, the view's edge at 680 plus
    // 300 or 270 gives 980 and 950. Health: carried 50 gives 55, 98 gives 103 held at 100, and 1
    // gives 6.
    const place_case cases[] = {
        {"right", 0, 20, 210, 0, 100},    {"right", 1, 50, 170, 50, 55},
        {"left", 0, 980, 210, 98, 100},  // the view at the right end, 680
        {"left", 1, 950, 170, 1, 6},
    };
    for (const place_case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " player " + std::to_string(c.player));
        entity_free_all();
        std::memset(player_slots, 0, sizeof player_slots);
        load_level(std::string("direction ") + c.direction + "\n");
        player_slot& slot = player_slots[c.player];
        slot.model = hero;
        slot.remap = c.player;
        slot.carried_health = c.carried;
        player_spawn(c.player);
        ASSERT_NE(slot.entity, nullptr);
        EXPECT_EQ(slot.entity->x, c.x);
        EXPECT_EQ(slot.entity->z, c.z);
        EXPECT_EQ(slot.entity->player, c.player);
        EXPECT_EQ(slot.entity->health, c.health);
        EXPECT_EQ(slot.entity->max_health, 100);
    }
    // Nothing for a slot without a hero.
    entity_free_all();
    std::memset(player_slots, 0, sizeof player_slots);
    // With the model null after the memset, slot 1 gets no entity and none is spawned.
    player_spawn(1);
    EXPECT_EQ(player_slots[1].entity, nullptr);
    EXPECT_EQ(entity_find_type(MODEL_TYPE_PLAYER), nullptr);
}

TEST_F(LevelPlay, AFighterThatCannotBeSpawnedIsFatal) {
    load_level("");
    // Spawns Thugs until the pool refuses, so the fighter has no room.
    while (entity_spawn("Thug", 0, 200, 0)) {
    }
    player_slots[0].model = hero;
    // fatal_message runs the call and returns the message it stopped with.
    EXPECT_EQ(fatal_message([] { player_spawn(0); }), "Fatal: unable to spawn player from 'Hero'");
}

// Two columns of 100 give a level of 200, narrower than the 320 view, so the view has no room to
// move.
TEST_F(LevelPlay, FarOffCoordinatesAndLevelsOfAnyWidthStaySafe) {
    // A level narrower than the view keeps its view at 0.
    load_level(UNFINISHED, 2);
    fighter(0, 5000);
    level_ticks(50);
    EXPECT_EQ(level_play.scroll_x, 0.0f);
    EXPECT_EQ(level_play.scroll_pos, 0);

    // Entries far outside anything a view shows.
    entity_free_all();
    std::memset(player_slots, 0, sizeof player_slots);
    load_level("direction left\n");
    spawn_entry e{};
    std::strcpy(e.name, "Thug");
    // The largest int for x and the smallest for z; the leftward view's edge of 680 is added to x
    // as a float.
    e.x = 2147483647;
    e.z = -2147483647 - 1;
    const game_entity* far = level_spawn_entry(&e);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->x, 2147483647.0f + 680.0f);

    // A fighter far away makes the view run to the end, not beyond.
    fighter(0, -3.0e38f);
    level_ticks(4000);
    EXPECT_EQ(level_play.scroll_x, 0.0f);
    EXPECT_EQ(level_play.scroll_pos, 680);
}

// quake_start keeps the larger of the current and the new amount and caps it at 4, so a negative
// amount leaves the current value unchanged.
TEST_F(LevelPlay, AQuakeTakesTheLargerAmountUpToFour) {
    struct quake_case {
        int before, amount, after;
    };
    // Worked: 3 and 2 keep 3; 1 and 9 give 9, capped to 4; 2 and -5 keep 2.
    const quake_case cases[] = {{0, 2, 2}, {3, 2, 3}, {1, 9, 4}, {2, -5, 2}};
    for (const quake_case& c : cases) {
        level_play.quake = c.before;
        quake_start(c.amount);
        EXPECT_EQ(level_play.quake, c.after) << c.before << " + " << c.amount;
    }
}

// With tracing on, each entry taken, each failed spawn, completion and release prints one line
// prefixed with the view's position.
TEST_F(LevelPlay, TheTraceNamesEveryEntryWithTheViewItCameAt) {
    // The pool will have room for only the first Thug, so the second gives the "could not be
    // spawned" line.
    load_level(enemy_at(0) + enemy_at(0) + "group 1 5\nat 0\n" + "wait\nat 0\n");
    fill_pool(1);
    console_capture capture;
    level_play_set_trace(true);
    level_ticks(1);
    while (game_entity* e = entity_find_type(MODEL_TYPE_ENEMY)) entity_free(e);
    // Once the enemies are gone, the wait's release and the end of the list both print; completion
    // comes before "go on".
    level_ticks(2);
    level_play_set_trace(false);
    EXPECT_EQ(capture.text(),
              "View 0: spawn 'Thug'\nView 0: 'Thug' could not be spawned\nView 0: group 1 5\n"
              "View 0: wait\nView 0: level complete\nView 0: go on\n");
}

}  // namespace
