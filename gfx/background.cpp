// Backgrounds: the picture behind menus and levels, its palette, the
// loading screen, the HUD colours and the blending tables.
#include "gfx/background.h"

#include <cstring>

#include "core/exit.h"
#include "core/game_clock.h"
#include "gfx/blend.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/picture_source.h"
#include "gfx/screen.h"
#include "gfx/sprite_queue.h"
#include "gfx/video.h"
#include "pak/pack.h"

uint8_t* multiply_table = nullptr;
uint8_t* screen_table = nullptr;
hud_colour_set hud_colours;

namespace {

// A reload's old background, with what was made from it.
struct background_aside {
    bool active = false;
    pixel_screen* screen = nullptr;
    uint8_t* multiply = nullptr;
    uint8_t* lighten = nullptr;
    hud_colour_set colours{};
    uint8_t palette[PALETTE_BYTES] = {};
};

background_aside aside;

// "Loading..." in font 0 on a cleared main screen, presented at once. The
// queue is emptied again afterwards, so the text does not come back over
// the first frame of the screen being loaded.
void show_loading_screen() {
    if (!main_screen) return;
    screen_clear(main_screen);
    sprite_queue_reset();
    font_print(LOADING_X, LOADING_Y, LOADING_FONT, "%s", LOADING_TEXT);
    sprite_queue_draw(main_screen);
    video_present_main();
    sprite_queue_reset();
}

void pick_hud_colours() {
    hud_colours.hud_black = static_cast<uint8_t>(palette_nearest(game_palette, 0, 0, 0));
    hud_colours.hud_red = static_cast<uint8_t>(palette_nearest(game_palette, 255, 0, 0));
    hud_colours.hud_orange = static_cast<uint8_t>(palette_nearest(game_palette, 255, 150, 0));
    hud_colours.hud_gold = static_cast<uint8_t>(palette_nearest(game_palette, 248, 184, 64));
    hud_colours.hud_white = static_cast<uint8_t>(palette_nearest(game_palette, 255, 255, 255));
}

}  // namespace

void background_free() {
    screen_free(background_screen);
    background_screen = nullptr;
    blend_table_free(multiply_table);
    multiply_table = nullptr;
    blend_table_free(screen_table);
    screen_table = nullptr;
}

void background_load(const char* path, int build_tables) {
    background_free();
    video_clear();
    background_screen = picture_load_screen(path, pack_name, game_palette);
    if (!background_screen) Shutdown("Error loading file '%s'", path);
    game_palette[0] = game_palette[1] = game_palette[2] = 0;
    palette_apply_settings(game_palette);

    show_loading_screen();
    pick_hud_colours();  // from the background's own colours, before the shared ones

    if (!build_tables) return;
    shared_palette_load();
    multiply_table = blend_table_multiply(game_palette);
    if (!multiply_table) Shutdown("Failed to create colour conversion table! (Out of memory?)");
    screen_table = blend_table_screen(game_palette);
    if (!screen_table) Shutdown("Failed to create colour conversion table! (Out of memory?)");
}

void background_set_aside() {
    background_drop_aside();
    aside.active = true;
    aside.screen = background_screen;
    aside.multiply = multiply_table;
    aside.lighten = screen_table;
    aside.colours = hud_colours;
    std::memcpy(aside.palette, game_palette, sizeof aside.palette);
    background_screen = nullptr;
    multiply_table = nullptr;
    screen_table = nullptr;
}

void background_take_back() {
    if (!aside.active) return;
    background_free();
    background_screen = aside.screen;
    multiply_table = aside.multiply;
    screen_table = aside.lighten;
    hud_colours = aside.colours;
    std::memcpy(game_palette, aside.palette, sizeof aside.palette);
    palette_apply_settings(game_palette);
    aside = background_aside{};
}

void background_drop_aside() {
    screen_free(aside.screen);
    blend_table_free(aside.multiply);
    blend_table_free(aside.lighten);
    aside = background_aside{};
}
