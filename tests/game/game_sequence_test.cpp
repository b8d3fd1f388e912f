// The game sequence: walking a set with its tallies, game over and the
// finished-game count; the player select's joining, credits and hero
// choice; the tally's counting.
#include <string>

#include "data/level_order.h"
#include "data/model_list.h"
#include "engine/level_play.h"
#include "flow_support.h"
#include "game/game_sequence.h"
#include "game/player_select.h"
#include "game/stage_end.h"
#include "tests/engine/engine_test_util.h"

namespace {

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The console text without the music titles ("Playing \"T\" by Tester").
std::string without_music_titles(std::string text) {
    for (std::size_t at; (at = text.find("Playing \"")) != std::string::npos;) {
        std::size_t end = text.find("by Tester", at);
        text.erase(at, end == std::string::npos ? std::string::npos : end + 9 - at);
    }
    return text;
}

// Plays levels as the test says: each call takes the next result.
struct fake_levels {
    static inline std::vector<int> results;
    static inline std::vector<std::string> played;
    static inline uint32_t keys_at_start = 0;  // new keys and presses seen as levels begin
    static int play(const char* path) {
        played.push_back(path);
        keys_at_start |= all_newkeys;
        for (const player_slot& slot : player_slots) keys_at_start |= slot.newkeys | slot.presses;
        int r = played.size() <= results.size() ? results[played.size() - 1] : 1;
        return r;
    }
};

// A set of the level order, walked with fake levels; every screen heard by
// its music title ("Tally" after a stage, "Over" at game over).
class GameWalk : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        add("data/levels.txt", std::string("set Two\nfile one.txt\nnext\nfile two.txt\n"
                                           "set Stages\nfile one.txt\nnext\nfile two.txt\nnext\n"
                                           "set Scenes\nscene data/scenes/s.txt\n"
                                           "set Empty\n"));
        open_pack();
        level_order_load();
        start_sound();
        game_settings.show_music_titles = 1;
        fake_levels::results.clear();
        fake_levels::played.clear();
    }
    void TearDown() override {
        level_order_clear();
        FlowTest::TearDown();
    }
    const level_set& set(int index) { return *level_order_set(index); }
};

TEST_F(GameWalk, ASetEndsWithOrWithoutItsLastTallyOrAtGameOver) {
    struct walk_case {
        const char* what;
        int set;
        std::vector<int> results;
        bool save_works;
        int walked;  // walk result
        int played, tallies, game_overs;
        uint32_t finished;  // games_finished after it, from 4
    };
    const walk_case cases[] = {
        {"a last entry without the next mark has no tally", 0, {1, 1}, true, 1, 2, 1, 0, 5},
        {"every stage has its tally", 1, {1, 1}, true, 1, 2, 2, 0, 5},
        {"losing the last life ends in game over, the count unchanged", 1, {0}, true, 0, 1, 0, 1, 4},
        {"a finished game counts also when the settings cannot be saved", 0, {1, 1}, false, 1, 2, 1, 0, 5},
    };
    for (const walk_case& c : cases) {
        game_settings.games_finished = 4;
        std::filesystem::remove_all(save_folder);
        save_set_write_fault(c.save_works ? -1 : 0);
        fake_levels::results = c.results;
        fake_levels::played.clear();
        console_capture console;
        EXPECT_EQ(game_walk_set(set(c.set), fake_levels::play), c.walked) << c.what;
        save_set_write_fault(-1);
        EXPECT_EQ(static_cast<int>(fake_levels::played.size()), c.played) << c.what;
        EXPECT_EQ(count_of(console.text(), "\"Tally\""), c.tallies) << c.what << "\n" << console.text();
        EXPECT_EQ(count_of(console.text(), "\"Over\""), c.game_overs) << c.what;
        EXPECT_EQ(game_settings.games_finished, c.finished) << c.what;
        // A finished game reaches the settings file at once; a failed save says nothing.
        const std::string record = saved_record();
        if (c.save_works && c.walked) {
            EXPECT_EQ(word_at(record, 120), c.finished) << c.what;
        } else {
            EXPECT_TRUE(record.empty()) << c.what;
        }
        EXPECT_EQ(without_music_titles(console.text()), "") << c.what;
    }
}

