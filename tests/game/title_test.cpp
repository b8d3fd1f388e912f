// The hidden free-play code watched on the title's "PRESS START" state.
#include <gtest/gtest.h>

#include "engine/level_play.h"
#include "game/title.h"
#include "input/control.h"

namespace {

void reset_code() {
    free_play = false;
    free_play_position = 0;
}

// Presses keys one frame each; returns how many presses completed the code.
int press_all(std::initializer_list<uint32_t> keys) {
    int completions = 0;
    for (uint32_t k : keys) completions += free_play_check(k);
    return completions;
}

TEST(FreePlayCode, TheTenKeysInOrderGrantFreePlayOnce) {
    reset_code();
    int completions = 0;
    for (uint32_t k : free_play_code) completions += free_play_check(k);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(free_play);
    // Entering it again changes nothing and plays nothing.
    for (uint32_t k : free_play_code) completions += free_play_check(k);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(free_play);
}

TEST(FreePlayCode, WrongKeysRestartTheCode) {
    struct step_case {
        const char* what;
        std::initializer_list<uint32_t> keys;
        int position;
    };
    const uint32_t first = free_play_code[0], second = free_play_code[1], third = free_play_code[2];
    ASSERT_NE(third & first, third) << "the code's third key must differ from its first for these cases";
    const step_case cases[] = {
        {"two right keys", {first, second}, 2},
        {"a wrong key restarts", {first, second, GAME_KEY_SPECIAL}, 0},
        {"a wrong key that is the first key starts again at one", {first, second, third, first}, 1},
        {"the back key is not a wrong key", {first, GAME_KEY_BACK, second}, 2},
        {"no key keeps the place", {first, 0, 0, second}, 2},
        {"start is a wrong key", {first, GAME_KEY_START}, 0},
    };
    for (const step_case& c : cases) {
        reset_code();
        EXPECT_EQ(press_all(c.keys), 0) << c.what;
        EXPECT_EQ(free_play_position, c.position) << c.what;
        EXPECT_FALSE(free_play) << c.what;
    }
}

}  // namespace
