// The game state as one thing: a restore gives back what was saved, the
// checksum reads what pointers point at (not where), and a difference is
// named with both values.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/game_clock.h"
#include "engine/behaviours.h"
#include "engine/enemy.h"
#include "engine/sim_state.h"
#include "sound/random.h"
#include "tests/engine/enemy_test_util.h"

namespace {

// The fixture is enemy_test unchanged; its setup is what gives these tests enemy_model,
// spawn_enemy, spawn_fighter and the live entity pool.
class SimState : public enemy_test {};

TEST_F(SimState, ARestoreGivesBackWhatWasSavedAndItsChecksum) {
    model_def* m = enemy_model();
    game_entity* e = spawn_enemy(m, 100);
    spawn_fighter(0, 150);
    game_time = 500;
    level_play.scroll_x = 12.5f;
    auto saved = std::make_unique<sim_snapshot>();
    sim_state_save(saved.get());
    const uint64_t sum = sim_state_checksum(*saved);

    e->x += 3;
    e->think = enemy_fall_think;
    game_time = 900;
    level_play.scroll_x = 40;
    // Drawing one random number moves the generator on, so matching the saved checksum after the
    // load shows the random state is restored too.
    game_random();
    // Freeing the player entity lets the check on player_slots[0] below show that the load brings
    // back the slot's entity as well.
    entity_free(entity_find_type(MODEL_TYPE_PLAYER));

    sim_state_load(*saved);
    EXPECT_EQ(e->x, 100.0f);
    EXPECT_EQ(e->think, enemy_think);
    EXPECT_EQ(game_time, 500u);
    EXPECT_EQ(level_play.scroll_x, 12.5f);
    EXPECT_NE(player_slots[0].entity, nullptr);
    auto again = std::make_unique<sim_snapshot>();
    sim_state_save(again.get());
    // A fresh save after the load must sum to the first checksum, so anything the load left
    // different would show here.
    EXPECT_EQ(sim_state_checksum(*again), sum);
}

TEST_F(SimState, TheChecksumReadsWhatPointersPointAtAndLeavesFreeRecordsOut) {
    model_def* m = enemy_model();
    game_entity* e = spawn_enemy(m, 100);
    game_entity* f = spawn_fighter(0, 150);
    // The link is a pointer from e to f, which is why the checksum has to read the pointed-at
    // record rather than the address.
    entity_link(e, f);
    auto a = std::make_unique<sim_snapshot>();
    sim_state_save(a.get());
    // The same state at another address sums alike.
    auto b = std::make_unique<sim_snapshot>();
    // b is a byte-for-byte copy of a, held at a different address.
    std::memcpy(b.get(), a.get(), sizeof(sim_snapshot));
    EXPECT_EQ(sim_state_checksum(*a), sim_state_checksum(*b));
    // Leftovers in a free record are not state.
    for (game_entity& r : b->pool)
        if (!r.exists) {
            // Only the first free record is changed, so this check needs the pool to have at least
            // one record that does not exist.
            r.x = 12345;
            break;
        }
    EXPECT_EQ(sim_state_checksum(*a), sim_state_checksum(*b));
    // A think, a link or a number that differs is.
    const struct {
        const char* what;
        void (*change)(sim_snapshot*);
    } changes[] = {
        {"think", [](sim_snapshot* s) { s->pool[0].think = enemy_pain_think; }},
        {"link", [](sim_snapshot* s) { s->pool[0].link = nullptr; }},
        {"random", [](sim_snapshot* s) { s->random ^= 1; }},
        {"credits", [](sim_snapshot* s) { s->level.credits += 1; }},
        {"score", [](sim_snapshot* s) { s->slots[0].score += 1; }},
    };
    // Each change is made on its own fresh copy of a, so no change can mask another.
    for (const auto& c : changes) {
        auto changed = std::make_unique<sim_snapshot>();
        std::memcpy(changed.get(), a.get(), sizeof(sim_snapshot));
        c.change(changed.get());
        EXPECT_NE(sim_state_checksum(*changed), sim_state_checksum(*a)) << c.what;
    }
}

TEST_F(SimState, TheFirstDifferenceIsNamedWithBothValues) {
    model_def* m = enemy_model();
    spawn_enemy(m, 100);
    game_entity* e = spawn_enemy(m, 103.5f);
    std::strcpy(e->name, "Dirk");
    auto a = std::make_unique<sim_snapshot>();
    sim_state_save(a.get());
    auto b = std::make_unique<sim_snapshot>();
    std::memcpy(b.get(), a.get(), sizeof(sim_snapshot));
    char text[256];
    // With equal states, the call returns false and leaves the text empty.
    EXPECT_FALSE(sim_state_difference(*a, *b, text, sizeof text));
    EXPECT_STREQ(text, "");

    const int index = static_cast<int>(e - entity_pool);
    b->pool[index].x = 104.0f;
    ASSERT_TRUE(sim_state_difference(*a, *b, text, sizeof text));
    // 103.5f prints as 103.5 and 104.0f as 104, with the entity's name in parentheses after its
    // index.
    EXPECT_EQ(std::string(text), "entity " + std::to_string(index) + " (Dirk) x: 103.5 vs 104");

    // Putting x back first makes think the first remaining difference.
    b->pool[index].x = 103.5f;
    b->pool[index].think = enemy_down_think;
    ASSERT_TRUE(sim_state_difference(*a, *b, text, sizeof text));
    EXPECT_EQ(std::string(text), "entity " + std::to_string(index) + " (Dirk) think: enemy_think vs enemy_down_think");

    b->pool[index].think = a->pool[index].think;
    // think is restored, so exists is the only difference; only part of the message is checked.
    b->pool[index].exists = 0;
    ASSERT_TRUE(sim_state_difference(*a, *b, text, sizeof text));
    EXPECT_NE(std::string(text).find("exists in one state and not in the other"), std::string::npos) << text;
}

}  // namespace