TEST_F(GameWalk, TheKeyThatEndedTheScreenBeforeALevelIsSpent) {
    // The hero readied with start, a scene skipped with attack: still new in
    // the level's first frame, start would open the pause menu there.
    add("data/levels.txt", std::string("set Story\nfile one.txt\nscene data/scenes/s.txt\nfile two.txt\n"));
    add("data/scenes/s.txt", std::string("animation s.gif 0 0\n"));
    add("s.gif", anim_gif({5, 6}, 50));
    open_pack();
    level_order_clear();
    level_order_load();
    flow_backend::idle(6);
    flow_backend::press(PAD_BUTTON_SQUARE);  // skips the scene
    std::memset(player_slots, 0, sizeof player_slots);
    player_slots[0].newkeys = player_slots[0].presses = GAME_KEY_START;
    all_newkeys = GAME_KEY_START;
    fake_levels::keys_at_start = 0;
    EXPECT_EQ(game_walk_set(set(0), fake_levels::play), 1);
    EXPECT_EQ(fake_levels::played.size(), 2u);
    EXPECT_EQ(fake_levels::keys_at_start, 0u);
    std::memset(player_slots, 0, sizeof player_slots);
}

TEST_F(GameWalk, ASetWithoutALevelReturnsToTheTitleAtOnce) {
    for (int s : {2, 3, -1, 4, 99}) {
        const int before = flow_backend::presents;
        game_sequence(GAME_KEY_START, 0, s);
        EXPECT_EQ(flow_backend::presents, before) << "set " << s;
        EXPECT_EQ(game_settings.games_finished, 0u) << "set " << s;
    }
}

// Counting, without players on screen: 10 points a tick from the clear bonus,
// then from the life bonus, then 800 ticks of rest.
TEST(Tally, ThreeLivesMoveThirteenThousandPointsIn1300TicksThenRest800) {
    std::memset(player_slots, 0, sizeof player_slots);
    player_slots[0].lives = 3;
    player_slots[1].lives = 0;
    stage_tally t = tally_begin();
    EXPECT_EQ(t.clear[1], TALLY_CLEAR_BONUS) << "the clear bonus counts for a player out of the game";
    EXPECT_EQ(t.life[1], 0u);
    tally_count(&t, 999);
    EXPECT_EQ(t.clear[0], 10u);
    EXPECT_EQ(t.life[0], 3000u);
    tally_count(&t, 1299);
    EXPECT_EQ(t.clear[0], 0u);
    EXPECT_EQ(t.life[0], 10u);
    tally_count(&t, 1300);
    EXPECT_EQ(t.life[0], 0u);
    EXPECT_EQ(t.end_time, 0u) << "points moved on the last tick";
    tally_count(&t, 1301);
    EXPECT_EQ(t.end_time, 2101u);
    EXPECT_FALSE(tally_rested(t, 2101));
    EXPECT_TRUE(tally_rested(t, 2102));
    std::memset(player_slots, 0, sizeof player_slots);
}

// The screens that need the entity pool: the player select spawns its heroes
// and the tally adds to the scores.
class WithHeroes : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        model_free_all();
        entity_pool_create();
        std::memset(player_slots, 0, sizeof player_slots);
        level_play.free_play = false;
        test_model("Hero", MODEL_TYPE_PLAYER, 100);
        test_model("Thug", MODEL_TYPE_ENEMY, 100);
        test_model("Ace", MODEL_TYPE_PLAYER, 100);
        game_entity* probe = entity_spawn("Hero", 0, 200, 0);
        if (!probe) GTEST_SKIP() << "needs the entity pool, which is not on main yet";
        entity_free_all();
    }
    void TearDown() override {
        entity_free_all();
        std::memset(player_slots, 0, sizeof player_slots);
        model_free_all();
        level_play.free_play = false;
        FlowTest::TearDown();
    }
};

