// The TV options: the picture's position, interlace and frame or field mode.
#include <cstdio>

#include "core/settings.h"
#include "game/menu.h"
#include "game/options_menu.h"
#include "gfx/video.h"

namespace {

enum tv_item { ITEM_X, ITEM_Y, ITEM_INTERLACED, ITEM_MODE, ITEM_BACK, ITEM_COUNT };

constexpr option_item TV_ITEMS[ITEM_COUNT] = {
    {"X Offset:", 120, MENU_ACT_KEYS},    {"Y Offset:", 130, MENU_ACT_KEYS}, {"Interlaced:", 140, MENU_TURN_KEYS},
    {"Mode:", 150, MENU_TURN_KEYS},       {"Back", 210, MENU_ACT_KEYS},
};

void tv_value(int item, char* out) {
    switch (item) {
    case ITEM_X: std::snprintf(out, MENU_VALUE_SIZE, "%i", game_settings.tv_x_offset); break;
    case ITEM_Y: std::snprintf(out, MENU_VALUE_SIZE, "%i", game_settings.tv_y_offset); break;
    case ITEM_INTERLACED: std::snprintf(out, MENU_VALUE_SIZE, "%s", game_settings.tv_interlaced ? "Yes" : "No"); break;
    case ITEM_MODE: std::snprintf(out, MENU_VALUE_SIZE, "%s", game_settings.tv_mode ? "Frame" : "Field"); break;
    default: break;
    }
}

bool tv_act(int item, int step) {
    settings_record& s = game_settings;
    if (item == ITEM_X) s.tv_x_offset += step;
    if (item == ITEM_Y) s.tv_y_offset += step;
    if (item == ITEM_INTERLACED) s.tv_interlaced = !s.tv_interlaced;
    if (item == ITEM_MODE) s.tv_mode = !s.tv_mode;
    video_set_tv(s.tv_x_offset, s.tv_y_offset, s.tv_interlaced, s.tv_mode);
    return item == ITEM_BACK;
}

}  // namespace

const option_menu TV_OPTIONS_MENU = {"TV Options", TV_ITEMS, ITEM_COUNT, tv_value, tv_act};

void tv_options_menu() { option_menu_run(TV_OPTIONS_MENU); }
