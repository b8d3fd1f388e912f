// The HUD: health bars, the fighters' lines, credits and joining, the clock,
// "TIME OVER", the arrow and the pause menu, which stops the clock and the
// music.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/timer.h"
#include "engine/hud.h"
#include "game/frame.h"
#include "gfx/background.h"
#include "input/control.h"
#include "platform/headless/headless.h"
#include "seam/platform.h"
#include "sound/music.h"
#include "tests/engine/level_test_util.h"

namespace {

// Palette indexes given to the HUD as its colours; DARKENED is not among them, so it can only come
// out of the darkening table.
constexpr uint8_t BLACK = 1, RED = 2, ORANGE = 3, GOLD = 4, WHITE = 5, DARKENED = 9;

class Hud : public level_test {
protected:
    void SetUp() override {
        level_test::SetUp();
        // The HUD's colours in the order black, red, orange, gold, white.
        hud_colours = {BLACK, RED, ORANGE, GOLD, WHITE};
        darken.assign(65536, 0);
        // The table is read by drawn colour times 256 plus the pixel underneath; only red's row is
        // filled, so red over any pixel comes out DARKENED.
        for (int p = 0; p < 256; ++p) darken[RED * 256 + p] = DARKENED;
        use_darkening();
        // y is the top of the HUD panel, and every row checked below is counted from it.
        y = game_settings.hud_offset;
        level_play.credits = 0;
        level_play.free_play = false;
    }
    void TearDown() override {
        multiply_table = nullptr;  // ours, not the background's
        music_pause(0);
        level_test::TearDown();
    }

    // Whatever lies under the red part of a bar comes out darkened (again
    // after a level is loaded: a level's unloading frees the tables).
    void use_darkening() { multiply_table = darken.data(); }

    void load_level(const std::string& body) {
        // The table is taken back before the level code runs so that the level's unloading never
        // frees the vector's buffer; it is set again afterwards.
        multiply_table = nullptr;
        level_test::load_level(body);
        use_darkening();
    }

    // The HUD's own rules of this frame, then its texts and pictures, drawn on
    // a cleared screen.
    void draw_panel() {
        // The update runs first so that joining, pausing and the clock's rules take effect before
        // the panel is queued; draw_queue then puts the queue on the screen.
        hud_update();
        hud_draw_panel();
        draw_queue();
    }

    std::vector<uint8_t> darken;
    int y = 0;
};

TEST_F(Hud, HealthBarsShowUpToOneHundredInGoldAndTheRestInOrangeFromTheLeft) {
    struct bar_case {
        int value, full;
        int orange, gold, darkened, length;  // pixels of each along the bar; its frame's length
    };
    // For 150 of 150 the part above 100 (50) is orange from the left, then 50 gold, in a frame 100
    // long; 120 of 80 takes 120 as full, so 20 orange, 80 gold.
    const bar_case cases[] = {
        {150, 150, 50, 50, 0, 100},
        {200, 200, 100, 0, 0, 100},  // a full orange layer
        {250, 300, 100, 0, 0, 100},  // never more than one
        {60, 100, 0, 60, 40, 100},
        {30, 50, 0, 30, 20, 50},
        {-5, 50, 0, 0, 50, 50},
        {120, 80, 20, 80, 0, 100},  // more than full: full is the value
    };
    for (const bar_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " of " + std::to_string(c.full));
        screen_clear(main_screen);
        hud_health_bar(20, 40, c.value, c.full);
        // Row 43 crosses the bar's middle; column 21 is the first inside the frame's left side at
        // 20.
        const uint8_t* middle = main_screen->pixels + 43 * 320;
        for (int i = 0; i < c.length; ++i) {
            const uint8_t expected = i < c.orange ? ORANGE : i < c.orange + c.gold ? GOLD : DARKENED;
            ASSERT_EQ(middle[21 + i], expected) << "pixel " << i;
        }
        EXPECT_EQ(middle[20], WHITE);                 // the frame's left side
        EXPECT_EQ(middle[21 + c.length], WHITE);      // its right side
        EXPECT_EQ(middle[22 + c.length], BLACK);      // the shadow
        EXPECT_EQ(main_screen->pixels[40 * 320 + 20 + c.length], WHITE);
        EXPECT_EQ(main_screen->pixels[47 * 320 + 21 + c.length], BLACK);
    }
    // A full of zero or below draws nothing, not even a frame, so the screen stays all 0.
    screen_clear(main_screen);
    hud_health_bar(20, 40, 10, 0);
    hud_health_bar(20, 40, 10, -3);
    EXPECT_EQ(std::count(main_screen->pixels, main_screen->pixels + 320 * 240, 0), 320 * 240);
}

