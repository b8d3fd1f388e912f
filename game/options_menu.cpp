// The "Options" menu and its picture settings.
#include "game/options_menu.h"

#include "core/settings.h"
#include "game/option_table.h"
#include "gfx/palette.h"
#include "gfx/video.h"

namespace {

// Brightness and gamma show at once: the palette again with the new values.
// Any acting key comes here, so a choose key re-applies the same values.
void show_picture() {
    video_wait_retrace();
    palette_apply_settings(game_palette);
}

constexpr option_item OPTIONS_ITEMS[] = {
    option_number("Brightness:", 120, &settings_record::brightness, SETTINGS_GAMMA_MIN, SETTINGS_GAMMA_MAX,
                  OPTION_PICTURE_STEP, show_picture),
    option_number("Gamma:", 130, &settings_record::gamma, SETTINGS_GAMMA_MIN, SETTINGS_GAMMA_MAX,
                  OPTION_PICTURE_STEP, show_picture),
    option_open("Setup controls...", 140, controls_menu),
    option_open("Sound options...", 150, sound_options_menu),
    option_open("TV options...", 160, tv_options_menu),
    option_back("Back", 210),
};
constexpr int ITEM_COUNT = sizeof OPTIONS_ITEMS / sizeof OPTIONS_ITEMS[0];
static_assert(option_items_valid(OPTIONS_ITEMS, ITEM_COUNT));

}  // namespace

const option_menu OPTIONS_MENU = {"Options", OPTIONS_ITEMS, ITEM_COUNT};

void options_menu() { option_menu_run(OPTIONS_MENU); }
