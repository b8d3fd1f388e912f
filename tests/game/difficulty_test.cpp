// The difficulty menu: lock texts, choosing, wrapping around and leaving.
#include <cstring>

#include "data/level_order.h"
#include "flow_support.h"
#include "game/difficulty.h"

namespace {

// Copies at most LEVEL_SET_NAME_SIZE - 1 bytes into the value-initialised set, so the last byte
// stays zero and the name is always terminated. ifcomplete is the number of finished games the set
// asks for.
level_set make_set(const char* name, int32_t ifcomplete) {
    level_set set{};
    std::strncpy(set.name, name, LEVEL_SET_NAME_SIZE - 1);
    set.ifcomplete = ifcomplete;
    return set;
}

TEST(DifficultyLines, ALockedSetSaysHowManyFinishedGamesOpenIt) {
    struct line_case {
        int32_t ifcomplete;
        uint32_t finished;
        const char* text;
        bool open;
    };
    const line_case cases[] = {
        {0, 0, "Night", true},
        {1, 0, "Night - finish game to unlock", false},
        {1, 1, "Night", true},
        {3, 0, "Night - finish game 3 times to unlock", false},
        {3, 2, "Night - finish game 3 times to unlock", false},
        {3, 7, "Night", true},
        // A negative count never opens and is shown signed.
        {-1, 0xFFFFFFFEu, "Night - finish game -1 times to unlock", false},
    };
    // Each case uses a fresh set, so the line text and the open test are checked against the same
    // count.
    for (const line_case& c : cases) {
        level_set set = make_set("Night", c.ifcomplete);
        char text[DIFFICULTY_TEXT_SIZE];
        difficulty_line_text(set, c.finished, text);
        EXPECT_STREQ(text, c.text) << c.ifcomplete << " after " << c.finished;
        EXPECT_EQ(difficulty_set_open(set, c.finished), c.open) << c.ifcomplete << " after " << c.finished;
    }
}

// The pack holds two sets: Street at index 0, always open, and Night at index 1, which needs one
// finished game.
class Difficulty : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        add("data/levels.txt",
            std::string("set Street\nfile data/levels/a.txt\n"
                        "set Night\nifcomplete 1\nfile data/levels/b.txt\n"));
        // The pack is rebuilt from the files added so far, so levels.txt has to be added before it
        // is reopened and before level_order_load reads it.
        open_pack();
        level_order_load();
    }
    void TearDown() override {
        // The level order is cleared before FlowTest::TearDown closes the pack it was loaded from.
        level_order_clear();
        FlowTest::TearDown();
    }
};

// A script step: a pad button, or the back key (0).
constexpr uint16_t BACK = 0;

TEST_F(Difficulty, ChoosingWrappingAroundAndLeaving) {
    struct menu_case {
        const char* what;
        uint32_t finished;
        std::vector<uint16_t> keys;
        int result;
    };
    const menu_case cases[] = {
        {"start on the first set chooses it", 0, {PAD_BUTTON_START}, 0},
        {"up from the first set selects Back", 0, {PAD_BUTTON_UP, PAD_BUTTON_CROSS}, -1},
        {"down from Back selects the first set", 0, {PAD_BUTTON_UP, PAD_BUTTON_DOWN, PAD_BUTTON_SQUARE}, 0},
        {"a locked set cannot be chosen", 0, {PAD_BUTTON_DOWN, PAD_BUTTON_START, PAD_BUTTON_DOWN, PAD_BUTTON_START}, -1},
        {"once finished it can", 1, {PAD_BUTTON_DOWN, PAD_BUTTON_TRIANGLE}, 1},
        {"the back key leaves", 0, {PAD_BUTTON_DOWN, BACK}, -1},
    };
    for (const menu_case& c : cases) {
        // Each case replays its keys from the start of a fresh script. The finished count decides
        // whether Night can be chosen.
        game_settings.games_finished = c.finished;
        flow_backend::script.clear();
        flow_backend::next = 0;
        flow_backend::idle(1);  // a button held at the end of the last run is released
        for (uint16_t k : c.keys) {
            if (k == BACK) flow_backend::back();
            else flow_backend::press(k);
        }
        // The two idle presents after the keys give the menu time to act on the last press before
        // the backend starts sending back keys.
        const std::size_t end = flow_backend::script.size();
        flow_backend::idle(2);
        EXPECT_EQ(difficulty_menu(), c.result) << c.what;
        // Ended by the script's last key, not by the back keys after it.
        EXPECT_LE(flow_backend::next, end) << c.what;
        // When the menu is left, it must not leave new key presses latched for the next screen.
        if (c.result < 0) {
            EXPECT_EQ(all_newkeys, 0u) << c.what;
        }
    }
}

}  // namespace
