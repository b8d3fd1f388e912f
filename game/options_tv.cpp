// The TV options: the picture's position, interlace and frame or field mode.
#include "core/settings.h"
#include "game/option_table.h"
#include "game/options_menu.h"
#include "gfx/video.h"

namespace {

// Every act, "Back" too, sets the TV again, so each change shows at once.
void set_tv() {
    const settings_record& s = game_settings;
    video_set_tv(s.tv_x_offset, s.tv_y_offset, s.tv_interlaced, s.tv_mode);
}

// The offsets have no limit of their own in the menu; they stay within
// what a settings file is kept to, so a saved position loads the same.
constexpr option_item TV_ITEMS[] = {
    option_number("X Offset:", 120, &settings_record::tv_x_offset, -SETTINGS_OFFSET_LIMIT, SETTINGS_OFFSET_LIMIT, 1,
                  set_tv),
    option_number("Y Offset:", 130, &settings_record::tv_y_offset, -SETTINGS_OFFSET_LIMIT, SETTINGS_OFFSET_LIMIT, 1,
                  set_tv),
    option_toggle("Interlaced:", 140, &settings_record::tv_interlaced, "No", "Yes", MENU_TURN_KEYS, set_tv),
    option_toggle("Mode:", 150, &settings_record::tv_mode, "Field", "Frame", MENU_TURN_KEYS, set_tv),
    option_back("Back", 210, MENU_ACT_KEYS, set_tv),
};
constexpr int ITEM_COUNT = sizeof TV_ITEMS / sizeof TV_ITEMS[0];
static_assert(option_items_valid(TV_ITEMS, ITEM_COUNT));

}  // namespace

const option_menu TV_OPTIONS_MENU = {"TV Options", TV_ITEMS, ITEM_COUNT};

void tv_options_menu() { option_menu_run(TV_OPTIONS_MENU); }
