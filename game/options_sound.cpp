// The sound options: output and effects volumes, background music and its
// volume, music titles.
#include <cstdio>

#include "core/settings.h"
#include "game/menu.h"
#include "game/options_menu.h"
#include "sound/music.h"
#include "sound/output.h"

namespace {

enum sound_item { ITEM_SOUND_VOLUME, ITEM_EFFECTS_VOLUME, ITEM_MUSIC, ITEM_MUSIC_VOLUME, ITEM_TITLES, ITEM_BACK, ITEM_COUNT };

constexpr option_item SOUND_ITEMS[ITEM_COUNT] = {
    {"Sound volume:", 120, MENU_ACT_KEYS},      {"Sound effects volume:", 130, MENU_ACT_KEYS},
    {"Background music:", 140, MENU_TURN_KEYS}, {"Music volume:", 150, MENU_ACT_KEYS},
    {"Show music titles:", 160, MENU_ACT_KEYS}, {"Back", 210, MENU_ACT_KEYS},
};

void sound_value(int item, char* out) {
    switch (item) {
    case ITEM_SOUND_VOLUME: std::snprintf(out, MENU_VALUE_SIZE, "%i", game_settings.sound_volume); break;
    case ITEM_EFFECTS_VOLUME: std::snprintf(out, MENU_VALUE_SIZE, "%i", game_settings.effects_volume); break;
    case ITEM_MUSIC: std::snprintf(out, MENU_VALUE_SIZE, "%s", game_settings.music_enabled ? "Enabled" : "Disabled"); break;
    case ITEM_MUSIC_VOLUME: std::snprintf(out, MENU_VALUE_SIZE, "%i", game_settings.music_volume); break;
    case ITEM_TITLES: std::snprintf(out, MENU_VALUE_SIZE, "%s", game_settings.show_music_titles ? "Yes" : "No"); break;
    default: break;
    }
}

bool sound_act(int item, int step) {
    settings_record& s = game_settings;
    switch (item) {
    case ITEM_SOUND_VOLUME:
        s.sound_volume = menu_clamp(s.sound_volume + step, 0, OPTION_SOUND_VOLUME_MAX);
        sound_output_set_volume(s.sound_volume * OPTION_SOUND_OUTPUT_UNIT);
        return false;
    case ITEM_EFFECTS_VOLUME:
        s.effects_volume = menu_clamp(s.effects_volume + step * OPTION_VOLUME_STEP, 0, OPTION_VOLUME_MAX);
        return false;
    case ITEM_MUSIC:
        if (s.music_enabled) {
            s.music_enabled = 0;
            music_stop();
        } else {
            s.music_enabled = 1;
            music_start(OPTION_MUSIC, 1);
        }
        return false;
    case ITEM_MUSIC_VOLUME:
        s.music_volume = menu_clamp(s.music_volume + step * OPTION_VOLUME_STEP, 0, OPTION_VOLUME_MAX);
        music_set_volume(s.music_volume, s.music_volume);
        return false;
    case ITEM_TITLES: s.show_music_titles = !s.show_music_titles; return false;
    default: return true;
    }
}

}  // namespace

const option_menu SOUND_OPTIONS_MENU = {"Options", SOUND_ITEMS, ITEM_COUNT, sound_value, sound_act};

void sound_options_menu() { option_menu_run(SOUND_OPTIONS_MENU); }
