// The "Options" menu and its picture settings.
#include "game/options_menu.h"

#include <cstdio>

#include "core/settings.h"
#include "game/menu.h"
#include "gfx/palette.h"
#include "gfx/video.h"

namespace {

enum options_item { ITEM_BRIGHTNESS, ITEM_GAMMA, ITEM_CONTROLS, ITEM_SOUND, ITEM_TV, ITEM_BACK, ITEM_COUNT };

constexpr option_item OPTIONS_ITEMS[ITEM_COUNT] = {
    {"Brightness:", 120, MENU_ACT_KEYS},      {"Gamma:", 130, MENU_ACT_KEYS},
    {"Setup controls...", 140, MENU_ACT_KEYS}, {"Sound options...", 150, MENU_ACT_KEYS},
    {"TV options...", 160, MENU_ACT_KEYS},     {"Back", 210, MENU_ACT_KEYS},
};

void options_value(int item, char* out) {
    if (item == ITEM_BRIGHTNESS) std::snprintf(out, MENU_VALUE_SIZE, "%i", game_settings.brightness);
    if (item == ITEM_GAMMA) std::snprintf(out, MENU_VALUE_SIZE, "%i", game_settings.gamma);
}

int picture_step(int value, int step) {
    return menu_clamp(value + step * OPTION_PICTURE_STEP, -OPTION_PICTURE_LIMIT, OPTION_PICTURE_LIMIT);
}

bool options_act(int item, int step) {
    switch (item) {
    case ITEM_BRIGHTNESS:
    case ITEM_GAMMA:
        if (item == ITEM_BRIGHTNESS) game_settings.brightness = picture_step(game_settings.brightness, step);
        else game_settings.gamma = picture_step(game_settings.gamma, step);
        // Any acting key shows the values again, so a choose key re-applies them.
        video_wait_retrace();
        palette_apply_settings(game_palette);
        return false;
    case ITEM_CONTROLS: controls_menu(); return false;
    case ITEM_SOUND: sound_options_menu(); return false;
    case ITEM_TV: tv_options_menu(); return false;
    default: return true;
    }
}

}  // namespace

const option_menu OPTIONS_MENU = {"Options", OPTIONS_ITEMS, ITEM_COUNT, options_value, options_act};

void options_menu() { option_menu_run(OPTIONS_MENU); }
