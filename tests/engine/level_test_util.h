#pragma once
// Levels for the level play's and the HUD's tests: a fixture pack holding one
// level file and its pictures, loaded as the game loads it, with the models
// it spawns built in memory; and a font whose glyphs all differ, so a test
// can tell which text was drawn where.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/level.h"
#include "engine/level_draw.h"
#include "engine/level_play.h"
#include "gfx/font.h"
#include "gfx/screen.h"
#include "gfx/sprite_queue.h"
#include "gfx/sprite_table.h"
#include "pak/pack.h"
#include "tests/data/data_pack.h"
#include "tests/engine/engine_test_util.h"
#include "tools/writers/gif_writer.h"

// A 16 x 16 grid of 8 x 8 cells; cell c shows the bits of c as columns and
// its font number in its colour, so every character and font draws apart.
inline std::vector<uint8_t> test_font_picture(int font) {
    const int cell = 8, size = 16 * cell;
    std::vector<uint8_t> pixels(size * size, 0);
    for (int c = 0; c < 256; ++c)
        for (int bit = 0; bit < 8; ++bit) {
            if (!(c & (1 << bit))) continue;
            for (int row = 0; row < cell; ++row)
                pixels[((c / 16) * cell + row) * size + (c % 16) * cell + bit] = static_cast<uint8_t>(10 + font);
        }
    std::vector<uint8_t> palette(768, 0);
    return gif_write(size, size, pixels.data(), palette.data());
}

class level_test : public engine_test {
protected:
    void SetUp() override {
        engine_test::SetUp();
        main_screen = screen_alloc(320, 240);
        screen_clear(main_screen);
        sprite_queue_reset();
        hero = test_model("Hero", MODEL_TYPE_PLAYER, 100,
                          {{ANIM_WALK, test_anim({test_frame{}}, true)}, {ANIM_JUMP, test_anim({test_frame{}})}});
        thug = test_model("Thug", MODEL_TYPE_ENEMY, 40,
                          {{ANIM_WALK, test_anim({test_frame{}}, true)}, {ANIM_FALL, test_anim({test_frame{}})}});
    }
    void TearDown() override {
        engine_test::TearDown();
        sprite_queue_reset();
        sprite_free_all();
        for (int font = 0; font < FONT_COUNT; ++font) font_free(font);
        screen_free(main_screen);
        main_screen = nullptr;
        pack_system_close();
    }

    // Loads a level of one panel panel_width wide repeated columns times,
    // followed by the lines of body; extra pictures go into the pack too.
    void load_level(const std::string& body, int columns = 10, int panel_width = 100) {
        pack.picture("p", panel_width, 8);
        pack.text("level.txt", "panel p none none\norder " + std::string(static_cast<std::size_t>(columns), 'a') +
                                   "\n" + body);
        reopen_pack();
        level_play_begin("level.txt");
        ASSERT_NE(level_current(), nullptr);
    }

    // Ticks of a level as the frame step runs them, without the entity tick
    // (the spawned entities stand still): the level play, then the clock.
    static void level_ticks(int n) {
        for (int i = 0; i < n; ++i) {
            level_tick();
            if (level_play.level_time > 0)
                --level_play.level_time;
            else
                level_time_over();
            ++game_time;
        }
    }

    // A fighter of player p at x, as the slot holds it.
    game_entity* fighter(int p, float x) {
        player_slots[p].model = hero;
        player_slots[p].lives = 3;
        game_entity* e = entity_spawn("Hero", x, 200, 0);
        EXPECT_NE(e, nullptr);
        if (e) e->player = p;
        player_slots[p].entity = e;
        return e;
    }

    // Loads fonts 0 to 3 from test_font_picture.
    void load_fonts() {
        for (int font = 0; font < FONT_COUNT; ++font)
            pack.bytes("font" + std::to_string(font), test_font_picture(font));
        reopen_pack();
        for (int font = 0; font < FONT_COUNT; ++font)
            ASSERT_EQ(font_load(font, ("font" + std::to_string(font)).c_str(), "vyk.pak"), 1);
    }

    // The queued sprites drawn onto a cleared main_screen (the queue is then
    // emptied), as the frame draws them.
    static void draw_queue() {
        screen_clear(main_screen);
        sprite_queue_draw(main_screen);
        sprite_queue_reset();
    }

    // True when main_screen shows text in font at (x, y) exactly as it would
    // be drawn alone on an empty screen (within the rectangle its pixels
    // cover; false when it covers none).
    static bool shows_text(int x, int y, int font, const std::string& text) {
        pixel_screen* alone = screen_alloc(320, 240);
        screen_clear(alone);
        font_print(x, y, font, "%s", text.c_str());
        sprite_queue_draw(alone);
        sprite_queue_reset();
        int left = 320, right = -1, top = 240, bottom = -1;
        for (int row = 0; row < 240; ++row)
            for (int col = 0; col < 320; ++col)
                if (alone->pixels[row * 320 + col]) {
                    left = std::min(left, col);
                    right = std::max(right, col);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
        bool same = right >= 0;
        for (int row = top; row <= bottom; ++row)
            for (int col = left; col <= right; ++col)
                same = same && main_screen->pixels[row * 320 + col] == alone->pixels[row * 320 + col];
        screen_free(alone);
        return same;
    }

    test_pack pack;
    model_def* hero = nullptr;
    model_def* thug = nullptr;

private:
    // The pack opened (again) with everything added so far; what was loaded
    // from it before stays loaded.
    void reopen_pack() {
        pack_system_close();
        pack.open();
    }
};
