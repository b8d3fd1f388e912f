// The player select's caption under each place: which key joins, and the
// hero's name once the player has joined.
#include <gtest/gtest.h>

#include <cstring>

#include "core/settings.h"
#include "data/model.h"
#include "engine/entity.h"
#include "game/control_setup.h"
#include "game/player_select.h"
#include "input/control.h"

namespace {

constexpr int PAD_BUTTONS = 16;
constexpr int BUTTON_L3 = 9, BUTTON_START = 11;  // bits of a pad's mask

int key_index(int pad, int button) { return KEY_INDEX_FIRST + PAD_BUTTONS * pad + button; }

class SelectCaption : public ::testing::Test {
protected:
    void SetUp() override {
        settings_defaults();
        std::memset(player_slots, 0, sizeof player_slots);
    }
    void TearDown() override {
        settings_defaults();
        std::memset(player_slots, 0, sizeof player_slots);
    }
};

TEST_F(SelectCaption, APlayerNotJoinedIsToldTheKeyboardKeyOfTheirStartButton) {
    struct caption_case {
        int player;
        int start_key;  // 0: the default binding
        const char* text;
    };
    const caption_case cases[] = {
        {0, 0, "Press Enter to join"},
        {1, 0, "Press Space to join"},
        {0, key_index(1, BUTTON_START), "Press Space to join"},  // bound to the other pad's Start
        {1, key_index(1, BUTTON_L3), "Press Start to join"},     // a stick press: no key presses it
    };
    for (const caption_case& c : cases) {
        settings_defaults();
        if (c.start_key) game_settings.keys[c.player][CONTROL_START_SLOT] = c.start_key;
        char text[SELECT_CAPTION_SIZE];
        player_select_caption(c.player, text);
        EXPECT_STREQ(text, c.text) << "player " << c.player + 1 << ", key " << c.start_key;
    }
}

TEST_F(SelectCaption, APlayerWhoJoinedSeesTheNameOfTheHeroOnShow) {
    model_def kira{};
    std::strcpy(kira.name, "Kira");
    game_entity hero{};
    hero.model = &kira;
    player_slots[1].entity = &hero;
    char text[SELECT_CAPTION_SIZE];
    player_select_caption(1, text);
    EXPECT_STREQ(text, "Press Space to join");  // the entity alone is not a join: no lives yet
    player_slots[1].lives = 3;
    player_select_caption(1, text);
    EXPECT_STREQ(text, "Kira");
    player_select_caption(0, text);
    EXPECT_STREQ(text, "Press Enter to join");
}

}  // namespace
