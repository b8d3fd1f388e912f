// The sound options: output and effects volumes, background music and its
// volume, music titles.
#include "core/settings.h"
#include "game/option_table.h"
#include "game/options_menu.h"
#include "sound/music.h"
#include "sound/output.h"

namespace {

// The output volume is the menu's step times OPTION_SOUND_OUTPUT_UNIT; for example, a setting of 3
// gives 6141.
void set_output_volume() { sound_output_set_volume(game_settings.sound_volume * OPTION_SOUND_OUTPUT_UNIT); }

// The music follows the setting just turned over: stopped, or started anew.
void follow_music() {
    if (game_settings.music_enabled) music_start(OPTION_MUSIC, 1);
    else music_stop();
}

// The same value goes to both arguments. It runs after every act on "Music volume:", even when the
// clamp left the value unchanged.
void set_music_volume() { music_set_volume(game_settings.music_volume, game_settings.music_volume); }

// "Sound effects volume:" has no follow-up, so its value only changes game_settings. "Background
// music:" acts only on the turn keys.
constexpr option_item SOUND_ITEMS[] = {
    option_number("Sound volume:", 120, &settings_record::sound_volume, 0, SETTINGS_SOUND_VOLUME_MAX, 1,
                  set_output_volume),
    option_number("Sound effects volume:", 130, &settings_record::effects_volume, 0, SETTINGS_VOLUME_MAX,
                  OPTION_VOLUME_STEP),
    option_toggle("Background music:", 140, &settings_record::music_enabled, "Disabled", "Enabled", MENU_TURN_KEYS,
                  follow_music),
    option_number("Music volume:", 150, &settings_record::music_volume, 0, SETTINGS_VOLUME_MAX, OPTION_VOLUME_STEP,
                  set_music_volume),
    option_toggle("Show music titles:", 160, &settings_record::show_music_titles, "No", "Yes", MENU_ACT_KEYS),
    option_back("Back", 210),
};
constexpr int ITEM_COUNT = sizeof SOUND_ITEMS / sizeof SOUND_ITEMS[0];
// Compilation fails if any item lacks what its kind needs, such as a field, a range, a positive
// step or both words.
static_assert(option_items_valid(SOUND_ITEMS, ITEM_COUNT));

}  // namespace

// The heading is "Options", the same as the top menu's heading.
const option_menu SOUND_OPTIONS_MENU = {"Options", SOUND_ITEMS, ITEM_COUNT};

void sound_options_menu() { option_menu_run(SOUND_OPTIONS_MENU); }