TEST_F(Hud, TheBarsShowEachFightersShownHealthAndItsOpponentsBelow) {
    load_level("");
    game_entity* f = fighter(1, 100);
    f->shown_health = 30;
    player_slots[1].opponent = entity_spawn("Thug", 150, 200, 0);  // 40 full, 0 shown
    screen_clear(main_screen);
    hud_draw_bars();
    // The bar shows shown_health, not health: 30 gold pixels from 201 to 230, so 231 is the
    // darkened rest of a 100-long bar.
    EXPECT_EQ(main_screen->pixels[(y + 13) * 320 + 201], GOLD);
    EXPECT_EQ(main_screen->pixels[(y + 13) * 320 + 231], DARKENED);
    EXPECT_EQ(main_screen->pixels[(y + 13) * 320 + 301], WHITE);  // 100 full
    EXPECT_EQ(main_screen->pixels[(y + 30) * 320 + 201], DARKENED);
    EXPECT_EQ(main_screen->pixels[(y + 30) * 320 + 241], WHITE);  // 40 full
    EXPECT_EQ(main_screen->pixels[(y + 13) * 320 + 21], 0);       // player 1 has none
    EXPECT_EQ(main_screen->pixels[(y + 4) * 320 + 160], BLACK);   // the clock's box
    EXPECT_EQ(main_screen->pixels[(y + 3) * 320 + 160], WHITE);
}

TEST_F(Hud, TheClockShowsTwoDigitsFrom00To99) {
    load_level("");
    load_fonts();
    // Each clock unit is 400 of level_time: 39599 / 400 shows 98 and 400 shows 01; 40000 would be
    // 100 and shows 99, and negatives show 00.
    const std::pair<int, const char*> cases[] = {
        {40000, "99"}, {39600, "99"}, {39599, "98"}, {400, "01"}, {399, "00"}, {0, "00"}, {-5, "00"},
        {2000000000, "99"},
    };
    for (auto [time, digits] : cases) {
        level_play.level_time = time;
        draw_panel();
        EXPECT_TRUE(shows_text(151, y + 6, 3, digits)) << time;
    }
}

TEST_F(Hud, TimeOverShowsUntilTheClockFallsBelow99) {
    load_level("");
    load_fonts();
    level_play.time_over_shown = 1;
    level_play.level_time = 39600;
    // At 39600 the clock still shows 99, so both the flag and the text stay.
    draw_panel();
    EXPECT_TRUE(shows_text(113, 110, 3, "TIME OVER"));
    EXPECT_EQ(level_play.time_over_shown, 1);
    level_play.level_time = 39599;  // the clock shows 98: gone from this frame on
    draw_panel();
    EXPECT_EQ(level_play.time_over_shown, 0);
    EXPECT_FALSE(shows_text(113, 110, 3, "TIME OVER"));
}

TEST_F(Hud, AFightersLineShowsNameScoreLivesAndOpponent) {
    load_level("");
    load_fonts();
    fighter(0, 100);
    player_slots[0].score = 1234;
    player_slots[0].lives = 2;
    player_slots[0].opponent = entity_spawn("Thug", 150, 200, 0);
    // The line is name and score in font 0, an "x" and the lives in font 3, and the opponent's
    // name below.
    draw_panel();
    EXPECT_TRUE(shows_text(21, y + 2, 0, "Hero - 1234"));
    EXPECT_TRUE(shows_text(124, y + 9, 0, "x"));
    EXPECT_TRUE(shows_text(131, y + 2, 3, "2"));
    EXPECT_TRUE(shows_text(21, y + 19, 0, "Thug"));
}

TEST_F(Hud, CreditsAndPressStartTakeTurnsEvery400Ticks) {
    load_level("");
    load_fonts();
    level_play.credits = 3;
    // The texts swap at each multiple of 400: 0 to 399 shows "Press start", 400 to 799 the
    // credits, and 800 starts over; both empty slots show the same one.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "Press start"}, {399, "Press start"}, {400, "Credit 3"}, {799, "Credit 3"}, {800, "Press start"}};
    for (auto [time, text] : cases) {
        game_time = time;
        draw_panel();
        EXPECT_TRUE(shows_text(21, y + 2, 0, text)) << time;
        EXPECT_TRUE(shows_text(201, y + 2, 0, text)) << time;
    }
    level_play.credits = 0;  // nothing without credits
    game_time = 400;
    draw_panel();
    EXPECT_FALSE(shows_text(21, y + 2, 0, "Credit 0"));
    EXPECT_FALSE(shows_text(21, y + 2, 0, "Press start"));
}

