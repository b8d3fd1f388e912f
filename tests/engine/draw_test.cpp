// Drawing the entities: sprites, colour maps and translucency, blinking,
// reflections, shadows, and the debug view of the boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/entity_draw.h"
#include "engine/level_draw.h"
#include "gfx/background.h"
#include "gfx/blend.h"
#include "gfx/palette.h"
#include "gfx/remap.h"
#include "gfx/screen.h"
#include "gfx/sprite_queue.h"
#include "test_level_pack.h"

namespace {

// The body picture: 4 x 3, its columns in colours 20, 21, 22, 23, the hot
// spot at column 1 of the bottom row. The shadow: 6 x 1 of colour 50.
constexpr uint8_t BODY_COLOUR = 20;
constexpr uint8_t SHADOW_COLOUR = 50;

class Draw : public engine_level_test {
protected:
    void SetUp() override {
        engine_level_test::SetUp();
        screen = screen_alloc(320, 240);
        screen_clear(screen);
        sprite_queue_reset();
        entity_play_y = 0;
        std::copy(game_palette, game_palette + PALETTE_BYTES, saved_palette);
    }
    void TearDown() override {
        // The tables are the test's own, not the background's.
        screen_table = multiply_table = nullptr;
        sprite_queue_reset();
        screen_free(screen);
        entity_play_y = 0;
        std::copy(saved_palette, saved_palette + PALETTE_BYTES, game_palette);
        engine_level_test::TearDown();
    }

    // Opens the pack (with the level when given), loads both pictures and
    // makes the model "Thug" of shadow number shadow showing the body.
    game_entity* start(const std::string& level = "", int shadow = 0) {
        std::vector<uint8_t> body(12);
        for (int i = 0; i < 12; ++i) body[static_cast<std::size_t>(i)] = static_cast<uint8_t>(BODY_COLOUR + i % 4);
        picture("data/sprites/body", 4, 3, body);
        picture("data/sprites/shadow", 6, 1, std::vector<uint8_t>(6, SHADOW_COLOUR));
        if (level.empty()) open();
        else load_level(level);
        const int body_slot = sprite_load("data/sprites/body", 1, 2);
        shadow_sprites[2] = sprite_load("data/sprites/shadow", 3, 0);
        test_frame f;
        f.sprite = body_slot;
        model = test_model("Thug", MODEL_TYPE_ENEMY, 10, {{ANIM_IDLE, test_anim({f}, true)}});
        model->shadow = shadow;
        // Blending tables whose results tell them apart, set once the level
        // is loaded (a level load frees the background's tables).
        screen_blend.assign(BLEND_TABLE_SIZE, 0);
        multiply_blend.assign(BLEND_TABLE_SIZE, 250);
        for (std::size_t i = 0; i < BLEND_TABLE_SIZE; ++i)
            screen_blend[i] = static_cast<uint8_t>((i >> 8) + 100);  // the sprite's colour + 100
        screen_table = screen_blend.data();
        multiply_table = multiply_blend.data();
        return entity_spawn("Thug", 100, 200, 0);
    }
    // Queues, draws and empties the queue.
    void draw() {
        entity_draw_all();
        sprite_queue_draw(screen);
        sprite_queue_reset();
    }
    uint8_t at(int x, int y) const { return screen->pixels[y * screen->width + x]; }