TEST_F(WithHeroes, PlayersJoinByTheDifficultyKeyOrAnyKeyAndTakeACreditEach) {
    struct select_case {
        const char* what;
        uint32_t join1, join2;
        bool free;
        std::vector<flow_input> script;  // held for two presents each, then released
        int result, credits;
        const char* heroes[2];            // nullptr: not in the game
    };
    auto pads = [](uint16_t p0, uint16_t p1) { return flow_input{{p0, p1}, 0}; };
    const select_case cases[] = {
        {"the difficulty key joins at once; start readies", GAME_KEY_START, 0, false,
         {pads(PAD_BUTTON_START, 0)}, 1, 3, {"Hero", nullptr}},
        {"player 2 joins with any key; right shows the next hero", GAME_KEY_START, 0, false,
         {pads(0, PAD_BUTTON_LEFT), pads(PAD_BUTTON_CROSS, PAD_BUTTON_RIGHT), pads(0, PAD_BUTTON_SQUARE)}, 1, 2,
         {"Hero", "Ace"}},
        {"left from the first hero wraps to the last", 0, GAME_KEY_START, false,
         {pads(0, PAD_BUTTON_LEFT), pads(0, PAD_BUTTON_START)}, 1, 3, {nullptr, "Ace"}},
        {"free play gives 99 credits and joining takes none", GAME_KEY_JUMP, 0, true,
         {pads(0, PAD_BUTTON_START), pads(PAD_BUTTON_START, PAD_BUTTON_START)}, 1, 99, {"Hero", "Hero"}},
        {"the back key cancels", GAME_KEY_START, 0, false, {}, 0, 3, {nullptr, nullptr}},
    };
    for (const select_case& c : cases) {
        level_play.free_play = c.free;
        flow_backend::script.clear();
        flow_backend::next = 0;
        flow_backend::idle(5);  // the backdrop's two black presents, "Loading..." and a frame
        for (const flow_input& in : c.script) {
            flow_backend::script.push_back(in);
            flow_backend::script.push_back(in);
            flow_backend::idle(2);
        }
        if (c.result == 0) flow_backend::back();
        EXPECT_EQ(player_select(c.join1, c.join2), c.result) << c.what;
        EXPECT_EQ(level_play.credits, c.credits) << c.what;
        if (c.result == 0) continue;
        for (int p = 0; p < PLAYER_COUNT; ++p) {
            const player_slot& slot = player_slots[p];
            if (!c.heroes[p]) {
                EXPECT_EQ(slot.lives, 0) << c.what << " player " << p + 1;
                EXPECT_EQ(slot.model, nullptr) << c.what << " player " << p + 1;
                continue;
            }
            ASSERT_NE(slot.model, nullptr) << c.what << " player " << p + 1;
            EXPECT_STREQ(slot.model->name, c.heroes[p]) << c.what << " player " << p + 1;
            EXPECT_EQ(slot.lives, PLAYER_SELECT_LIVES) << c.what;
            EXPECT_EQ(slot.remap, p) << c.what;
        }
        EXPECT_EQ(entity_count_type(TYPE_MASK_FIGHTERS), 0) << "the select screen's heroes are removed";
    }
}

TEST_F(WithHeroes, StartOnTheTallyAddsTheWholeBonusAtOnce) {
    player_slots[0].lives = 3;
    player_slots[1].lives = 0;
    flow_backend::idle(2);
    flow_backend::press(PAD_BUTTON_START);
    const int before = flow_backend::presents;
    stage_complete(1);
    EXPECT_LT(flow_backend::presents - before, 8);
    EXPECT_EQ(player_slots[0].score, 13000u);
    EXPECT_EQ(player_slots[1].score, 10000u) << "the clear bonus counts for a player out of the game";
}

}  // namespace
