// The hidden free-play code watched on the title's "PRESS START" state.
#include <gtest/gtest.h>

#include "engine/level_play.h"
#include "game/title.h"
#include "input/control.h"

namespace {

// Clears both the free-play flag and the place reached in the code, so every case below starts at
// the code's first key with free play off.
void reset_code() {
    level_play.free_play = false;
    free_play_position = 0;
}

// Presses keys one frame each; returns how many presses completed the code.
int press_all(std::initializer_list<uint32_t> keys) {
    int completions = 0;
    // The results of free_play_check are summed over all the keys. The tests expect the total to
    // be 1 only when one of the presses finished the code.
    for (uint32_t k : keys) completions += free_play_check(k);
    return completions;
}

// Feeds the whole free_play_code table twice. The first pass must finish the code exactly once and
// set free play. The second pass must add no completion while free play is already on.
TEST(FreePlayCode, TheTenKeysInOrderGrantFreePlayOnce) {
    reset_code();
    int completions = 0;
    for (uint32_t k : free_play_code) completions += free_play_check(k);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(level_play.free_play);
    // Entering it again changes nothing and plays nothing.
    for (uint32_t k : free_play_code) completions += free_play_check(k);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(level_play.free_play);
}

TEST(FreePlayCode, WrongKeysRestartTheCode) {
    struct step_case {
        const char* what;
        std::initializer_list<uint32_t> keys;
        int position;
    };
    const uint32_t first = free_play_code[0], second = free_play_code[1], third = free_play_code[2];
    // Makes the test stop with its message when the code table does not suit the cases below,
    // instead of failing them in a misleading way.
    ASSERT_NE(third & first, third) << "the code's third key must differ from its first for these cases";
    // Each case starts from a reset and gives the position expected after its keys. For example,
    // {first, second, GAME_KEY_SPECIAL} reaches position 2 after two right keys, and the wrong key
    // sends it back to 0. None of the cases may finish the code.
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
        EXPECT_FALSE(level_play.free_play) << c.what;
    }
}

}  // namespace

#include "flow_support.h"

namespace {

using TitleScreen = FlowTest;

// Scripts idle frames, a start press and two back presses. quit_at records the script length just
// before the second back press.
TEST_F(TitleScreen, BackInTheMenuReturnsToPressStartAndOnlyThenQuits) {
    flow_backend::idle(4);
    flow_backend::press(PAD_BUTTON_START);  // "PRESS START" -> the menu
    flow_backend::idle(4);
    flow_backend::back();                   // the menu -> "PRESS START"
    flow_backend::idle(6);
    const std::size_t quit_at = flow_backend::script.size();
    flow_backend::back();                   // "PRESS START" -> out of the title
    flow_backend::idle(20);
    // Runs the title on the scripted input. flow_backend::next is how far into the script it read
    // before leaving.
    title_screen_run();
    EXPECT_GT(flow_backend::next, quit_at) << "the back key in the menu left the title";
    // Leaving within two entries of quit_at shows that only the second back press left the title.
    EXPECT_LE(flow_backend::next, quit_at + 2);
    EXPECT_EQ(shown_colour(), TITLE_COLOUR) << "not back on the \"PRESS START\" backdrop";
}

}  // namespace