TEST_F(Hud, APlayerJoinsFromTheHudChoosesAHeroAndDropsIn) {
    model_def* other = test_model("Heroine", MODEL_TYPE_PLAYER, 80, {{ANIM_JUMP, test_anim({test_frame{}})}});
    load_level("");
    load_fonts();
    fighter(0, 100);
    for (bool free : {false, true}) {
        SCOPED_TRACE(free ? "free play" : "credits");
        level_play.free_play = free;
        level_play.credits = 2;
        player_slot& slot = player_slots[1];
        slot = player_slot{};
        game_time = 500;
        level_play.level_time = 30;
        // Start is given in the slot's presses, which the join consumes.
        slot.presses = GAME_KEY_START;
        draw_panel();
        EXPECT_EQ(slot.joining, 1);
        EXPECT_EQ(slot.model, hero);  // the first selectable hero
        EXPECT_EQ(slot.lives, 0);
        EXPECT_EQ(slot.presses, 0u);
        // Joining costs a credit only without free play, and the clock goes back to its start
        // either way.
        EXPECT_EQ(level_play.credits, free ? 2 : 1);
        EXPECT_EQ(level_play.level_time, LEVEL_START_TIME);

        // Right and left step through the selectable heroes; the line under the name asks for the
        // choice.
        slot.presses = GAME_KEY_RIGHT;
        draw_panel();
        EXPECT_TRUE(shows_text(201, y + 2, 0, "Hero"));  // the frame it was drawn, then the choice
        EXPECT_TRUE(shows_text(201, y + 12, 0, "Select hero"));
        EXPECT_EQ(slot.model, other);
        slot.presses = GAME_KEY_LEFT;
        draw_panel();
        EXPECT_EQ(slot.model, hero);
        slot.presses = GAME_KEY_RIGHT;
        draw_panel();

        level_play.level_time = 30;
        // Attack confirms the choice: the fighter is spawned from the chosen model with its
        // health, and the slot gets 3 lives and colour map 1.
        slot.presses = GAME_KEY_ATTACK;
        slot.newkeys = GAME_KEY_ATTACK;
        draw_panel();
        ASSERT_NE(slot.entity, nullptr);
        EXPECT_EQ(slot.entity->model, other);
        // The new fighter starts 300 above the floor and falls in.
        EXPECT_EQ(slot.entity->altitude, 300.0f);  // it drops in
        EXPECT_EQ(slot.entity->health, 80);
        EXPECT_EQ(slot.entity->player, 1);
        EXPECT_EQ(slot.joining, 0);
        EXPECT_EQ(slot.lives, 3);
        EXPECT_EQ(slot.remap, 1);
        EXPECT_EQ(slot.carried_health, 80);
        EXPECT_EQ(slot.newkeys, 0u);
        EXPECT_EQ(level_play.level_time, LEVEL_START_TIME);
        // The fighter is freed so the second pass joins into an empty slot again.
        entity_free(slot.entity);
    }
    level_play.free_play = false;
}

TEST_F(Hud, TheArrowBlinksAtTheRightOrMirroredAtTheLeftOfALeftwardLevel) {
    pack.picture("arrow", 16, 8);  // opaque at columns 4..11, rows 2..5
    for (const char* direction : {"right", "left"}) {
        SCOPED_TRACE(direction);
        load_level(std::string("direction ") + direction + "\n");
        sprite_free_all();
        arrow_sprite = sprite_load("arrow", 0, 0);
        game_time = 1000;
        level_play.go_arrow_until = 1000 + GO_ARROW_TICKS;
        // Shown while (1600 - time) mod 200 < 100, until 1600.
        const std::pair<uint32_t, bool> blinks[] = {{1000, true},  {1001, false}, {1100, false}, {1101, true},
                                                    {1200, true},  {1201, false}, {1599, true},  {1600, false}};
        // At 1101, (1600 - 1101) mod 200 = 99, under 100, so the arrow shows; at 1100 it is 100
        // and hidden.
        for (auto [time, shown] : blinks) {
            game_time = time;
            draw_panel();
            const bool right = main_screen->pixels[63 * 320 + 285] != 0;
            // Column 285 lies in the opaque part of the arrow drawn at the right, and column 30 in
            // that of the mirrored arrow at the left.
            const bool left = main_screen->pixels[63 * 320 + 30] != 0;  // mirrored about its hot spot at 40
            EXPECT_EQ(right, shown && direction[0] == 'r') << time;
            EXPECT_EQ(left, shown && direction[0] == 'l') << time;
        }
    }
}