    pixel_screen* screen = nullptr;
    model_def* model = nullptr;
    std::vector<uint8_t> screen_blend, multiply_blend;
    uint8_t saved_palette[PALETTE_BYTES] = {};
};

TEST_F(Draw, ASpriteSitsOnItsHotSpotFacingItsWay) {
    game_entity* e = start();
    ASSERT_NE(e, nullptr);
    e->x = 100.7f;
    e->altitude = 10;
    level_play.scroll_x = 50.5f;  // hot spot x: 100.7 - 50.5 truncated = 50
    entity_play_y = -3;                  // hot spot y: 200 - 10 - 3 = 187
    e->facing = 1;
    draw();
    EXPECT_EQ(at(49, 187), 20);
    EXPECT_EQ(at(50, 187), 21);
    EXPECT_EQ(at(52, 185), 23);
    EXPECT_EQ(at(50, 184), 0);
    EXPECT_EQ(at(50, 188), 0);
    screen_clear(screen);
    e->facing = 0;  // mirrored about the hot spot
    draw();
    EXPECT_EQ(at(51, 187), 20);
    EXPECT_EQ(at(50, 187), 21);
    EXPECT_EQ(at(48, 185), 23);
    EXPECT_EQ(at(52, 187), 0);
}

TEST_F(Draw, NearerEntitiesCoverFartherOnes) {
    game_entity* near_one = start();
    game_entity* far_one = entity_spawn("Thug", 100, 190, -10);  // same place on the screen
    near_one->facing = far_one->facing = 1;
    uint8_t* map = new uint8_t[REMAP_SIZE];
    for (int i = 0; i < REMAP_SIZE; ++i) map[i] = static_cast<uint8_t>(i + 1);
    model->remap[0] = map;
    entity_set_remap(far_one, 1);
    draw();
    EXPECT_EQ(at(100, 200), 21);  // near_one comes first in the pool, but is drawn over far_one
}

TEST_F(Draw, AColourMapComesBeforeTranslucency) {
    game_entity* e = start();
    e->facing = 1;
    uint8_t* map = new uint8_t[REMAP_SIZE];
    for (int i = 0; i < REMAP_SIZE; ++i) map[i] = static_cast<uint8_t>(i + 30);
    model->remap[2] = map;
    const struct {
        int remap;
        int translucent;
        uint8_t colour;
    } cases[] = {{0, 0, 21}, {3, 0, 51}, {0, 1, 121}, {3, 1, 51}};
    for (const auto& c : cases) {
        entity_set_remap(e, c.remap);
        e->translucent = c.translucent;
        screen_clear(screen);
        draw();
        EXPECT_EQ(at(100, 200), c.colour) << c.remap << " " << c.translucent;
    }
}

TEST_F(Draw, BlinkingHidesBodyAndShadowForTheFirst10TicksOf20) {
    game_entity* e = start("", 2);
    e->blink = 1;
    const struct {
        uint32_t time;
        int queued;
    } cases[] = {{0, 0}, {9, 0}, {10, 2}, {19, 2}, {20, 0}, {29, 0}, {30, 2}};
    for (const auto& c : cases) {
        game_time = c.time;
        entity_draw_all();
        EXPECT_EQ(sprite_queue_count(), c.queued) << c.time;
        sprite_queue_reset();
    }
    e->blink = 0;
    game_time = 5;
    entity_draw_all();
    EXPECT_EQ(sprite_queue_count(), 2);
}

TEST_F(Draw, AMirrorLevelReflectsEveryEntityPlainly) {
    game_entity* e = start("mirror 1\n");
    e->facing = 1;
    e->altitude = 20;
    e->translucent = 1;
    entity_play_y = 2;
    draw();
    EXPECT_EQ(at(100, 182), 121);  // the body, through the screen table
    EXPECT_EQ(at(100, 92), 21);    // the reflection at 310 - 200 - 20 + 2, plain
    EXPECT_EQ(at(99, 90), 20);
}

TEST_F(Draw, NoReflectionWithoutAMirror) {
    game_entity* e = start("\n");
    e->facing = 1;
    entity_draw_all();
    EXPECT_EQ(sprite_queue_count(), 1);
}

TEST_F(Draw, AShadowStaysOnTheFloorUnderAJump) {
    game_entity* e = start("hole 400\n", 2);
    e->facing = 1;
    e->altitude = 30;
    entity_play_y = -4;
    draw();
    // 6 pixels with the hot spot at column 3: 97..102 on the floor row 196.
    for (int x = 97; x <= 102; ++x) EXPECT_EQ(at(x, 196), 250) << x;
    EXPECT_EQ(at(96, 196), 0);
    EXPECT_EQ(at(100, 166), 21);  // the body up in the air

    const struct {
        float x, z, altitude;
        int queued;
    } cases[] = {{100, 200, 0, 2}, {100, 200, -0.5f, 1}, {500, 195, 0, 1}};  // over the hole: none
    for (const auto& c : cases) {
        e->x = c.x;
        e->z = c.z;
        e->altitude = c.altitude;
        entity_draw_all();
        EXPECT_EQ(sprite_queue_count(), c.queued) << c.x << " " << c.altitude;
        sprite_queue_reset();
    }
}

// The shared shadow table has numbers 1..6 only; any other draws no shadow.
TEST_F(Draw, ShadowNumbersOutside1To6DrawNone) {
    game_entity* e = start();
    for (int& s : shadow_sprites) s = shadow_sprites[2];
    arrow_sprite = floor_hole_sprite = shadow_sprites[2];  // what lies past the table's ends
    e->sprite = -1;  // no body: only the shadow may be queued
    const struct {
        int shadow, queued;
    } cases[] = {{1, 1}, {6, 1}, {0, 0}, {7, 0}, {8, 0}, {-1, 0}, {1000000, 0}};
    for (const auto& c : cases) {
        model->shadow = c.shadow;
        entity_draw_all();
        EXPECT_EQ(sprite_queue_count(), c.queued) << c.shadow;
        sprite_queue_reset();
    }
    arrow_sprite = floor_hole_sprite = 0;
}

TEST_F(Draw, SpriteNumbersOutsideTheTableDrawNoBody) {
    game_entity* e = start("", 2);
    const int cases[] = {-1, sprite_table_count(), 100000};
    for (int sprite : cases) {
        e->sprite = sprite;
        entity_draw_all();
        EXPECT_EQ(sprite_queue_count(), 1) << sprite;  // the shadow only
        sprite_queue_reset();
    }
}

TEST_F(Draw, TheBoxViewOutlinesBodiesGreenAndLiveAttacksRed) {
    constexpr uint8_t GREEN = 77, RED = 88;
    std::fill(game_palette, game_palette + PALETTE_BYTES, 0);
    game_palette[GREEN * 3 + 1] = 255;
    game_palette[RED * 3] = 255;
    test_frame f;
    f.bbox[0] = -5;  // body: 5 behind the hot spot, 15 ahead, 60 high
    f.bbox[2] = 15;
    f.attack[0] = 20;
    f.attack[1] = -40;
    f.attack[2] = 30;
    f.attack[3] = -30;
    f.power = 5;
    test_model("Hero", MODEL_TYPE_PLAYER, 10, {{ANIM_ATTACK1, test_anim({f}, true)}});
    game_entity* e = entity_spawn("Hero", 100, 200, 10);
    entity_set_anim(e, ANIM_ATTACK1);
    e->facing = 1;
    level_play.scroll_x = 20;
    entity_play_y = -4;
    entity_draw_all();  // the sprites are queued with entity_play_y -4 ...
    play_y = 0;         // ... while the level drawing has moved on for the next frame
    // The hot spot at (80, 186): body 75..95 x 126..186.
    entity_draw_boxes(screen);
    EXPECT_EQ(at(75, 126), GREEN);
    EXPECT_EQ(at(95, 186), GREEN);
    EXPECT_EQ(at(75, 150), GREEN);
    EXPECT_EQ(at(85, 150), 0);
    EXPECT_EQ(at(74, 126), 0);
    EXPECT_EQ(at(100, 146), 0);  // not attacking: no red box

    e->attacking = 1;
    entity_draw_boxes(screen);
    EXPECT_EQ(at(100, 146), RED);  // attack 100..110 x 146..156
    EXPECT_EQ(at(110, 156), RED);
    EXPECT_EQ(at(105, 150), 0);

    screen_clear(screen);
    e->facing = 0;  // mirrored: body 65..85, attack 50..60
    entity_draw_boxes(screen);
    EXPECT_EQ(at(65, 126), GREEN);
    EXPECT_EQ(at(85, 186), GREEN);
    EXPECT_EQ(at(50, 146), RED);
    EXPECT_EQ(at(60, 156), RED);
    EXPECT_EQ(at(100, 146), 0);

    // Far off the level nothing is drawn and nothing breaks.
    screen_clear(screen);
    e->x = 3e9f;
    e->z = -1e30f;
    entity_draw_all();
    entity_draw_boxes(screen);
    for (int i = 0; i < screen->width * screen->height; ++i) ASSERT_EQ(screen->pixels[i], 0);
}

}  // namespace
