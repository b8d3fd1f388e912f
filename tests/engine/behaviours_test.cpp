// The behaviour table: every think the engine's rules store is in it, so the
// autoplay, the state checksum and the sync test can name every state.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/behaviours.h"
#include "engine/enemy.h"
#include "engine/player.h"

namespace {

// Scans each .cpp directly in the engine source directory, behaviours.cpp aside, for a name ending
// in _think assigned to think, with or without &, and requires every name found to appear by name
// in behaviour_thinks.
TEST(Behaviours, EveryThinkTheRulesStoreIsInTheTable) {
    // Every "think = name" and every family table's entries in the engine's sources.
    const std::regex stored(R"(think\s*=\s*&?([a-z_]+_think)\b)");
    std::set<std::string> found;
    for (const auto& file : std::filesystem::directory_iterator(std::string(VYK_SOURCE_DIR) + "/engine")) {
        if (file.path().extension() != ".cpp" || file.path().filename() == "behaviours.cpp") continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), stored), end; m != end; ++m) found.insert((*m)[1]);
    }
    // More than 20 matches must turn up, so a wrong directory or a pattern that matches nothing
    // fails here instead of passing with an empty set.
    ASSERT_GT(found.size(), 20u);
    std::set<std::string> listed;
    for (const behaviour_think& b : behaviour_thinks) listed.insert(b.name);
    for (const std::string& name : found) EXPECT_TRUE(listed.count(name)) << name << " is stored but not listed";
    // The families' states are thinks too.
    for (const fighter_states* f : {&player_fighter_states, &enemy_fighter_states}) {
        EXPECT_NE(behaviour_of(f->held), nullptr);
        EXPECT_NE(behaviour_of(f->fall), nullptr);
    }
}

TEST(Behaviours, NumbersAndNamesAreOneToOne) {
    std::set<std::string> names;
    for (int i = 0; i < BEHAVIOUR_THINKS; ++i) {
        const behaviour_think& b = behaviour_thinks[i];
        // Numbers run from 1, table index plus one, which leaves 0 for a null think and -1 for any
        // function the table does not hold, as the lambda below shows.
        EXPECT_EQ(behaviour_think_number(b.think), i + 1) << b.name;
        EXPECT_TRUE(names.insert(b.name).second) << b.name << " twice";
    }
    EXPECT_EQ(behaviour_think_number(nullptr), 0);
    EXPECT_EQ(behaviour_think_number([] {}), -1);
    EXPECT_EQ(behaviour_damage_number(nullptr), 0);
    EXPECT_STREQ(behaviour_damage_name(enemy_take_damage), "enemy_take_damage");
    EXPECT_STREQ(behaviour_family_name(&player_fighter_states), "players");
    EXPECT_STREQ(behaviour_family_name(nullptr), "none");
}

TEST(Behaviours, ActivitiesTellWhatAnEntityIsDoing) {
    game_entity e{};
    e.exists = 1;
    const struct {
        entity_think_fn think;
        entity_activity activity;
        bool down;
    } cases[] = {
        {enemy_down_think, ACTIVITY_LYING, true},   {enemy_fall_think, ACTIVITY_FALLING, true},
        {enemy_rise_think, ACTIVITY_RISING, true},  {enemy_think, ACTIVITY_STANDING, false},
        {biker_think, ACTIVITY_RIDING, false},      {player_held_think, ACTIVITY_HELD, false},
        {nullptr, ACTIVITY_NONE, false},
    };
    // Only think changes between cases; lying, falling and rising all count as down, while
    // standing, riding and held do not.
    for (const auto& c : cases) {
        e.think = c.think;
        EXPECT_EQ(entity_activity_of(&e), c.activity);
        EXPECT_EQ(entity_is_down(&e), c.down);
    }
    e.think = enemy_down_think;
    e.exists = 0;  // a free record does nothing
    EXPECT_EQ(entity_activity_of(&e), ACTIVITY_NONE);
}

}  // namespace