TEST_F(Hud, ThePauseMenuOpensOnStartChoosesAndRestsTheMusic) {
    load_level("");
    load_fonts();
    fighter(0, 100);
    fighter(1, 140);
    struct pause_step {
        uint32_t player_new[2];  // the players' new keys
        uint32_t all_new;
        int paused, choice, over;
    };
    // The menu shows in the frame its key opened it, with the choice made.
    const pause_step steps[] = {
        {{0, 0}, 0, 0, 0, 0},
        {{0, GAME_KEY_START}, GAME_KEY_START, 1, 0, 0},  // opened
        {{0, 0}, 0, 1, 0, 0},
        {{0, 0}, GAME_KEY_DOWN, 1, 1, 0},
        {{0, 0}, GAME_KEY_UP, 1, 0, 0},
        {{0, 0}, GAME_KEY_JUMP, 0, 0, 0},  // continue
        {{0, 0}, GAME_KEY_BACK, 1, 0, 0},  // the back key opens it too
        {{0, 0}, GAME_KEY_BACK, 0, 0, 0},  // and closes it
        {{GAME_KEY_START, 0}, GAME_KEY_START, 1, 0, 0},
        {{0, 0}, GAME_KEY_DOWN, 1, 1, 0},
        {{0, 0}, GAME_KEY_ATTACK, 0, 1, 1},  // the game ends
    };
    int n = 0;
    for (const pause_step& s : steps) {
        SCOPED_TRACE(n++);
        player_slots[0].newkeys = s.player_new[0];
        player_slots[1].newkeys = s.player_new[1];
        // Choosing reads all_newkeys; opening with start also needs the key in a player's own
        // newkeys, while the back key opens and closes with all_newkeys alone.
        all_newkeys = s.all_new;
        draw_panel();
        EXPECT_EQ(level_play.game_paused, s.paused);
        EXPECT_EQ(level_play.pause_choice, s.choice);
        EXPECT_EQ(level_play.level_over, s.over);
        // The music is paused exactly while the menu is open.
        EXPECT_EQ(music_peek().paused, s.paused == 1);
        if (s.paused) {
            const bool on_continue = s.choice == 0;
            EXPECT_TRUE(shows_text(130, 100, 3, "pause"));
            EXPECT_TRUE(shows_text(130, 120, on_continue ? 1 : 0, "Continue"));
            EXPECT_TRUE(shows_text(130, 132, on_continue ? 0 : 1, "End game"));
        } else {
            EXPECT_FALSE(shows_text(130, 100, 3, "pause"));
        }
    }
    // Ending the game from the menu sets level_over and takes every life of both players.
    EXPECT_EQ(player_slots[0].lives, 0);
    EXPECT_EQ(player_slots[1].lives, 0);
}

TEST_F(Hud, APlayerWithoutAFighterCannotOpenThePauseMenuWithStart) {
    load_level("");
    fighter(0, 100);
    // Player 1 has no fighter here, only player 0 does, so its start is ignored.
    player_slots[1].newkeys = GAME_KEY_START;
    all_newkeys = GAME_KEY_START;
    draw_panel();
    EXPECT_EQ(level_play.game_paused, 0);
}

// The level's frames as the game runs them, on the headless machine's clock.
class HudFrames : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        std::string error;
        ASSERT_TRUE(platform_start(headless_backend(), platform_options{}, &error)) << error;
        timer_get_interval(TICKS_PER_SECOND);
    }
    void TearDown() override {
        platform_stop();
        Hud::TearDown();
    }
};

TEST_F(HudFrames, ThePauseMenuStopsTheTicksAndTheArrowsBlinkingWithThem) {
    load_level(std::string("spawn Thug\ncoords 400 200 0\nat 1000000\n"));
    pack.picture("arrow", 16, 8);
    load_fonts();
    arrow_sprite = sprite_load("arrow", 0, 0);
    level_play.go_arrow_until = GO_ARROW_TICKS;
    // A few frames first, so that the clock has moved before the pause and the check below can see
    // it stop.
    for (int i = 0; i < 5; ++i) frame_update(1, 0);
    const uint32_t running = game_time;
    EXPECT_GT(running, 10u);
    level_play.game_paused = 1;
    const int time_left = level_play.level_time;
    std::vector<uint8_t> first;
    for (int i = 0; i < 30; ++i) {
        frame_update(1, 0);
        // The first paused frame is kept so that every later one can be compared with it.
        if (i == 0) first.assign(main_screen->pixels, main_screen->pixels + 320 * 240);
    }
    EXPECT_EQ(game_time, running);
    EXPECT_EQ(level_play.level_time, time_left);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), main_screen->pixels));  // the picture stands still
    level_play.game_paused = 0;
    frame_update(1, 0);
    frame_update(1, 0);
    // Two frames after the pause add only their own ticks: the time spent paused is not made up.
    EXPECT_GT(game_time, running);  // no time piled up: one frame's worth
    EXPECT_LT(game_time, running + 10);
}

}  // namespace
